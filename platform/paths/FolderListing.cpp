#include "platform/paths/FolderListing.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool FolderListing::nameMatches(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*")
        return true;
    // Backtracks to the last '*' only: each star absorbs as little as it can.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> FolderListing::matching(const std::string& pattern,
                                                 std::error_code& error) {
    error.clear();
    std::vector<std::string> names;
    std::size_t cut = pattern.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? "." : pattern.substr(0, cut + 1);
    std::string namePattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    for (char& c : folder)
        if (c == '\\')
            c = '/';
    std::error_code status;
    if (!fs::is_directory(folder, status))
        return names;
    for (const char* dots : {".", ".."})
        if (nameMatches(dots, namePattern))
            names.emplace_back(dots);
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if (nameMatches(name, namePattern))
            names.push_back(std::move(name));
    }
    return names;
}
