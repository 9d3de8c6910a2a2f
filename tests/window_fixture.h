// A fresh game window for each test: a new temporary folder holding images/, the window created
// headless on the virtual clock with a fixed seed, and closed (saving its tables) afterwards.
#pragma once

#include "tests/harness.h"

#include <gtest/gtest.h>

#include <cstdint>

class GameWindowTest : public ::testing::Test {
  protected:
    explicit GameWindowTest(uint64_t seed = 1) : seed(seed) {}
    void SetUp() override {
        EnterGameFolder();
        ASSERT_TRUE(StartWindow(seed));
    }
    void TearDown() override { CloseWindowIfOpen(); }

  private:
    uint64_t seed;
};
