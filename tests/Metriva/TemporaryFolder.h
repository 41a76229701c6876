#pragma once

#include "StorageFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder for one test, made the library's storage folder while the test runs.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char pattern[] = "/tmp/MetrivaTestXXXXXX";
        path_ = mkdtemp(pattern) != nullptr ? pattern : "";
        Metriva::setAlternateFolder(path_);
    }
    ~TemporaryFolder() {
        Metriva::setAlternateFolder(std::string());
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
