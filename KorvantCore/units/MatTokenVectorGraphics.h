// How a unit looks when it is drawn as a rectangle of its length and width instead of its
// icon: fill and border colours, border width, the layout of carried units, the direction
// arrow and the state colour. A unit shares its class's settings until it owns a copy; each
// own bit says that the setting is the unit's own rather than its class's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/WordValue.h"

#include <cstdint>

class MatToken;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API MatTokenVectorGraphics {
public:
    // The keys of the "vectorgraphic" block.
    static KeywordTable keywords;
    // The six members a unit has while it is drawn by these settings.
    static MemberTable members;
    enum MemberId : std::int32_t {
        colorMember = 1,
        borderColorMember,
        borderWidthMember,
        directionArrowMember,
        showStateMember,
        anilineDirectionMember,
    };
    // The names of the two aniline directions, in either language.
    static const WordValue anilineDirectionWords[];

    enum OwnBit : std::uint8_t {
        ownFillColor = 0x1,
        ownBorderColor = 0x2,
        ownBorderWidth = 0x4,
        ownDirectionArrow = 0x8,
        ownShowState = 0x10,
        ownAnilineDirection = 0x20,
        allOwn = 0x3f,
    };
    static constexpr std::int32_t noBorder = -1;
    static constexpr std::int32_t widestBorder = 100;

    // What a unit of that class gets when it switches vector graphics on and its class has
    // none: every setting own.
    static MatTokenVectorGraphics defaultsFor(const MatToken& unit);

    // The "vectorgraphic" block: the settings the unit owns.
    void writeTo(ObjFileWriter& writer) const;
    // Reads the block body; each key read sets its value and own bit. A border width or an
    // aniline direction out of range stops the reading as damaged text.
    void readFrom(ObjFileReader& reader);
    // Each setting not marked own takes the other settings' value.
    void takeUnownedFrom(const MatTokenVectorGraphics& other);

    std::uint32_t fillColor = 0;
    std::uint32_t borderColor = 0;
    std::int8_t borderWidth = 0;
    std::uint8_t anilineDirection = 1;
    bool directionArrow = false;
    bool showState = false;
    std::uint8_t ownBits = 0;
};
