#include "KorvantCore/graphics/IconCanvas.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>

void IconCanvas::drawStructures(const NwIcon& object, DeviceContext& dc, int zoom) {
    const ImgEditor& editor = ImgEditor::global();
    const TolvaneImage* image = nullptr;
    if (editor.object() == &object)
        image = &editor.image();
    else if (object.icons().hasCurrent())
        image = &object.icons().at(object.icons().current());
    if (!image)
        return;
    const bool frame = object.isKindOf(Network::Class());
    const std::int32_t dot = std::max(2, zoom);
    const std::int32_t half = (dot + 1) / 2;
    for (const AniObject& structure : image->structures) {
        const std::uint32_t color =
            frame && !structure.link() ? unlinkedFrameColor : structureColor;
        const std::vector<AniObject::Point>& points = structure.points();
        dc.setPen(DeviceContext::solid, zoom < 4 ? 1 : zoom - 2, color);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::int32_t x = points[i].x * zoom;
            const std::int32_t y = points[i].y * zoom;
            dc.fillRect(x, y, x + dot, y + dot, color);
            if (i + 1 < points.size())
                dc.line({x + half, y + half},
                        {points[i + 1].x * zoom + half, points[i + 1].y * zoom + half});
        }
    }
}
