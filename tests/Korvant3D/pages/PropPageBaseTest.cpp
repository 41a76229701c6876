// The page protocol: a setting written as the object's own or taken from the origin again by
// its change flag, live changes undone on Cancel down to the owned-or-inherited state, the
// page's set-up, and the object a node page edits.
#include "Korvant3D/pages/PropPageBase.h"

#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/pages/PropPageNodeBase.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/pages/RecordingPage.h"
#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kind = PropPageBase::Kind;

// Commits and loads nothing, so what the tests see of it is the behaviour of the base classes.
class NodePage : public PropPageNodeBase {
public:
    explicit NodePage(DlgObjProperties& host) : PropPageNodeBase(0, host) {}
    Kind pageKind() const override { return Kind::graphicMaterial; }
    void CommitValues() override {}
    void LoadValues() override {}
    QSize GetMinimumSize() const override { return {}; }
    std::uint32_t GetTabColor() const override { return appearanceTab; }
};

// A class, an object derived from it and an heir of the object, all sharing the class's
// "show content" setting.
class PropPageBaseTest : public testing::Test {
protected:
    // Builds a chain of three, origin to object to heir, so a test can watch a change in the
    // middle reach the heir and stop short of the origin. The dialog is set on the middle one.
    void SetUp() override {
        facade.installInLibrary();
        root = GraphObject::createGraphObject(nullptr, nullptr, 4);
        origin = GraphObject::create<StationaryObject>(root, nullptr, 4);
        object = GraphObject::create<StationaryObject>(root, origin, 0);
        heir = GraphObject::create<StationaryObject>(root, object, 0);
        host = std::make_unique<DlgObjProperties>(false, DlgObjProperties::objectMenuId);
        host->SetGraphObject(object);
    }
    // The dialog goes before the objects, as it is still set on one of them.
    void TearDown() override {
        host.reset();
        root->deleteObject();
    }

    // The cast is unchecked: it relies on this attribute being a boolean one, and the object must
    // not be null.
    static Attribute_Bool& showContent(GraphObject* of) {
        return *static_cast<Attribute_Bool*>(of->attribute(GraphObject::showContentAttribute));
    }

    RecordingFacade facade;
    GraphObject* root = nullptr;
    GraphObject* origin = nullptr;
    GraphObject* object = nullptr;
    GraphObject* heir = nullptr;
    std::unique_ptr<DlgObjProperties> host;
    std::vector<std::string> log;
};

TEST_F(PropPageBaseTest, ASetChangeFlagMakesTheValueOwnAndTheHeirsFollowIt) {
    ASSERT_FALSE(showContent(object).hasFlag(Attribute::owned));
    // The opposite of the origin's value, so the change shows whatever the default is.
    const bool other = !showContent(origin).value();
    PropPageBase::commitSetting(showContent(object), true, other);
    EXPECT_TRUE(showContent(object).hasFlag(Attribute::owned));
    EXPECT_EQ(showContent(object).value(), other);
    EXPECT_EQ(showContent(heir).value(), other);
    // Equal values alone could be a coincidence; sharing shows that the heir still inherits.
    EXPECT_TRUE(showContent(heir).sharesValueWith(showContent(object)));
    EXPECT_NE(showContent(origin).value(), other);
}

// With the change flag cleared, the value handed over is not written. The setting goes back to its
// origin unless it has none or is told to keep its own value; in those two cases it ends up owned.
// Only the setting without an origin stays owned by default.
TEST_F(PropPageBaseTest, AClearedChangeFlagTakesTheOriginsValueAgain) {
    struct Case {
        const char* name;
        bool fromOrigin;
        bool keepOwnValue;
        bool ownedAfter;
        bool ownedByDefaultAfter;
    };
    for (const Case& c : {Case{"with origin", true, false, false, false},
                          Case{"without origin", false, false, true, true},
                          Case{"kept value", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        GraphObject* edited = c.fromOrigin ? object : origin;
        Attribute_Bool& setting = showContent(edited);
        // Without an origin the edited setting is the origin's own, so this turns its value over.
        const bool own = !showContent(origin).value();
        setting.set(own);
        setting.setFlag(Attribute::keepOwnValue, c.keepOwnValue);
        setting.setFlag(Attribute::ownedByDefault, true);

        // Hands over the opposite of the setting's value, so that writing it by mistake would show
        // wherever the own value is to stay.
        PropPageBase::commitSetting(setting, false, !own);
        EXPECT_EQ(setting.hasFlag(Attribute::owned), c.ownedAfter);
        EXPECT_EQ(setting.hasFlag(Attribute::ownedByDefault), c.ownedByDefaultAfter);
        // The origin's value equals the one handed over, so comparing values could not tell an
        // inherited setting from a written one. Sharing can.
        if (c.fromOrigin && !c.keepOwnValue)
            EXPECT_TRUE(setting.sharesValueWith(showContent(origin)));
        else
            EXPECT_EQ(setting.value(), own) << "the own value stays";
        // The cases work on the same objects, and one of them edits the origin itself, so flags,
        // inheritance and value are all put back before the next.
        setting.setFlag(Attribute::keepOwnValue, false);
        setting.setFlag(Attribute::ownedByDefault, false);
        showContent(object).reinherit(false, 0);
        showContent(origin).set(true);
    }
}

// A page counts as live when it either previews or edits live. Its listed settings return on
// Cancel to the state they had at loading, in both directions: inherited again after being set,
// owned again after being given up. A page that is neither leaves the change standing.
TEST_F(PropPageBaseTest, CancelGivesLiveSettingsBackTheirOwnedOrInheritedState) {
    struct Case {
        const char* name;
        bool previews;
        bool edits;
        bool ownedAtLoad;
        bool ownedAfterCancel;
    };
    for (const Case& c : {Case{"previewing page, inherited", true, false, false, false},
                          Case{"editing page, owned", false, true, true, true},
                          Case{"page that is not live", false, false, false, true}}) {
        SCOPED_TRACE(c.name);
        Attribute_Bool& setting = showContent(object);
        // Each case starts from an inherited setting, whatever the previous one left behind.
        setting.reinherit(false, 0);
        if (c.ownedAtLoad)
            setting.makeOwn(false);
        RecordingPage page(Kind::transformation, *host, log);
        page.previewsLive = c.previews;
        page.editsLive = c.edits;
        page.liveAttributes = {{&setting}};
        // Has to come before the live change, because the state at loading is the one that Cancel
        // restores.
        page.LoadValues();

        // The live change turns the state over.
        if (c.ownedAtLoad)
            PropPageBase::reinheritSetting(setting);
        else
            setting.set(!setting.value());
        page.OnHostCancel();
        EXPECT_EQ(setting.hasFlag(Attribute::owned), c.ownedAfterCancel);
        // Cancel closes the page in each case, even where it has nothing to undo.
        EXPECT_TRUE(page.isClosed());
        if (!c.ownedAfterCancel) {
            EXPECT_TRUE(setting.sharesValueWith(showContent(origin)));
        }
    }
}

TEST_F(PropPageBaseTest, InitPageLoadsThePageThatLaysOutNothing) {
    RecordingPage page(Kind::graphics, *host, log);
    page.InitPage(true);
    // Searches the log instead of comparing it whole, so other steps of the set-up may be recorded
    // around the loading.
    EXPECT_NE(std::find(log.begin(), log.end(), "18:load"), log.end());
}

TEST_F(PropPageBaseTest, TheBaseListsNoLiveSettingsAndTabsTakeThePagesColour) {
    NodePage page(*host);
    EXPECT_TRUE(page.GetLiveAttributes().empty());
    // The page names its colour as a packed number, and the tab receives it as a QColor.
    EXPECT_EQ(page.getTabColor(), QColor(0x3A, 0x5F, 0xCD));
    EXPECT_EQ(page.GetGraphObject(), object);
}

// The derived object first shows the graphics of its class. Asking for the node to edit gives it
// graphics of its own, so that an edit does not reach the class.
TEST_F(PropPageBaseTest, ANodePageEditsTheObjectOfItsPathInItsOwnGraphics) {
    GraphObject* type = GraphObject::create<StationaryObject>(root, nullptr, 4);
    KvGraphic* tool = getOrCreateGraphicGroup(*type->sceneNode(), JtString(u"Tool"));
    tool->setGraphicFlag(KvGraphic::visible, true);
    // The reference keeps the part alive to the end of the test, where its address is compared.
    auto part = JtRef<JtGroup>(new JtGroup);
    tool->appendChild(JtRef<JtNode>(part.get()));
    // The class's graphics are complete and synchronised before the object is derived from it.
    type->syncVisibleGraphicGroups();
    GraphObject* press = GraphObject::create<StationaryObject>(root, type, 0);
    KvGraphic* shown = findGraphicGroup(*press->sceneNode(), u"Tool");
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->numChildren(), 1);
    // The path leads from the object's scene node through the group to the part, three nodes in
    // all.
    KvPath path;
    path.append(JtRef<JtNode>(press->sceneNode()));
    path.append(JtRef<JtNode>(shown));
    path.append(JtRef<JtNode>(shown->child(0)));

    DlgNodeProperties nodeHost(DlgObjProperties::objectMenuId);
    nodeHost.SetScenePath(path);
    NodePage page(nodeHost);
    // The object is found from the path alone; no object was set on this dialog.
    EXPECT_EQ(page.GetEditedObject(), press);
    NodePage objectPage(*host);
    EXPECT_EQ(objectPage.GetEditedObject(), root) << "an object dialog's location";

    ASSERT_FALSE(press->hasOwnGraphics());
    JtNode* edited = page.OwnEditedNode();
    EXPECT_TRUE(press->hasOwnGraphics());
    // The dialog's path still has three nodes but now ends at the object's own node, so the page
    // and its host go on with the same one. Nodes taken from the path before the call should not
    // be used for editing.
    ASSERT_EQ(nodeHost.scenePath().length(), 3);
    EXPECT_EQ(edited, nodeHost.scenePath().last());
    EXPECT_NE(edited, part.get()) << "the class's part stays the class's";
    EXPECT_EQ(tool->child(0), part.get());
}

} // namespace
