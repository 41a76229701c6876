// The folder of one fuzzing process for the files its inputs pass through, removed when the
// process ends. Its name holds the process number, so runs beside each other never meet.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class FuzzFolder {
public:
    explicit FuzzFolder(const std::string& prefix)
        : folder_(std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};
