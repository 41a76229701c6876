/*
 * Checks the rules for turning a folder into a library and for deleting library folders. The tests
 * build small object trees under the root of the shared fixture, call LibraryFolders directly and
 * compare the refusal text or the tree that is left. No library file is read or written here.
 */
#include "KorvantCore/objects/LibraryFolders.h"

#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class LibraryFoldersTest : public ObjectModelTest {
protected:
    // An attached LibraryInfo, even an empty one, is what makes a folder count as a library in
    // these tests.
    NwObjFolder* library(NwObj* location, const char* name) {
        NwObjFolder* made = folder(location, name);
        made->setLibraryInfo(std::make_unique<LibraryInfo>());
        return made;
    }
};

TEST_F(LibraryFoldersTest, OnlyAFolderOutsideAndWithoutLibrariesMayBeOne) {
    const std::string onlyFolder = "Only a folder can be a library.";
    const std::string noSubLibraries = "Sub-libraries are not allowed.";
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*root), onlyFolder);
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*object(root, "Plain")), onlyFolder);
    NwObjFolder* belts = library(root, "Belts");
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*folder(belts, "Inner")), noSubLibraries);
    NwObjFolder* outer = folder(root, "Outer");
    // The library sits two levels down, so a check of the direct children alone would miss it.
    library(folder(outer, "Middle"), "Held");
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*outer), noSubLibraries);
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*folder(root, "Fresh")), std::nullopt);
    // A folder that is already a library passes, so its own LibraryInfo does not count as a
    // sub-library.
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*belts), std::nullopt);
}

TEST_F(LibraryFoldersTest, ClassesFromOutsideEveryLibraryAreListedTenAtMost) {
    NwObjFolder* basis = folder(root, "Basis");
    NwObjFolder* shared = library(root, "Shared");
    NwObjFolder* mine = folder(root, "Mine");
    // Derived from a class of a library: allowed.
    mine->adopt(object(shared, "Roller")->cloneObject(NwObj::modeDerive), true);
    EXPECT_EQ(LibraryFolders::checkCanBeLibrary(*mine), std::nullopt);
    // Twelve foreign classes are two more than the message lists, which forces the shortened form.
    for (int i = 0; i < 12; ++i) {
        TestObject* base = object(basis, ("Part" + std::to_string(i)).c_str());
        mine->adopt(base->cloneObject(NwObj::modeDerive), true);
    }
    const std::optional<std::string> refused = LibraryFolders::checkCanBeLibrary(*mine);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->starts_with("You cannot save the library, because it uses objects from "
                                     "outside the library:\n"))
        << *refused;
    EXPECT_NE(refused->find("\n.Basis.Part0\n"), std::string::npos) << *refused;
    // Part9 is the tenth path, and the dots behind it stand for Part10 and Part11.
    EXPECT_NE(refused->find("\n.Basis.Part9\n..."), std::string::npos) << *refused;
    EXPECT_EQ(refused->find("Part10"), std::string::npos);
    // The first line and the ten paths account for 11 line feeds, and the message has one more.
    EXPECT_EQ(std::ranges::count(*refused, '\n'), 12);
}

} // namespace

namespace {

class DeleteLibraryFolderTest : public LibraryFoldersTest {
protected:
    NwToolbar* toolbar(NwObjFolder* location) {
        auto* made = new NwToolbar(nullptr, NwObj::modeDerive);
        EXPECT_TRUE(location->adopt(made, false));
        return made;
    }
};

// Deleting Belts leaves the toolbar and Cranes, so Tools stays. Deleting Cranes leaves the toolbar
// alone, so Tools goes too and the parent, passed by reference, becomes null. The local pointer to
// Tools must not be used after that.
TEST_F(DeleteLibraryFolderTest, TheLastLibraryOfAFolderWithOnlyItsToolbarTakesTheFolderAlong) {
    NwObjFolder* tools = folder(root, "Tools");
    toolbar(tools);
    NwObjFolder* belts = library(tools, "Belts");
    NwObjFolder* cranes = library(tools, "Cranes");
    NwObjFolder* parent = tools;
    LibraryFolders::deleteLibraryFolder(*belts, parent);
    EXPECT_EQ(parent, tools);
    EXPECT_EQ(tools->childCount(), 2);
    LibraryFolders::deleteLibraryFolder(*cranes, parent);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(root->findChild("Tools"), nullptr);
}

TEST_F(DeleteLibraryFolderTest, AFolderThatHoldsMoreStaysAndTheRootFolderAlways) {
    NwObjFolder* tools = folder(root, "Tools");
    // One ordinary object is enough to keep the folder once its last library is gone.
    object(tools, "Note");
    NwObjFolder* parent = tools;
    LibraryFolders::deleteLibraryFolder(*library(tools, "Belts"), parent);
    EXPECT_EQ(parent, tools);
    EXPECT_EQ(tools->childCount(), 1);
    parent = root;
    // Tools is a plain folder here and is deleted all the same. The root is left with no children,
    // yet the parent still points to it.
    LibraryFolders::deleteLibraryFolder(*tools, parent);
    EXPECT_EQ(parent, root);
    EXPECT_EQ(root->childCount(), 0);
}

} // namespace
