#include "KorvantCore/units/Piece.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using PieceTest = UnitTest;

// A class as the model sets it up before it makes parts.
struct ClassSetup {
    const char* name;
    std::function<void(Piece& unitClass, NwObj& station)> apply;
};

const ClassSetup classSetups[] = {
    {"as made", [](Piece&, NwObj&) {}},
    {"statistics off", [](Piece& c, NwObj&) { c.toggleStatistics(); }},
    {"own dimensions", [](Piece& c, NwObj&) { c.setDimensions(2.5, 1.5, 0.5); }},
    {"height with content", [](Piece& c, NwObj&) { c.setHeightWithContent(3); }},
    {"turned", [](Piece& c, NwObj&) { c.turnByQuarters(1); }},
    {"mirrored", [](Piece& c, NwObj&) { c.setFlag(MatToken::mirrored, true); }},
    {"bound for a station", [](Piece& c, NwObj& station) { c.setDestination(&station); }},
};

// A class's parts, as every source makes them, take the constructor that knows it derives them:
// each is the part the general constructor derives from the same class.
TEST_F(PieceTest, APartAClassMakesIsThePartTheGeneralConstructorDerives) {
    for (const ClassSetup& setup : classSetups) {
        SCOPED_TRACE(setup.name);
        Piece* part = pieceClass(setup.name);
        setup.apply(*part, *units);
        auto* general = new Piece(part, NwObj::modeDerive);
        units->adopt(general, false);
        Piece* made = unitOf(part);

        EXPECT_FALSE(made->isClass());
        EXPECT_EQ(made->origin(), part);
        EXPECT_EQ(made->number(), general->number() + 1);
        EXPECT_EQ(part->findInstance(made->number()), made);
        EXPECT_EQ(made->flagWord(), general->flagWord());
        EXPECT_EQ(made->hasFlag(MatToken::mirrored), part->hasFlag(MatToken::mirrored));
        EXPECT_EQ(made->statisticsOn(), part->statisticsOn());
        EXPECT_EQ(made->statisticsOn(), general->statisticsOn());
        EXPECT_EQ(made->statisticsStart(), general->statisticsStart());
        EXPECT_EQ(made->length(), part->length());
        EXPECT_EQ(made->width(), part->width());
        EXPECT_EQ(made->heightWithContent(), part->heightWithContent());
        EXPECT_EQ(made->angle(), part->angle());
        EXPECT_EQ(made->angle(), general->angle());
        EXPECT_EQ(made->destination(), part->destination());
        EXPECT_EQ(made->destination(), general->destination());
    }
}

// Only a part derived from a class takes that constructor: a class derived from a class stays
// a class, which numbers no part of its own.
TEST_F(PieceTest, AClassDerivedFromAClassStaysAClass) {
    Piece* part = pieceClass("Part");
    auto* derivedClass = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derivedClass, false);
    EXPECT_TRUE(derivedClass->isClass());
    EXPECT_EQ(derivedClass->origin(), part);
    EXPECT_EQ(derivedClass->number(), 0);
    EXPECT_EQ(part->nextInstanceNumber(), 1);
    EXPECT_EQ(unitOf(derivedClass)->number(), 1);
}

} // namespace
