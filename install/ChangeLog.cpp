#include "install/ChangeLog.h"

#include <fstream>
#include <iterator>

const char* ChangeLog::fileName(bool german) {
    return german ? "ChangeLogGerman.txt" : "ChangeLog.txt";
}

std::string ChangeLog::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
