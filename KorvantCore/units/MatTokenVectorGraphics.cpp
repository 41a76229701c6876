#include "KorvantCore/units/MatTokenVectorGraphics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/MatToken.h"

namespace {

namespace Key {
enum Id : std::int32_t {
    color = 1,
    penColor,
    penWidth,
    anilineDirection,
    directionArrow,
    showState,
};
} // namespace Key

constinit const KeywordRow rows[] = {
    {Key::color, "color"},
    {Key::penColor, "penColor"},
    {Key::penWidth, "penWidth"},
    {Key::anilineDirection, "anilineDirection"},
    {Key::directionArrow, "directionArrow"},
    {Key::showState, "showState"},
    {0, nullptr},
};

struct ClassColors {
    std::uint32_t fill;
    std::uint32_t border;
};
constexpr ClassColors goodsColors{0xA0CDDE, 0x2878A0};
constexpr ClassColors unitColors{0x328EBE, 0x145C8C};

} // namespace

constinit KeywordTable MatTokenVectorGraphics::keywords("vectorgraphic", rows);

MatTokenVectorGraphics MatTokenVectorGraphics::defaultsFor(const MatToken& unit) {
    const ClassColors colors = unit.isKindOf(Goods::Class()) ? goodsColors : unitColors;
    MatTokenVectorGraphics settings;
    settings.fillColor = colors.fill;
    settings.borderColor = colors.border;
    settings.borderWidth = 2;
    settings.showState = true;
    settings.ownBits = allOwn;
    return settings;
}

void MatTokenVectorGraphics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("vectorgraphic");
    auto writeInt = [&](OwnBit bit, const char* key, std::int32_t value) {
        if (ownBits & bit) {
            writer.writeKeyword(key);
            writer.writeSpacedInt(value);
        }
    };
    auto writeBool = [&](OwnBit bit, const char* key, bool value) {
        if (ownBits & bit) {
            writer.writeKeyword(key);
            writer.writeBool(value);
        }
    };
    writeInt(ownFillColor, "color", std::int32_t(fillColor));
    writeInt(ownBorderColor, "penColor", std::int32_t(borderColor));
    writeInt(ownBorderWidth, "penWidth", borderWidth);
    writeInt(ownAnilineDirection, "anilineDirection", anilineDirection);
    writeBool(ownDirectionArrow, "directionArrow", directionArrow);
    writeBool(ownShowState, "showState", showState);
    writer.endBlock();
}

void MatTokenVectorGraphics::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        if (key == 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (key) {
        case Key::color:
            fillColor = std::uint32_t(reader.readInt());
            ownBits |= ownFillColor;
            break;
        case Key::penColor:
            borderColor = std::uint32_t(reader.readInt());
            ownBits |= ownBorderColor;
            break;
        case Key::penWidth: {
            const int width = reader.readInt();
            if (width < noBorder || width > widestBorder)
                return reader.refuseFormat(ObjFileReader::FormatError::numberOutOfRange);
            borderWidth = std::int8_t(width);
            ownBits |= ownBorderWidth;
            break;
        }
        case Key::anilineDirection: {
            const int direction = reader.readInt();
            if (direction != 1 && direction != 2)
                return reader.refuseFormat(ObjFileReader::FormatError::numberOutOfRange);
            anilineDirection = std::uint8_t(direction);
            ownBits |= ownAnilineDirection;
            break;
        }
        case Key::directionArrow:
            directionArrow = reader.readBool();
            ownBits |= ownDirectionArrow;
            break;
        case Key::showState:
            showState = reader.readBool();
            ownBits |= ownShowState;
            break;
        }
    }
}
