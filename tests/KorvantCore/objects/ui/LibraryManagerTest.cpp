// The class-library manager and the library information of a folder on a new model, shown under
// Qt's offscreen platform, with the library folders of the preferences pointing at library files
// made from the fixtures.
#include "KorvantCore/objects/ui/LibraryManager.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/CCheckBoxProp.h"
#include "KorvantCore/objects/ui/LibraryInfoEditor.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantUI/framework/PropertyList.h"
#include "KorvantUI/tooldialogs/CLibraryInfoDialog.h"
#include "KorvantUI/tooldialogs/CManageClassLibDialog.h"
#include "KorvantUI/tooldialogs/CManageClassLibPage.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/objects/LibraryFixtures.h"
#include "tests/KorvantCore/objects/NewModelTestFixture.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the manager two library folders with known files and puts back the process-wide state it
// writes to. The basic object table, the preferences' folder list, the catalogue's scan and the
// single open dialog all outlive a test, so SetUp saves or sets them and TearDown undoes them. The
// helpers send messages as the program does and look rows up afresh at each call.
class LibraryManagerTest : public NewModelTest {
protected:
    void SetUp() override {
        NewModelTest::SetUp();
        // Saves one flag for each entry, group by group. TearDown writes them back by position, so
        // both must walk the table in this same order.
        for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
            for (const BasicObjectTable::Entry& entry : group.entries)
                builtInFlags.push_back(entry.inNewModels);
        // The files are written before the preferences name their folders, so a scan that a test
        // starts finds them complete.
        writeLibraryFixtures(files.path());
        // The preference is one string with the folders separated by semicolons, here two of them
        // below the temporary folder.
        const std::u16string folders =
            (files / "Standard" / "Free").u16string() + u";" + (files / "Tools").u16string();
        Preferences::parseLibraryFolders(folders.c_str());
    }
    void TearDown() override {
        // A scan still running would read the folder list and the files that are about to go, so
        // it has to end first.
        ClassLibraryCatalog::instance().waitForLibraryScan();
        // Tests may leave the manager open; after one that closed it the instance is null and
        // there is nothing to cancel.
        if (CManageClassLibDialog* dialog = CManageClassLibDialog::getInstance())
            dialog->OnCancel();
        // Widgets released with deleteLater die only when their event is delivered. No event loop
        // runs here, so the events are sent by hand while the model still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Preferences::parseLibraryFolders(nullptr);
        // What the manager kept for new models goes with the test.
        std::size_t at = 0;
        // The index runs on across the groups instead of starting again in each, which matches the
        // single flat vector filled in SetUp.
        for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
            for (BasicObjectTable::Entry& entry : group.entries)
                entry.inNewModels = builtInFlags[at++];
        NewModelTest::TearDown();
    }
    // Goes through the API's message entry instead of calling the manager, so the tests cover that
    // dispatch as well.
    static void send(VantrixAPI::LibMgrMessage message) {
        VantrixAPI::Vantrix()->SendLibraryManagerMessage(message);
    }
    // Call this only while a manager is open. The reference is good until that dialog is closed.
    static CManageClassLibDialog& dialog() {
        CManageClassLibDialog* open = CManageClassLibDialog::getInstance();
        EXPECT_NE(open, nullptr);
        return *open;
    }
    // Compares the displayed names and takes the first match. A missing row records a failure
    // here, while a row of another kind gives null without one, so callers check the pointer
    // themselves.
    static CCheckBoxProp* row(CManageClassLibPage& page, const QString& name) {
        for (PropertyRow* row : page.propertyList().rows())
            if (row->name() == name)
                return dynamic_cast<CCheckBoxProp*>(row);
        ADD_FAILURE() << name.toStdString() << " has no row";
        return nullptr;
    }
    // Finds the row through the display name of the class keyword, the same text the model's
    // objects are looked up by.
    static CCheckBoxProp* basicRow(std::uint32_t keyword) {
        return row(dialog().basicObjectsPage(),
                   QString::fromStdString(ClassKeywords::displayName(keyword)));
    }
    // The manager of the new model with its libraries page filled.
    static CManageClassLibPage& openLibraries() {
        // Sending the message returns before the page has its rows; only after the wait can a
        // library row be looked up.
        send(VantrixAPI::libMgrOpenLibraries);
        ClassLibraryCatalog::instance().waitForLibraryScan();
        return dialog().librariesPage();
    }
    // The point is in viewport coordinates, so mouse events for it go to the tree's viewport, and
    // the row must be scrolled into view first.
    static QPoint nameCenter(CCheckBoxProp& row) {
        QTreeWidget* tree = row.treeWidget();
        return tree->visualItemRect(&row).center();
    }

    // Destroyed with the fixture, after TearDown has waited for the scan that reads from it.
    TempFolder files;
    // The flags of the table before the test, in the order in which SetUp walks it.
    std::vector<bool> builtInFlags;
};

// A new model holds the machine but no buffer by default, so toggling the two gives one removal
// and one addition. The event controller is never toggled and shows that the other defaults stay.
constexpr std::uint32_t machineKeyword = 474;
constexpr std::uint32_t bufferKeyword = 439;
constexpr std::uint32_t eventControllerKeyword = 457;

TEST_F(LibraryManagerTest, WithoutAModelTheManagerTellsSoAndStaysClosed) {
    send(VantrixAPI::libMgrOpen);
    EXPECT_EQ(CManageClassLibDialog::getInstance(), nullptr);
    EXPECT_NE(console.output.find("No model loaded"), std::string::npos) << console.output;
}

TEST_F(LibraryManagerTest, TheManagerOpensOnceAndShowsTheLibrariesWhenTheScanEnds) {
    // With the first argument false the model is made at once; true together with the preference
    // would offer the manager instead.
    ASSERT_TRUE(NewModel::createNewModel(false, false)) << console.output;
    send(VantrixAPI::libMgrOpenLibraries);
    CManageClassLibDialog& manager = dialog();
    EXPECT_EQ(manager.windowTitle(), "Manage Class Library");
    ASSERT_EQ(manager.tabs().count(), 2);
    EXPECT_EQ(manager.tabs().tabText(0), "Basic Objects");
    EXPECT_EQ(manager.tabs().tabText(1), "Libraries");
    // The libraries message chooses the second tab, counted from zero.
    EXPECT_EQ(manager.tabs().currentIndex(), 1);
    // The scan's end has not come round yet.
    EXPECT_FALSE(manager.librariesPage().isPropertyGridShown());
    // The basic objects the model holds are checked.
    ASSERT_NE(basicRow(machineKeyword), nullptr);
    EXPECT_TRUE(basicRow(machineKeyword)->isChecked());
    EXPECT_FALSE(basicRow(bufferKeyword)->isChecked());
    // The heading of the first group keeps its help text under the status tip role of column 0.
    QTreeWidgetItem* materialFlow =
        manager.basicObjectsPage().propertyList().tree().topLevelItem(0);
    EXPECT_EQ(materialFlow->data(0, Qt::StatusTipRole).toString(), "Material flow objects.");

    // The wait also brings the scan's end to the page: no event loop runs between this line and
    // the check that the grid shows.
    ClassLibraryCatalog::instance().waitForLibraryScan();
    EXPECT_TRUE(manager.librariesPage().isPropertyGridShown());
    CCheckBoxProp* belts = row(manager.librariesPage(), "Belts");
    ASSERT_NE(belts, nullptr);
    // Found on disk does not mean used: the new model holds no library, so the row starts
    // unchecked.
    EXPECT_FALSE(belts->isChecked());
    EXPECT_EQ(belts->options(), QStringList{"1.0"});
    // Open already: focused, nothing made again.
    EXPECT_EQ(CManageClassLibDialog::open(1, false), nullptr);
    // The null answer of the second open means that no dialog was made; the first one is still the
    // instance.
    EXPECT_EQ(CManageClassLibDialog::getInstance(), &manager);
}

TEST_F(LibraryManagerTest, ClosingWithTheBoxChangedTogglesTheNewModelPreference) {
    ScopedSetting preference(Preferences::live().newModelDialog, false);
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    // Two clicks bring the box back to where it was, so the first closing must leave the
    // preference false; the single click of the second round turns it true. If every closing
    // toggled it, two rounds would end at false again.
    for (int clicks : {2, 1}) {
        send(VantrixAPI::libMgrOpen);
        for (int i = 0; i < clicks; ++i)
            dialog().alwaysShowBox().click();
        // Closed with Cancel, so the box counts even when the other choices of the dialog are
        // dropped.
        dialog().OnCancel();
        EXPECT_EQ(CManageClassLibDialog::getInstance(), nullptr);
    }
    EXPECT_TRUE(Preferences::live().newModelDialog);
}

TEST_F(LibraryManagerTest, RowsToggleByTheirCheckBoxOrSpaceAndAnOlderVersionShowsGrey) {
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    CManageClassLibPage& page = openLibraries();
    CCheckBoxProp* sankey = row(page, "Sankey Diagram");
    ASSERT_NE(sankey, nullptr);
    QTreeWidget& tree = page.propertyList().tree();
    // Only a shown dialog has its rows laid out, which the rectangles and mouse clicks below
    // depend on.
    dialog().show();
    tree.scrollToItem(sankey);
    tree.setCurrentItem(sankey);

    // The key goes to the tree, which applies it to its current row.
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_TRUE(sankey->isChecked());
    // A click on the name beside the box changes nothing; one on the box toggles.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, nameCenter(*sankey));
    EXPECT_TRUE(sankey->isChecked());
    const QRect box = page.propertyList().checkRect(*sankey);
    // An empty rectangle would send the click to a meaningless point, so the test stops here
    // instead.
    ASSERT_FALSE(box.isEmpty());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(sankey->isChecked());

    // Choosing a version wants the library; a lower one than it had shows grey.
    sankey->setInitialValue("1.10");
    // Index 1 is the second entry, 1.9. Compared part by part it is lower than 1.10, since 9 is
    // less than 10, although a comparison as text would put it higher.
    QComboBox* versions = sankey->chooser();
    ASSERT_NE(versions, nullptr);
    versions->setCurrentIndex(1);
    // Setting the index from code does not emit this signal, which Qt keeps for choices by the
    // user, so it is emitted by hand.
    versions->activated(1);
    EXPECT_TRUE(sankey->isChecked());
    EXPECT_EQ(sankey->value(), "1.9");
    EXPECT_TRUE(sankey->isOlderSelected());
    EXPECT_EQ(sankey->data(1, Qt::ForegroundRole).value<QColor>(), QColor(170, 170, 170));

    // A disabled row takes nothing.
    sankey->enableRow(false);
    // The row is still checked from the version choice, so a toggle that got through would show as
    // an unchecked row.
    tree.setCurrentItem(sankey);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_TRUE(sankey->isChecked());
}

TEST_F(LibraryManagerTest, CheckingALibraryChecksAndDisablesTheLibrariesItUses) {
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    CManageClassLibPage& page = openLibraries();
    CCheckBoxProp* conveyors = row(page, "Conveyors");
    CCheckBoxProp* belts = row(page, "Belts");
    ASSERT_TRUE(conveyors && belts);
    // Only Conveyors is toggled; the check on Belts has to come from the libraries Conveyors uses.
    conveyors->toggle();
    EXPECT_TRUE(conveyors->isChecked());
    EXPECT_TRUE(belts->isChecked());
    // Disabled, so the user cannot uncheck a library that another checked one needs.
    EXPECT_FALSE(belts->isRowEnabled());
}

TEST_F(LibraryManagerTest, ApplyAddsAndRemovesBasicObjectsOfTheModel) {
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    send(VantrixAPI::libMgrOpen);
    // The machine goes from checked to unchecked and the buffer the other way, so one Apply has to
    // remove and add.
    basicRow(machineKeyword)->toggle();
    basicRow(bufferKeyword)->toggle();
    dialog().OnApply();
    NwObj* folder = root()->findChild(ClassKeywords::displayName(519).c_str());
    ASSERT_NE(folder, nullptr);
    auto* materialFlow = static_cast<NwObjFolder*>(folder);
    EXPECT_EQ(materialFlow->findChild(ClassKeywords::displayName(machineKeyword).c_str()), nullptr);
    NwObj* buffer = materialFlow->findChild(ClassKeywords::displayName(bufferKeyword).c_str());
    ASSERT_NE(buffer, nullptr) << console.output;
    EXPECT_TRUE(buffer->isClass());
    // The buffer takes its place among the checked rows of its group.
    std::int32_t place = -1;
    // The place stays -1 when the buffer is not among the children, which fails the check below.
    for (std::int32_t i = 0; i < materialFlow->childCount(); ++i)
        if (materialFlow->childAt(i) == buffer)
            place = i;
    // Counted from zero, so eleven children stand before the buffer. A change to the basic objects
    // in front of it in new models moves this number.
    EXPECT_EQ(place, 11);
}

// A library of the model with a class, and an object outside it derived from that class: the
// library goes only when the user confirms, or once nothing outside derives from it, and takes
// the folder it leaves empty along.
TEST_F(LibraryManagerTest, RemovingALibraryWithDerivativesOutsideItAsksFirst) {
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    NwObjFolder* free = Palete::createTopLevelFolder("Free", 0);
    auto* belts = new NwObjFolder("Belts", true);
    ASSERT_TRUE(free->adopt(belts, true));
    // The information is what makes the folder a library, and its name is what ties it to the row
    // of the manager.
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Belts");
    info->setVersion("1.0");
    belts->setLibraryInfo(std::move(info));
    auto* materialFlow =
        static_cast<NwObjFolder*>(root()->findChild(ClassKeywords::displayName(519).c_str()));
    NwObj* machine = materialFlow->findChild(ClassKeywords::displayName(machineKeyword).c_str());
    TransientObject result;
    // Roller is derived from the machine and lies in the library; MyRoller is derived from Roller
    // and lies in the root, outside it.
    NwObj* roller = NwObj::createObjectIn(machine, belts, 0, 0, result, "Roller");
    ASSERT_NE(roller, nullptr);
    NwObj* outside = NwObj::createObjectIn(roller, root(), 0, 0, result, "MyRoller");
    ASSERT_NE(outside, nullptr);

    // Opened only now, when the model already holds the library, so that its row starts checked.
    CManageClassLibPage& page = openLibraries();
    CCheckBoxProp* library = row(page, "Belts");
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->isChecked());
    library->toggle();
    console.output.clear();
    dialog().OnApply();
    EXPECT_NE(console.output.find("Objects of the library 'Belts' have derived objects.\nDelete "
                                  "anyway?"),
              std::string::npos)
        << console.output;
    // No message box appears in the tests, so the question lands on the console and counts as
    // declined.
    EXPECT_EQ(free->findChild("Belts"), belts) << "nobody confirmed";

    outside->deleteObject();
    // Looked up again instead of reusing the pointer from before Apply. The row is checked once
    // more because the library stayed in the model.
    library = row(page, "Belts");
    ASSERT_TRUE(library->isChecked());
    library->toggle();
    // Without this the question of the first Apply would still be found below.
    console.output.clear();
    dialog().OnApply();
    EXPECT_EQ(console.output.find("have derived objects"), std::string::npos) << console.output;
    // Belts was the only child of Free, so both are gone and their pointers may not be used from
    // here on.
    EXPECT_EQ(root()->findChild("Free"), nullptr);
}

TEST_F(LibraryManagerTest, ANewModelOffersTheManagerAndApplyingItMakesTheModel) {
    ScopedSetting preference(Preferences::live().newModelDialog, true);
    // False means that no model was made yet: the manager is open and the model waits for its OK.
    EXPECT_FALSE(NewModel::createNewModel(true, false));
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
    // The defaults of new models.
    EXPECT_TRUE(basicRow(machineKeyword)->isChecked());
    EXPECT_FALSE(basicRow(bufferKeyword)->isChecked());
    basicRow(machineKeyword)->toggle();
    dialog().OnOK();
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    auto* materialFlow =
        static_cast<NwObjFolder*>(root()->findChild(ClassKeywords::displayName(519).c_str()));
    ASSERT_NE(materialFlow, nullptr);
    EXPECT_EQ(materialFlow->findChild(ClassKeywords::displayName(machineKeyword).c_str()), nullptr);
    // Nobody touched this row, so it shows that defaults left alone still reach the model.
    EXPECT_NE(materialFlow->findChild(ClassKeywords::displayName(eventControllerKeyword).c_str()),
              nullptr);
}

TEST_F(LibraryManagerTest, ApplyToNewModelsAnsweredNoStoresNothingButKeepsTheChoicesForTheRun) {
    ASSERT_TRUE(NewModel::createNewModel(false, false));
    send(VantrixAPI::libMgrOpen);
    basicRow(bufferKeyword)->toggle();
    send(VantrixAPI::libMgrApplyToNewModels);
    // Nothing in the model changes.
    auto* materialFlow =
        static_cast<NwObjFolder*>(root()->findChild(ClassKeywords::displayName(519).c_str()));
    EXPECT_EQ(materialFlow->findChild(ClassKeywords::displayName(bufferKeyword).c_str()), nullptr);
    RegistryStore::Handle key = 0;
    // Opening fails because nothing was written under the key; the handle is never opened and
    // needs no closing.
    EXPECT_NE(RegistryStore::openKey(RegistryStore::currentUser, BasicObjectTable::key,
                                     RegistryStore::keyRead, key),
              RegistryStore::success);
    // Starts false, so a buffer missing from the table fails the test too.
    bool bufferInNewModels = false;
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
        for (const BasicObjectTable::Entry& entry : group.entries)
            if (entry.classKeyword == bufferKeyword)
                bufferInNewModels = entry.inNewModels;
    EXPECT_TRUE(bufferInNewModels);
}

} // namespace

namespace {

// Edits the library information of the folder: the steps run on the dialog once it shows.
bool editWith(NwObjFolder& folder, std::function<void(CLibraryInfoDialog&)> steps) {
    // The edit call blocks in the dialog's own event loop until it closes, so the steps are queued
    // first and run from inside that loop. They must close the dialog themselves.
    QTimer::singleShot(0, [steps = std::move(steps)] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CLibraryInfoDialog*>(window);
                dialog && dialog->isVisible()) {
                steps(*dialog);
                return;
            }
        ADD_FAILURE() << "no library information shows";
        // The modal run must not wait for ever.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    return LibraryInfoEditor::editLibraryInfo(folder, false);
}

TEST_F(LibraryManagerTest, AFolderBecomesALibraryInItsInformationAndAnEmptyNameKeepsNoName) {
    auto* belts = Palete::createTopLevelFolder("Belts", 0);
    ASSERT_NE(belts, nullptr);
    EXPECT_FALSE(editWith(*belts, [](CLibraryInfoDialog& dialog) {
        EXPECT_EQ(dialog.nameField().text(), "no-name");
        dialog.OnCancel();
    }));
    // The proposed name was only shown: after Cancel the folder is still no library.
    EXPECT_EQ(belts->libraryInfo(), nullptr);

    EXPECT_TRUE(editWith(*belts, [](CLibraryInfoDialog& dialog) {
        dialog.nameField().setText("Belts");
        dialog.versionField().setText("2.1");
        dialog.alternativePathsField().setPlainText(".Old.Belts");
        dialog.OnOK();
    }));
    ASSERT_NE(belts->libraryInfo(), nullptr);
    EXPECT_EQ(belts->libraryInfo()->name(), "Belts");
    EXPECT_EQ(belts->libraryInfo()->version(), "2.1");
    EXPECT_EQ(belts->libraryInfo()->alternativePaths(), std::vector<std::string>{".Old.Belts"});

    // An empty name asks whether the folder stops being a library; without boxes the answer
    // is no.
    EXPECT_TRUE(editWith(*belts, [](CLibraryInfoDialog& dialog) {
        // A widget has the focus only in an active window, which the platform may not grant, so
        // the focus is checked only when the window is active.
        EXPECT_TRUE(dialog.versionField().hasFocus() || !dialog.isActiveWindow());
        dialog.nameField().clear();
        dialog.OnOK();
    }));
    ASSERT_NE(belts->libraryInfo(), nullptr);
    // The old name Belts is not kept either; the folder stays a library under the placeholder
    // name.
    EXPECT_EQ(belts->libraryInfo()->name(), "no-name");
    EXPECT_NE(console.output.find("empty library name"), std::string::npos);

    // A folder inside a library cannot become one.
    auto* inner = new NwObjFolder("Inner", false);
    belts->appendChild(inner);
    // Called without queued steps, since the refusal comes before any dialog that would have to be
    // closed.
    EXPECT_FALSE(LibraryInfoEditor::editLibraryInfo(*inner, false));
    EXPECT_NE(console.output.find("Sub-libraries are not allowed."), std::string::npos);
}

} // namespace
