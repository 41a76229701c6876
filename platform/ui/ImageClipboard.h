// Pictures on the desktop's clipboard, in the pixel form of ImageFile's pictures, and blocks of
// formats of the program's own beside them.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class KORVANT_PLATFORM_API ImageClipboard {
public:
    // False when there is no clipboard to take it.
    static bool put(const ImageFile::Picture& picture);
    // False when the clipboard holds no picture.
    static bool take(ImageFile::Picture& picture);
    // Adds the block under the format's name to what the clipboard holds; false when there is
    // no clipboard.
    static bool addData(std::string_view format, std::span<const std::uint8_t> block);
    // The clipboard's block of the format; nothing when it holds none.
    static std::optional<std::vector<std::uint8_t>> data(std::string_view format);
};
