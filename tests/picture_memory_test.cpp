// A picture loaded while memory runs out: whichever allocation of the load fails, the picture
// cannot be read, the program goes on, and nothing is left behind (the leak check at exit). This
// program's operator new fails on demand; it is a program of its own so that no other test runs
// over it.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

// How many more allocations succeed before every one fails; below 0, all of them succeed.
static long allocationsLeft = -1;

static void* Allocate(std::size_t size) {
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        allocationsLeft--;
    return std::malloc(size == 0 ? 1 : size);
}

static void* AllocateOrThrow(std::size_t size) {
    void* memory = Allocate(size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

// A screen-sized picture and a small one: every allocation of either load may fail.
TEST(PictureMemory, EveryAllocationOfALoadFailingInTurnGivesAPictureThatCannotBeRead) {
    struct Case {
        const char* file;
        int width, height;
    } cases[] = {{"firstscreen.bmp", 640, 480}, {"redblock.bmp", 20, 20}};
    for (const Case& c : cases) {
        std::string path = std::string(BRIXOLOR_SOURCE_DIR) + "/images/" + c.file;
        const long MostAllocations = 1000;
        long failures = 0;
        Surface* picture = nullptr;
        for (long allowed = 0; picture == nullptr && allowed < MostAllocations; allowed++) {
            PictureProblem problem;
            allocationsLeft = allowed;
            picture = LoadPicture(path.c_str(), c.width, c.height, &problem);
            allocationsLeft = -1;
            if (picture != nullptr)
                break;
            failures++;
            EXPECT_EQ(problem.Fault, PictureFault::Unreadable)
                << c.file << " with " << allowed << " allocations";
        }
        ASSERT_NE(picture, nullptr) << c.file;
        EXPECT_GT(failures, 0) << c.file << " was loaded without any allocation";
        EXPECT_EQ(SurfaceWidth(picture), c.width);
        EXPECT_EQ(SurfaceHeight(picture), c.height);
        ReleaseSurface(picture);
    }
}

} // namespace
