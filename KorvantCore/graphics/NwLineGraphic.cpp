#include "KorvantCore/graphics/NwLineGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

NwLineGraphic::NwLineGraphic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t width)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2), width_(width) {}

std::unique_ptr<NwGraphicBase> NwLineGraphic::clone() const {
    return std::make_unique<NwLineGraphic>(*this);
}

void NwLineGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    x1_ += dx;
    y1_ += dy;
    x2_ += dx;
    y2_ += dy;
}

void NwLineGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x1_ = scaled(x1_, originX, divisor);
    y1_ = scaled(y1_, originY, divisor);
    x2_ = scaled(x2_, originX, divisor);
    y2_ = scaled(y2_, originY, divisor);
}

void NwLineGraphic::writeValues(ObjFileWriter& writer) const {
    for (std::int32_t value : {x1_, y1_, x2_, y2_, width_, arrow_})
        writer.writeSpacedInt(value);
}

void NwLineGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x1_, &y1_, &x2_, &y2_, &width_, &arrow_})
        *value = reader.readInt();
}
