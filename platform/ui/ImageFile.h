// Picture files read and written through Qt's image formats, as 32-bit pixels 0xAARRGGBB, rows
// top-down. Formats Qt has no reader or writer for fail with false.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

class QImage;

class KORVANT_PLATFORM_API ImageFile {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
        std::vector<std::uint32_t> argb;
    };

    // With a side other than 0 the picture is scaled to side × side (icons).
    static bool load(const std::filesystem::path& path, int side, Picture& picture);
    // The format by its name ("png", "bmp", "jpg", ...); with alpha when the picture has it.
    static bool save(const std::filesystem::path& path, std::string_view format,
                     const Picture& picture);
    // The bytes of a file of that format; empty when the picture cannot be encoded.
    static std::vector<unsigned char> encode(std::string_view format, const Picture& picture);
    // A picture from the bytes of a file of any format Qt reads; false when they hold none.
    static bool decode(std::span<const unsigned char> bytes, Picture& picture);

    // Between pictures and Qt's images, for the other windows of this folder.
    static Picture fromImage(const QImage& image);
    static QImage toImage(const Picture& picture);
};
