// Each fluid object's dialog, opened by a double click, shows its tabs in their order, each in
// the colour of its page's kind.
#include "KorvantCore/fluids/NwDePortioner.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPortioner.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Kind = BlockPageKind;

// Opens the dialog of each kind of fluid object and compares its tab bar with a table of page
// kinds, position by position. Each case makes its own object in the fixture's model, and the
// colour expected for a tab is looked up from its kind, so the test holds no colour values itself.
class FluidDialogTabsTest : public FluidModelTest {
protected:
    void TearDown() override {
        // The test leaves the dialogs of all its cases open, so they are closed together here,
        // before the model goes.
        dialogs.closeAll();
        FluidModelTest::TearDown();
    }

    OpenedDialogs dialogs;
};

TEST_F(FluidDialogTabsTest, EachDialogShowsItsTabsInOrderInTheColoursOfTheirKinds) {
    const struct {
        const char* name;
        // A function and not a finished object, so each object is created only when its case has
        // its turn.
        std::function<NwObj*()> make;
        std::vector<Kind> kinds;
    } cases[] = {
        {"source",
         [this] { return add<NwFluidSource>("Src"); },
         {Kind::attributes, Kind::failures, Kind::statistics, Kind::userDefined}},
        {"drain",
         [this] { return add<NwFluidDrain>("Dr"); },
         {Kind::attributes, Kind::failures, Kind::statistics, Kind::userDefined}},
        {"tank",
         [this] { return add<NwTank>("T"); },
         {Kind::attributes, Kind::times, Kind::failures, Kind::statistics, Kind::importer,
          Kind::userDefined}},
        {"pipe",
         [this] { return add<NwPipe>("P"); },
         {Kind::attributes, Kind::times, Kind::statistics, Kind::graphics, Kind::userDefined}},
        {"mixer",
         [this] { return add<NwMixer>("M"); },
         {Kind::attributes, Kind::times, Kind::failures, Kind::controls, Kind::statistics,
          Kind::importer, Kind::userDefined}},
        {"portioner",
         [this] { return add<NwPortioner>("Po"); },
         {Kind::attributes, Kind::times, Kind::failures, Kind::controls, Kind::exit,
          Kind::statistics, Kind::importer, Kind::userDefined}},
        {"de-portioner",
         [this] { return add<NwDePortioner>("Dp"); },
         {Kind::attributes, Kind::times, Kind::setup, Kind::failures, Kind::controls,
          Kind::statistics, Kind::importer, Kind::userDefined}},
    };
    for (const auto& c : cases) {
        // Names the object in every failure message, as the checks below are the same for all
        // cases.
        SCOPED_TRACE(c.name);
        auto* dialog = dialogs.open<CVtxd_PropertySheetDlg>(*c.make());
        // Fatal checks return from the whole test, so the cases after a failing one are not run.
        ASSERT_NE(dialog, nullptr);
        QTabBar* bar = dialog->GetTabControl();
        ASSERT_NE(bar, nullptr);
        // Must be fatal: the loop indexes kinds by tab without a bounds check, so a portioner's
        // dialog with nine tabs would read past its eight kinds.
        ASSERT_EQ(bar->count(), static_cast<int>(c.kinds.size()));
        for (int index = 0; index < bar->count(); ++index)
            EXPECT_EQ(bar->tabTextColor(index), BlockPageKinds::tabColor(c.kinds[index]))
                << bar->tabText(index).toStdString();
    }
}

} // namespace
