#include "KorvantCore/graphics/NwTextGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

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
