// Toolbars of the toolbox: their buttons for classes, where a button goes, what a model file
// keeps of them, and which toolbars have a tab.
#include "KorvantCore/startup/NwToolbar.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ToolbarButtonMenu.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every test starts with three classes in the root folder, in the order Lathe, Mill, Drill, and
// reaches them as classes[0] to classes[2]. That order matters where a toolbar sorts by the
// library.
class ToolbarTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (const char* name : {"Lathe", "Mill", "Drill"}) {
            auto* station = new Place(nullptr, NwObj::modeDerive);
            // The station is marked as a class because toolbar buttons stand for classes. It gets
            // its name before the root takes it in.
            station->setClass(true);
            station->setName(name, 4);
            ASSERT_TRUE(root->adopt(station, false)) << name;
            classes.push_back(station);
        }
    }

    NwToolbar* addToolbar(const char* title) {
        auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
        // These are EXPECT checks because googletest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(toolbar->setName(title, 4));
        EXPECT_TRUE(root->adopt(toolbar, false)) << title;
        return toolbar;
    }
    // The names of the buttons' classes, "|" for a separator.
    static std::vector<std::string> buttonsOf(const NwToolbar& toolbar) {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < toolbar.buttonCount(); ++i)
            names.push_back(toolbar.isSeparator(i)   ? "|"
                            : toolbar.buttonClass(i) ? toolbar.buttonClass(i)->getName()
                                                     : "?");
        return names;
    }
    static std::vector<std::string> tabTexts() {
        std::vector<std::string> texts;
        for (NwToolbar* toolbar : Toolbox::tabs())
            texts.push_back(toolbar->tabText());
        return texts;
    }
    NwToolbar* toolbarNamed(const char* name) const {
        ZYQ_TableString key(name);
        NwObj* found = root->findChild(key.getEntry());
        // Classes and toolbars share the root folder, so the kind is checked before the cast; a
        // class found under the name gives null.
        return found && found->isKindOf(NwToolbar::Class()) ? static_cast<NwToolbar*>(found)
                                                            : nullptr;
    }

    std::vector<Place*> classes;
};

// Positions count from 1 and name the button to insert before; 0 or a number beyond the count
// appends. Traced: Lathe; then Mill, Lathe; then Mill, Lathe, Drill; and the separator at 3 goes
// before Drill.
TEST_F(ToolbarTest, AButtonGoesWhereThePositionSays) {
    NwToolbar* toolbar = addToolbar("Stations");
    NwObj* instance = classes[0]->cloneObject(NwObj::modeDerive);
    place(instance, "Lathe1");
    EXPECT_TRUE(toolbar->addObject(instance, 0)) << "an instance stands for its class";
    EXPECT_TRUE(toolbar->addObject(classes[1], 1)) << "before the first";
    EXPECT_TRUE(toolbar->addObject(classes[2], 99)) << "beyond the count: appended";
    EXPECT_TRUE(toolbar->addObject(nullptr, 3)) << "a separator";
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Mill", "Lathe", "|", "Drill"}));

    // Refused objects must leave the toolbar untouched, which the unchanged count of 4 confirms.
    EXPECT_FALSE(toolbar->addObject(root, 0)) << "a folder";
    EXPECT_FALSE(toolbar->addObject(addToolbar("Other"), 0)) << "a toolbar";
    EXPECT_EQ(toolbar->buttonCount(), 4);
}

TEST_F(ToolbarTest, TheLibraryOrderPutsAClassBesideItsNeighbours) {
    NwToolbar* toolbar = addToolbar("Stations");
    // Position -1 asks for the library order. With Mill in place, Lathe finds its following
    // sibling on the toolbar and goes before it, and Drill finds its preceding sibling Mill and
    // goes after it.
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    ASSERT_TRUE(toolbar->addObject(classes[0], -1)) << "before its following sibling";
    ASSERT_TRUE(toolbar->addObject(classes[2], -1)) << "after its preceding sibling";
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Lathe", "Mill", "Drill"}));
}

TEST_F(ToolbarTest, DeletingRemovesTheFirstButtonOfTheClassAndAnswersItsPosition) {
    NwToolbar* toolbar = addToolbar("Stations");
    // Adding at 0 appends, so the buttons are Lathe, Mill, Lathe. Removing Lathe takes the one at
    // position 1 and leaves the later one. Since positions start at 1, the answer 0 is free to
    // mean that nothing was removed.
    for (NwObj* object : {static_cast<NwObj*>(classes[0]), static_cast<NwObj*>(classes[1]),
                          static_cast<NwObj*>(classes[0])})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    NwObjRequest remove("delObject");
    ASSERT_TRUE(remove.object(classes[0]).call(*toolbar));
    EXPECT_EQ(remove.result().getInteger(), 1);
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Mill", "Lathe"}));
    NwObjRequest again("delObject");
    ASSERT_TRUE(again.object(classes[2]).call(*toolbar));
    EXPECT_EQ(again.result().getInteger(), 0) << "no button of that class";
}

TEST_F(ToolbarTest, MethodsAddButtonsAndSetTheLabel) {
    NwToolbar* toolbar = addToolbar("Stations");
    NwObjRequest add("addObject");
    // Without a position the method appends, here to an empty toolbar. The second call gives
    // position 1 and so puts Drill before Mill.
    ASSERT_TRUE(add.object(classes[1]).call(*toolbar));
    EXPECT_TRUE(add.result().getBoolean());
    NwObjRequest first("addObject");
    ASSERT_TRUE(first.object(classes[2]).integer(1).call(*toolbar));
    EXPECT_EQ(first.result().getKind(), TransientObject::kindBoolean) << first.errorText();
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Drill", "Mill"}));

    NwObjRequest label("Label");
    ASSERT_TRUE(label.text("Machining").assign(*toolbar));
    EXPECT_EQ(toolbar->tabText(), "Machining");
    NwObjRequest read("Label");
    ASSERT_TRUE(read.call(*toolbar));
    EXPECT_STREQ(read.result().getString(), "Machining");
}

TEST_F(ToolbarTest, HiddenToolbarsHaveNoTabAndTakeTheirPlaceWhenShown) {
    addToolbar("A");
    NwToolbar* hidden = addToolbar("B");
    addToolbar("C");
    NwObjRequest hide("Visible");
    ASSERT_TRUE(hide.boolean(false).assign(*hidden));
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "C"}));

    // Reloading replaces the model's objects, so the toolbar pointers from before must not be used
    // any more; the toolbar is looked up by name again.
    reload();
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "C"})) << "saved hidden";
    NwToolbar* read = toolbarNamed("B");
    ASSERT_NE(read, nullptr);
    NwObjRequest show("Visible");
    ASSERT_TRUE(show.boolean(true).assign(*read));
    // B comes back between A and C: the tabs follow the order of the toolbars in the folder, not
    // the order in which they were shown.
    EXPECT_EQ(tabTexts(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ToolbarTest, AModelFileKeepsTheToolbarAsItWas) {
    NwToolbar* toolbar = addToolbar("Stations");
    // Label and visibility are set to something other than what a new toolbar has, so a value lost
    // on the way through the file would be noticed.
    toolbar->setLabel("Machining");
    toolbar->setShown(false);
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    ASSERT_TRUE(toolbar->addObject(nullptr, 0));
    ASSERT_TRUE(toolbar->addObject(classes[0], 0));
    const std::string first = reload();
    EXPECT_NE(first.find("AToolWin {"), std::string::npos) << first;
    EXPECT_NE(first.find("Title \"Stations\""), std::string::npos) << first;
    EXPECT_NE(first.find("ShowInToolBox False"), std::string::npos) << first;
    EXPECT_NE(first.find("\nSeperator"), std::string::npos) << first;
    EXPECT_EQ(first.find("\n> "), std::string::npos) << "a model names no paths";

    NwToolbar* read = toolbarNamed("Stations");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isClass());
    EXPECT_EQ(read->label(), "Machining");
    EXPECT_FALSE(read->isShown());
    EXPECT_EQ(buttonsOf(*read), (std::vector<std::string>{"Mill", "|", "Lathe"}));
    // Saving what was just read must give the same text, character for character, which also
    // covers details that the checks above don't name.
    EXPECT_EQ(reload(), first) << "read and written again";
}

TEST_F(ToolbarTest, ButtonsOfDeletedClassesAreDropped) {
    NwToolbar* toolbar = addToolbar("Stations");
    ASSERT_TRUE(toolbar->addObject(classes[0], 0));
    ASSERT_TRUE(toolbar->addObject(nullptr, 0));
    ASSERT_TRUE(toolbar->addObject(classes[1], 0));
    classes[0]->destroyNow();
    // Destroying a class empties its button but does not remove it, so the positions stay as they
    // were until dropLostButtons is called. That call must tell a lost button from a separator,
    // which has no class either: the separator stays.
    EXPECT_EQ(toolbar->buttonClass(0), nullptr);
    toolbar->dropLostButtons();
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"|", "Mill"}));
}

TEST_F(ToolbarTest, OnlyAToolbarTakesAToolbarsPlace) {
    NwToolbar* toolbar = addToolbar("Stations");
    TransientObject error;
    EXPECT_FALSE(toolbar->checkCanInsert(classes[0], false, error));
    EXPECT_EQ(error.getErrorNumber(), NwToolbar::replaceRefusedMessage);
    // A second result object is used so that the error of the refused insertion cannot be mistaken
    // for one of this call.
    TransientObject none;
    EXPECT_TRUE(toolbar->checkCanInsert(addToolbar("Other"), false, none));
}

TEST_F(ToolbarTest, ANameMustBeFreeInTheFolder) {
    NwToolbar* toolbar = addToolbar("Stations");
    EXPECT_FALSE(toolbar->setName("Lathe", 1)) << "a class has that name";
    EXPECT_FALSE(toolbar->setName("", 1));
    EXPECT_FALSE(toolbar->setName("two words", 2)) << "no identifier";
    EXPECT_TRUE(toolbar->setName("Machining", 1));
    EXPECT_STREQ(toolbar->getName(), "Machining");
    // The folder must find the toolbar under the new name too, so the rename has to reach the
    // folder's lookup and not just the object.
    EXPECT_EQ(toolbarNamed("Machining"), toolbar);
}

// What the kernel asks of the toolbox's windows.
class RecordingToolboxPane : public Toolbox::Pane {
public:
    void refresh(NwToolbar*) override { ++refreshes; }
    void showChoice(int command) override { shownChoices.push_back(command); }
    // Keeps the address for comparison only. The toolbar is being destroyed when this is called,
    // so the pointer must not be followed later.
    void forget(const NwToolbar& toolbar) override { forgotten.push_back(&toolbar); }

    int refreshes = 0;
    std::vector<int> shownChoices;
    std::vector<const NwToolbar*> forgotten;
};

class RecordingStatusBar : public IFrameWindowViewers {
public:
    // A null text is recorded as an empty one, so a test that expects an empty status bar accepts
    // either form.
    void SetStatusText(const char16_t* text) override { texts.emplace_back(text ? text : u""); }

    std::vector<std::u16string> texts;
};

// A toolbar "Stations" with Lathe, a separator and Mill, its windows and the status bar
// recorded.
class ToolboxChoiceTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // The installed status bar is global, so the earlier one is remembered and put back in
        // TearDown.
        shellBefore = IFrameWindowViewers::installed();
        IFrameWindowViewers::install(&statusBar);
        Toolbox::install(&pane);
        toolbar = addToolbar("Stations");
        ASSERT_TRUE(toolbar->addObject(classes[0], 0));
        ASSERT_TRUE(toolbar->addObject(nullptr, 0));
        ASSERT_TRUE(toolbar->addObject(classes[1], 0));
        // Building the toolbar has already caused refreshes, so the records are emptied here and
        // each test counts from zero. The assignment keeps the object's address, and the installed
        // pointer stays valid.
        pane = RecordingToolboxPane();
    }
    void TearDown() override {
        // The choice is global as well and may be sticky, so only a forced reset makes sure it
        // does not reach the next test. It comes first, while the recorders are still installed;
        // they are then taken out before these members are destroyed.
        ToolboxChoice::resetToArrow(true);
        Toolbox::install(nullptr);
        IFrameWindowViewers::install(shellBefore);
        ToolbarTest::TearDown();
    }

    RecordingToolboxPane pane;
    RecordingStatusBar statusBar;
    IFrameWindowViewers* shellBefore = nullptr;
    NwToolbar* toolbar = nullptr;
};

// A command is the button's index plus one: 1 is Lathe, 2 the separator, 3 Mill, and 4 lies beyond
// the last button. The command is kept as given even when it stands for no class, so callers have
// to check chosenClass for null.
TEST_F(ToolboxChoiceTest, TheChosenCommandStandsForItsButtonsClassOnly) {
    struct Case {
        int command;
        const char* chosen; // null for none
    };
    const Case cases[] = {
        {1, "Lathe"}, {2, nullptr}, {3, "Mill"}, {4, nullptr}, {0, nullptr}, {-1, nullptr},
    };
    for (const Case& c : cases) {
        ToolboxChoice::choose(*toolbar, c.command, false);
        EXPECT_EQ(ToolboxChoice::command(), c.command);
        const NwObj* chosen = ToolboxChoice::chosenClass();
        if (c.chosen) {
            ASSERT_NE(chosen, nullptr) << c.command;
            EXPECT_STREQ(chosen->getName(), c.chosen) << c.command;
        } else {
            EXPECT_EQ(chosen, nullptr) << c.command;
        }
    }
    ToolboxChoice::choose(*toolbar, ToolboxChoice::arrow, false);
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr);
}

TEST_F(ToolboxChoiceTest, TheStatusBarSaysWhatAClickInsertsUntilTheArrowIsBack) {
    ToolboxChoice::choose(*toolbar, 3, false);
    // The expected text is built from the same message resource with the class's name put in, so
    // the test does not depend on its wording.
    const std::u16string insertMill =
        ResMessage::loadWith1(ToolboxChoice::insertObjectText, MsgArg::fromString("Mill"))
            .formatWide();
    ASSERT_FALSE(statusBar.texts.empty());
    EXPECT_EQ(statusBar.texts.back(), insertMill);
    EXPECT_EQ(pane.shownChoices, (std::vector<int>{3}));
    ToolboxChoice::choose(*toolbar, 3, false);
    // Still one text: choosing the same command again returns early, without writing to the status
    // bar or telling the pane.
    EXPECT_EQ(statusBar.texts.size(), 1u) << "an unchanged choice does nothing more";

    ToolboxChoice::resetToArrow(false);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    // Going back to the arrow clears the status text and tells the pane as well, so both windows
    // follow the choice.
    EXPECT_EQ(statusBar.texts.back(), u"");
    EXPECT_EQ(pane.shownChoices, (std::vector<int>{3, ToolboxChoice::arrow}));
}

TEST_F(ToolboxChoiceTest, AChoiceMadeWithCtrlOutlivesResetsThatAreNotForced) {
    // The third argument marks a choice made with Ctrl. It is meant for inserting several objects
    // in a row, so the ordinary reset leaves it in place and only the forced one ends it and
    // clears the sticky mark.
    ToolboxChoice::choose(*toolbar, 1, true);
    EXPECT_TRUE(ToolboxChoice::isSticky());
    ToolboxChoice::resetToArrow(false);
    ASSERT_NE(ToolboxChoice::chosenClass(), nullptr);
    EXPECT_STREQ(ToolboxChoice::chosenClass()->getName(), "Lathe");
    ToolboxChoice::resetToArrow(true);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_FALSE(ToolboxChoice::isSticky());
}

TEST_F(ToolboxChoiceTest, TheEnginesDeselectTakesTheChoiceBackAndAForcedOneEvenWithCtrl) {
    ToolboxChoice::choose(*toolbar, 1, true);
    // The engine's calls work on the same choice as ToolboxChoice, with the same rule: unforced
    // leaves a sticky choice alone, forced takes it back. The last lines show that unforced is
    // enough for a choice made without Ctrl.
    VantrixAPI3D::deselectToolboxObject(false);
    ASSERT_NE(VantrixAPI3D::getSelectedToolboxObject(), nullptr);
    EXPECT_STREQ(VantrixAPI3D::getSelectedToolboxObject()->getName(), "Lathe");
    VantrixAPI3D::deselectToolboxObject(true);
    EXPECT_EQ(VantrixAPI3D::getSelectedToolboxObject(), nullptr);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    ToolboxChoice::choose(*toolbar, 3, false);
    VantrixAPI3D::deselectToolboxObject(false);
    EXPECT_EQ(VantrixAPI3D::getSelectedToolboxObject(), nullptr);
}

TEST_F(ToolboxChoiceTest, ChangedButtonsTakeTheChoiceBackAndRefreshTheToolbox) {
    // The command ids behind a removed or added button move, so the choice would name another
    // class.
    ToolboxChoice::choose(*toolbar, 3, true);
    // With Lathe gone the buttons are the separator and Mill, so Mill moves from command 3 to 2
    // and the old command would point past the end. The choice is dropped although it is sticky.
    EXPECT_EQ(toolbar->delObject(classes[0]), 1);
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_EQ(pane.refreshes, 1);
    ToolboxChoice::choose(*toolbar, 2, true);
    // Here command 2 was Mill; with Drill put in front, it would mean the separator. The refresh
    // count went up by one for each change of buttons, and choosing a command added none.
    ASSERT_TRUE(toolbar->addObject(classes[2], 1));
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_EQ(pane.refreshes, 2);
}

// The counts add up over the test: label, visibility and name each cause exactly one refresh, so a
// change that refreshed twice would show at the next check.
TEST_F(ToolboxChoiceTest, LabelVisibilityAndNameChangesRefreshTheToolbox) {
    NwObjRequest label("Label");
    ASSERT_TRUE(label.text("Machining").assign(*toolbar));
    EXPECT_EQ(pane.refreshes, 1);
    NwObjRequest hide("Visible");
    ASSERT_TRUE(hide.boolean(false).assign(*toolbar));
    EXPECT_EQ(pane.refreshes, 2);
    ASSERT_TRUE(toolbar->setName("Machines", 1));
    EXPECT_EQ(pane.refreshes, 3);
}

TEST_F(ToolboxChoiceTest, AToolbarThatGoesTakesItsTabAndItsChoice) {
    ToolboxChoice::choose(*toolbar, 1, true);
    // The address is kept for comparing with what the pane was told and is not followed after the
    // toolbar is destroyed.
    const NwToolbar* gone = toolbar;
    toolbar->destroyNow();
    EXPECT_EQ(pane.forgotten, (std::vector<const NwToolbar*>{gone}));
    // The choice was sticky and goes all the same, because its button no longer exists.
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow);
    EXPECT_EQ(ToolboxChoice::chosenClass(), nullptr);
}

// A class's icon of that name: a side x side picture of one colour (red lowest).
IconTable::Icon plainIcon(const char* name, int side, std::uint32_t color) {
    IconTable::Icon icon;
    icon.name = SpelledName(name);
    icon.width = side;
    icon.height = side;
    std::shared_ptr<IconBitmap> bitmap = IconBitmap::create(side, side);
    bitmap->setTransparent(false);
    bitmap->fill(color);
    icon.bitmap = bitmap;
    return icon;
}

TEST_F(ToolbarTest, AButtonShowsTheClasssToolboxIconElseItsFirstIcon) {
    Place& lathe = *classes[0];
    // Nothing has been added to the class yet, so it has no icon called "ToolboxIcon" and its
    // first icon is used.
    const ImageFile::Picture first = Toolbox::buttonPicture(lathe);
    ASSERT_GT(first.width, 0);
    EXPECT_EQ(first.width, lathe.icons().at(0).width) << "the first icon";

    // The two icons differ in size, so the width alone tells which one was taken: 12 is the one
    // found by name, though it was added last.
    lathe.addIcon(plainIcon("Other", 8, 0x0000FF));
    lathe.addIcon(plainIcon("ToolboxIcon", 12, 0xFF0000));
    const ImageFile::Picture named = Toolbox::buttonPicture(lathe);
    ASSERT_EQ(named.width, 12);
    ASSERT_FALSE(named.argb.empty());
    // The fill colour 0xFF0000 has red in its lowest byte, so it is blue. The picture holds red in
    // the higher byte instead, and the same blue reads 0x0000FF there. The mask drops the alpha
    // byte.
    EXPECT_EQ(named.argb.front() & 0xFFFFFF, 0x0000FFu) << "blue, as 0xRRGGBB";

    auto* toolbarClass = addToolbar("Stations");
    EXPECT_TRUE(Toolbox::buttonPicture(*toolbarClass).argb.empty()) << "no icon class";
}

TEST_F(ToolbarTest, AButtonsMenuOffersTheSeparatorItemThatFitsItsPlace) {
    NwToolbar* toolbar = addToolbar("Stations");
    for (NwObj* object : std::vector<NwObj*>{classes[0], nullptr, classes[1], classes[2]})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    using Menu = ToolbarButtonMenu;
    // Turns the menu for a button into texts, with a star behind the default item. An index
    // without a menu gives an empty list.
    const auto items = [&](std::int32_t index) {
        std::vector<std::string> texts;
        for (const Menu::Entry& entry : Menu::entries(*toolbar, index))
            texts.push_back(std::string(entry.text) + (entry.isDefault ? "*" : ""));
        return texts;
    };
    // The menu counts from 0, unlike addObject: 0 is Lathe, 1 the separator, 2 Mill, 3 Drill. What
    // matters is the place directly before the button: Mill has a separator there and is offered
    // its removal, Lathe and Drill have none and are offered a new one. The separator itself and
    // the indexes 4 and -1 have no menu.
    const struct {
        std::int32_t index;
        std::vector<std::string> texts;
    } cases[] = {
        {0,
         {"Open*", "Remove from Toolbar", "Insert a Separator", "Show Inheritance",
          "Show Attributes and Methods"}},
        {1, {}},
        {2,
         {"Open*", "Remove from Toolbar", "Remove the Separator", "Show Inheritance",
          "Show Attributes and Methods"}},
        {3,
         {"Open*", "Remove from Toolbar", "Insert a Separator", "Show Inheritance",
          "Show Attributes and Methods"}},
        {4, {}},
        {-1, {}},
    };
    for (const auto& item : cases)
        EXPECT_EQ(items(item.index), item.texts) << item.index;
}

TEST_F(ToolbarTest, TheMenusItemsRemoveButtonsAndSeparators) {
    NwToolbar* toolbar = addToolbar("Stations");
    for (NwObj* object : std::vector<NwObj*>{classes[0], nullptr, classes[1], classes[2]})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    using Menu = ToolbarButtonMenu;
    EXPECT_FALSE(Menu::run(*toolbar, 2, Menu::insertSeparator)) << "one stands there already";
    EXPECT_FALSE(Menu::run(*toolbar, 1, Menu::removeFromToolbar)) << "a separator has no menu";
    // Removing the separator before Mill moves everything behind it up, so index 2 means Drill in
    // the next call, and the new separator lands between Mill and Drill.
    ASSERT_TRUE(Menu::run(*toolbar, 2, Menu::removeSeparator));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Lathe", "Mill", "Drill"}));
    ASSERT_TRUE(Menu::run(*toolbar, 2, Menu::insertSeparator));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Lathe", "Mill", "|", "Drill"}));

    // Command 2 and index 1 are the same button, Mill, as commands count from 1 and the menu from
    // 0.
    ToolboxChoice::choose(*toolbar, 2, true);
    ASSERT_EQ(ToolboxChoice::chosenClass(), classes[1]);
    ASSERT_TRUE(Menu::run(*toolbar, 0, Menu::removeFromToolbar));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Mill", "|", "Drill"}));
    EXPECT_EQ(ToolboxChoice::command(), ToolboxChoice::arrow)
        << "even a sticky choice goes: the command ids moved";
    // Three entries are left after the removal, so index 3 is the first one past the end.
    EXPECT_FALSE(Menu::run(*toolbar, 3, Menu::open)) << "beyond the buttons";
}

TEST_F(ToolbarTest, ShowAttributesOpensTheListOfTheButtonsClass) {
    NwToolbar* toolbar = addToolbar("Stations");
    for (NwObj* object : std::vector<NwObj*>{classes[0], nullptr, classes[1]})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    RecordingDialogs dialogs;
    // The dialogs live on this function's stack, so they have to be uninstalled before it ends.
    // Doing it before the last check also gives the state in which no dialog windows are
    // installed.
    ObjectDialogWindows::install(&dialogs);
    EXPECT_TRUE(ToolbarButtonMenu::run(*toolbar, 2, ToolbarButtonMenu::showAttributes));
    EXPECT_FALSE(ToolbarButtonMenu::run(*toolbar, 1, ToolbarButtonMenu::showAttributes))
        << "a separator has no menu";
    ObjectDialogWindows::install(nullptr);
    // Just one list was opened, the one for Mill; the refused call on the separator left no
    // record.
    EXPECT_EQ(dialogs.attributeLists, (std::vector<const NwObj*>{classes[1]}));
    EXPECT_FALSE(ToolbarButtonMenu::run(*toolbar, 0, ToolbarButtonMenu::showAttributes))
        << "without dialog windows nothing opens";
}

// Rename shows the title and the label in the rename dialog; OK takes both, a title taken in the
// folder is refused, Cancel changes nothing.
TEST_F(ToolbarTest, RenameTakesTheTitleAndTheLabelFromTheRenameDialog) {
    using Texts = ObjectDialogWindows::RenameTexts;
    NwToolbar* toolbar = addToolbar("Stations");
    toolbar->setLabel("Machines");
    RecordingDialogs dialogs;
    ObjectDialogWindows::install(&dialogs);
    ObjCommand rename;
    rename.kind = ObjCommand::renameSelected;
    // No answer has been set for the dialog yet, which stands for Cancel. The command still
    // answers 1, so that tells that the toolbar handled it and not that something changed.
    toolbar->executeCommand(rename);
    EXPECT_EQ(rename.answer, 1);
    ASSERT_EQ(dialogs.renameShown.size(), 1u);
    EXPECT_EQ(dialogs.renameShown.back(), (Texts{"Stations", u"Machines", true, true, false}));
    EXPECT_STREQ(toolbar->getName(), "Stations") << "cancelled";

    dialogs.renameAnswer = Texts{"Tools", u"My tools", true, true, false};
    toolbar->executeCommand(rename);
    EXPECT_STREQ(toolbar->getName(), "Tools");
    EXPECT_EQ(toolbar->label(), "My tools");
    // Title and label are applied separately: "Lathe" is refused because a class has that name,
    // yet the new label "Lathes" is taken.
    dialogs.renameAnswer = Texts{"Lathe", u"Lathes", true, true, false};
    toolbar->executeCommand(rename);
    ObjectDialogWindows::install(nullptr);
    EXPECT_STREQ(toolbar->getName(), "Tools") << "a class of the folder has the name";
    EXPECT_EQ(toolbar->label(), "Lathes");
}

TEST_F(ToolbarTest, AMovedButtonTakesThePlaceOfTheOtherAndTheRestMoveUp) {
    NwToolbar* toolbar = addToolbar("Stations");
    for (NwObj* object : std::vector<NwObj*>{classes[0], nullptr, classes[1], classes[2]})
        ASSERT_TRUE(toolbar->addObject(object, 0));
    // Both numbers are indexes from 0, and the second is where the button stands afterwards. Lathe
    // leaves index 0, the separator and Mill move up, and Lathe lands at 2 behind them. Moving
    // Drill from 3 to 0 pushes the others back by one instead.
    ASSERT_TRUE(toolbar->moveButton(0, 2));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"|", "Mill", "Lathe", "Drill"}));
    ASSERT_TRUE(toolbar->moveButton(3, 0));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Drill", "|", "Mill", "Lathe"}));
    // Moving a button onto its own place is valid and changes nothing, so it answers true.
    ASSERT_TRUE(toolbar->moveButton(1, 1));
    EXPECT_EQ(buttonsOf(*toolbar), (std::vector<std::string>{"Drill", "|", "Mill", "Lathe"}));
    // With four buttons the last index is 3. Moving cannot append by way of a larger number as
    // addObject can, and a negative index is refused too.
    EXPECT_FALSE(toolbar->moveButton(0, 4));
    EXPECT_FALSE(toolbar->moveButton(-1, 0));
}

} // namespace
