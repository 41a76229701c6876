// Paths made absolute against the current folder, as the converter keeps them.
#pragma once

#include <cstddef>
#include <string>

// An absolute path stays as it is; a relative one is joined to the current folder, its "." and
// ".." steps resolved. False (the path unchanged) when the current folder cannot be read or the
// joined path would reach the converter's path limit.
bool makeAbsolute(std::string& path);

// The longest path the converter's buffers hold, its terminator included.
constexpr std::size_t pathLimit = 259;
