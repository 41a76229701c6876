#include "KorvantCore/graphics/InheritedStructures.h"

#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/TolvaneImage.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace {

// The object of the frame that the origin's linked object stands for: its derived counterpart.
NwObj* counterpartIn(const NwIcon& frame, const NwObj* originLink) {
    if (!originLink || !frame.isKindOf(Network::Class()))
        return nullptr;
    const auto& network = static_cast<const Network&>(frame);
    for (std::int32_t i = 0; i < network.childCount(); ++i)
        if (network.childAt(i)->origin() == originLink)
            return network.childAt(i);
    return nullptr;
}

std::string pointsText(const AniObject& structure) {
    std::string text;
    for (const AniObject::Point& point : structure.points()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "(%d,%d)", point.x + 1, point.y + 1);
        if (!text.empty())
            text += ' ';
        text += shown;
    }
    return text;
}

std::string linkText(const AniObject& structure) {
    if (!structure.link())
        return "-";
    char index[16];
    std::snprintf(index, sizeof index, "[%d]", structure.linkIndex() + 1);
    return std::string(structure.link()->getName()) + index;
}

bool insideImage(const AniObject& structure, const TolvaneImage& image) {
    return std::all_of(structure.points().begin(), structure.points().end(),
                       [&](const AniObject::Point& point) {
                           return point.x < image.width && point.y < image.height;
                       });
}

} // namespace

std::vector<InheritedStructures::Row> InheritedStructures::rowsOf(const TolvaneImage& image,
                                                                  const TolvaneImage& origin,
                                                                  const NwIcon& object) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < image.structures.size(); ++i) {
        const AniObject& structure = image.structures[i];
        Row row;
        row.own = i >= origin.structures.size();
        row.pointsInherited = i < image.numInherited;
        if (!row.own) {
            const AniObject& originStructure = origin.structures[i];
            const NwObj* counterpart = counterpartIn(object, originStructure.link());
            row.linkInherited = counterpart && structure.link() == counterpart &&
                                structure.linkIndex() == originStructure.linkIndex();
        }
        row.link = linkText(structure);
        row.points = pointsText(structure);
        rows.push_back(std::move(row));
    }
    return rows;
}

void InheritedStructures::apply(TolvaneImage& image, const TolvaneImage& origin, NwIcon& object,
                                std::vector<Row>& rows) {
    const std::size_t shared =
        std::min({rows.size(), image.structures.size(), origin.structures.size()});
    std::size_t leading = 0;
    bool inLead = true;
    for (std::size_t i = 0; i < shared; ++i) {
        AniObject& structure = image.structures[i];
        const AniObject& originStructure = origin.structures[i];
        Row& row = rows[i];
        if (row.pointsInherited && !insideImage(originStructure, image)) {
            row.pointsInherited = false;
            showMessageId(outsideImageMessage, buttonsOk, iconError);
        }
        if (row.pointsInherited)
            structure.setPoints(originStructure.points());
        inLead = inLead && row.pointsInherited;
        if (inLead)
            leading = i + 1;
        if (!row.linkInherited)
            continue;
        NwObj* counterpart = counterpartIn(object, originStructure.link());
        const std::int16_t index = originStructure.linkIndex();
        // A point another structure links to already keeps this structure's own link.
        const bool taken = std::any_of(
            image.structures.begin(), image.structures.end(), [&](const AniObject& other) {
                return &other != &structure && other.link() == counterpart &&
                       other.linkIndex() == index;
            });
        if (counterpart && !taken)
            structure.setLink(counterpart, index);
    }
    image.numInherited = static_cast<std::uint16_t>(leading);
}
