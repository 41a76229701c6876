/*
 * Exercises how an object gets a name that no other object in its folder has, by adding a number
 * to a taken name. Some tests go through the fixture's helpers, which create objects in a folder
 * and so number them on the way in; others ask freeNameIn directly or let makeNameUnique rename an
 * object. Names are compared without regard to letter case, and the names of built-in members
 * count as taken even in an empty folder.
 */
#include "KorvantCore/util/UniqueName.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using UniqueNameTest = ObjectModelTest;

TEST_F(UniqueNameTest, ObjectsOfOneNameAreNumberedAsTheyComeIn) {
    NwObjFolder* models = folder(root, "Models");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(object(models, "Buffer")->getName());
    // The first object keeps the plain name, so numbering starts with 1 at the second one.
    EXPECT_EQ(names, (std::vector<std::string>{"Buffer", "Buffer1", "Buffer2"}));
    EXPECT_STREQ(object(root, "Buffer")->getName(), "Buffer") << "names are unique per folder";
}

TEST_F(UniqueNameTest, TheFirstFreeNumberIsTaken) {
    struct Case {
        const char* name;
        std::vector<const char*> taken;
        const char* base;
        const char* expected;
    };
    // The number is added to the whole base name, never counted up within it: with "Line2" taken
    // the answer is "Line21", not "Line3". With "Buffer" and "Buffer2" taken, the gap at "Buffer1"
    // is filled. The spelling of the request is kept, so "BUFFER" becomes "BUFFER1".
    const Case cases[] = {
        {"free name kept", {"Station"}, "Buffer", "Buffer"},
        {"first number", {"Buffer"}, "Buffer", "Buffer1"},
        {"number taken", {"Buffer", "Buffer1"}, "Buffer", "Buffer2"},
        {"gap filled", {"Buffer", "Buffer2"}, "Buffer", "Buffer1"},
        {"letter case aside", {"Buffer"}, "BUFFER", "BUFFER1"},
        {"numbers appended to numbers", {"Line2"}, "Line2", "Line21"},
        {"folder member", {}, "NumNodes", "NumNodes1"},
        {"German folder member", {}, "AnzahlObjekte", "AnzahlObjekte1"},
        {"member of network objects", {}, "Name", "Name1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works in a folder of its own, so names taken by one case don't affect the
        // next.
        NwObjFolder* place = folder(root, c.name);
        for (const char* taken : c.taken)
            object(place, taken);
        EXPECT_EQ(freeNameIn(*place, c.base), c.expected);
    }
}

// A folder filled one object after another is named from where the last search ended; each
// change that gives a name free again lets the next object have the first free number.
TEST_F(UniqueNameTest, ANameGivenFreeAgainIsTakenFirst) {
    struct Case {
        const char* name;
        std::function<void(NwObjFolder& place, std::vector<NwObjFolder*>& made)> release;
        const char* expected;
    };
    // Six folders are made first, "Buffer" and "Buffer1" to "Buffer5", so made[n] bears the number
    // n for n above 0. Without a release the next is "Buffer6"; deleting made[2] must bring the
    // search back to "Buffer2".
    const Case cases[] = {
        {"nothing given free", [](NwObjFolder&, std::vector<NwObjFolder*>&) {}, "Buffer6"},
        {"object deleted",
         [](NwObjFolder&, std::vector<NwObjFolder*>& made) { made[2]->destroyNow(); }, "Buffer2"},
        {"object renamed",
         [](NwObjFolder&, std::vector<NwObjFolder*>& made) { made[3]->setName("Other", 0); },
         "Buffer3"},
        {"object moved away",
         [this](NwObjFolder&, std::vector<NwObjFolder*>& made) {
             // The object leaves its folder before the root folder adopts it, and the name it had
             // becomes free in the old place.
             made[1]->location()->release(made[1]);
             root->adopt(made[1], false);
         },
         "Buffer1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NwObjFolder* place = folder(root, c.name);
        std::vector<NwObjFolder*> made;
        for (int i = 0; i < 6; ++i)
            made.push_back(folder(place, "Buffer"));
        ASSERT_STREQ(made.back()->getName(), "Buffer5");
        c.release(*place, made);
        EXPECT_STREQ(folder(place, "Buffer")->getName(), c.expected);
    }
}

// A free name that the caller does not take is the answer again.
TEST_F(UniqueNameTest, AFreeNameNotTakenIsFoundAgain) {
    NwObjFolder* place = folder(root, "Place");
    for (int i = 0; i < 3; ++i)
        object(place, "Drill");
    // Three objects hold "Drill", "Drill1" and "Drill2", so the answer is "Drill3". Asking
    // reserves nothing; only the object created below takes that name and moves the answer on.
    const std::string first = freeNameIn(*place, "Drill");
    EXPECT_EQ(freeNameIn(*place, "Drill"), first);
    object(place, "Drill");
    EXPECT_NE(freeNameIn(*place, "Drill"), first);
}

TEST_F(UniqueNameTest, MakeNameUniqueRenamesOnlyWhenTheNameIsTaken) {
    NwObjFolder* target = folder(root, "Target");
    object(target, "Drill");
    // Neither object lies in the target folder; their names are only checked against what is
    // there.
    TestObject loose("Drill");
    TestObject other("Saw");
    makeNameUnique(loose, *target);
    makeNameUnique(other, *target);
    EXPECT_STREQ(loose.getName(), "Drill1");
    EXPECT_STREQ(other.getName(), "Saw");
}

TEST_F(UniqueNameTest, ThePaletteHandsTheCheckToTheRootFolder) {
    root->destroyNow();
    // The folder is gone, so the pointer must not be used again.
    root = nullptr;
    Palete* palette = Palete::createModelPalette();
    object(palette->rootFolder(), "Models");
    EXPECT_EQ(freeNameIn(*palette, "Models"), "Models1");
    EXPECT_EQ(freeNameIn(*palette, "NumNodes"), "NumNodes1");
    EXPECT_EQ(freeNameIn(*palette, "Plants"), "Plants");
    Palete::destroyModelPalette();
}

} // namespace
