// The context menus of a 3D view window, opened by a right click or the context-menu key and
// read as the user sees them: which menu, its items and their states, and what choosing does.
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/shell/ViewContextMenu.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One item of a shown menu; `depth` 1 for the items of a sub-menu.
struct ShownItem {
    // The number stored as the action's data. It is 0 where the action carries none, as with
    // separators and the entries that open a sub-menu.
    unsigned command = 0;
    QString text;
    bool separator = false;
    bool enabled = false;
    bool checked = false;
    int depth = 0;
};

// A copy of what the menu showed, so it can be read after the menu has closed. When no menu
// opened, shown stays false and the rest stays empty, which is why tests assert shown before they
// look further.
struct ShownMenu {
    bool shown = false;
    QString title;
    QString defaultText;
    // Flat, in reading order: the entry of a sub-menu is followed directly by the items inside it.
    std::vector<ShownItem> items;

    // Keeps the menu's order and includes sub-menu items at their place, so one comparison checks
    // both completeness and order. Separators and entries without a number are left out, so
    // sub-menu titles have to be checked by their text.
    std::vector<unsigned> commands() const {
        std::vector<unsigned> list;
        for (const ShownItem& item : items)
            if (!item.separator && item.command != 0)
                list.push_back(item.command);
        return list;
    }
    // Returns the first match or null. The pointer leads into items, so it lasts only as long as
    // this ShownMenu does.
    const ShownItem* find(unsigned command) const {
        for (const ShownItem& item : items)
            if (!item.separator && item.command == command)
                return &item;
        return nullptr;
    }
    bool has(unsigned command) const { return find(command) != nullptr; }
};

// Walks depth first and appends to the list. A menu with A and a sub-menu Full holding B gives A
// at depth 0, Full at depth 0 and B at depth 1.
void readItems(const QMenu& menu, int depth, std::vector<ShownItem>& items) {
    for (QAction* action : menu.actions()) {
        ShownItem item;
        item.separator = action->isSeparator();
        item.text = action->text();
        // An action without data holds an invalid QVariant, which toUInt turns into 0.
        item.command = action->data().toUInt();
        item.enabled = action->isEnabled();
        item.checked = action->isChecked();
        item.depth = depth;
        items.push_back(item);
        if (action->menu())
            readItems(*action->menu(), depth + 1, items);
    }
}

// Searches sub-menus in place and returns the first match, or null. An entry that opens a sub-menu
// is never returned itself, only what lies inside it.
QAction* actionOf(const QMenu& menu, unsigned command) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = actionOf(*sub, command))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// The user goes to the item with the keys, into its sub-menu first when it lies in one, and
// presses Return.
void chooseWithKeys(QMenu& menu, QAction& item) {
    for (QAction* action : menu.actions()) {
        if (action == &item) {
            // Return acts on the active item, so the item is made active first. The function
            // returns right after the key, so it does not touch the menu once the choice is made.
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return;
        }
        // Looks the item up by its number but compares the pointer, so a sub-menu is entered only
        // when it holds this very action.
        if (QMenu* sub = action->menu(); sub && actionOf(*sub, item.data().toUInt()) == &item) {
            menu.setActiveAction(action);
            // The Right key opens the sub-menu, and the recursion then presses Return in it. An
            // item two levels down takes two such steps.
            QTest::keyClick(&menu, Qt::Key_Right);
            chooseWithKeys(*sub, item);
            return;
        }
    }
}

// Tests open a view window from the base fixture and send it mouse or key events, or call
// ViewContextMenu directly; answerNextMenu then hands back a copy of the menu that opened. The
// message box switch is static and would outlast the test, so TearDown turns it off again.
class ViewContextMenuTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }

    // The next menu that opens is read and closed, choosing the item of the command (0: none).
    ShownMenu answerNextMenu(unsigned choose, const std::function<void()>& open) {
        ShownMenu shown;
        // The answer is queued before the menu opens, because a menu that runs its own event loop
        // holds up open() until it closes. The timer fires inside that loop. The lambda refers to
        // the local result, so it has to run before this function returns.
        QTimer::singleShot(0, [&shown, choose] {
            // Null when no popup is open or the popup is no menu; the result then stays marked as
            // not shown.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown.shown = true;
            shown.title = menu->title();
            if (menu->defaultAction())
                shown.defaultText = menu->defaultAction()->text();
            // Read before anything is chosen, so the states are those the user saw and not those
            // the command left behind.
            readItems(*menu, 0, shown.items);
            // Both 0 and a command the menu does not hold give null here. The menu is then just
            // closed, since otherwise open() could wait for ever.
            if (QAction* action = choose ? actionOf(*menu, choose) : nullptr) {
                chooseWithKeys(*menu, *action);
            } else {
                menu->close();
            }
        });
        open();
        // Without a menu the answer runs now, before another menu could meet it.
        QCoreApplication::processEvents();
        return shown;
    }
    ShownMenu rightClick(CSrcView& window, QPoint at, unsigned choose = 0,
                         Qt::KeyboardModifiers keys = Qt::NoModifier) {
        return answerNextMenu(choose,
                              [&] { QTest::mouseClick(&window, Qt::RightButton, keys, at); });
    }
    ShownMenu menuKey(CSrcView& window, unsigned choose = 0) {
        return answerNextMenu(choose, [&] {
            // The position is the same as the corner, where a right click gets the scene menu.
            // With the station selected the key still brings the object menu, so the selection
            // decides here and not the place.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                    window.mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(&window, &event);
        });
    }

    // The tests rely on the station lying under the middle and on nothing lying under the corner.
    const QPoint middle{side / 2, side / 2};
    const QPoint corner{1, 1};
};

TEST_F(ViewContextMenuTest, ARightClickOnAnObjectShowsItsObjectMenuWithOpenAsDefault) {
    CSrcView& window = openWindow(frame);
    const ShownMenu menu = rightClick(window, middle);
    ASSERT_TRUE(menu.shown);
    EXPECT_EQ(menu.title, "Object");
    EXPECT_EQ(menu.defaultText, "Open");
    EXPECT_TRUE(window.view()->isObjectSelected(station)) << "the click selects first";
    // A station of the engine alone: no core commands, no segments, no camera to attach, no
    // corner points; the clipboard commands are the pop-up toolbar's.
    const std::vector<unsigned> expected = {5685,  5701,  33224, 33232, 33217, 35421, 33218,
                                            33219, 33220, 35044, 35029, 35100, 35156};
    // Compares the whole list in order, so an extra, lost or moved item fails.
    EXPECT_EQ(menu.commands(), expected);
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(menu.items.empty());
    EXPECT_FALSE(menu.items.back().separator) << "never ends with a separator";
    // Entries of sub-menus have no command number and are missing from the list above, so they are
    // looked for by their text.
    for (const ShownItem& item : menu.items)
        EXPECT_FALSE(item.text == "Segments" || item.text == "Co&ntrols") << "no empty sub-menu";
}

TEST_F(ViewContextMenuTest, ItemsShowTheWindowsCommandStatesAndChoosingOneRunsIt) {
    CSrcView& window = openWindow(frame);
    // This view's bit in the traversal mask of a node. Hide must clear it and the unhide command
    // must set it again, so the effect is read from the scene and not from the menu.
    const std::uint32_t bit = window.view()->maskBit();
    const ShownMenu menu = rightClick(window, middle, ViewEditCommands::hide);
    ASSERT_TRUE(menu.shown);
    // Asserted first, because the next line dereferences the pointer.
    ASSERT_TRUE(menu.find(ViewEditCommands::hide));
    EXPECT_TRUE(menu.find(ViewEditCommands::hide)->enabled);
    // Commands the window does not carry stay greyed ("Show Statistics Report").
    ASSERT_TRUE(menu.find(33219));
    EXPECT_FALSE(menu.find(33219)->enabled);
    ASSERT_TRUE(menu.find(ViewEditCommands::exchangeGraphics));
    EXPECT_TRUE(menu.find(ViewEditCommands::exchangeGraphics)->enabled);
    EXPECT_EQ(station->sceneNode()->travMask() & bit, 0u) << "Hide hid the station";
    // On empty space the scene menu brings it back.
    const ShownMenu scene = rightClick(window, corner, ViewEditCommands::unhideObjects);
    ASSERT_TRUE(scene.shown);
    EXPECT_EQ(scene.title, "Scene");
    EXPECT_NE(station->sceneNode()->travMask() & bit, 0u);
}

TEST_F(ViewContextMenuTest, TheSceneMenuShowsTheViewOptionsWithTheirChecks) {
    CSrcView& window = openWindow(frame);
    // Read from the window instead of assumed, so the test holds for either default. If the grid
    // is on, the item must be checked, and after the choice the window must report it off.
    const bool grid = window.commandState(ViewDisplayCommands::showGrid).checked;
    const ShownMenu menu = rightClick(window, corner);
    ASSERT_TRUE(menu.shown);
    EXPECT_TRUE(window.view()->selection().empty());
    EXPECT_EQ(menu.defaultText, "Edit 3D Properties...") << "the frame has no core object";
    const ShownItem* item = menu.find(ViewDisplayCommands::showGrid);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->depth, 1) << "in View Options";
    EXPECT_EQ(item->checked, grid);
    EXPECT_TRUE(menu.has(35011)) << "a frame keeps Find Object";
    EXPECT_TRUE(menu.has(33229)) << "Paste stays: the frame is no frame of the core";
    EXPECT_FALSE(menu.has(ViewContextMenu::controlsItem));
    // Choosing the option in its sub-menu switches it.
    rightClick(window, corner, ViewDisplayCommands::showGrid);
    EXPECT_NE(window.commandState(ViewDisplayCommands::showGrid).checked, grid);
}

TEST_F(ViewContextMenuTest, TheSceneMenuLosesItemsByTheKindOfTheShownObject) {
    // The maker is a function, so the object comes into being only when its case has its turn. The
    // two lists name just the items that matter for the kind; others in the menu are not checked.
    struct Case {
        const char* kind;
        std::function<GraphObject*()> make;
        std::vector<unsigned> absent;
        std::vector<unsigned> present;
    };
    const std::vector<Case> cases = {
        {"station", [&] { return static_cast<GraphObject*>(station); }, {35011}, {35156, 35421}},
        {"folder",
         [&] {
             return static_cast<GraphObject*>(GraphObject::create<NwObjFolder3D>(root, nullptr, 4));
         },
         {33218, 35156, 35421},
         {35011}},
        {"unit",
         [&] {
             return static_cast<GraphObject*>(GraphObject::create<MovableObject>(root, nullptr, 4));
         },
         {35011},
         {35156}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Closes the window of the case before, so only the object of this case is shown.
        windows.clear();
        CSrcView& window = openWindow(c.make());
        const ShownMenu menu = rightClick(window, corner);
        ASSERT_TRUE(menu.shown);
        for (unsigned command : c.absent)
            EXPECT_FALSE(menu.has(command)) << command;
        for (unsigned command : c.present)
            EXPECT_TRUE(menu.has(command)) << command;
    }
}

TEST_F(ViewContextMenuTest, ARightClickOnASensorShowsNothing) {
    CSrcView& window = openWindow(frame);
    Sensor3D* sensor = Sensor3D::createEmpty(*station);
    ASSERT_TRUE(sensor->sceneNode());
    // The path is handed to show directly and ends at the sensor's node, so the test does not
    // depend on hitting the sensor with a click.
    KvPath path;
    path.append(JtRef<JtNode>(sensor->sceneNode()));
    bool shown = false;
    // An answer of its own instead of answerNextMenu, because here a popup of any sort counts, not
    // only a menu. Closing it lets show return, so a failure does not hang the test.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    ViewContextMenu::show(window, path, true, QPoint(0, 0));
    // With no menu the timer is still waiting; it has to run here, while the local flag it refers
    // to exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(ViewContextMenuTest, TheContextMenuKeyOpensTheMenuOfTheSingleSelectedItem) {
    CSrcView& window = openWindow(frame);
    // Only selects the station, so that the key has a single selected item to work on.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(window.view()->isObjectSelected(station));
    const ShownMenu menu = menuKey(window);
    ASSERT_TRUE(menu.shown);
    EXPECT_EQ(menu.title, "Object");
    // Opened by the keyboard the clipboard commands stay.
    EXPECT_TRUE(menu.has(33227));
    EXPECT_TRUE(menu.has(33231));
    window.view()->clearSelection();
    // With nothing selected the same key opens the scene menu.
    EXPECT_EQ(menuKey(window).title, "Scene");
    // The platform's menu event of the mouse opens nothing: the right button's release does.
    const ShownMenu byMouseEvent = answerNextMenu(0, [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, window.mapToGlobal(middle));
        QApplication::sendEvent(&window, &event);
        EXPECT_TRUE(event.isAccepted()) << "and no window around the view shows its own";
    });
    EXPECT_FALSE(byMouseEvent.shown);
}

TEST_F(ViewContextMenuTest, GraphicsAndStatesHaveMenusOfTheirOwn) {
    CSrcView& window = openWindow(station);
    KvGraphic* graphics = getDefaultGraphicGroup(*station->sceneNode());
    // The path runs from the station's node through its graphic group to the group's first child.
    // The last node decides which menu appears, as the longer and shorter paths below show.
    KvPath graphic;
    graphic.append(JtRef<JtNode>(station->sceneNode()));
    graphic.append(JtRef<JtNode>(graphics));
    ASSERT_TRUE(graphic.append(JtRef<JtNode>(graphics->child(0))));
    const ShownMenu byMouse =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, graphic, true, QPoint(0, 0)); });
    EXPECT_EQ(byMouse.title, "Graphic");
    EXPECT_EQ(byMouse.defaultText, "Edit 3D Properties...");
    const std::vector<unsigned> graphicItems = {33224, 35421, 35032, 35033, 35034, 35031};
    EXPECT_EQ(byMouse.commands(), graphicItems);
    const ShownMenu byKey =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, graphic, false, QPoint(0, 0)); });
    // This command is missing from the list for the mouse above; the keyboard's menu has it.
    EXPECT_TRUE(byKey.has(33228));

    // The state group stands after the graphic groups; the test's own box is its geometry.
    auto states = makeJtRef<KvStateGroup>();
    KvObject& node = *station->sceneNode();
    // With the last graphic group at index 0 the state group goes to index 1.
    node.insertChild(lastGraphicGroupIndex(node) + 1, JtRef<JtNode>(states.get()));
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    states->appendChild(JtRef<JtNode>(box.get()));
    KvPath stateGroup;
    stateGroup.append(JtRef<JtNode>(station->sceneNode()));
    ASSERT_TRUE(stateGroup.append(JtRef<JtNode>(states.get())));
    const ShownMenu group =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, stateGroup, true, QPoint(0, 0)); });
    EXPECT_EQ(group.title, "State Group");
    EXPECT_EQ(group.defaultText, "Edit 3D Properties...");
    // The same path grows by the box, from two nodes to three, and the menu changes from that of
    // the group to that of its geometry.
    ASSERT_TRUE(stateGroup.append(JtRef<JtNode>(box.get())));
    const ShownMenu geometry =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, stateGroup, false, QPoint(0, 0)); });
    EXPECT_EQ(geometry.title, "State Geometry");
    const std::vector<unsigned> geometryItems = {33224, 33232, 33228, 33229, 33231};
    EXPECT_EQ(geometry.commands(), geometryItems);
}

TEST_F(ViewContextMenuTest, AFolderKeepsItsClipboardCommandsAlsoWhenTheMouseOpensItsMenu) {
    auto* folder = GraphObject::create<NwObjFolder3D>(root, nullptr, 4);
    KvPath path;
    path.append(JtRef<JtNode>(folder->sceneNode()));
    // The window shows the root, so the folder is an object inside the view and gets the object
    // menu, not the scene menu.
    CSrcView& window = openWindow(root);
    const ShownMenu menu =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, path, true, QPoint(0, 0)); });
    ASSERT_TRUE(menu.shown);
    EXPECT_EQ(menu.title, "Object");
    // The station's menu opened by the mouse has none of these three, so the folder is the
    // exception.
    for (unsigned command : {33227u, 33228u, 33231u})
        EXPECT_TRUE(menu.has(command)) << command;
    // These three do appear in the station's menu.
    for (unsigned command : {33218u, 35156u, 35421u})
        EXPECT_FALSE(menu.has(command)) << command;
}

TEST_F(ViewContextMenuTest, TheObjectMenuOfAConnectorDependsOnWhetherItIsAnInstanceInAFrame) {
    Connector3D* own = Connector3D::createConnector(frame, nullptr, 4);
    // buildObjectMenu returns the menu without showing it, so no timer has to answer it.
    std::unique_ptr<QMenu> ownMenu = ViewContextMenu::buildObjectMenu(own);
    EXPECT_FALSE(ViewContextMenu::findCommand(*ownMenu, 35212));
    EXPECT_TRUE(ViewContextMenu::findCommand(*ownMenu, 33224));
    EXPECT_FALSE(ViewContextMenu::findCommand(*ownMenu, 35101));

    Connector3D* instance = Connector3D::createConnector(frame, own, 0);
    // The items below depend on the connector having an origin, so this is asserted first and a
    // failure points at the cause.
    ASSERT_TRUE(instance->hasRealOrigin());
    std::unique_ptr<QMenu> menu = ViewContextMenu::buildObjectMenu(instance);
    EXPECT_TRUE(ViewContextMenu::findCommand(*menu, 35212)) << "Show Corner Points";
    // The connector without an origin keeps 33224, as checked above; the instance loses it along
    // with the others.
    for (unsigned command : {5701u, 33224u, 35421u, 35044u, 35029u, 35156u})
        EXPECT_FALSE(ViewContextMenu::findCommand(*menu, command)) << command;
}

TEST_F(ViewContextMenuTest, AUnitKeepsAttachCameraAndAnObjectWithACoreObjectLosesTheAnimationItem) {
    auto* unit = GraphObject::create<MovableObject>(frame, nullptr, 4);
    std::unique_ptr<QMenu> menu = ViewContextMenu::buildObjectMenu(unit);
    // The connector in the test before has no such item.
    EXPECT_TRUE(ViewContextMenu::findCommand(*menu, 35101));
    EXPECT_TRUE(ViewContextMenu::findCommand(*menu, 35100));
    StatedCoreObject core(0);
    // The core object lives on the stack and the station outlives it, so the link is cut before
    // the test ends. The checks in between are EXPECTs, which do not leave the test early and skip
    // that step.
    station->linkCoreObject(&core, false);
    menu = ViewContextMenu::buildObjectMenu(station);
    EXPECT_FALSE(ViewContextMenu::findCommand(*menu, 35100));
    EXPECT_FALSE(ViewContextMenu::findCommand(*menu, 33221)) << "no icon object";
    station->unlinkCoreObject();
}

TEST_F(ViewContextMenuTest, TheObjectMenuOffersTheObjectCommandsTheCoreNamesForTheObject) {
    // Builds a fresh menu at each call and collects which numbers of two ranges it holds, 35398 to
    // 35416 and then 33201 to 33205, each in ascending order. Items outside these ranges are
    // ignored.
    const auto offered = [this] {
        std::unique_ptr<QMenu> menu = ViewContextMenu::buildObjectMenu(station);
        std::vector<unsigned> commands;
        for (unsigned command = 35398; command <= 35416; ++command)
            if (ViewContextMenu::findCommand(*menu, command))
                commands.push_back(command);
        for (unsigned command = 33201; command <= 33205; ++command)
            if (ViewContextMenu::findCommand(*menu, command))
                commands.push_back(command);
        return commands;
    };
    EXPECT_EQ(offered(), std::vector<unsigned>{}) << "no core object";
    StatedCoreObject plain(0);
    station->linkCoreObject(&plain, false);
    EXPECT_EQ(offered(), std::vector<unsigned>{}) << "nothing of its own";
    station->unlinkCoreObject();
    auto* method = new Method(nullptr, NwObj::modeDerive);
    station->linkCoreObject(method, false);
    EXPECT_EQ(offered(), std::vector<unsigned>{35404}) << "Run";
    // The link is cut before the method is deleted, so the station does not keep a pointer to a
    // deleted object.
    station->unlinkCoreObject();
    method->deleteObject();
}

TEST_F(ViewContextMenuTest, PruningDropsTrailingSeparatorsAndEmptySubMenus) {
    QMenu menu;
    menu.addAction("A")->setData(1);
    menu.addSeparator();
    // A sub-menu that is empty from the start; its entry must go as well, not only its contents.
    menu.addMenu("Empty");
    QMenu* sub = menu.addMenu("Full");
    sub->addAction("B")->setData(2);
    sub->addSeparator();
    menu.addSeparator();
    menu.addSeparator();
    ViewContextMenu::pruneMenu(menu);
    std::vector<ShownItem> items;
    readItems(menu, 0, items);
    // Of A, separator, Empty, Full with B and a separator, and two more separators, four entries
    // are left: A, separator, Full and B. The first separator stays because Full still follows it.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "A");
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, "Full");
    EXPECT_EQ(items[3].text, "B") << "the sub-menu's trailing separator went";
}

// The frame inside the shown frame stands for a frame of the core with a menu of its own.
TEST_F(ViewContextMenuTest, AFrameOfTheCoreShowsTheCoresMenuUnlessCtrlIsHeld) {
    auto* coreFrame = new Network(nullptr, NwObj::modeDerive);
    auto own = std::make_unique<BaseMenu>();
    own->addEntry(u"Report", "report");
    own->setActive(true);
    // The frame takes over the menu, so the local pointer is empty afterwards; entries and the
    // active flag are set before.
    coreFrame->setContextMenu(std::move(own));
    Network3D* inner = Network3D::createNetworkObject(nullptr, nullptr, 4);
    inner->setName("Hall");
    frame->addIndexedChild(inner, true);
    inner->linkCoreObject(coreFrame, false);
    KvPath path;
    path.append(JtRef<JtNode>(inner->sceneNode()));
    CSrcView& window = openWindow(frame);

    const ShownMenu cores =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, path, true, QPoint(0, 0)); });
    ASSERT_TRUE(cores.shown);
    // A single item means that the core's menu replaces the object menu and is not added to it.
    ASSERT_EQ(cores.items.size(), 1u);
    EXPECT_EQ(cores.items[0].text, "Report");
    // The first entry of a user's menu gets the first number of the range for such menus.
    EXPECT_EQ(cores.items[0].command, VantrixAPI::userContextMenuFirstCommand);

    QWidget neutral;
    // The key goes to a widget of its own, so the view window gets no key event. As show takes no
    // modifiers, it can learn of Ctrl only from the state of the application.
    QTest::keyPress(&neutral, Qt::Key_Control, Qt::ControlModifier);
    const ShownMenu withCtrl =
        answerNextMenu(0, [&] { ViewContextMenu::show(window, path, true, QPoint(0, 0)); });
    // Ctrl has to be up again before the menus below, which are opened without it.
    releaseModifierKeys();
    QTest::keyRelease(&neutral, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(withCtrl.title, "Object");
    EXPECT_FALSE(withCtrl.has(35100)) << "an object of the core is no animation object";

    // The scene menu of the core's frame: Open Location by default, and opened by the mouse no
    // Paste, which the pop-up toolbar offers; the keyboard keeps it.
    windows.clear();
    CSrcView& inside = openWindow(inner);
    const ShownMenu scene = rightClick(inside, corner);
    ASSERT_TRUE(scene.shown);
    EXPECT_EQ(scene.defaultText, "Open Location");
    EXPECT_FALSE(scene.has(33229));
    // The position is again that of the corner; only the way of opening differs from the click
    // above.
    EXPECT_TRUE(menuKey(inside).has(33229));
    // The window showing the inner frame closes first, then the link to the core is cut, and the
    // core's frame is destroyed last, so neither is left with a frame that is gone.
    windows.clear();
    inner->unbindCoreObject();
    coreFrame->destroyNow();
}

} // namespace
