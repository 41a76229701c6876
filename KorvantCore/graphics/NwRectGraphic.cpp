#include "KorvantCore/graphics/NwRectGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

NwRectGraphic::NwRectGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             std::int32_t width)
    : x_(x), y_(y), w_(w), h_(h), width_(width) {}

std::unique_ptr<NwGraphicBase> NwRectGraphic::clone() const {
    return std::make_unique<NwRectGraphic>(*this);
}

void NwRectGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    x_ += dx;
    y_ += dy;
}

void NwRectGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
    w_ = scaledExtent(w_, divisor);
    h_ = scaledExtent(h_, divisor);
}

void NwRectGraphic::writeValues(ObjFileWriter& writer) const {
    for (std::int32_t value : {x_, y_, w_, h_, width_, gradient_})
        writer.writeSpacedInt(value);
}

void NwRectGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x_, &y_, &w_, &h_, &width_, &gradient_})
        *value = reader.readInt();
}
