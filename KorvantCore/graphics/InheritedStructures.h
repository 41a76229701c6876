// Which animation structures of a derived object's icon follow the origin's icon of the same
// index: a row for each structure, telling whether its points are the origin's and, for a frame,
// whether its link is the counterpart of the origin's link; the rows ticked anew are applied.
// The structures that follow the origin come first in an icon, so a structure whose points are
// ticked after one that is not takes the origin's points as its own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class NwIcon;
class TolvaneImage;

class KORVANT_CORE_API InheritedStructures {
public:
    static constexpr std::uint32_t outsideImageMessage = 8170;

    struct Row {
        // The structure has no counterpart in the origin's icon: shown, not to be changed.
        bool own = false;
        bool pointsInherited = false;
        bool linkInherited = false;
        // "Name[point]" of the linked object, "-" without a link.
        std::string link;
        // The points, 1-based, as "(x,y)" apart by blanks.
        std::string points;
    };

    // The rows of the image of the object, whose origin's icon is the given one.
    static std::vector<Row> rowsOf(const TolvaneImage& image, const TolvaneImage& origin,
                                   const NwIcon& object);
    // The rows' ticks for the structures the origin has. A points tick whose origin's points do
    // not all lie in the image is cleared, after message 8170.
    static void apply(TolvaneImage& image, const TolvaneImage& origin, NwIcon& object,
                      std::vector<Row>& rows);
};
