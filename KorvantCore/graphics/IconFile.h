// An icon saved on its own: a compressed keyword text of the kind "Tolvane-Image" that holds one
// icon with its picture, name, reference point, animation events and animation structures. The
// icon editor exports its icon into one and imports one back; the links of its structures name
// objects of the model it was saved from, so they are not read back.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/TolvaneImage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class KORVANT_CORE_API IconFile {
public:
    static constexpr const char* magic = "Tolvane-Image";
    static constexpr std::uint32_t unknownFormatMessage = 8335;
    static constexpr std::uint32_t cannotOpenMessage = 8369;
    static constexpr std::uint32_t tooOldMessage = 8594;
    static constexpr std::uint32_t cannotReadMessage = 8291;
    // Files of an older format major version are not read.
    static constexpr int oldestMajorVersion = 8;

    // False when the file cannot be made or written whole.
    static bool write(const TolvaneImage& icon, const std::filesystem::path& path);
    // The icon of the file, every structure unlinked; none, with the message that says why in
    // `error`, for a file that cannot be opened, is no icon file, is too old, is damaged or
    // holds no icon with a picture.
    static std::optional<TolvaneImage> read(const std::filesystem::path& path, std::string& error);
};
