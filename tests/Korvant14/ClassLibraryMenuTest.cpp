// The class library's context menu on the sample: the entries it keeps and greys for a frame
// class, a unit class, a class without icons, a folder, the root and a toolbar; its commands
// reaching the core's actions on the selected item; and where the menu opens.
#include "Korvant14/ClassLibraryMenu.h"

#include "Korvant14/CMainFrame.h"
#include "Korvant14/CModelTreeCtrl.h"
#include "Korvant14/CModelView.h"
#include "Korvant14/MainStatusBar.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/ClassLibraryContextMenuActionEnum.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/reports/StatisticsReport.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantUI/framework/CBrowserWindow.h"
#include "KorvantUI/tooldialogs/CDashboardDialog.h"
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"
#include "tests/Korvant14/MainWindowFixture.h"
#include "tests/KorvantCore/startup/RecordingPrintSurface.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingHierarchies.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sample with a variable "Counter" in the root folder (a class without icons).
class ClassLibraryMenuTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        openSample();
        auto* counter = new NwData(nullptr, NwObj::modeDerive);
        ASSERT_TRUE(counter->setName("Counter", 4));
        ASSERT_TRUE(NwObjFolder::rootFolder()->adopt(counter, false));
        VantrixAPI::Vantrix()->UpdateTreeView();
    }
    void TearDown() override {
        ObjectDialogWindows::install(dialogsBefore_);
        MainWindowFixture::TearDown();
    }

    CModelTreeCtrl& tree() const { return *frame->modelView()->tree(); }

    std::unique_ptr<QMenu> menuOf(const char* path, bool shiftHeld = false) {
        QTreeWidgetItem* item = path ? tree().itemOf(objectAt(path)) : tree().root();
        EXPECT_NE(item, nullptr) << path;
        tree().setCurrentItem(item);
        return tree().contextMenuFor(item, shiftHeld);
    }

    // The entries in their order, separators left out: a sub-menu's as "sub-menu>entry", a
    // greyed one with "~" in front, a checked one with "*".
    static std::vector<std::string> entries(const QMenu& menu, const std::string& within = {}) {
        std::vector<std::string> found;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            const std::string text = within + action->text().toStdString();
            if (action->menu()) {
                for (std::string& inner : entries(*action->menu(), text + ">"))
                    found.push_back(std::move(inner));
                continue;
            }
            found.push_back((action->isEnabled() ? "" : "~") +
                            std::string(action->isChecked() ? "*" : "") + text);
        }
        return found;
    }

    static QAction* command(const QMenu& menu, int id) {
        auto* action = menu.findChild<QAction*>(QString::number(id));
        EXPECT_NE(action, nullptr) << id;
        return action;
    }

    // Dialogs that only record, in place of the core's windows, until the test ends.
    RecordingDialogs& recordDialogs() {
        dialogsBefore_ = ObjectDialogWindows::installed();
        ObjectDialogWindows::install(&dialogs_);
        return dialogs_;
    }

    // A class derived from the sample's part, in the root folder.
    NwObj* derivePart() {
        NwObj* derived = NwObj::cloneAndRepair(objectAt(".Part"), NwObj::modeDerive);
        EXPECT_TRUE(derived->setName("Bolt", 4));
        EXPECT_TRUE(NwObjFolder::rootFolder()->adopt(derived, false));
        VantrixAPI::Vantrix()->UpdateTreeView();
        return derived;
    }

private:
    RecordingDialogs dialogs_;
    ObjectDialogWindows* dialogsBefore_ = nullptr;
};

using Entries = std::vector<std::string>;

struct MenuCase {
    const char* path; // null: the tree's root item
    Entries shown;
};

TEST_F(ClassLibraryMenuTest, TheMenuKeepsAndGreysTheEntriesThatFitTheObject) {
    // Without 3D view, without origin and without derived objects.
    const Entries classHead = {"Open", "Delete", "Rename", "Duplicate", "Derive", "~Show Origin"};
    const Entries classTail = {"Print...", "Show MU Statistics", "Save Object As..."};
    auto join = [](Entries head, const Entries& middle, const Entries& tail) {
        head.insert(head.end(), middle.begin(), middle.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Entries folderEntries = {"New>Folder",
                                   "New>Frame",
                                   "New>Toolbar",
                                   "Open",
                                   "Paste",
                                   "Delete",
                                   "Rename",
                                   "Duplicate",
                                   "Derive",
                                   "Show Origin",
                                   "Show Structure",
                                   "Show Inheritance",
                                   "Show Attributes and Methods",
                                   "Find Object...",
                                   "Edit Icons...",
                                   "Cut Inheritance",
                                   "Print...",
                                   "Show MU Statistics",
                                   "Make Library...",
                                   "Save/Load>Load Object...",
                                   "Save/Load>Load Object into Folder...",
                                   "Save/Load>Update Class Library...",
                                   "Save/Load>Save Folder As..."};
    const MenuCase cases[] = {
        {".Models.Frame",
         join(classHead,
              {"Show Structure", "~Show Inheritance", "Show Attributes and Methods",
               "Find Object...", "Edit Icons...", "Edit Display Panel...", "~Cut Inheritance"},
              classTail)},
        // A unit has no structure and no display panel, and neither has a class without icons.
        {".Part", join(classHead,
                       {"~Show Inheritance", "Show Attributes and Methods", "Find Object...",
                        "Edit Icons...", "~Cut Inheritance"},
                       classTail)},
        {".Counter", join(classHead,
                          {"~Show Inheritance", "Show Attributes and Methods", "Find Object...",
                           "Edit Icons...", "~Cut Inheritance"},
                          classTail)},
        {".Models", folderEntries},
        {nullptr,
         {"New>Folder",
          "New>Frame",
          "New>Toolbar",
          "Open",
          "Paste",
          "~Delete",
          "~Rename",
          "~Duplicate",
          "Derive",
          "Show Origin",
          "Show Structure",
          "Show Inheritance",
          "~Show Attributes and Methods",
          "Find Object...",
          "Edit Icons...",
          "Cut Inheritance",
          "Print...",
          "Show MU Statistics",
          "~Make Library...",
          "Save/Load>Load Object...",
          "~Save/Load>Load Object into Folder...",
          "Save/Load>Update Class Library...",
          "~Save/Load>Save Folder As..."}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "root");
        std::unique_ptr<QMenu> menu = menuOf(c.path);
        EXPECT_EQ(entries(*menu), c.shown);
        EXPECT_EQ(menu->defaultAction(), command(*menu, 33062));
    }
    EXPECT_EQ(ClassLibraryMenu::disabledCommands(),
              (std::vector<int>{33065, 33066, 33053, 33058, 33114, 33063, 33068}))
        << "the root's menu was the last";
}

TEST_F(ClassLibraryMenuTest, TheHighlightedCommandsPromptShowsInTheStatusBar) {
    std::unique_ptr<QMenu> menu = menuOf(".Models.Frame");
    command(*menu, 33056)->hover();
    EXPECT_EQ(frame->mainStatusBar()->text(),
              QStringLiteral("Show all objects which are located inside of this class."));
}

TEST_F(ClassLibraryMenuTest, OriginAndDerivedObjectsTakeTheGreyOff) {
    derivePart();
    EXPECT_EQ(command(*menuOf(".Part"), 33057)->isEnabled(), true) << "Show Inheritance";
    std::unique_ptr<QMenu> derived = menuOf(".Bolt");
    EXPECT_TRUE(command(*derived, 33055)->isEnabled()) << "Show Origin";
    EXPECT_TRUE(command(*derived, 33111)->isEnabled()) << "Cut Inheritance";
    EXPECT_FALSE(command(*derived, 33057)->isEnabled()) << "Bolt has no derived objects";
}

// A class in a locked folder offers nothing that changes it, and its rename waits for the
// folder to be unlocked.
TEST_F(ClassLibraryMenuTest, AClassInALockedFolderCannotBeChanged) {
    RecordingDialogs& dialogs = recordDialogs();
    auto* locked = new NwObjFolder("Vault", false);
    ASSERT_TRUE(NwObjFolder::rootFolder()->adopt(locked, false));
    auto* screw = new Piece(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(screw->setName("Screw", 4));
    ASSERT_TRUE(locked->adopt(screw, false));
    ASSERT_TRUE(locked->lockLibrary(true, "secret"));
    VantrixAPI::Vantrix()->UpdateTreeView();
    EXPECT_EQ(entries(*menuOf(".Vault.Screw")),
              (Entries{"Open", "Duplicate", "Derive", "~Show Origin", "~Show Inheritance",
                       "~Cut Inheritance", "Print...", "Show MU Statistics", "Save Object As..."}));
    ObjLink* link = tree().linkOf(tree().itemOf(screw));
    VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(link, clRename);
    EXPECT_TRUE(dialogs.renamed.empty()) << "the folder stays locked";
    locked->setFolderFlag(NwObjFolder::folderUnlocked, true);
    VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(link, clRename);
    EXPECT_EQ(dialogs.renamed, std::vector<const NwObj*>{screw});
    EXPECT_EQ(entries(*menuOf(".Vault.Screw"))[1], "Delete") << "unlocked";
}

// A 3D engine that records what the menu asks of it and whether a new window may open.
class Recording3dEngine : public Vantrix3dAPI {
public:
    void openObjectInNewWindow(GraphObject* object) override { asked.emplace_back("open", object); }
    void showStructure(GraphObject* object) override { asked.emplace_back("structure", object); }
    void edit3DProperties(GraphObject* object) override {
        asked.emplace_back("properties", object);
    }
    bool canOpenNewWindow() override { return windowsLeft; }

    std::vector<std::pair<std::string, GraphObject*>> asked;
    bool windowsLeft = true;
};

// With the 3D view running, a class with a 3D object offers its 3D entries, and they reach the
// engine with that object; a class without one has them greyed.
TEST_F(ClassLibraryMenuTest, TheThreeDEntriesFollowTheEngineAndTheClasssThreeDObject) {
    Recording3dEngine engine;
    Vantrix3dAPI* before = Vantrix3dAPI::installed();
    Vantrix3dAPI::install(&engine);
    View3DBinding::bind(&engine);
    alignas(8) char engineObject = 0;
    auto* shape = reinterpret_cast<GraphObject*>(&engineObject);
    NwObj* frameClass = objectAt(".Models.Frame");
    VantrixAPI::Vantrix()->setGraphObject(frameClass, shape);

    std::unique_ptr<QMenu> menu = menuOf(".Models.Frame");
    const Entries shown = entries(*menu);
    for (const char* entry : {"Open in 3D", "Show 3D Graphic Structure", "Edit 3D Properties..."})
        EXPECT_NE(std::find(shown.begin(), shown.end(), entry), shown.end()) << entry;
    for (int id : {33072, 33124, 33125})
        command(*menu, id)->trigger();
    EXPECT_EQ(engine.asked, (std::vector<std::pair<std::string, GraphObject*>>{
                                {"open", shape}, {"structure", shape}, {"properties", shape}}));
    engine.windowsLeft = false;
    EXPECT_FALSE(command(*menuOf(".Models.Frame"), 33072)->isEnabled()) << "no window left";
    std::unique_ptr<QMenu> part = menuOf(".Part");
    for (int id : {33072, 33124, 33125})
        EXPECT_FALSE(command(*part, id)->isEnabled()) << id;

    // A model shown in 3D only opens its frames in 3D anyway and has no display panels.
    const std::uint8_t visualization = PredestSettings::inEffect().visualization;
    PredestSettings::setVisualization(3);
    const Entries only3D = entries(*menuOf(".Models.Frame"));
    PredestSettings::setVisualization(visualization);
    for (const char* entry : {"Open in 3D", "Edit Display Panel..."})
        EXPECT_EQ(std::find(only3D.begin(), only3D.end(), entry), only3D.end()) << entry;
    EXPECT_NE(std::find(only3D.begin(), only3D.end(), "Show 3D Graphic Structure"), only3D.end());

    VantrixAPI::Vantrix()->setGraphObject(frameClass, nullptr);
    View3DBinding::unbind();
    Vantrix3dAPI::install(before);
}

TEST_F(ClassLibraryMenuTest, WithShiftAFolderOffersToConvertItsMethods) {
    EXPECT_EQ(entries(*menuOf(".Models", true)).back(), "Convert all Methods to New Syntax");
    EXPECT_EQ(entries(*menuOf(".Models", false)).back(), "Save/Load>Save Folder As...");
    EXPECT_EQ(entries(*menuOf(".Part", true)).back(), "Save Object As...");
}

TEST_F(ClassLibraryMenuTest, AToolbarShowsWhetherItIsVisibleAndSwitchesIt) {
    auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(toolbar->setName("Stations", 4));
    ASSERT_TRUE(NwObjFolder::rootFolder()->adopt(toolbar, false));
    VantrixAPI::Vantrix()->UpdateTreeView();
    std::unique_ptr<QMenu> menu = menuOf(".Stations");
    EXPECT_EQ(entries(*menu), (Entries{"Delete", "Rename", "Duplicate",
                                       "Show Attributes and Methods", "Find Object...", "*Visible",
                                       "Print...", "Show MU Statistics", "Save Object As..."}));
    command(*menu, 33113)->trigger();
    EXPECT_FALSE(toolbar->isShown());
    EXPECT_EQ(entries(*menuOf(".Stations"))[5], "Visible");
}

TEST_F(ClassLibraryMenuTest, TheHierarchyCommandsOpenTheWindowsOfTheSelectedClass) {
    derivePart();
    RecordingHierarchies hierarchies;
    command(*menuOf(".Models.Frame"), 33056)->trigger();
    command(*menuOf(".Part"), 33057)->trigger();
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"Frame", HierarchyWindows::structureTree},
                                            {"Part", HierarchyWindows::derivationTree}}));
    command(*menuOf(".Bolt"), 33055)->trigger();
    EXPECT_EQ(tree().objectOf(tree().currentItem()), objectAt(".Part")) << "Show Origin";
}

TEST_F(ClassLibraryMenuTest, EditDisplayPanelOpensTheFramesDisplayPanelDialog) {
    NwObj* frameClass = objectAt(".Models.Frame");
    command(*menuOf(".Models.Frame"), 33071)->trigger();
    CDashboardDialog* dialog = CDashboardDialog::findDialog(frameClass);
    ASSERT_NE(dialog, nullptr);
    dialog->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ClassLibraryMenuTest, OpenAttributesAndPrintActOnTheSelectedObject) {
    RecordingDialogs& dialogs = recordDialogs();
    command(*menuOf(".Models"), 33062)->trigger();
    EXPECT_TRUE(
        static_cast<NwObjFolder*>(objectAt(".Models"))->hasFolderFlag(NwObjFolder::folderOpened));
    command(*menuOf(".Part"), 33058)->trigger();
    EXPECT_EQ(dialogs.attributeLists, std::vector<const NwObj*>{objectAt(".Part")});

    std::vector<RecordingPrintSurface::Placed> placed;
    int pages = 0;
    DocumentationPrinter::setSurfaceChooser([&]() -> std::unique_ptr<PrintSurface> {
        return std::make_unique<RecordingPrintSurface>(3000, 4000, 72, placed, pages);
    });
    command(*menuOf(".Part"), 33060)->trigger();
    DocumentationPrinter::setSurfaceChooser(nullptr);
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(BaseDLL::toUtf8String(placed.front().text), ".Part");
}

// New folders, frames and toolbars go into the folder, selected in the tree with their label
// being typed.
TEST_F(ClassLibraryMenuTest, NewMakesTheClassInTheFolderAndStartsItsRenaming) {
    struct Case {
        int command;
        const XQHRuntimeClass* kind;
    };
    const Case cases[] = {
        {33050, NwObjFolder::Class()}, {33051, Network::Class()}, {33052, NwToolbar::Class()}};
    auto* models = static_cast<NwObjFolder*>(objectAt(".Models"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::int32_t before = models->childCount();
        command(*menuOf(".Models"), c.command)->trigger();
        ASSERT_EQ(models->childCount(), before + 1);
        NwObj* made = models->childAt(before);
        EXPECT_EQ(made->getClass(), c.kind);
        EXPECT_EQ(tree().objectOf(tree().currentItem()), made);
        auto* label = tree().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(label, nullptr);
        QTest::keyClick(label, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ClassLibraryMenuTest, DuplicateCopiesAndDeriveDerivesBesideTheClass) {
    NwObj* part = objectAt(".Part");
    NwObjFolder* root = NwObjFolder::rootFolder();
    const std::int32_t before = root->childCount();
    command(*menuOf(".Part"), 33053)->trigger();
    command(*menuOf(".Part"), 33054)->trigger();
    ASSERT_EQ(root->childCount(), before + 2);
    NwObj* copy = root->childAt(before);
    NwObj* derived = root->childAt(before + 1);
    EXPECT_EQ(copy->getClass(), part->getClass());
    EXPECT_EQ(copy->origin(), nullptr);
    EXPECT_EQ(derived->origin(), part);
    EXPECT_TRUE(derived->isClass());
    EXPECT_EQ(tree().objectOf(tree().currentItem()), derived);
    // A folder is no class to derive from.
    NwObjFolder* models = static_cast<NwObjFolder*>(objectAt(".Models"));
    VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(tree().linkOf(tree().itemOf(models)),
                                                         clDerive);
    EXPECT_EQ(root->childCount(), before + 2);
}

TEST_F(ClassLibraryMenuTest, PasteWithAnEmptyClipboardBeeps) {
    RecordedSounds sounds;
    command(*menuOf(".Models"), 33064)->trigger();
    EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::warning});
}

// "Cut Inheritance" asks first, then the class derives from its origin's origin.
TEST_F(ClassLibraryMenuTest, CutInheritanceAsksAndThenSkipsTheOrigin) {
    NwObj* bolt = derivePart();
    NwObj* part = objectAt(".Part");
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    BoxAnswers answers({QMessageBox::Yes});
    command(*menuOf(".Bolt"), 33111)->trigger();
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_TRUE(answers.texts[0].starts_with("Do you want that the class '")) << answers.texts[0];
    EXPECT_EQ(bolt->origin(), part->origin());
}

// A unit class joins the statistics report, which opens its window for it; a class that is no
// unit and holds none is refused.
TEST_F(ClassLibraryMenuTest, ShowUnitStatisticsShowsTheClassInTheStatisticsReport) {
    derivePart();
    {
        RecordedSounds sounds;
        VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(
            tree().linkOf(tree().itemOf(objectAt(".Models.Frame"))), clShowUnitStatistics);
        EXPECT_EQ(sounds.sounds, std::vector<UiSound>{UiSound::warning});
        EXPECT_EQ(StatisticsReport::current(), nullptr);
    }
    VantrixAPI::Vantrix()->ClassLibraryContextMenuAction(
        tree().linkOf(tree().itemOf(objectAt(".Bolt"))), clShowUnitStatistics);
    StatisticsReport* report = StatisticsReport::current();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->labels(), std::vector<std::string>{"Bolt"});
    CBrowserWindow* window = CBrowserWindow::GetInstanceByTitle(u"Statistics Report");
    ASSERT_NE(window, nullptr);
    window->Close();
    EXPECT_EQ(StatisticsReport::current(), nullptr);
}

TEST_F(ClassLibraryMenuTest, FindObjectSearchesWhereTheClassLies) {
    command(*menuOf(".Models.Frame"), 33069)->trigger();
    CSearchNwObjDialog* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<CSearchNwObjDialog*>(window))
            found = dialog;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(CSearchNwObjDialog::s_startNet, ".Models");
    delete found;
}

TEST_F(ClassLibraryMenuTest, F8ShowsTheAttributesOfTheSelectedClass) {
    RecordingDialogs& dialogs = recordDialogs();
    tree().setCurrentItem(tree().itemOf(objectAt(".Part")));
    QTest::keyClick(&tree(), Qt::Key_F8);
    EXPECT_EQ(dialogs.attributeLists, std::vector<const NwObj*>{objectAt(".Part")});
}

// The menu that pops up is closed at once; where it stood and for which item are kept.
class PoppedMenu {
public:
    PoppedMenu() {
        QTimer::singleShot(0, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = true;
                at = menu->pos();
                menu->close();
            }
        });
    }
    bool shown = false;
    QPoint at;
};

TEST_F(ClassLibraryMenuTest, TheMenuOpensAtTheMouseOrAtTheSelectedItem) {
    QWidget* viewport = tree().viewport();
    const QRect partRect = tree().visualItemRect(tree().itemOf(objectAt(".Part")));
    {
        PoppedMenu popped;
        QContextMenuEvent click(QContextMenuEvent::Mouse, partRect.center(),
                                viewport->mapToGlobal(partRect.center()));
        QApplication::sendEvent(viewport, &click);
        EXPECT_TRUE(popped.shown);
        EXPECT_EQ(popped.at, viewport->mapToGlobal(partRect.center()));
        EXPECT_EQ(tree().objectOf(tree().currentItem()), objectAt(".Part"));
    }
    const QRect modelsRect = tree().visualItemRect(tree().itemOf(objectAt(".Models")));
    tree().setCurrentItem(tree().itemOf(objectAt(".Models")));
    {
        PoppedMenu popped;
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(viewport, &key);
        EXPECT_TRUE(popped.shown);
        EXPECT_EQ(popped.at,
                  viewport->mapToGlobal(QPoint(modelsRect.center().x(), modelsRect.top())));
    }
}

TEST_F(ClassLibraryMenuTest, WithoutAModelNoMenuOpens) {
    closeModel();
    VantrixAPI::Vantrix()->UpdateTreeView();
    PoppedMenu popped;
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    tree().setCurrentItem(tree().root());
    QApplication::sendEvent(tree().viewport(), &key);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popped.shown);
}

} // namespace
