/*
 * Joins a relative path to the current folder in place; the length is checked before "." and ".."
 * are resolved, so a path that would shrink below the limit is still refused.
 */
#include "Solvert/AbsolutePath.h"

#include <filesystem>
#include <system_error>

bool makeAbsolute(std::string& path) {
    namespace fs = std::filesystem;
    if (fs::path(path).is_absolute())
        return true;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error)
        return false;
    if (current.string().size() + path.size() + 1 >= pathLimit)
        return false;
    path = (current / path).lexically_normal().string();
    return true;
}
