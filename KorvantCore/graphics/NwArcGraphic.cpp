#include "KorvantCore/graphics/NwArcGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

NwArcGraphic::NwArcGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           std::int32_t width)
    : x_(x), y_(y), w_(w), h_(h), width_(width) {}

std::unique_ptr<NwGraphicBase> NwArcGraphic::clone() const {
    return std::make_unique<NwArcGraphic>(*this);
}

void NwArcGraphic::setArcPoints(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                std::int32_t endY) {
    startX_ = startX;
    startY_ = startY;
    endX_ = endX;
    endY_ = endY;
}

void NwArcGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    x_ += dx;
    y_ += dy;
    startX_ += dx;
    startY_ += dy;
    endX_ += dx;
    endY_ += dy;
}

void NwArcGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
    w_ = scaledExtent(w_, divisor);
    h_ = scaledExtent(h_, divisor);
    startX_ = scaled(startX_, originX, divisor);
    startY_ = scaled(startY_, originY, divisor);
    endX_ = scaled(endX_, originX, divisor);
    endY_ = scaled(endY_, originY, divisor);
}

void NwArcGraphic::writeValues(ObjFileWriter& writer) const {
    for (std::int32_t value : {x_, y_, w_, h_, startX_, startY_, endX_, endY_, width_})
        writer.writeSpacedInt(value);
}

void NwArcGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x_, &y_, &w_, &h_, &startX_, &startY_, &endX_, &endY_, &width_})
        *value = reader.readInt();
}
