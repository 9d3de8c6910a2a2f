// What the player is told of a file: where it really is and, for a picture, what is wrong with it.
#include "core/core.h"

#include <cstdlib>
#include <unistd.h>

std::string PictureProblemText(const PictureProblem& problem) {
    switch (problem.Fault) {
    case PictureFault::None:
        return "is fine";
    case PictureFault::Missing:
        return "is missing";
    case PictureFault::NotRegularFile:
        return "is not a regular file";
    case PictureFault::WrongSize:
        return "has the wrong size: " + std::to_string(problem.Width) + " x " +
               std::to_string(problem.Height) + " pixels where " +
               (problem.AtMost ? "at most " : "") + std::to_string(problem.ExpectedWidth) + " x " +
               std::to_string(problem.ExpectedHeight) + " are expected";
    case PictureFault::Unreadable:
        break;
    }
    return "cannot be read";
}

std::string FullPath(const char* path) {
    std::string whole = path;
    size_t slash = whole.rfind('/');
    std::string folder = slash == std::string::npos ? "." : whole.substr(0, slash);
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    if (slash == 0)
        folder = "/";
    if (char* real = realpath(folder.c_str(), nullptr)) {
        std::string joined = real;
        std::free(real);
        return (joined == "/" ? "" : joined) + "/" + name;
    }
    // A folder that is not there: the path as given, taken from the working folder.
    if (whole[0] == '/')
        return whole;
    if (whole.compare(0, 2, "./") == 0)
        whole.erase(0, 2);
    char* working = getcwd(nullptr, 0);
    if (working == nullptr)
        return whole;
    std::string joined = working;
    std::free(working);
    return (joined == "/" ? "" : joined) + "/" + whole;
}

std::string PictureAndProblem(const char* path, const PictureProblem& problem) {
    return FullPath(path) + " " + PictureProblemText(problem);
}
