// The facade's type tests behind the class library's context menu, its actions on nothing, on
// an action it does not know and on the root folder, and the conversion and check of the methods
// of a folder.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/RecordingHierarchies.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Small folder trees are built below root with the fixture's folder, object and method helpers.
// The facade is then asked about them directly, or a context menu action is run on a link to one
// of them. Effects are read back from the objects, from the recorded hierarchy windows or from the
// error list dialog. A link taken with getObjLink is given back with forgetIt once the test is
// done with it.
class VantrixAPIClassLibraryTest : public ObjectModelTest {
protected:
    VantrixAPI& api = *VantrixAPI::Vantrix();
};

TEST_F(VantrixAPIClassLibraryTest, TheTypeTestsTellFoldersLibrariesLocksAndStructure) {
    NwObjFolder* lib = folder(root, "Lib");
    NwObjFolder* inner = folder(lib, "Inner");
    NwObj* station = object(lib, "Station");
    lib->setLibraryInfo(std::make_unique<LibraryInfo>());
    // Asserted rather than expected, since the locked column of the table below rests on this one
    // lock.
    ASSERT_TRUE(lib->lockLibrary(true, "secret"));
    struct Case {
        const char* what;
        NwObj* object;
        bool folder, library, locked, structure;
    };
    // Only lib was locked, yet the folder inside it has to report the lock too. The class in the
    // same library does not: it is no folder, so all four of its answers are false. The root has
    // structure without being a library or locked.
    const Case cases[] = {
        {"library", lib, true, true, true, true},
        {"folder inside it", inner, true, false, true, true},
        {"class inside it", station, false, false, false, false},
        {"root", root, true, false, false, true},
        {"nothing", nullptr, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(api.IsFolder(c.object), c.folder);
        EXPECT_EQ(api.IsLibrary(c.object), c.library);
        EXPECT_EQ(api.IsLockedFolder(c.object), c.locked);
        EXPECT_EQ(api.HasStructure(c.object), c.structure);
        // None of the cases is a toolbar or an arc, so these three answers need no column in the
        // table. The null object goes through them as well.
        EXPECT_FALSE(api.IsNwToolbar(c.object));
        EXPECT_FALSE(api.IsToolbarVisible(c.object));
        EXPECT_FALSE(api.IsNwArc(c.object));
    }
    EXPECT_EQ(api.inqParent(station), lib);
    EXPECT_EQ(api.inqParent(nullptr), nullptr);
    // The flag is set on the library while the question is about the folder inside it, so the
    // answer for inner has to come from the folders around it.
    lib->setFolderFlag(NwObjFolder::folderUnlocked, true);
    EXPECT_FALSE(api.IsLockedFolder(inner)) << "unlocked since the program started";
}

TEST_F(VantrixAPIClassLibraryTest, DerivedObjectsCountForTheLinkedObject) {
    NwObj* station = object(root, "Station");
    // The link is taken before anything is derived. The same link later answers true, so the
    // answer must be worked out at each call and not when the link is made.
    ObjLink* link = station->getObjLink();
    EXPECT_FALSE(api.HasDerivates(link));
    EXPECT_FALSE(api.HasDerivates(nullptr));
    // The derivation comes from modeDerive; adopt then gives the new object its place below root.
    NwObj* derived = NwObj::cloneAndRepair(station, NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(derived, false));
    EXPECT_TRUE(api.HasDerivates(link));
    link->forgetIt();
}

TEST_F(VantrixAPIClassLibraryTest, ActionsOnNothingOrUnknownDoNothing) {
    NwObj* station = object(root, "Station");
    ObjLink* link = station->getObjLink();
    RecordingHierarchies hierarchies;
    api.ClassLibraryContextMenuAction(nullptr, clShowStructure);
    api.ClassLibraryContextMenuAction(link, 31);
    api.ClassLibraryContextMenuAction(link, -1);
    EXPECT_TRUE(hierarchies.opened.empty());
    // A known action on the same link shows that the link and the recorder work; without it the
    // empty record above could mean that nothing is ever recorded. Comparing the whole record also
    // shows that the earlier calls left no entry behind.
    api.ClassLibraryContextMenuAction(link, clShowInheritance);
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"Station", HierarchyWindows::derivationTree}}));
    ObjLink* rootLink = root->getObjLink();
    api.ClassLibraryContextMenuAction(rootLink, clDelete);
    EXPECT_EQ(NwObjFolder::rootFolder(), root) << "the root folder is never deleted";
    // The one child is Station, so the refused delete has not emptied the root either.
    EXPECT_EQ(root->childCount(), 1);
    rootLink->forgetIt();
    link->forgetIt();
}

// Old-syntax methods below the folder go over to the default syntax and every own method there
// is compiled, except inside a locked folder; the methods that do not compile are listed.
TEST_F(VantrixAPIClassLibraryTest, CheckingAFolderConvertsAndCompilesItsMethodsOutsideLocks) {
    NwObjFolder* lib = folder(root, "Lib");
    NwObjFolder* inner = folder(lib, "Inner");
    NwObjFolder* locked = folder(lib, "Locked");
    locked->setLockText("by the author");
    // Gives a method the old syntax flag together with a source written in that syntax. The
    // closing "end;" serves as the mark by which the test later sees whether the text was
    // converted.
    auto oldMethod = [this](NwObjFolder* in, const char* name) {
        TestMethod* made = method(in, name);
        made->core().setOldSyntax(true);
        made->core().setSource("is\ndo\n  print 1;\nend;");
        return made;
    };
    TestMethod* old = oldMethod(inner, "Old");
    TestMethod* lockedOld = oldMethod(locked, "LockedOld");
    TestMethod* fresh = method(inner, "Fresh");
    TestMethod* lockedFresh = method(locked, "LockedFresh");
    // Bad lies directly in the checked folder and the others one level deeper, so both the
    // folder's own methods and those of its subfolders are covered.
    TestMethod* bad = method(lib, "Bad");
    // The parenthesis is never closed, so this source cannot compile.
    bad->core().setSource("print (\n");
    // Both have to start uncompiled, or the isCompiled checks after the action would prove
    // nothing.
    ASSERT_FALSE(fresh->core().isCompiled());
    ASSERT_FALSE(lockedFresh->core().isCompiled());
    ObjLink* link = lib->getObjLink();

    api.ClassLibraryContextMenuAction(link, clCheckMethods);
    EXPECT_FALSE(old->core().isOldSyntax());
    EXPECT_FALSE(old->core().hasSyntaxError()) << old->core().source();
    // The flag alone could change without the text. That "end;" is gone shows that the source was
    // rewritten too.
    EXPECT_EQ(std::string(old->core().source()).find("end;"), std::string::npos);
    EXPECT_TRUE(fresh->core().isCompiled());
    EXPECT_TRUE(lockedOld->core().isOldSyntax()) << "a locked folder stays as it is";
    EXPECT_FALSE(lockedFresh->core().isCompiled());
    CErrorMethodListDialog* list = CErrorMethodListDialog::instance();
    ASSERT_NE(list, nullptr) << "a method does not compile";
    // An entry is the method's path with a leading dot. The exact comparison also rules out
    // entries for the methods in the locked folder, which were not compiled.
    EXPECT_EQ(list->entries(), std::vector<std::u16string>{u".Lib.Bad"});
    list->close();
    // No event loop runs here, so a deletion put off until later would stay pending. Sending it
    // now lets the null check below tell a new list from this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A folder whose methods all compile shows no list.
    ObjLink* innerLink = inner->getObjLink();
    // Inner holds only Old and Fresh. Bad lies in the folder above, so it is not checked this time
    // and must not bring the list back.
    api.ClassLibraryContextMenuAction(innerLink, clCheckMethods);
    EXPECT_EQ(CErrorMethodListDialog::instance(), nullptr);
    innerLink->forgetIt();
    link->forgetIt();
}

// Checked itself, or through a folder inside it, a locked folder keeps its methods as they are.
TEST_F(VantrixAPIClassLibraryTest, CheckingInsideALockedFolderConvertsNothing) {
    NwObjFolder* locked = folder(root, "Locked");
    NwObjFolder* inner = folder(locked, "Inner");
    locked->setLockText("by the author");
    TestMethod* own = method(locked, "Own");
    TestMethod* deeper = method(inner, "Deeper");
    for (TestMethod* made : {own, deeper}) {
        made->core().setOldSyntax(true);
        made->core().setSource("is\ndo\n  print 1;\nend;");
    }
    // The first pass checks the folder that carries the lock text, the second one the folder
    // inside it, which has no lock text of its own. Both methods are looked at after each pass, so
    // a change outside the checked folder would show as well.
    for (NwObjFolder* checked : {locked, inner}) {
        SCOPED_TRACE(checked->getName());
        ObjLink* link = checked->getObjLink();
        api.ClassLibraryContextMenuAction(link, clCheckMethods);
        link->forgetIt();
        for (TestMethod* made : {own, deeper}) {
            EXPECT_TRUE(made->core().isOldSyntax()) << made->getName();
            EXPECT_NE(std::string(made->core().source()).find("end;"), std::string::npos)
                << made->getName();
        }
    }
    EXPECT_EQ(CErrorMethodListDialog::instance(), nullptr);
}

} // namespace
