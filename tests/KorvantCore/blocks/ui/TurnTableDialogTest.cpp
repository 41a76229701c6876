// A turntable's dialog opened through the core: its pages in order, the table's and its
// element's values filled and applied own or inherited from the table it derives from, the
// rotation point kept on the table, and the tables in which its entry and exit angles are
// edited, which go when the dialog closes or a connector changes the angles.
#include "KorvantCore/blocks/ui/TurnTableDialog.h"

#include "KorvantCore/blocks/AngleArray.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CTurnTableDialog.h"
#include "KorvantUI/objectdialogs/pages/CTurnTableAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

constexpr double degree = std::numbers::pi / 180;

class TurnTableDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PredestSettings::applyUnitSystem();
        table = add<NwTurnTable>("TurnTable");
    }
    void TearDown() override {
        dialogs.closeAll();
        ListEditor::closeAll();
        ModelTest::TearDown();
    }
    CTurnTableDialog* open(NwObj& object) {
        auto* dialog = dialogs.open<CTurnTableDialog>(object);
        page = dialog ? dialog->GetTurnTableAttrPage() : nullptr;
        return page ? dialog : nullptr;
    }
    NwTurnTable* derivedTable() {
        auto* derived = static_cast<NwTurnTable*>(table->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
        return derived;
    }
    static std::string text(EditChCtrl& field) { return field.GetEditFieldUtf8(); }
    static double seconds(EditChCtrl& field) {
        double value = 0;
        bool changed = false;
        field.ReadChBoxTime(value, changed);
        return value;
    }
    QAbstractButton* tableButton(bool exit) const {
        return page->button(exit ? CTurnTableAttr::exitTableId : CTurnTableAttr::entryTableId);
    }

    NwTurnTable* table = nullptr;
    CTurnTableAttr* page = nullptr;
    OpenedDialogs dialogs;
};

TEST_F(TurnTableDialogTest, ADoubleClickOpensTheTurnTablesPagesFilledFromTheTable) {
    CTurnTableDialog* dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Attributes", "Times", "Failures", "Controls", "Exit",
                                        "Statistics", "Curve", "Energy", "User-defined"}));
    EXPECT_DOUBLE_EQ(seconds(page->rotationTime), NwTurnTable::defaultRotationTime);
    EXPECT_EQ(page->rotationPoint.field().text().toDouble(), NwTurnTable::defaultRotationPoint);
    EXPECT_EQ(page->label(CTurnTableAttr::rotationPointUnitId)->text().toStdString(), "m");
    EXPECT_EQ(page->rotateWhen.GetCount(), 4);
    EXPECT_EQ(page->rotateWhen.GetCurSel(), NwTurnTable::onEntry);
    EXPECT_FALSE(page->goToDefault.GetCheckBox());
    EXPECT_FALSE(page->defaultAngle.field().isEnabled())
        << "only while going to the default position";
    EXPECT_FALSE(tableButton(false)->isEnabled()) << "a table without predecessors";
    EXPECT_FALSE(tableButton(true)->isEnabled());
}

// Typed values reach the table and its element; a rotation point beyond the table's end is
// moved to it, and a default angle of a full turn and more is taken modulo a turn.
TEST_F(TurnTableDialogTest, AppliedValuesReachTheTableAndItsElement) {
    CTurnTableDialog* dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    retype(page->tableLength, "2");
    retype(page->rotationPoint, "5");
    retype(page->rotationTime, "3");
    page->goToDefault.checkBox().click();
    retype(page->defaultAngle, "370");
    page->rotateWhen.SetCurSel(NwTurnTable::whenCentred);
    page->rotateWhen.SetChangeFlag(true);
    retype(page->backwardsAttribute, "Reverse");
    CControls* controls = dialog->GetControlsPage();
    ASSERT_NE(controls, nullptr);
    retype(controls->target, "Chooser");
    apply(*dialog);
    ASSERT_NE(table->element(), nullptr);
    EXPECT_DOUBLE_EQ(table->element()->length(), 2);
    EXPECT_DOUBLE_EQ(table->rotationPoint(), 2) << "kept on the table";
    EXPECT_DOUBLE_EQ(table->rotationTime(), 3);
    EXPECT_TRUE(table->goesToDefaultPosition());
    EXPECT_NEAR(table->defaultAngle(), 10 * degree, 1e-9);
    EXPECT_EQ(table->rotateWhen(), NwTurnTable::whenCentred);
    EXPECT_EQ(text(page->backwardsAttribute), "Reverse");
    EXPECT_EQ(text(controls->target), "Chooser");
    EXPECT_TRUE(page->defaultAngle.field().isEnabled());
    EXPECT_EQ(page->rotationPoint.field().text().toDouble(), 2) << "the page shows what it took";
}

// A negative conveyor speed typed is refused at once with its message and shown as it was; a
// negative width applied is refused and the table keeps its own.
TEST_F(TurnTableDialogTest, RefusedValuesAreToldAndChangeNothing) {
    CTurnTableDialog* dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    const std::string shownSpeed = text(page->conveyorSpeed);
    const double speed = table->element()->configuredSpeed();
    const double width = table->width();
    ConsoleRecorder recorder;
    page->conveyorSpeed.field().setText("-3");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&page->conveyorSpeed.field(), &out);
    EXPECT_NE(recorder.output.find("Speed must not be negative."), std::string::npos)
        << recorder.output;
    EXPECT_EQ(text(page->conveyorSpeed), shownSpeed);
    page->width.field().setText("-2 m");
    page->width.SetChangeFlag(true);
    apply(*dialog);
    EXPECT_NE(recorder.output.find("Negative values are not allowed."), std::string::npos)
        << recorder.output;
    EXPECT_DOUBLE_EQ(table->width(), width) << text(page->width);
    EXPECT_DOUBLE_EQ(table->element()->configuredSpeed(), speed);
}

// A derived table shows the origin's values as inherited; a value typed is its own, one left
// alone follows the origin.
TEST_F(TurnTableDialogTest, ADerivedTableFollowsItsOriginWhileInherited) {
    table->setRotationTime(2);
    NwTurnTable* derived = derivedTable();
    CTurnTableDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    EXPECT_DOUBLE_EQ(seconds(page->rotationTime), 2);
    EXPECT_FALSE(page->rotationTime.GetChangeFlag());
    retype(page->rotationPoint, "0.25");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(derived->rotationPoint(), 0.25);
    EXPECT_TRUE(derived->ownsValue(NwTurnTable::ownRotationPoint));
    EXPECT_FALSE(derived->ownsValue(NwTurnTable::ownRotationTime));
    EXPECT_DOUBLE_EQ(derived->rotationTime(), 2);
    EXPECT_DOUBLE_EQ(table->rotationPoint(), NwTurnTable::defaultRotationPoint);
}

// The entry angles open in a table of the dialog; an angle typed there is taken on apply, and
// the table goes with the apply.
TEST_F(TurnTableDialogTest, TheEntryAngleTableIsEditedAndTakenOnApply) {
    const TableWindowsShown windows;
    connect(add<NwSource>("Source"), table);
    connect(table, add<Drain>("Drain"));
    ASSERT_NE(table->entryAngles(), nullptr);
    CTurnTableDialog* dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(tableButton(false)->isEnabled());
    EXPECT_FALSE(page->entryTableInherit.GetCheck()) << "the table's own angles";
    const std::size_t before = ListEditor::openCount();
    tableButton(false)->click();
    EXPECT_EQ(ListEditor::openCount(), before + 1);
    Table* angles = table->dialogAngleTable(false);
    ASSERT_NE(angles, nullptr);
    EXPECT_EQ(std::string(angles->name()), table->getPath().value_or("") + ".EntryAngleTable");
    EXPECT_EQ(angles->lastUsedColumn(), 4);
    EXPECT_EQ(angles->lastUsedRow(), 1);
    EXPECT_EQ(angles->editMode(), List::editableEditMode);
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, 45);
    angles->setCell(3, 1, cell, false);
    apply(*dialog);
    EXPECT_NEAR(table->entryAngles()->at(0).angle, 45 * degree, 1e-9);
    EXPECT_EQ(table->dialogAngleTable(false), nullptr) << "taken and gone";
}

// Closing the dialog closes its angle tables with their editors; a connector removed takes
// its angle and the table with it, and the page shows that no angles are left.
TEST_F(TurnTableDialogTest, TheAngleTablesGoWithTheDialogAndWithTheirConnectors) {
    const TableWindowsShown windows;
    NwArc* entry = connect(add<NwSource>("Source"), table);
    connect(table, add<Drain>("Drain"));
    CTurnTableDialog* dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    tableButton(true)->click();
    ASSERT_NE(table->dialogAngleTable(true), nullptr);
    ObjectDialogs::invoke(*table, ObjectDialogs::actionClose);
    EXPECT_EQ(ObjectDialogs::dialogOf(*table), nullptr);
    EXPECT_EQ(table->dialogAngleTable(true), nullptr);

    dialog = open(*table);
    ASSERT_NE(dialog, nullptr);
    tableButton(false)->click();
    ASSERT_NE(table->dialogAngleTable(false), nullptr);
    const std::size_t shown = ListEditor::openCount();
    entry->destroyNow();
    EXPECT_EQ(table->entryAngles(), nullptr);
    EXPECT_EQ(table->dialogAngleTable(false), nullptr);
    EXPECT_EQ(ListEditor::openCount(), shown - 1) << "its editor went with it";
    EXPECT_FALSE(tableButton(false)->isEnabled()) << "the dialog was filled anew";
}

// A turntable deleted while its angles are shown takes its table and the table's editor with
// it: no editor is left showing a table that is gone.
TEST_F(TurnTableDialogTest, ADeletedTurnTableTakesItsShownAnglesWithIt) {
    const TableWindowsShown windows;
    connect(add<NwSource>("Source"), table);
    table->openAngleTable(false, false);
    ASSERT_NE(table->dialogAngleTable(false), nullptr);
    const std::size_t shown = ListEditor::openCount();
    ASSERT_GT(shown, 0u);
    table->destroyNow();
    table = nullptr;
    EXPECT_EQ(ListEditor::openCount(), shown - 1);
}

// A derived table's inherited angles open read-only; own, the table is editable.
TEST_F(TurnTableDialogTest, InheritedAnglesOpenReadOnly) {
    const TableWindowsShown windows;
    connect(add<NwSource>("Source"), table);
    NwTurnTable* derived = derivedTable();
    ASSERT_EQ(derived->entryAngles(), table->entryAngles());
    CTurnTableDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(page->entryTableInherit.GetCheck());
    tableButton(false)->click();
    ASSERT_NE(derived->dialogAngleTable(false), nullptr);
    EXPECT_EQ(derived->dialogAngleTable(false)->editMode(), List::readOnlyEditMode);
    page->entryTableInherit.click();
    ASSERT_NE(derived->dialogAngleTable(false), nullptr);
    EXPECT_EQ(derived->dialogAngleTable(false)->editMode(), List::editableEditMode)
        << "opened anew as the table's own";
    apply(*dialog);
    EXPECT_TRUE(derived->ownsValue(NwTurnTable::ownEntryAngles));
    EXPECT_NE(derived->entryAngles(), table->entryAngles());
}

} // namespace
