// How a comment shows itself in its frame: its lines in a box of the background colour, or
// alone when transparent, only while the frame's window shows comments.
#include "KorvantCore/displays/Comment.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <vector>

namespace {

// Text colour of a selected comment, laid over the frame's title colour.
constexpr DeviceContext::Color selectedTextColor = 0xFFFFFF;
// The box's border and the text's inset from its corner.
constexpr std::int32_t boxMargin = 4;
// The box grows by 4 in each dimension, so an inset of 2 at the left and top leaves 2 at the right
// and bottom.
constexpr std::int32_t textInset = 2;

// The lines of the shown text; an empty one is as high as a blank.
std::vector<std::u16string_view> linesOf(const std::u16string& text) {
    // The views point into the caller's string, so that string must outlive the result. "a\n\nb"
    // gives "a", " " and "b"; a trailing line feed adds a last blank line, and an empty text gives
    // one blank.
    std::vector<std::u16string_view> lines;
    std::u16string_view rest = text;
    for (;;) {
        const std::size_t end = rest.find(u'\n');
        const std::u16string_view line = rest.substr(0, end);
        lines.push_back(line.empty() ? u" " : line);
        // Leave before stepping on: npos + 1 wraps to 0, so the loop would never end.
        if (end == rest.npos)
            return lines;
        rest.remove_prefix(end + 1);
    }
}

// Takes 70 percent of each 8-bit channel, cut down to a whole number, and drops anything above the
// low 24 bits. The default background 0xDCFFDC becomes 0x9AB29A.
std::uint32_t darkened(std::uint32_t color) {
    auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(((color >> shift) & 0xFF) * 0.7) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

} // namespace

// The cast yields null for no location or one that is no Network, so such a comment counts as not
// shown.
bool Comment::showsComments() const {
    const auto* frame = dynamic_cast<const Network*>(location());
    return frame && (frame->networkFlags() & commentsShownOption) != 0;
}

// The widest line gives the width and the sum of the line heights the height. Lines of 30x12 and
// 50x12 make 50x24, or 54x28 with a box. The scaled argument has no effect.
std::optional<NwObj::Rect> Comment::getIconRect(bool) const {
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (std::u16string_view line : linesOf(*abbreviation_)) {
        const DeviceContext::Size size = DisplayStyle::measure(font_, line);
        width = std::max(width, size.width);
        height += size.height;
    }
    if (!isTransparent()) {
        width += boxMargin;
        height += boxMargin;
    }
    return Rect{positionX(), positionY(), positionX() + width, positionY() + height};
}

NwObj* Comment::hitTest(std::int32_t x, std::int32_t y) {
    if (!showsComments())
        return nullptr;
    const std::optional<Rect> rect = getIconRect(true);
    // All four edges count as hits here, unlike the clip test in updateDisplay, where touching
    // edges do not overlap.
    return rect && x >= rect->left && x <= rect->right && y >= rect->top && y <= rect->bottom
               ? this
               : nullptr;
}

// Paints nothing itself: it only adds the rectangle to the frame's update area, and does nothing
// without a window or while comments are hidden.
void Comment::redraw() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord() || !showsComments())
        return;
    if (const std::optional<Rect> rect = getIconRect(true))
        frame->addToUpdateRect(*rect, 0);
}

void Comment::updateDisplay(const DrawRecord& record) {
    if (!showsComments())
        return;
    // Without a device context there is nothing to paint on, so the area is queued instead.
    if (!record.dc) {
        redraw();
        return;
    }
    const std::optional<Rect> rect = getIconRect(true);
    const DrawRecord::Clip& clip = record.clip;
    // A clip of zero width and height stands for no restriction, so the overlap test is skipped.
    const bool everything = clip.width == 0 && clip.height == 0;
    if (!rect || (!everything && (rect->right <= clip.x || clip.x + clip.width <= rect->left ||
                                  rect->bottom <= clip.y || clip.y + clip.height <= rect->top)))
        return;
    DeviceContext& dc = *record.dc;
    const bool selected = hasFlag(flagSelected);
    if (!isTransparent()) {
        dc.setPen(0, 1, darkened(bgColor_));
        dc.setBrush(bgColor_);
        // The rectangle ends one past its last pixel, hence the - 1: with left 10 and width 54,
        // right is 64 and the box's corners lie at 10 and 63.
        const DeviceContext::Point box[] = {{rect->left, rect->top},
                                            {rect->right - 1, rect->top},
                                            {rect->right - 1, rect->bottom - 1},
                                            {rect->left, rect->bottom - 1}};
        dc.polygon(box);
    }
    // The font must be selected before the lines are drawn, because textExtent below sets the line
    // step and has to agree with the heights getIconRect measured.
    DisplayStyle::selectFont(dc, font_);
    if (selected) {
        dc.setTextColor(selectedTextColor);
        // An opaque text background in the frame's title colour marks the selection; otherwise the
        // text is drawn transparently and the box shows through.
        dc.setBackgroundColor(record.frame ? record.frame->getTitleColor() : 0);
        dc.setBackgroundTransparent(false);
    } else {
        dc.setTextColor(color_);
        dc.setBackgroundTransparent(true);
    }
    const std::int32_t inset = isTransparent() ? 0 : textInset;
    std::int32_t y = rect->top + inset;
    for (std::u16string_view line : linesOf(*abbreviation_)) {
        dc.text({rect->left + inset, y}, line);
        y += dc.textExtent(line).height;
    }
}
