// Tests that must see the game die, or run it as another user, run it in a child process.
#pragma once

#include <functional>
#include <string>

// How a body run in a child ended: the status it exited with (128 + the signal when killed) and
// what it wrote on stderr; -1 when no child could be started or waited for.
struct ChildResult {
    int Status;
    std::string Report;
};

ChildResult RunInChild(const std::function<int()>& body);
// Root ignores file modes, so a child that needs them to hold becomes the user nobody; true when
// it did, or was not root to begin with.
bool BecomeNobody();
