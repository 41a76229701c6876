/*
 * Draws the animation structures of an icon as zoomed dots and lines coloured by link state, and
 * words the tip for the structure that begins at a pixel. drawStructures() chooses between the
 * editor's working image and the object's current icon, and for the edited object may go on to
 * drawNumbers(). structureTip() works on the image its caller passes. A structure is known by its
 * position in the image's list, which is also how links refer to it, so the index must come from
 * that same list.
 */
#include "KorvantCore/graphics/IconCanvas.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The canvas position of an image coordinate.
std::int32_t scaled(std::int32_t value, double zoom) {
    // Rounds to the nearest pixel, so below zoom 1 neighbours can share a position: at 0.5 both 3
    // and 4 land on 2.
    return static_cast<std::int32_t>(std::lround(value * zoom));
}

// The tips over a structure: what it is, and for a frame how it is linked.
constexpr std::uint32_t pointTip = 8955;
constexpr std::uint32_t lineTip = 8954;
constexpr std::uint32_t tipWithLinkState = 8600;
constexpr std::uint32_t linkedBothWays = 9044;
constexpr std::uint32_t linkedToChild = 9042;
constexpr std::uint32_t parentLinked = 9043;
constexpr std::uint32_t notLinked = 9056;

} // namespace

void IconCanvas::drawStructures(const NwIcon& object, DeviceContext& dc, double zoom) {
    const ImgEditor& editor = ImgEditor::global();
    const TolvaneImage* image = nullptr;
    // The working image comes first, because the edited object's stored icons need not match what
    // the editor shows.
    if (editor.object() == &object)
        image = &editor.image();
    else if (object.icons().hasCurrent())
        image = &object.icons().at(object.icons().current());
    if (!image)
        return;
    const bool frame = object.isKindOf(Network::Class());
    const bool edited = editor.object() == &object;
    // Null when the object has no location or lies in something that is not an icon; nothing then
    // counts as linking to it from a parent.
    const auto* parent = dynamic_cast<const NwIcon*>(object.location());
    // Whether a structure elsewhere links to the structure of the index: the parent frame's
    // current icon for the edited object, the edited icon for another one.
    auto linkedFromOutside = [&](std::int32_t index) {
        if (edited)
            return parent && parent->animationPointLinkedTo(&object, index) >= 0;
        // For an object that is not being edited only the icon open in the editor is searched, so
        // without an open editor no outside link is shown.
        return editor.isOpen() &&
               std::any_of(editor.image().structures.begin(), editor.image().structures.end(),
                           [&](const AniObject& s) {
                               return s.link() == &object && s.linkIndex() == index;
                           });
    };
    // The zoom is cut to a whole number for the sizes only; positions keep the exact zoom. Zoom 8
    // gives dots of 8, a line offset of 4 and a pen of 6, while a zoom below 1 gives 0 here and
    // the minimum dot of 2.
    const auto whole = static_cast<std::int32_t>(zoom);
    const std::int32_t dot = std::max(2, whole);
    const std::int32_t half = (dot + 1) / 2;
    for (std::size_t index = 0; index < image->structures.size(); ++index) {
        const AniObject& structure = image->structures[index];
        std::uint32_t color = structureColor;
        // The order decides which colour wins: the structure being linked, then a frame's
        // structure without a link, then one linked from outside. A frame's unlinked structure
        // thus keeps its colour even if the parent links to it; the tip tells that case apart.
        if (edited && editor.linkingStructure() == static_cast<std::int32_t>(index))
            color = linkingColor;
        else if (frame && !structure.link())
            color = unlinkedFrameColor;
        else if (linkedFromOutside(static_cast<std::int32_t>(index)))
            color = linkedFromOutsideColor;
        const std::vector<AniObject::Point>& points = structure.points();
        dc.setPen(DeviceContext::solid, whole < 4 ? 1 : whole - 2, color);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::int32_t x = scaled(points[i].x, zoom);
            const std::int32_t y = scaled(points[i].y, zoom);
            dc.fillRect(x, y, x + dot, y + dot, color);
            // The last point starts no line, so a structure of one point is a single dot.
            if (i + 1 < points.size())
                dc.line({x + half, y + half}, {scaled(points[i + 1].x, zoom) + half,
                                               scaled(points[i + 1].y, zoom) + half});
        }
    }
    // The numbers are drawn after all structures, so no later line crosses a label.
    IconEditorWindow* window = IconEditorWindow::installed();
    if (edited && window && window->showsAnimationNumbers())
        drawNumbers(*image, dc, zoom, editor.canvasWidth());
}

void IconCanvas::drawNumbers(const TolvaneImage& image, DeviceContext& dc, double zoom,
                             std::int32_t canvasWidth) {
    dc.setFont(numberFont, numberFontSize);
    dc.setTextColor(0x000000);
    dc.setBackgroundColor(0xFFFFFF);
    // An opaque white background keeps the black text readable over the picture; transparency is
    // switched on again at the end for whoever draws next.
    dc.setBackgroundTransparent(false);
    for (std::size_t index = 0; index < image.structures.size(); ++index) {
        const AniObject& structure = image.structures[index];
        // A structure without points has no place for a label, and front() needs at least one
        // point.
        if (structure.points().empty())
            continue;
        // A linked structure names the point it shows, others their number.
        std::string label;
        // Link indexes count from 0 but labels from 1, so index 2 of an object named Pump reads
        // "Pump[3]".
        if (const NwObj* linked = structure.link())
            label = std::string(linked->getName()) + "[" +
                    std::to_string(structure.linkIndex() + 1) + "]";
        else
            label = std::to_string(index + 1);
        const std::u16string text(label.begin(), label.end());
        const DeviceContext::Size extent = dc.textExtent(text);
        const AniObject::Point first = structure.points().front();
        // A label that would run over the right edge is moved left: on a canvas 100 wide, a label
        // of 30 at 90 starts at 70.
        const std::int32_t x = std::min(scaled(first.x, zoom), canvasWidth - extent.width);
        const std::int32_t top = scaled(first.y, zoom);
        // A first point at 40 puts the label's bottom at 37, above it. At 10 the bottom would be
        // 7, less than 15, so it goes to 26, below the point.
        const std::int32_t bottom = top - 3 >= minimumLabelBottom ? top - 3 : top + 16;
        dc.text({x, bottom - extent.height}, text);
    }
    dc.setBackgroundTransparent(true);
}

std::string IconCanvas::structureTip(const NwIcon& object, const TolvaneImage& image,
                                     AniObject::Point pixel) {
    // Where several structures begin at the same pixel, the first in the list gives the tip.
    const auto found =
        std::find_if(image.structures.begin(), image.structures.end(), [&](const AniObject& s) {
            return !s.points().empty() && s.points().front() == pixel;
        });
    if (found == image.structures.end())
        return {};
    const auto index = static_cast<std::int32_t>(found - image.structures.begin());
    const std::uint32_t kind = found->points().size() < 2 ? pointTip : lineTip;
    const auto* parent = dynamic_cast<const NwIcon*>(object.location());
    const bool parentLinks = parent && parent->animationPointLinkedTo(&object, index) >= 0;
    // Zero means there is no link state to tell. A frame always gets one of the four states,
    // another object only when its parent links to the structure.
    std::uint32_t state = 0;
    if (object.isKindOf(Network::Class()))
        state = found->link() ? (parentLinks ? linkedBothWays : linkedToChild)
                              : (parentLinks ? parentLinked : notLinked);
    else if (parentLinks)
        state = parentLinked;
    const std::string what = ResMessage::loadUtf8(kind).formatUtf8();
    if (!state)
        return what;
    const std::string how = ResMessage::loadUtf8(state).formatUtf8();
    return ResMessage::loadUtf8With2(tipWithLinkState, MsgArg::fromString(what.c_str()),
                                     MsgArg::fromString(how.c_str()))
        .formatUtf8();
}
