// The service pack's change log, "ChangeLog.txt" or in German "ChangeLogGerman.txt", read byte
// for byte; a missing log is empty.
#pragma once

#include <filesystem>
#include <string>

class ChangeLog {
public:
    static const char* fileName(bool german);
    static std::string read(const std::filesystem::path& file);
};
