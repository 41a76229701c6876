#include "KorvantCore/graphics/NwGraphicBase.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Files up to this major version carry no pen style.
constexpr int lastVersionWithoutStyle = 10;

std::int32_t roundedAway(double value) {
    return static_cast<std::int32_t>(std::round(value));
}

} // namespace

GraphicRect GraphicRect::normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

NwGraphicBase::NwGraphicBase(const NwGraphicBase& other)
    : layer_(other.layer_), penStyle_(other.penStyle_), color_(other.color_) {}

void NwGraphicBase::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword(keyword());
    writer.writeSpacedInt(layer_);
    writer.writeSpacedInt(static_cast<std::int32_t>(color_));
    writer.writeSpacedInt(penStyle_);
    writeValues(writer);
}

void NwGraphicBase::readFrom(ObjFileReader& reader) {
    layer_ = reader.readInt();
    color_ = static_cast<std::uint32_t>(reader.readInt());
    if (reader.majorVersion() > lastVersionWithoutStyle)
        penStyle_ = reader.readInt();
    readValues(reader);
}

std::int32_t NwGraphicBase::scaled(std::int32_t value, std::int32_t origin, double divisor) {
    return origin + roundedAway((static_cast<double>(value) - origin) / divisor);
}

std::int32_t NwGraphicBase::scaledExtent(std::int32_t extent, double divisor) {
    return roundedAway(extent / divisor);
}
