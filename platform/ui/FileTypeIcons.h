// The desktop's icon for a file's type, as the file manager shows it.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <optional>
#include <string_view>

class KORVANT_PLATFORM_API FileTypeIcons {
public:
    // The icon of the file's type (UTF-8 path; the file need not exist) drawn at width ×
    // height over the background colour (0xRRGGBB), without alpha; none when the desktop has
    // no icon for it or there is no application to ask.
    static std::optional<ImageFile::Picture> picture(std::string_view path, int width, int height,
                                                     std::uint32_t background);
};
