#include "KorvantCore/graphics/NwTextGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <string_view>
#include <utility>

NwTextGraphic::NwTextGraphic(std::int32_t x, std::int32_t y, std::int32_t size, std::u16string text)
    : x_(x), y_(y), text_(std::move(text)), size_(size) {}

NwTextGraphic::NwTextGraphic(const NwTextGraphic& other)
    : NwGraphicBase(other), x_(other.x_), y_(other.y_), text_(other.text_), size_(other.size_) {}

std::unique_ptr<NwGraphicBase> NwTextGraphic::clone() const {
    return std::make_unique<NwTextGraphic>(*this);
}

void NwTextGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    x_ += dx;
    y_ += dy;
}

void NwTextGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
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
    text_ = text ? text : u"";
    size_ = reader.readInt();
    textWidth_ = 0;
    textHeight_ = 0;
}

void NwTextGraphic::draw(std::uint32_t, DeviceContext& dc, bool selected, bool outlineOnly) {
    if (outlineOnly) {
        dc.setPen(DeviceContext::insideFrame, 0, color());
        const DeviceContext::Point box[] = {{x_, y_},
                                            {x_ + textWidth_, y_},
                                            {x_ + textWidth_, y_ + textHeight_},
                                            {x_, y_ + textHeight_},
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
        const std::size_t end = all.find(u"\r\n", start);
        const std::u16string_view line =
            all.substr(start, end == std::u16string_view::npos ? end : end - start);
        dc.text({x_, y_ + textHeight_}, line);
        textWidth_ = std::max(textWidth_, dc.textExtent(line).width);
        textHeight_ += lineHeight;
        if (end == std::u16string_view::npos)
            break;
        start = end + 2;
    }
    if (selected) {
        drawHandle(dc, x_, y_, 6);
        drawHandle(dc, x_ + textWidth_, y_, 6);
        drawHandle(dc, x_ + textWidth_, y_ + textHeight_, 6);
        drawHandle(dc, x_, y_ + textHeight_, 6);
    }
}

bool NwTextGraphic::intersects(const GraphicRect& rect) const {
    // Not measured yet: drawn, so that it gets measured.
    if (textWidth_ == -textHeight_)
        return true;
    return rect.left < x_ + textWidth_ && x_ < rect.right && rect.top < y_ + textHeight_ &&
           y_ < rect.bottom;
}

bool NwTextGraphic::hitTest(std::int32_t x, std::int32_t y) const {
    return x_ < x && x < x_ + textWidth_ && y_ < y && y < y_ + textHeight_;
}
