// The energy page of a station's dialog: which rows "Active" and the station's kind enable,
// and the action of "State Transition".
#include "KorvantUI/objectdialogs/pages/CEnergy.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Drives the energy page of a place's dialog and checks which rows are enabled after
// OnActiveButton has been given a kind of station. The rows come from the page's own table, so a
// new row is covered without a change to the loops. The "Active" box is set before OnActiveButton
// is called, because the result depends on both. The page belongs to a dialog made afresh for each
// test, with the facade cleared at the end of the set-up.
class CEnergyTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CPlaceDialog>(station.getObjLink());
        // A fatal failure in the set-up keeps the test body from running, so the tests use the
        // page without checking it again.
        ASSERT_EQ(dialog->CreateDlg(), 1);
        page = dialog->GetEnergyPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isCreated());
        facade.clearCalls();
    }
    bool enabled(CEnergy::Field field) { return page->field(field).field().isEnabled(); }
    void setAll(bool on) {
        for (const CEnergy::Row& row : CEnergy::rows())
            page->enableRow(row.field, on);
    }

    RecordingFacade facade;
    OLObject station;
    std::unique_ptr<CPlaceDialog> dialog;
    CEnergy* page = nullptr;
};

TEST_F(CEnergyTest, WithoutActiveEveryRowAndTheButtonAreDisabled) {
    page->active.SetCheckBox(false);
    page->OnActiveButton(CEnergy::allRows);
    for (const CEnergy::Row& row : CEnergy::rows()) {
        EXPECT_FALSE(enabled(row.field)) << row.field;
        EXPECT_FALSE(DialogTemplates::findControl(*page, row.labelId)->isEnabled()) << row.labelId;
    }
    EXPECT_FALSE(DialogTemplates::findControl(*page, CEnergy::stateTransitionId)->isEnabled());
    // The box itself must stay usable, or the page could not be switched on again.
    EXPECT_TRUE(page->active.checkBox().isEnabled());
}

// Active checked: the rows each kind enables, and those it leaves as they were.
TEST_F(CEnergyTest, EachKindEnablesItsRowsAndLeavesTheOthers) {
    using F = CEnergy::Field;
    const std::set<F> standby = {F::standby, F::offToStandby, F::standbyToOff,
                                 F::standbyToOperational, F::operationalToStandby};
    const struct {
        int kind;
        std::set<F> untouched;
    } cases[] = {
        {CEnergy::allRows, {}},
        {CEnergy::withoutStandby,
         [&] {
             // This kind leaves six rows alone: the five standby rows and settingUp.
             std::set<F> rows = standby;
             rows.insert(F::settingUp);
             return rows;
         }()},
        {CEnergy::withoutSettingUp, {F::settingUp}},
        {CEnergy::withoutSettingUpAndWorking, {F::settingUp}},
    };
    page->active.SetCheckBox(true);
    for (const auto& c : cases) {
        // Both starting states are needed. A row that was enabled before and is enabled after
        // could have been set or left alone; starting from disabled tells the two apart.
        for (bool before : {false, true}) {
            setAll(before);
            page->OnActiveButton(c.kind);
            for (const CEnergy::Row& row : CEnergy::rows()) {
                // The working row is not left alone by this kind but switched off, so it must end
                // disabled even when it started enabled.
                const bool working3 =
                    c.kind == CEnergy::withoutSettingUpAndWorking && row.field == F::working;
                const bool expected = c.untouched.count(row.field) ? before : !working3;
                EXPECT_EQ(enabled(row.field), expected)
                    << "kind " << c.kind << " row " << row.field << " before " << before;
            }
        }
    }
}

TEST_F(CEnergyTest, ClickingActiveAppliesTheKindLastNamed) {
    page->active.SetCheckBox(true);
    page->OnActiveButton(CEnergy::withoutSettingUp);
    // Switched off by hand, so that a click which wrongly touched this row would show.
    page->enableRow(CEnergy::settingUp, false);
    // The first click clears the box and disables the rows. The second sets it again and must
    // apply withoutSettingUp, although the click itself names no kind.
    page->active.checkBox().click();
    EXPECT_FALSE(enabled(CEnergy::working));
    page->active.checkBox().click();
    EXPECT_TRUE(enabled(CEnergy::working));
    EXPECT_FALSE(enabled(CEnergy::settingUp)) << "the kind leaves it alone";
}

TEST_F(CEnergyTest, StateTransitionHandsItsActionToTheCore) {
    page->active.SetCheckBox(true);
    page->OnActiveButton(CEnergy::allRows);
    auto* button = qobject_cast<QAbstractButton*>(
        DialogTemplates::findControl(*page, CEnergy::stateTransitionId));
    ASSERT_NE(button, nullptr);
    button->click();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(facade.calls().size(), 1u);
    EXPECT_EQ(facade.calls().front().code, CEnergy::actionStateTransition);
}

} // namespace
