// A folder of its own for a test's files, removed with everything in it at the end. Its name
// holds the process number, the running test and a count, so that neither the same program run
// a second time beside it nor a run in another checkout on the machine ever meets it.
#pragma once

#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        // A folder left by an ended process whose number came round again is never taken over.
        do
            path_ = std::filesystem::temp_directory_path() / freshName();
        while (!std::filesystem::create_directory(path_));
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

    static std::string read(const std::filesystem::path& file) { return fileText(file); }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    static std::string freshName() {
        static std::atomic<unsigned> made{0};
        return "korvant-" + std::to_string(getpid()) + "-" + testName() + "-" +
               std::to_string(made++);
    }

    // The running test as a file name ("Suite.Case", parameters included), or "main" outside one.
    static std::string testName() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        if (!test)
            return "main";
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
                c = '_';
        return name.substr(0, 120);
    }

    std::filesystem::path path_;
};
