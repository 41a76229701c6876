#include "KorvantCore/util/UniqueName.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UniqueNameTest = ObjectModelTest;

TEST_F(UniqueNameTest, ObjectsOfOneNameAreNumberedAsTheyComeIn) {
    NwObjFolder* models = folder(root, "Models");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(object(models, "Buffer")->getName());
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
        NwObjFolder* place = folder(root, c.name);
        for (const char* taken : c.taken)
            object(place, taken);
        EXPECT_EQ(freeNameIn(*place, c.base), c.expected);
    }
}

TEST_F(UniqueNameTest, MakeNameUniqueRenamesOnlyWhenTheNameIsTaken) {
    NwObjFolder* target = folder(root, "Target");
    object(target, "Drill");
    TestObject loose("Drill");
    TestObject other("Saw");
    makeNameUnique(loose, *target);
    makeNameUnique(other, *target);
    EXPECT_STREQ(loose.getName(), "Drill1");
    EXPECT_STREQ(other.getName(), "Saw");
}

TEST_F(UniqueNameTest, ThePaletteHandsTheCheckToTheRootFolder) {
    root->destroyNow();
    root = nullptr;
    Palete* palette = Palete::createModelPalette();
    object(palette->rootFolder(), "Models");
    EXPECT_EQ(freeNameIn(*palette, "Models"), "Models1");
    EXPECT_EQ(freeNameIn(*palette, "NumNodes"), "NumNodes1");
    EXPECT_EQ(freeNameIn(*palette, "Plants"), "Plants");
    Palete::destroyModelPalette();
}

} // namespace
