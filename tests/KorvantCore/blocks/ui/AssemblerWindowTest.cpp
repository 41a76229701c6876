// An assembly station's dialog opened from its frame: its pages in order with the rows it
// changes, the Attributes page filled from the station and applied to it (own, or following
// its class), the warning a main part's predecessor that the table also names gives, and the
// tables the dialog opens.
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/ui/AssemblerDialog.h"
#include "KorvantCore/blocks/ui/AssemblyTableWindows.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNwAssemblerDialog.h"
#include "KorvantUI/objectdialogs/pages/CAssemblerAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabBar>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;
using AssemblerPage = CAssemblerAttr;

// setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user. The
// signal is therefore emitted by hand, so that whatever listens to it reacts as to a real pick.
// Entries count from 0.
void pickEntry(ComboChCtrl& list, int entry) {
    list.list().setCurrentIndex(entry);
    Q_EMIT list.list().activated(entry);
}

std::vector<QString> entriesOfList(ComboChCtrl& list) {
    std::vector<QString> entries;
    for (int index = 0; index < list.list().count(); ++index)
        entries.push_back(list.list().itemText(index));
    return entries;
}

// Each test starts from one fresh station in the model. A test calls open() first and then works
// through page, reads the result back from the station itself, and so sees what the apply
// delivered and not just what the page displays.
class AssemblerWindowTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        station = add<NwAssembler>("Assembly");
    }
    // The windows go before the model they show. Deletions put off with deleteLater wait for an
    // event loop, which does not run between tests, so they are delivered here while the station
    // still exists.
    void TearDown() override {
        dialogs.closeAll();
        ListEditor::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Gives null when either the dialog or its Attributes page is missing, so the one ASSERT_NE in
    // a test also covers every later use of page. A second call points page at the newly opened
    // dialog.
    CNwAssemblerDialog* open(NwAssembler& of) {
        auto* dialog = dialogs.open<CNwAssemblerDialog>(of);
        page = dialog ? dialog->GetAssemblerAttrPage() : nullptr;
        return page ? dialog : nullptr;
    }
    NwAssembler* derived() {
        auto* made = static_cast<NwAssembler*>(station->cloneObject(NwObj::modeDerive));
        place(made, "Derived");
        return made;
    }
    // Fills row 1 only: column 1 takes the predecessor, column 2 the number of parts. With (2, 1)
    // the row asks for one part from predecessor 2. The station must have a table, as the pointer
    // is used unchecked.
    static void fillRow(NwAssembler& of, std::int32_t predecessor, std::int32_t number) {
        TransientObject cell;
        cell.setInteger(predecessor);
        of.assemblyTable()->setCell(1, 1, cell, false);
        cell.setInteger(number);
        of.assemblyTable()->setCell(2, 1, cell, false);
    }

    OpenedDialogs dialogs;
    NwAssembler* station = nullptr;
    // Null until open() succeeds. It points into the dialog, so it must not be used once the
    // dialogs are closed.
    CAssemblerAttr* page = nullptr;
};

TEST_F(AssemblerWindowTest, ListsItsPagesWithTheRowsAnAssemblyStationHas) {
    CNwAssemblerDialog* dialog = open(*station);
    ASSERT_NE(dialog, nullptr);
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    EXPECT_EQ(titles,
              (std::vector<QString>{"Attributes", "Times", "Set-Up", "Failures", "Controls", "Exit",
                                    "Statistics", "Importer", "Energy", "User-defined"}));
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(0), QColor(178, 0, 255));
    ASSERT_NE(dialog->GetResStatPage(), nullptr);
    QAbstractButton* waiting = dialog->GetResStatPage()->button(CResStat::waitingTimesId);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->text(), "Waiting Times");
    CControls* controls = dialog->GetControlsPage();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->isShown(CControls::beforeActionsId));
    EXPECT_FALSE(controls->isShown(CControls::pullId));
    EXPECT_FALSE(controls->isShown(CControls::pullLabelId));
    CEnergy* energy = dialog->GetEnergyPage();
    ASSERT_NE(energy, nullptr);
    // A click toggles the box, so it is clicked only when it is off; clicking a set box would
    // switch it off again.
    if (!energy->active.GetCheckBox())
        energy->active.checkBox().click();
    for (CEnergy::Field field : {CEnergy::settingUp, CEnergy::working})
        EXPECT_TRUE(energy->field(field).field().isEnabled()) << "an assembly station works";
}

TEST_F(AssemblerWindowTest, AFreshStationShowsItsSettingsAsItsOwn) {
    ASSERT_NE(open(*station), nullptr);
    EXPECT_EQ(entriesOfList(page->partList),
              (std::vector<QString>{"None", "Predecessors", "MU Names", "Main MU and MU Names"}));
    EXPECT_EQ(page->partList.GetCurSel(), 0);
    EXPECT_EQ(page->assemblyMode.list().currentText(), "Delete MUs");
    EXPECT_EQ(page->exiting.list().currentText(), "Main MU");
    EXPECT_EQ(page->sequence.list().currentText(), "Parts");
    EXPECT_EQ(page->mainPart.GetEditFieldUtf8(), "1");
    // A set change flag marks a value as the station's own. The same flags are clear on a derived
    // station, which takes its values from its class.
    for (ChangeCtrl* shown :
         std::initializer_list<ChangeCtrl*>{&page->partList, &page->assemblyMode, &page->exiting,
                                            &page->sequence, &page->mainPart, &page->unit})
        EXPECT_TRUE(shown->GetChangeFlag());
    EXPECT_FALSE(page->isShown(AssemblerPage::openTableId)) << "no table without a part list";
    EXPECT_FALSE(page->isShown(AssemblerPage::unitId)) << "the main part leaves";
}

TEST_F(AssemblerWindowTest, TheChosenSettingsReachTheStation) {
    CNwAssemblerDialog* dialog = open(*station);
    ASSERT_NE(dialog, nullptr);
    pickEntry(page->partList, 1);
    EXPECT_TRUE(page->isShown(AssemblerPage::openTableId));
    // A fresh station shows "Delete MUs", so entry 0 is a real change and the attachParts check
    // below cannot pass on the initial setting.
    pickEntry(page->assemblyMode, 0);
    pickEntry(page->exiting, 1);
    EXPECT_TRUE(page->isShown(AssemblerPage::unitId));
    // The list counts from 0 and the station's sequence from 1: entry 2 arrives as orderSequence()
    // 3.
    pickEntry(page->sequence, 2);
    // The blanks around the name are typed on purpose; the path the station holds is "Part"
    // without them.
    retype(page->unit, " Part ");
    retype(page->mainPart, "0");
    apply(*dialog);
    EXPECT_EQ(station->partListMode(), NwAssembler::byPredecessor);
    EXPECT_EQ(station->assemblyMode(), NwAssembler::attachParts);
    EXPECT_EQ(station->exitingUnit(), NwAssembler::newUnitLeaves);
    EXPECT_EQ(station->orderSequence(), 3);
    EXPECT_EQ(station->newUnitPath().getPath(), std::optional<std::string>("Part"));
    EXPECT_EQ(station->mainPartPredecessor(), 1) << "below 1 names the first";
    // The station's value was 1 before as well, so this line shows that the page was filled again:
    // the typed "0" is replaced by the value in force.
    EXPECT_EQ(page->mainPart.GetEditFieldUtf8(), "1");
}

TEST_F(AssemblerWindowTest, AMainPartPredecessorTheTableNamesIsWarnedAbout) {
    ASSERT_EQ(station->setPartListMode(NwAssembler::byPredecessor), std::nullopt);
    fillRow(*station, 2, 1);
    CNwAssemblerDialog* dialog = open(*station);
    ASSERT_NE(dialog, nullptr);
    retype(page->mainPart, "2");
    // Recording starts only now, so a message given while the dialog opened cannot pass for the
    // warning of the apply.
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_FALSE(console.lines().empty()) << "the warning is shown";
    EXPECT_EQ(station->mainPartPredecessor(), 2) << "a warning, not a refusal";
}

TEST_F(AssemblerWindowTest, ADerivedStationFollowsItsClassUntilItsOwnIsChosen) {
    NwAssembler* copy = derived();
    CNwAssemblerDialog* dialog = open(*copy);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(page->partList.GetChangeFlag());
    EXPECT_FALSE(page->mainPart.GetChangeFlag());
    pickEntry(page->partList, 2);
    // The flag decides who owns the setting. With it set, the apply stores entry 2 as the copy's
    // own mode; with it cleared further down, the apply returns the copy to the class's mode.
    page->partList.SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(copy->partListMode(), NwAssembler::byName);
    EXPECT_TRUE(copy->ownFlags() & NwAssembler::ownPartListMode);
    EXPECT_FALSE(copy->ownFlags() & NwAssembler::ownMainPart) << "left to its class";

    // The class's mode again.
    page->partList.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_EQ(copy->partListMode(), NwAssembler::noTable);
    EXPECT_FALSE(copy->ownFlags() & NwAssembler::ownPartListMode);
    // The class is changed after the apply, with no further apply on the copy. The copy must read
    // the mode through its class; a value copied at the apply would still be noTable.
    ASSERT_EQ(station->setPartListMode(NwAssembler::byMainPartAndName), std::nullopt);
    EXPECT_EQ(copy->partListMode(), NwAssembler::byMainPartAndName);
    EXPECT_EQ(copy->assemblyTable(), station->assemblyTable()) << "the class's table";
}

TEST_F(AssemblerWindowTest, TheTableOpensAsAnEditCopyThatApplyTakes) {
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    // The services in force are kept and put back at the end, because shell is a local object and
    // must not stay registered after this test.
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    CNwAssemblerDialog* dialog = open(*station);
    ASSERT_NE(dialog, nullptr);
    pickEntry(page->partList, 1);
    // Other editors may count too, so the checks compare with the number open just before and not
    // with a fixed one.
    const std::size_t before = ListEditor::openCount();
    page->tableButton()->click();
    EXPECT_EQ(ListEditor::openCount(), before + 1);
    Table* copy = AssemblyTableWindows::editCopyOf(*station);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, station->assemblyTable());
    EXPECT_EQ(copy->editMode(), 2) << "the station's own table";
    // The row is written to the edit copy: predecessor 2 and number 3. After the apply the station
    // therefore answers 3 for partsFromPredecessor(2).
    TransientObject cell;
    cell.setInteger(2);
    copy->setCell(1, 1, cell, false);
    cell.setInteger(3);
    copy->setCell(2, 1, cell, false);
    TransientObject kept;
    station->assemblyTable()->getCell(2, 1, kept);
    EXPECT_NE(kept.getKind(), TransientObject::kindInteger) << "not before Apply";
    apply(*dialog);
    EXPECT_EQ(station->partsFromPredecessor(2), 3);
    EXPECT_EQ(AssemblyTableWindows::editCopyOf(*station), nullptr) << "taken and gone";

    // The count is read anew in each round, so each action has to open a window of its own;
    // showing an editor that is already open would not raise it.
    for (int action :
         {AssemblerDialog::actionPartsToBeDeleted, AssemblerDialog::actionWaitingTimes}) {
        SCOPED_TRACE(action);
        const std::size_t shown = ListEditor::openCount();
        ObjectDialogs::invoke(*station, action);
        EXPECT_EQ(ListEditor::openCount(), shown + 1);
    }
    // TearDown would close these windows too, but it runs after the test body's locals are
    // destroyed. They are closed here while shell still exists.
    dialogs.closeAll();
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
