// Classes dropped on the model tree through the facade: replaced with Alt, moved within their
// folder without keys, and the drops it does not take.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class TreeDropTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        lib = folder(root, "Lib");
        first = classIn(lib, "First");
        second = classIn(lib, "Second");
        third = classIn(lib, "Third");
    }

    TestObject* classIn(NwObj* location, const char* name) {
        TestObject* made = object(location, name);
        made->setClass(true);
        return made;
    }

    static Names namesIn(const NwObjFolder& folder) {
        Names names;
        for (std::int32_t i = 0; i < folder.childCount(); ++i)
            names.emplace_back(folder.childAt(i)->getName());
        return names;
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    NwObjFolder* lib = nullptr;
    TestObject* first = nullptr;
    TestObject* second = nullptr;
    TestObject* third = nullptr;
};

TEST_F(TreeDropTest, WithAltTheDroppedClassReplacesTheTargetOnceTheUserAgrees) {
    NwObjFolder* plant = folder(root, "Plant");
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    plant->adopt(instance, false);
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    QString asked;
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "OK");
    });
    EXPECT_TRUE(api.DropOnTreeView(first, third, VantrixAPI::treeDropAlt));
    EXPECT_TRUE(asked.startsWith("The class '.Lib.First' and all of its derivates"));
    EXPECT_EQ(namesIn(*lib), (Names{"Second", "Third"}));
    EXPECT_EQ(instance->origin(), third);
    EXPECT_TRUE(third->hasFlag(NwObj::flagSelected));
}

TEST_F(TreeDropTest, WithoutKeysAClassMovesToTheTargetsPlaceInItsOwnFolder) {
    EXPECT_TRUE(api.DropOnTreeView(first, third, 0));
    EXPECT_EQ(namesIn(*lib), (Names{"Third", "First", "Second"}));
    EXPECT_TRUE(third->hasFlag(NwObj::flagSelected));
    NwObjFolder* elsewhere = folder(root, "Elsewhere");
    TestObject* stranger = classIn(elsewhere, "Stranger");
    EXPECT_TRUE(api.DropOnTreeView(stranger, second, 0));
    EXPECT_EQ(namesIn(*lib), (Names{"Third", "First", "Second"})) << "another folder's order";
    EXPECT_EQ(namesIn(*elsewhere), Names{"Stranger"});
}

TEST_F(TreeDropTest, DropsItDoesNotTakeChangeNothing) {
    NwObj* instance = first->cloneObject(NwObj::modeDerive);
    root->adopt(instance, false);
    ASSERT_FALSE(instance->isClass());
    struct Case {
        const char* what;
        NwObj* target;
        NwObj* dragged;
        int keys;
        bool answer;
    } cases[] = {
        {"nothing dragged", first, nullptr, 0, true},
        {"no target", nullptr, third, VantrixAPI::treeDropAlt, true},
        {"onto itself", third, third, VantrixAPI::treeDropAlt, true},
        {"a model's object", first, instance, VantrixAPI::treeDropAlt, false},
        {"moved with Shift", first, third, VantrixAPI::treeDropShift, false},
        {"copied with Ctrl", first, third, VantrixAPI::treeDropCtrl | VantrixAPI::treeDropAlt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(api.DropOnTreeView(c.target, c.dragged, c.keys), c.answer);
        EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third"}));
    }
}

TEST_F(TreeDropTest, AClassInALockedFolderStaysWhileTheFolderIsNotUnlocked) {
    lib->setLockText(encryptToLockText("secret").value());
    EXPECT_TRUE(api.DropOnTreeView(first, third, VantrixAPI::treeDropAlt));
    EXPECT_NE(console.output.find("The folder '.Lib' is locked."), std::string::npos);
    EXPECT_EQ(namesIn(*lib), (Names{"First", "Second", "Third"}));
}

} // namespace
