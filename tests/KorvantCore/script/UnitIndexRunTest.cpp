// "Class:k" in a method: the live unit numbered k of a moving-unit class.
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

namespace {

// Sets up the class Part in the root and three units derived from it in the folder Units.
class UnitIndexRunTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        part = new Piece(nullptr, NwObj::modeDerive);
        part->setName("Part", 4);
        root->adopt(part, false);
        NwObjFolder* units = folder(root, "Units");
        for (Piece*& unit : made) {
            unit = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
            units->adopt(unit, false);
        }
    }

    Piece* part = nullptr;
    // Entry i holds the unit numbered i + 1. Once a unit is deleted, its entry must not be used
    // again.
    Piece* made[3] = {};
};

// Number 0 stands for the class itself. Deleting unit 2 does not renumber the others, so 3 still
// finds made[2]; a deleted or unused number answers void without an error. The class may also come
// from a variable.
TEST_F(UnitIndexRunTest, TheNumberPicksALiveUnitOfTheClass) {
    made[1]->deleteObject();
    struct Case {
        const char* body;
        NwObj* expected; // null: void
    };
    const Case cases[] = {
        {"return Part:3", made[2]}, {"return Part:1", made[0]},
        {"return Part:0", part},    {"return Part:2", nullptr}, // deleted
        {"return Part:9", nullptr}, {"var p: object := Part\nreturn p:3", made[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        RunOutcome outcome = runSource(std::string("-> object\n") + c.body + "\n");
        ASSERT_TRUE(outcome.compiled);
        EXPECT_EQ(outcome.error, "");
        NwObj* answered = outcome.result ? outcome.result->getObjectIfObject() : nullptr;
        EXPECT_EQ(answered, c.expected);
    }
}

// Units is a folder, so the index is refused with an error and no result, even though three units
// lie in it.
TEST_F(UnitIndexRunTest, OnlyMovingUnitsAreAddressedByNumber) {
    RunOutcome outcome = runSource("-> object\nreturn Units:1\n");
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_EQ(outcome.error, "':' may only be used in conjunction with an MU-class for index "
                             "addressing.");
}

} // namespace
