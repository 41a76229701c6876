// The loading-bay controls window of a transporter: opened from the Load Bay page with the rows
// of its loading bay's type, at most one per transporter, applied on OK, and closed unapplied
// when the type changes. The Load Bay page's refusals keep the loading bay's values.
#include "KorvantCore/transport/ui/LoadBayControlsWindows.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/VehicleDialog.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"
#include "KorvantUI/tooldialogs/CLoadbayControlsDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/transport/TransporterModel.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// The fixture holds one transporter class in an otherwise fresh model. Tests press and type into
// the real widgets, then read the outcome from the vehicle and its loading bay, so a passing check
// means the change went through the dialog code.
class LoadBayControlsWindowsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PredestSettings::applyUnitSystem();
        vehicle = TransporterModel::addClass(*root);
    }
    // The controls window and the dialog are closed while the vehicle still exists, because both
    // calls look it up by reference. Qt runs deferred deletions from an event loop, which a test
    // does not have, so they are sent by hand before the model goes.
    void TearDown() override {
        LoadBayControlsWindows::close(*vehicle);
        ObjectDialogs::close(*vehicle);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }

    CVehicleDialog* open() {
        return dynamic_cast<CVehicleDialog*>(DialogDriving::openByDoubleClick(*vehicle));
    }
    // The Load Bay page's Controls button.
    CLoadbayControlsDialog* pressControls(CVehicleDialog& dialog) {
        CVehicleLoadbay* page = dialog.GetVehicleLoadbayPage();
        if (!page || !page->button(CVehicleLoadbay::controlsId))
            return nullptr;
        page->button(CVehicleLoadbay::controlsId)->click();
        return LoadBayControlsWindows::windowOf(*vehicle);
    }
    // A line bay's dialog, its controls window open with "Unload" typed as the entrance control.
    void typeIntoTheControlsWindow(CVehicleDialog*& dialog) {
        ASSERT_TRUE(vehicle->setLoadBayType(Vehicle::lineBay));
        dialog = open();
        ASSERT_NE(dialog, nullptr);
        CLoadbayControlsDialog* window = pressControls(*dialog);
        ASSERT_NE(window, nullptr);
        retype(window->GetLoadbayControlsPage()->entrance, "Unload");
    }
    // The carrier is fetched anew on each call, so a reference taken before a change of type
    // should not be kept across it. The cast is unchecked.
    MatCarrier& loadBay() const { return *static_cast<MatCarrier*>(vehicle->getCarrier()); }
    // A missing control and a control without a path give the same fallback text, so callers
    // cannot tell the two apart.
    std::string entranceControl() const {
        const PathVar* path = loadBay().control(MatCarrier::Control::entry);
        return path ? path->getPath().value_or("") : "";
    }
    // Compares whole lines with the resource text; a line that merely contains the message does
    // not count.
    static bool hasLine(const ConsoleRecorder& console, std::uint32_t message) {
        const std::string wanted = loadResourceStringUtf8(message);
        for (const std::string& line : console.lines())
            if (line == wanted)
                return true;
        return false;
    }

    Vehicle* vehicle = nullptr;
};

TEST_F(LoadBayControlsWindowsTest, TheWindowShowsTheRowsOfTheTypeAndAppliesOnOk) {
    // The backward rows belong to both line types and the speed row to the accumulating one alone,
    // so the three cases tell the two conditions apart.
    const struct {
        Vehicle::LoadBayType type;
        bool backwardRows;
        bool speedRow;
    } cases[] = {
        {Vehicle::matrixBay, false, false},
        {Vehicle::lineBay, true, false},
        {Vehicle::accumulatingLineBay, true, true},
    };
    for (const auto& c : cases) {
        // The type is set before the dialog opens, so the window is built for the type under test.
        ASSERT_TRUE(vehicle->setLoadBayType(c.type));
        CVehicleDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        CLoadbayControlsDialog* window = pressControls(*dialog);
        ASSERT_NE(window, nullptr) << c.type;
        CControls* page = window->GetLoadbayControlsPage();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isShown(CControls::entranceId)) << c.type;
        EXPECT_TRUE(page->isShown(CControls::exitId)) << c.type;
        EXPECT_EQ(page->isShown(CControls::backwardEntranceId), c.backwardRows) << c.type;
        EXPECT_EQ(page->isShown(CControls::speedId), c.speedRow) << c.type;
        EXPECT_FALSE(page->isShown(CControls::setUpId)) << c.type;
        EXPECT_EQ(pressControls(*dialog), window) << "a second press brings the first forward";

        retype(page->entrance, "Unload");
        // The lookup is by control id; qobject_cast gives null when the control found is no
        // button, which the next check catches before the click.
        auto* ok = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(*window, CLoadbayControlsDialog::okId));
        ASSERT_NE(ok, nullptr);
        ok->click();
        EXPECT_EQ(entranceControl(), "Unload") << c.type;
        EXPECT_EQ(LoadBayControlsWindows::windowOf(*vehicle), nullptr);
        // OK closed only the controls window. The dialog is closed too and its deletion carried
        // out, so the next type starts with a new dialog.
        ObjectDialogs::close(*vehicle);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LoadBayControlsWindowsTest, ChangingTheTypeClosesTheWindowWithoutApplyingIt) {
    CVehicleDialog* dialog = nullptr;
    // A fatal failure inside the helper returns from the helper alone; this wrapper ends the test
    // as well, before the null dialog could be used.
    ASSERT_NO_FATAL_FAILURE(typeIntoTheControlsWindow(dialog));
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page->list(CVehicleLoadbay::typeId), nullptr);
    // The type's enum value doubles as its position in the list. The change flag marks the choice
    // as the vehicle's own, which is what apply then writes.
    page->list(CVehicleLoadbay::typeId)->SetCurSel(Vehicle::accumulatingLineBay);
    page->list(CVehicleLoadbay::typeId)->SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(vehicle->loadBayType(), Vehicle::accumulatingLineBay);
    EXPECT_EQ(LoadBayControlsWindows::windowOf(*vehicle), nullptr);
    // Had the window applied its rows while closing, "Unload" would be read here.
    EXPECT_EQ(entranceControl(), "") << "the window's rows went unapplied";
}

TEST_F(LoadBayControlsWindowsTest, ATypeGivenByAMethodClosesTheWindowWithoutApplyingIt) {
    CVehicleDialog* dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeIntoTheControlsWindow(dialog));
    // The type is assigned as a script would do it, with no apply of the dialog, so the window has
    // to close in answer to the change of type itself. Error number 0 means the value was taken.
    ASSERT_EQ(Request("LoadBayType").text("AccumulatingLine").assign(*vehicle).getErrorNumber(),
              0u);
    EXPECT_EQ(LoadBayControlsWindows::windowOf(*vehicle), nullptr);
    EXPECT_EQ(entranceControl(), "") << "the window's rows went unapplied";
}

TEST_F(LoadBayControlsWindowsTest, ARefusedCapacityOfALineBayShowsItsMessageAndKeepsTheCapacity) {
    ASSERT_TRUE(vehicle->setLoadBayType(Vehicle::lineBay));
    // The capacity is read from the bay rather than written as a number, so the test holds
    // whatever a new line bay starts with.
    const std::int32_t capacity = loadBay().capacity();
    CVehicleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->edit(CVehicleLoadbay::capacityId), nullptr);
    EXPECT_TRUE(page->isShown(CVehicleLoadbay::capacityId));
    EXPECT_FALSE(page->isShown(CVehicleLoadbay::accumulatingId)) << "a line does not accumulate";
    retype(*page->edit(CVehicleLoadbay::capacityId), "-5");
    // The recorder is set up directly before the apply, the step expected to write the refusal.
    ConsoleRecorder console;
    apply(*dialog);
    EXPECT_TRUE(hasLine(console, 8658)) << console.output;
    EXPECT_EQ(loadBay().capacity(), capacity);
}

} // namespace
