// A test program holds the classes of the headers it was compiled with. When a library of the
// build was written again after the program (the program's target was not built since), a
// virtual added to a class in between moves the library's vtable slots, and the program's old
// objects call through the wrong ones: a crash far from its cause. Such a program is refused
// before its first test instead.
#pragma once

#include <filesystem>
#include <vector>

class StaleLibraryCheck {
public:
    // The libraries inside the build folder written after the program.
    static std::vector<std::filesystem::path>
    newerLibraries(const std::filesystem::path& program,
                   const std::vector<std::filesystem::path>& libraries,
                   const std::filesystem::path& buildFolder);
    // The shared libraries the process has loaded.
    static std::vector<std::filesystem::path> loadedLibraries();
    // The build folder of a program: the nearest folder above it that holds CMakeCache.txt;
    // empty outside a build.
    static std::filesystem::path buildFolderOf(const std::filesystem::path& program);
    // False, with the libraries named on the error stream, when the running program is older
    // than a library of its build folder that it loaded.
    static bool programIsCurrent();
};
