// A folder of its own for a test's files, removed with everything in it at the end.
#pragma once

#include "tests/support/FileText.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        // Two random numbers in the name keep the folders of tests running side by side apart.
        path_ = std::filesystem::temp_directory_path() /
                ("korvant-util-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    // With a copy, two destructors would remove the same folder, the first while the other object
    // still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overload with an error code does not report failures by throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

    static std::string read(const std::filesystem::path& file) { return fileText(file); }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        // Binary mode keeps the bytes as given, and the temporary stream is closed when the
        // statement ends.
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};
