/*
 * Tells a picture's format by comparing its first 16 bytes with known marks, and falls back on a
 * small table of extensions when no mark fits. A file that can't give 16 bytes is unknown,
 * whatever its name says.
 */
#include "Meshvert/parsers/images/ImageKind.h"

#include "Meshvert/parsers/images/ImageFile.h"

#include <cctype>
#include <cstring>

namespace meshvert {

namespace {

struct ExtensionKind {
    const char* extension;
    ImageKind kind;
};

constexpr ExtensionKind extensionKinds[] = {
    {"jpeg", jpegImage}, {"jpg", jpegImage}, {"png", pngImage},
    {"gif", gifImage},   {"rgb", sgiImage},
};

// Only the text is lowered, so the words in the table must be lower case; the cast keeps bytes
// above 127 from reaching tolower as negative values.
bool sameLetters(std::string_view text, const char* word) {
    if (text.size() != std::strlen(word))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

// Has no bounds check: the caller vouches for the bytes, and the mark that reaches furthest, JFIF
// at 6, ends at byte 9 of the 16.
bool bytesAt(const unsigned char* bytes, std::size_t offset, const char* marker) {
    return std::memcmp(bytes + offset, marker, std::strlen(marker)) == 0;
}

} // namespace

ImageKind imageKindOf(std::string_view path) {
    ImageFileHandle file = openImageFile(path);
    if (!file)
        return unknownImage;
    unsigned char header[imageKindHeaderBytes];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header)
        return unknownImage;
    const ImageKind kind = imageKindOfHeader(header, sizeof header);
    // A JPEG with Exif at byte 6 carries none of the marks and is known by its name alone; TIFF is
    // the reverse, with no entry in the table.
    return kind != unknownImage ? kind : imageKindOfExtension(fileExtension(path));
}

ImageKind imageKindOfHeader(const unsigned char* bytes, std::size_t size) {
    if (size < imageKindHeaderBytes)
        return unknownImage;
    if (bytesAt(bytes, 6, "JFIF"))
        return jpegImage;
    if (bytesAt(bytes, 1, "PNG"))
        return pngImage;
    if (bytesAt(bytes, 0, "GIF"))
        return gifImage;
    // SGI's magic number 474, high byte first.
    if (bytes[0] == 1 && bytes[1] == 218)
        return sgiImage;
    if (bytesAt(bytes, 0, "II*"))
        return tiffImage;
    return unknownImage;
}

ImageKind imageKindOfExtension(std::string_view extension) {
    for (const ExtensionKind& entry : extensionKinds)
        if (sameLetters(extension, entry.extension))
            return entry.kind;
    return unknownImage;
}

std::string fileExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

} // namespace meshvert
