// The process works in a folder for the length of a scope, as a loaded model makes its own
// folder the working one; the earlier working folder comes back at the end.
#pragma once

#include <filesystem>
#include <system_error>

class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path saved_;
};
