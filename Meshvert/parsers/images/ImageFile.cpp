/*
 * Opens, reads and removes image files by names that may hold '\', each name passing through
 * localPathOf just before the C library sees it.
 */
#include "Meshvert/parsers/images/ImageFile.h"

#include <algorithm>
#include <new>

namespace meshvert {

std::string localPathOf(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

ImageFileHandle openImageFile(std::string_view name) {
    return ImageFileHandle(std::fopen(localPathOf(name).c_str(), "rb"));
}

bool readImageFile(std::string_view name, std::vector<unsigned char>& bytes) {
    ImageFileHandle file = openImageFile(name);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long size = std::ftell(file.get());
    // ftell gives -1 on failure. The limit is tested before the vector is sized, and the position
    // goes back to 0 because the seek to the end has moved it.
    if (size < 0 || size > maximumImageFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;
    try {
        bytes.assign(static_cast<std::size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

void removeImageFile(std::string_view name) {
    std::remove(localPathOf(name).c_str());
}

} // namespace meshvert
