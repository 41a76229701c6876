// The icon editor's animation structures on the clipboard in the format "Korvant AniStruct":
// 16-bit little-endian words, the reference point first, then each structure's point count and
// points; a frame's structure carries the path of its link relative to the frame, ended by a
// zero byte and padded to a word, and the linked point's index, any other structure one zero
// word. A point count of 0 ends the block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/AniObject.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class NwIcon;
class TolvaneImage;

class KORVANT_CORE_API AniStructClipboard {
public:
    static constexpr const char* formatName = "Korvant AniStruct";

    struct Structure {
        std::vector<AniObject::Point> points;
        // Empty without a link.
        std::string linkPath;
        std::int16_t linkIndex = -1;
        bool operator==(const Structure&) const = default;
    };
    struct Content {
        AniObject::Point reference;
        std::vector<Structure> structures;
        bool operator==(const Content&) const = default;
    };

    // The block of the image's reference point and structures; the links count only when the
    // object the image belongs to is a frame.
    static std::vector<std::uint8_t> encode(const TolvaneImage& image, const NwIcon& object);
    // Nothing for a block cut short. A structure keeps its first maxPoints points.
    static std::optional<Content> decode(std::span<const std::uint8_t> block);

    // The block beside the picture on the clipboard; false when there is no clipboard.
    static bool put(const TolvaneImage& image, const NwIcon& object);
    // The clipboard's block; nothing when it holds none or a damaged one.
    static std::optional<Content> take();
};
