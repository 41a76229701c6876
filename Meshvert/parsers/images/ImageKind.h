// What kind of picture a texture file holds: from its first 16 bytes where they tell, else from
// its name's extension.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace meshvert {

enum ImageKind : int {
    unknownImage = 0,
    jpegImage = 1,
    pngImage = 2,
    gifImage = 3,
    sgiImage = 4,
    tiffImage = 5
};

// The bytes a file must have before its kind is looked for at all.
constexpr std::size_t imageKindHeaderBytes = 16;

// A missing file, or one shorter than 16 bytes, is no image; otherwise the kind its first bytes
// mark, else the kind of its extension.
ImageKind imageKindOf(std::string_view path);
// The kind that the first 16 bytes of a file mark (fewer bytes mark none): JFIF, PNG, GIF,
// SGI's magic, little-endian TIFF.
ImageKind imageKindOfHeader(const unsigned char* bytes, std::size_t size);
// "jpeg" and "jpg", "png", "gif" and "rgb" in any letter case; anything else is unknown.
ImageKind imageKindOfExtension(std::string_view extension);
// The text after the name's last '.'; empty when it has none.
std::string fileExtension(std::string_view name);

} // namespace meshvert
