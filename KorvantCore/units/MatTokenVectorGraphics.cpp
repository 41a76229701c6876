#include "KorvantCore/units/MatTokenVectorGraphics.h"

#include "KorvantCore/registry/MemberRows.h"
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

using namespace MemberRows;
using VectorMember = MatTokenVectorGraphics::MemberId;

// clang-format off
constinit const MemberRow memberRows[] = {
    member(VectorMember::colorMember, "VectorgraphicsColor", english, dtInteger).writable().in(categoryUserInterface),
    member(VectorMember::colorMember, "VektorgrafikFarbe", german, dtInteger).writable().in(categoryUserInterface),
    member(VectorMember::borderColorMember, "VectorgraphicsBorderColor", english, dtInteger).writable().in(categoryUserInterface),
    member(VectorMember::borderColorMember, "VektorgrafikRahmenFarbe", german, dtInteger).writable().in(categoryUserInterface),
    member(VectorMember::borderWidthMember, "VectorgraphicsBorderWidth", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(VectorMember::borderWidthMember, "VektorgrafikRahmenbreite", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(VectorMember::directionArrowMember, "VectorgraphicsShowDirectionArrow", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(VectorMember::directionArrowMember, "VektorgrafikZeigeRichtungspfeil", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(VectorMember::showStateMember, "VectorgraphicsShowState", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(VectorMember::showStateMember, "VektorgrafikZeigeZustand", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(VectorMember::anilineDirectionMember, "VectorgraphicsAnilineDirection", english, dtString).writable().expert().in(categoryUserInterface),
    member(VectorMember::anilineDirectionMember, "VektorgrafikAnilinienRichtung", german, dtString).writable().expert().in(categoryUserInterface),
    endOfRows(MatTokenVectorGraphics::members),
};
// clang-format on

struct ClassColors {
    std::uint32_t fill;
    std::uint32_t border;
};
constexpr ClassColors goodsColors{0xA0CDDE, 0x2878A0};
constexpr ClassColors unitColors{0x328EBE, 0x145C8C};

} // namespace

constinit KeywordTable MatTokenVectorGraphics::keywords("vectorgraphic", rows);
constinit MemberTable MatTokenVectorGraphics::members("MatTokenVectorGraphics", memberRows);

// Carried units lie along the rectangle's length (1) or across it (2).
const WordValue MatTokenVectorGraphics::anilineDirectionWords[] = {
    {1, "lengthwise"}, {1, "längs"}, {2, "crosswise"}, {2, "quer"}, {0, nullptr},
};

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

void MatTokenVectorGraphics::takeUnownedFrom(const MatTokenVectorGraphics& other) {
    auto take = [&](OwnBit bit, auto MatTokenVectorGraphics::*field) {
        if (!(ownBits & bit))
            this->*field = other.*field;
    };
    take(ownFillColor, &MatTokenVectorGraphics::fillColor);
    take(ownBorderColor, &MatTokenVectorGraphics::borderColor);
    take(ownBorderWidth, &MatTokenVectorGraphics::borderWidth);
    take(ownDirectionArrow, &MatTokenVectorGraphics::directionArrow);
    take(ownShowState, &MatTokenVectorGraphics::showState);
    take(ownAnilineDirection, &MatTokenVectorGraphics::anilineDirection);
}
