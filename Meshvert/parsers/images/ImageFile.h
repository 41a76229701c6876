// The image files of textures as this system opens them: names may be Windows names, with '\'
// between folders, and are turned into local ones where a file is opened, here alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace meshvert {

// The largest image file read whole into memory; no texture the readers accept needs more.
constexpr std::int64_t maximumImageFileBytes = std::int64_t(1) << 28;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ImageFileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The name with every '\' turned into '/'.
std::string localPathOf(std::string_view name);
// The file opened for binary reading; null when it can't be.
ImageFileHandle openImageFile(std::string_view name);
// The whole file; false when it can't be opened or read, or is larger than the limit above.
bool readImageFile(std::string_view name, std::vector<unsigned char>& bytes);
// Removes the file if there is one.
void removeImageFile(std::string_view name);

} // namespace meshvert
