/*
 * Draws a text of one or more lines from its top-left corner and keeps the extent that drawing
 * measured. The bounding rectangle, setRect and the overlap and hit tests all rely on that extent,
 * so they describe the real box only after a full draw. Copying and loading leave the extent at 0,
 * and intersects then answers true so that the text is drawn and measured.
 */
#include "KorvantCore/graphics/NwTextGraphic.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <string_view>
#include <utility>

NwTextGraphic::NwTextGraphic(std::int32_t x, std::int32_t y, std::int32_t size, std::u16string text)
    : x_(x), y_(y), text_(std::move(text)), size_(size) {}

// Written out member by member to leave out the extent; a member added to the class has to be
// added here too, or clones lose it.
NwTextGraphic::NwTextGraphic(const NwTextGraphic& other)
    : NwGraphicBase(other), x_(other.x_), y_(other.y_), text_(other.text_), size_(other.size_) {}

std::unique_ptr<NwGraphicBase> NwTextGraphic::clone() const {
    return std::make_unique<NwTextGraphic>(*this);
}

// A text at the edge of the coordinates stays there instead of wrapping to the other edge.
void NwTextGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    x_ = saturatedSum(x_, dx);
    y_ = saturatedSum(y_, dy);
}

GraphicRect NwTextGraphic::getRect() const {
    return {x_, y_, saturatedSum(x_, textWidth_), saturatedSum(y_, textHeight_)};
}

// Works as a move only: with an extent of 40 by 12, the rectangle 10, 10, 50, 22 moves the corner
// to 10, 10, while 10, 10, 60, 22 changes nothing.
void NwTextGraphic::setRect(const GraphicRect& rect) {
    // A text is not resized: its extent follows from its font.
    if (saturatedSum(rect.left, textWidth_) == rect.right &&
        saturatedSum(rect.top, textHeight_) == rect.bottom) {
        x_ = rect.left;
        y_ = rect.top;
    }
}

void NwTextGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
    // The extent is scaled with the position but the font size is not; the next full draw measures
    // again.
    textWidth_ = scaledExtent(textWidth_, divisor);
    textHeight_ = scaledExtent(textHeight_, divisor);
}

void NwTextGraphic::writeValues(ObjFileWriter& writer) const {
    writer.writeSpacedInt(x_);
    writer.writeSpacedInt(y_);
    writer.writeWideString(text_.c_str());
    writer.writeSpacedInt(size_);
}

void NwTextGraphic::readValues(ObjFileReader& reader) {
    x_ = reader.readInt();
    y_ = reader.readInt();
    const char16_t* text = reader.readWideString();
    // A null from the reader becomes an empty text, as a string must not be built from a null
    // pointer.
    text_ = text ? text : u"";
    size_ = reader.readInt();
    textWidth_ = 0;
    textHeight_ = 0;
}

void NwTextGraphic::draw(std::uint32_t, DeviceContext& dc, bool selected, bool outlineOnly) {
    // The box uses the last measured extent and leaves it unchanged.
    if (outlineOnly) {
        dc.setPen(DeviceContext::insideFrame, 0, color());
        const GraphicRect extent = getRect();
        const DeviceContext::Point box[] = {{x_, y_},
                                            {extent.right, y_},
                                            {extent.right, extent.bottom},
                                            {x_, extent.bottom},
                                            {x_, y_}};
        dc.polyline(box);
        return;
    }
    dc.setFont("Tahoma", size_);
    dc.setTextColor(color());
    dc.setBackgroundTransparent(true);
    const std::int32_t lineHeight = dc.lineHeight();
    textWidth_ = 0;
    textHeight_ = 0;
    // Lines end at CR LF; a lone CR breaks none, and the part behind the last break is a line.
    const std::u16string_view all(text_);
    std::size_t start = 0;
    for (;;) {
        // For ab, CR LF, c the first break is found at 2, giving ab; the next search starts at 4,
        // finds none and gives c.
        const std::size_t end = all.find(u"\r\n", start);
        const std::u16string_view line =
            all.substr(start, end == std::u16string_view::npos ? end : end - start);
        // The height summed so far is also the offset of the next line: at a line height of 15 the
        // third line starts 30 below the corner.
        dc.text({x_, saturatedSum(y_, textHeight_)}, line);
        textWidth_ = std::max(textWidth_, dc.textExtent(line).width);
        textHeight_ = saturatedSum(textHeight_, lineHeight);
        // Tested after drawing, so even an empty text gets the height of one line.
        if (end == std::u16string_view::npos)
            break;
        start = end + 2;
    }
    if (selected) {
        const GraphicRect extent = getRect();
        drawHandle(dc, x_, y_, 6);
        drawHandle(dc, extent.right, y_, 6);
        drawHandle(dc, extent.right, extent.bottom, 6);
        drawHandle(dc, x_, extent.bottom, 6);
    }
}

bool NwTextGraphic::intersects(const GraphicRect& rect) const {
    // Not measured yet: drawn, so that it gets measured.
    if (textWidth_ == -textHeight_)
        return true;
    const GraphicRect extent = getRect();
    return rect.left < extent.right && x_ < rect.right && rect.top < extent.bottom &&
           y_ < rect.bottom;
}

// All comparisons are strict, so a text with no measured extent cannot be hit.
bool NwTextGraphic::hitTest(std::int32_t x, std::int32_t y) const {
    const GraphicRect extent = getRect();
    return x_ < x && x < extent.right && y_ < y && y < extent.bottom;
}

void NwTextGraphic::setKindAttributes(const GraphicAttributes& values) {
    size_ = values.textSize;
    text_ = values.text;
}

void NwTextGraphic::getKindAttributes(GraphicAttributes& values) const {
    values.textSize = size_;
    values.text = text_;
}
