// The browse of the model for a path: it opens where the initial text or the start object
// points, walks down and back through frames and folders, lays out its lists for what they
// hold, and writes the path chosen, relative to the start object or absolute, into the
// caller's text or field on OK only.
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/EditInterface.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Picked = VantrixAPI::PickedNode;

// One entry of an objects list: its name, and the flags that say whether it can be chosen and
// entered. With flags of 0, as for Sink, it is listed but cannot be chosen.
struct Node {
    const char* name;
    int flags;
};

// A small model: a folder holding a frame with a station, whose processing time has members,
// and a method.
class ModelFacade : public RecordingFacade {
public:
    using VantrixAPI::ReadAttributes;

    // Kept as a member because GetPathFromObjectPtr hands out its characters.
    const std::string startPath = ".Models.Frame1";
    // Set by the fixture. The methods below know the start object by comparing this pointer.
    ObjLink* startLink = nullptr;

    // The entries below each path, keyed by absolute path. Between them they cover the cases the
    // dialog must tell apart: a folder, a frame that can be entered, an object with attributes,
    // one that can only be chosen, and one that cannot.
    std::map<std::string, std::vector<Node>> nodes = {
        {".", {{"Models", Picked::pickedFits | Picked::pickedFolder}}},
        {".Models", {{"Frame1", Picked::pickedFits | Picked::pickedEnterableFrame}}},
        {".Models.Frame1",
         {{"Station", Picked::pickedFits | Picked::pickedHoldsAttribute},
          {"Method1", Picked::pickedFits},
          {"Sink", 0}}},
    };
    std::map<std::string, std::vector<std::string>> attributes = {
        {".Models.Frame1.Station", {"ProcTime", "Capacity"}},
    };
    // Keyed by the attribute's own path. An attribute without an entry here, such as Capacity or
    // Sigma, has no members to open.
    std::map<std::string, std::vector<std::string>> subAttributes = {
        {".Models.Frame1.Station.ProcTime", {"Mu", "Sigma"}},
    };

    // What the dialog passed on.
    std::vector<std::string> nodesRead;
    std::string classFilterSeen;
    std::string wordsSeen;
    // Starts at -1 so that a read that never took place cannot match the expected options.
    int optionsSeen = -1;
    bool watchableSeen = false;
    int relativeModeSeen = -1;

    // Knows the start object only; any other link gives an empty string. The container flag is
    // optional, so it is written only if asked for.
    const char* GetPathFromObjectPtr(ObjLink* link, bool* isContainer) override {
        if (isContainer)
            *isContainer = link == startLink;
        return link == startLink ? startPath.c_str() : "";
    }
    const char* GetStartObjPath(ObjLink* base, const char*, bool* isContainer, char) override;
    // Cuts the start path and its dot from the front, so ".Models.Frame1.Station" becomes
    // "Station". The start object's own path has no dot after it and stays absolute. The dot also
    // keeps a sibling such as ".Models.Frame10" whole. The result lives in a member and lasts
    // until the next call.
    const char* MakeRelativeAttrPath(ObjLink* owner, const char* path, char mode) override {
        relativeModeSeen = mode;
        made = path;
        if (owner == startLink && made.starts_with(startPath + "."))
            made.erase(0, startPath.size() + 1);
        return made.c_str();
    }
    // Notes what the dialog asked for, then fills its list. A null filter is noted as "(none)",
    // which keeps it apart from an empty one.
    void ReadNodes(QListWidget* box, const char* path, const char* classFilter, const char* words,
                   bool, bool, char options, bool onlyWatchable) override {
        nodesRead.emplace_back(path);
        classFilterSeen = classFilter ? classFilter : "(none)";
        wordsSeen = words ? words : "(none)";
        optionsSeen = options;
        watchableSeen = onlyWatchable;
        // Looking up an unlisted path adds an empty entry for it, and GetStartObjPath counts that
        // path as known from then on.
        for (const Node& node : nodes[path]) {
            auto* item = new QListWidgetItem(QString::fromUtf8(node.name), box);
            // The flags travel with the item in its user role, so the dialog can decide on them
            // without asking the core again.
            item->setData(Qt::UserRole, node.flags);
        }
    }
    void ReadAttributes(const char* path, bool, bool, const char*, bool,
                        std::vector<std::string>& names) override {
        for (const std::string& name : attributes[path])
            names.push_back(name);
    }
    // Adds nothing for an attribute without members. That is how a double click on it ends up
    // choosing it instead of opening it.
    void ReadSubAttributes(ObjLink*, const char* path, const char*, bool,
                           std::vector<std::string>& names) override {
        for (const std::string& name : subAttributes[path])
            names.push_back(name);
    }

private:
    // These hold the texts whose characters the two path methods return. Each call overwrites the
    // one before, so a result must be used or copied first.
    std::string started;
    std::string made;
};

// The absolute path of what the text names from the start object: an absolute text as it
// stands, a "*" dropped, any other text read below the start object.
const char* ModelFacade::GetStartObjPath(ObjLink* base, const char* text, bool* isContainer, char) {
    // Copied into the member so the result can outlive the call. "*Station" loses its star here,
    // then gains the start path and becomes ".Models.Frame1.Station".
    started = text;
    if (started.starts_with('*'))
        started.erase(0, 1);
    // A relative text has a meaning only below the start object; with any other base it comes to
    // nothing.
    if (!started.empty() && !started.starts_with('.'))
        started = base == startLink ? startPath + "." + started : "";
    // Method1 is named on its own because it has nothing below it and so is a key in neither map.
    const bool known = nodes.contains(started) || attributes.contains(started) ||
                       started == startPath + ".Method1";
    // An unknown path gives an empty string, not null.
    if (!known)
        started.clear();
    // The station does not count as a container, even in the test that puts a Part into it, so
    // browsing for objects opens at the frame around it.
    if (isContainer)
        *isContainer = nodes.contains(started) && started != ".Models.Frame1.Station";
    return started.c_str();
}

// A field of a dialog as the dialogs write into it.
class FieldDouble : public EditInterface {
public:
    std::u16string text;
    bool changed = false;

    bool GetChangeFlag() override { return changed; }
    void SetChangeFlag(bool flag) override { changed = flag; }
    std::u16string GetEditField() override { return text; }
    // Leaves the change flag alone, so a test that finds it set knows that the dialog set it
    // through SetChangeFlag.
    void SetEditField(const char16_t* typed) override { text = typed; }
    void SelectEditField() override {}
    void SetEnableEditWindow(int) override {}
    int GetEditWindowEnabled() override { return 1; }
};

// The texts in row order, so a comparison checks the order of the entries as well as their names.
QStringList textsOf(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Fixture that ties the small model to a real object: the facade takes that object's link as its
// start object, and the dialogs are given the same link.
class CObjectSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        facade.startLink = start.getObjLink();
    }
    // Runs before the members are destroyed, so the object behind the link still exists. It pairs
    // with the getObjLink in SetUp.
    void TearDown() override { facade.startLink->forgetIt(); }

    // The text in the path field, which follows the selection. currentPath is the place being
    // browsed, and the two differ once an entry is selected.
    static QString pathShown(const CObjectSelection& dialog) {
        return static_cast<QLineEdit*>(dialog.control(CObjectSelection::pathId))->text();
    }
    static QCheckBox& absolute(const CObjectSelection& dialog) {
        return *static_cast<QCheckBox*>(dialog.control(CObjectSelection::absoluteId));
    }
    static void click(const CObjectSelection& dialog, int id) {
        QTest::mouseClick(dialog.button(id), Qt::LeftButton);
    }
    // Makes the entry current as a click would, which sends the list's selection signals. Exactly
    // one entry may carry the name.
    static void select(QListWidget& list, const QString& name) {
        const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list.setCurrentItem(found.front());
    }
    static void doubleClick(QListWidget& list, const QString& name) {
        const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and
        // not to the list.
        const QPoint centre = list.visualItemRect(found.front()).center();
        // An item view reports a double click only on an item it has already seen pressed, so a
        // plain click goes first.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
    }

    ModelFacade facade;
    OLObject start;
};

TEST_F(CObjectSelectionTest, AnAbsoluteTextOpensCheckedAtTheContainerOfWhatItNames) {
    // The string is both the initial text and the place for the result, so it has to outlive the
    // dialog.
    std::string text = ".Models.Frame1.Station";
    CObjectSelection dialog(nullptr, &text, "Network", facade.startLink, true);
    // Shown without a modal loop, so the checks and clicks can follow directly in the test.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Object"));
    EXPECT_TRUE(absolute(dialog).isChecked());
    EXPECT_TRUE(absolute(dialog).isVisible()) << "a start object and free navigation";
    // The station is no container, so browsing opens one level up, in the frame that holds it.
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1");
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1"));
    EXPECT_EQ(textsOf(dialog.objectsList()),
              (QStringList{QStringLiteral("Station"), QStringLiteral("Method1"),
                           QStringLiteral("Sink")}));
    EXPECT_EQ(facade.classFilterSeen, "Network") << "passed on unchanged";
    EXPECT_EQ(facade.optionsSeen, CObjectSelection::objectsChosen);
    EXPECT_EQ(facade.wordsSeen, "(none)");
    EXPECT_FALSE(dialog.attributesList().isVisible()) << "no attributes to offer";
    // Compares the layout itself: hiding the empty list is not enough, the other one must also
    // grow into its room.
    EXPECT_GT(dialog.objectsList().geometry().bottom(), dialog.attributesList().geometry().top())
        << "the objects list reaches down over the attributes' place";
}

TEST_F(CObjectSelectionTest, InAttributeModeAnObjectsTextOpensOnItsAttributes) {
    std::string text = ".Models.Frame1.Station";
    // The same text as in the test before, but with attributes on offer the station itself is
    // opened and not its frame.
    CObjAttrSelection dialog(nullptr, &text, facade.startLink, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1.Station");
    EXPECT_EQ(textsOf(dialog.attributesList()),
              (QStringList{QStringLiteral("ProcTime"), QStringLiteral("Capacity")}));
    EXPECT_TRUE(dialog.objectsList().isHidden()) << "the station holds no objects";
    EXPECT_TRUE(dialog.attributesList().isVisible());
    EXPECT_EQ(dialog.attributesList().geometry().top(), dialog.objectsList().geometry().top())
        << "the attributes take the objects' place";
    // The label has to move up along with its list, or it would stay behind at the old place.
    EXPECT_EQ(dialog.control(CObjectSelection::attributesLabelId)->geometry().topLeft(),
              dialog.control(CObjectSelection::objectsLabelId)->geometry().topLeft());
}

TEST_F(CObjectSelectionTest, BrowsingGoesDownIntoFramesAndFoldersAndBackToTheRoot) {
    // With no text to go by, the start object decides where browsing opens and the absolute box
    // stays unchecked.
    std::string text;
    CObjectSelection dialog(nullptr, &text, nullptr, facade.startLink, true);
    dialog.show();
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1") << "the start object's own path";
    EXPECT_FALSE(absolute(dialog).isChecked());

    click(dialog, CObjectSelection::backId);
    EXPECT_EQ(dialog.currentPath(), ".Models");
    EXPECT_EQ(textsOf(dialog.objectsList()), QStringList{QStringLiteral("Frame1")});
    click(dialog, CObjectSelection::backId);
    EXPECT_EQ(dialog.currentPath(), ".");
    EXPECT_EQ(textsOf(dialog.objectsList()), QStringList{QStringLiteral("Models")});
    // The count is taken before the click at the root, which must change nothing and not read the
    // list again.
    const std::size_t reads = facade.nodesRead.size();
    click(dialog, CObjectSelection::backId);
    EXPECT_EQ(dialog.currentPath(), ".") << "nothing above the root";
    EXPECT_EQ(facade.nodesRead.size(), reads);

    doubleClick(dialog.objectsList(), QStringLiteral("Models"));
    // Joining the root "." and "Models" needs no separator, while every deeper level does.
    EXPECT_EQ(dialog.currentPath(), ".Models") << "no second dot after the root's";
    doubleClick(dialog.objectsList(), QStringLiteral("Frame1"));
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1");
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1"));

    select(dialog.objectsList(), QStringLiteral("Station"));
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1.Station"));
    // Selecting only fills the path field; the place being browsed moves on a double click.
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1") << "selecting does not enter";
    select(dialog.objectsList(), QStringLiteral("Sink"));
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1.Station"))
        << "an entry that cannot be chosen leaves the path";

    // Method1 fits but is neither frame nor folder, so the double click works like OK. The chosen
    // ".Models.Frame1.Method1" is then written without the start path.
    doubleClick(dialog.objectsList(), QStringLiteral("Method1"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "an object that cannot be entered is chosen";
    EXPECT_EQ(text, "Method1") << "relative to the start object";
    EXPECT_EQ(facade.relativeModeSeen, CObjectSelection::objectsChosen);
}

TEST_F(CObjectSelectionTest, TheResultIsRelativeOrAbsoluteAsTheCheckBoxSays) {
    // One way from an initial text, through a typed path or a selected entry, to the text written
    // on OK.
    struct Case {
        const char* initial;
        bool checkAbsolute;
        const char* typed; // null: the Station entry is selected
        const char* expected;
    };
    // The absolute box decides the form of the result. A leading star is put back in front, so
    // "*Station" gives "*.Models.Frame1.Station". A trailing dot is dropped, as in
    // ".Models.Frame1.", except where the dot is the whole path, the root.
    const Case cases[] = {
        {"", false, nullptr, "Station"},
        {"", true, nullptr, ".Models.Frame1.Station"},
        {"Station", false, nullptr, "Station"},
        {"*Station", true, nullptr, "*.Models.Frame1.Station"},
        {".Models.Frame1", true, ".Models.Frame1.", ".Models.Frame1"},
        {".Models.Frame1", false, ".Models.Frame1.Method1.", "Method1"},
        {".", true, ".", "."},
    };
    for (const Case& c : cases) {
        std::string text = c.initial;
        CObjectSelection dialog(nullptr, &text, nullptr, facade.startLink, true);
        dialog.show();
        // Set after showing, because the initial text has already put the box into a state of its
        // own.
        absolute(dialog).setChecked(c.checkAbsolute);
        if (c.typed)
            static_cast<QLineEdit*>(dialog.control(CObjectSelection::pathId))
                ->setText(QString::fromUtf8(c.typed));
        else
            select(dialog.objectsList(), QStringLiteral("Station"));
        click(dialog, CObjectSelection::okId);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.initial;
        EXPECT_EQ(text, c.expected) << "initial " << c.initial;
        // This dialog offers objects only, so a result never counts as an attribute.
        EXPECT_FALSE(dialog.IsAttributeSelected());
    }
}

TEST_F(CObjectSelectionTest, OkWritesIntoTheFieldAndMarksItChangedCancelWritesNothing) {
    FieldDouble field;
    field.text = u"Station";
    {
        // Each dialog lives in its own block and is gone before the field is checked, so a write
        // made while it is destroyed would be noticed too.
        CObjectSelection dialog(nullptr, &field, nullptr, facade.startLink, true);
        dialog.show();
        EXPECT_EQ(dialog.currentPath(), ".Models.Frame1") << "the field's text starts it";
        select(dialog.objectsList(), QStringLiteral("Method1"));
        click(dialog, CObjectSelection::cancelId);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The selection changed the path field, but Cancel leaves the caller's field as it was, both
    // its text and its flag.
    EXPECT_EQ(field.text, u"Station");
    EXPECT_FALSE(field.changed);
    {
        CObjectSelection dialog(nullptr, &field, nullptr, facade.startLink, true);
        dialog.show();
        select(dialog.objectsList(), QStringLiteral("Method1"));
        click(dialog, CObjectSelection::okId);
    }
    EXPECT_EQ(field.text, u"Method1");
    EXPECT_TRUE(field.changed);
}

TEST_F(CObjectSelectionTest, OnlySelfStaysAtTheStartObject) {
    std::string text;
    CObjectSelection dialog(nullptr, &text, nullptr, facade.startLink, true);
    // Set before showing, so that the back button and the absolute box come up to match.
    dialog.setOnlySelf(true);
    dialog.show();
    EXPECT_FALSE(dialog.button(CObjectSelection::backId)->isEnabled());
    EXPECT_FALSE(absolute(dialog).isVisible());
    // Calls the handler past its disabled button: the handler must refuse to leave the start
    // object by itself.
    dialog.OnObjSelBack();
    EXPECT_EQ(dialog.currentPath(), ".Models.Frame1");
}

TEST_F(CObjectSelectionTest, WithoutStartObjectBrowsingStartsAtTheRootAndStaysAbsolute) {
    std::string text;
    // With no start object there is nothing a path could be relative to, so the absolute box is
    // not offered and the result keeps its leading dot.
    CObjectSelection dialog(nullptr, &text, nullptr, nullptr, true);
    dialog.show();
    EXPECT_EQ(dialog.currentPath(), ".");
    EXPECT_FALSE(absolute(dialog).isVisible());
    doubleClick(dialog.objectsList(), QStringLiteral("Models"));
    select(dialog.objectsList(), QStringLiteral("Frame1"));
    click(dialog, CObjectSelection::okId);
    EXPECT_EQ(text, ".Models.Frame1");
}

TEST_F(CObjectSelectionTest, AnAttributeIsChosenOrOpensOnItsSubAttributes) {
    std::string text = "Station";
    CObjAttrSelection dialog(nullptr, &text, facade.startLink, nullptr);
    dialog.show();
    // An ASSERT, because the lists used below are filled only if the relative text led to the
    // station.
    ASSERT_EQ(dialog.currentPath(), ".Models.Frame1.Station");
    select(dialog.attributesList(), QStringLiteral("Capacity"));
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1.Station.Capacity"));

    // ProcTime has members, so the list changes from the station's attributes to Mu and Sigma and
    // the dialog stays open.
    doubleClick(dialog.attributesList(), QStringLiteral("ProcTime"));
    EXPECT_EQ(textsOf(dialog.attributesList()),
              (QStringList{QStringLiteral("Mu"), QStringLiteral("Sigma")}));
    EXPECT_TRUE(dialog.isVisible()) << "an attribute with members is entered";
    doubleClick(dialog.attributesList(), QStringLiteral("Sigma"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "no members below: chosen";
    EXPECT_TRUE(dialog.IsAttributeSelected());
    // The full path is ".Models.Frame1.Station.ProcTime.Sigma". The start path and its dot are
    // cut, and both attribute levels stay.
    EXPECT_EQ(text, "Station.ProcTime.Sigma");
    // The mode is a set of bits, with both kinds of choice switched on in this dialog.
    EXPECT_EQ(facade.relativeModeSeen,
              CObjectSelection::objectsChosen | CObjectSelection::attributesChosen);
}

TEST_F(CObjectSelectionTest, SelectingInOneListClearsTheOther) {
    // Added before the dialog reads the model, so the station has an object as well as attributes
    // and both lists have something to show.
    facade.nodes[".Models.Frame1.Station"] = {{"Part", Picked::pickedFits}};
    std::string text = "Station";
    CObjAttrSelection dialog(nullptr, &text, facade.startLink, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.objectsList().isVisible()) << "both lists hold entries";
    EXPECT_TRUE(dialog.attributesList().isVisible());
    // The selection goes back and forth, to check the clearing both ways. At most one list may
    // keep a selection, since the path field shows one path.
    select(dialog.attributesList(), QStringLiteral("Capacity"));
    select(dialog.objectsList(), QStringLiteral("Part"));
    EXPECT_TRUE(dialog.attributesList().selectedItems().isEmpty());
    EXPECT_EQ(pathShown(dialog), QStringLiteral(".Models.Frame1.Station.Part"));
    select(dialog.attributesList(), QStringLiteral("Capacity"));
    EXPECT_TRUE(dialog.objectsList().selectedItems().isEmpty());
    click(dialog, CObjectSelection::okId);
    // The last selection was the attribute, so that is what OK reports, whatever was selected
    // before.
    EXPECT_TRUE(dialog.IsAttributeSelected());
}

TEST_F(CObjectSelectionTest, TheAttributeSelectionTakesOverTheObjectFieldsSettings) {
    // Stands for the object field the selection is opened from; the settings below must reach the
    // core through the dialog.
    CObjectEdit edit;
    edit.setObjFilter("Method");
    edit.setAttributeFilter("Method", false, true);
    edit.setEditType(CObjectEdit::attributePaths);
    edit.setOnlyWatchable();
    std::string text;
    CObjAttrSelection dialog(nullptr, &text, facade.startLink, "Ignored", &edit);
    dialog.show();
    // The words come from the field's attribute filter. The class filter does not come from its
    // object filter, as the last check shows.
    EXPECT_EQ(facade.wordsSeen, "Method");
    EXPECT_EQ(facade.optionsSeen, CObjectEdit::attributePaths);
    EXPECT_TRUE(facade.watchableSeen);
    EXPECT_EQ(facade.classFilterSeen, "Ignored") << "the class filter is the caller's";
}

TEST_F(CObjectSelectionTest, EditTypeOneStandsForObjectsAndAttributes) {
    std::string text;
    CObjectSelection dialog(nullptr, &text, nullptr, facade.startLink, true);
    // Set before showing, because the first read of the nodes already passes the options on. The 1
    // is turned into the two bits joined.
    dialog.setEditType(1);
    dialog.show();
    EXPECT_EQ(facade.optionsSeen,
              CObjectSelection::objectsChosen | CObjectSelection::attributesChosen);
}

} // namespace
