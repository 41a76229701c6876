#include "KorvantCore/graphics/IconCanvas.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <string>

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
    const bool edited = editor.object() == &object;
    const auto* parent = dynamic_cast<const NwIcon*>(object.location());
    // Whether a structure elsewhere links to the structure of the index: the parent frame's
    // current icon for the edited object, the edited icon for another one.
    auto linkedFromOutside = [&](std::int32_t index) {
        if (edited)
            return parent && parent->animationPointLinkedTo(&object, index) >= 0;
        return editor.isOpen() &&
               std::any_of(editor.image().structures.begin(), editor.image().structures.end(),
                           [&](const AniObject& s) {
                               return s.link() == &object && s.linkIndex() == index;
                           });
    };
    const std::int32_t dot = std::max(2, zoom);
    const std::int32_t half = (dot + 1) / 2;
    for (std::size_t index = 0; index < image->structures.size(); ++index) {
        const AniObject& structure = image->structures[index];
        std::uint32_t color = structureColor;
        if (edited && editor.linkingStructure() == static_cast<std::int32_t>(index))
            color = linkingColor;
        else if (frame && !structure.link())
            color = unlinkedFrameColor;
        else if (linkedFromOutside(static_cast<std::int32_t>(index)))
            color = linkedFromOutsideColor;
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
    IconEditorWindow* window = IconEditorWindow::installed();
    if (edited && window && window->showsAnimationNumbers())
        drawNumbers(*image, dc, zoom, editor.canvasWidth());
}

void IconCanvas::drawNumbers(const TolvaneImage& image, DeviceContext& dc, int zoom,
                             std::int32_t canvasWidth) {
    dc.setFont(numberFont, numberFontSize);
    dc.setTextColor(0x000000);
    dc.setBackgroundColor(0xFFFFFF);
    dc.setBackgroundTransparent(false);
    for (std::size_t index = 0; index < image.structures.size(); ++index) {
        const AniObject& structure = image.structures[index];
        if (structure.points().empty())
            continue;
        // A linked structure names the point it shows, others their number.
        std::string label;
        if (const NwObj* linked = structure.link())
            label = std::string(linked->getName()) + "[" +
                    std::to_string(structure.linkIndex() + 1) + "]";
        else
            label = std::to_string(index + 1);
        const std::u16string text(label.begin(), label.end());
        const DeviceContext::Size extent = dc.textExtent(text);
        const AniObject::Point first = structure.points().front();
        const std::int32_t x = std::min(first.x * zoom, canvasWidth - extent.width);
        const std::int32_t bottom =
            first.y * zoom - 3 >= minimumLabelBottom ? first.y * zoom - 3 : first.y * zoom + 16;
        dc.text({x, bottom - extent.height}, text);
    }
    dc.setBackgroundTransparent(true);
}
