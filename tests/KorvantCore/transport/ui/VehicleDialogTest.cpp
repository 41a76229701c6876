// The transporter's dialog through the core: opened by a double click with its pages, filled
// from the transporter, applied back to it, and each refused value kept with its message.
#include "KorvantCore/transport/ui/VehicleDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/ui/FailureDialogCommands.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/pages/CBattery.h"
#include "KorvantUI/objectdialogs/pages/CDriving.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"
#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/transport/TransporterModel.h"
#include "tests/support/ScopedSetting.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// The fixture adds dialog handling to the transporter model: dialogs opened through it are kept in
// one list so that they can be closed together. Tests either add a lone class to the root or build
// the running train, depending on whether they need moving instances.
class VehicleDialogTest : public TransporterModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The fields read and write in the units in effect, as after the core's start.
        PredestSettings::applyUnitSystem();
    }
    // The dialogs go first, since they show objects that the model's teardown removes.
    void TearDown() override {
        dialogs.closeAll();
        ModelTest::TearDown();
    }

    CVehicleDialog* open(NwObj& object) { return dialogs.open<CVehicleDialog>(object); }
    // The unloading line with two transporters 5 s apart: the first stops at 15, the second runs up
    // behind it; then the first is made the tractor and the second coupled behind it.
    void buildTrain() {
        buildUnloadLine(2).source->interval().setConstant(5);
        // One second is enough for the first transporter but not for the second, due 5 s after it,
        // so the target is set while the first is alone on the track.
        run(1);
        ASSERT_NE(vehicle(1), nullptr);
        ASSERT_TRUE(vehicle(1)->setTargetPosition(15));
        runOn(30);
        ASSERT_NE(vehicle(2), nullptr);
        ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
        // The call goes to the rear transporter, which couples itself to the one ahead; hence the
        // check that the front vehicle of number 2 is number 1.
        ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
        ASSERT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    }
    // Looks the instance up by its number on each call. The result can be null, as buildTrain's
    // own checks allow for, and the cast relies on the class's instances being transporters.
    Vehicle* vehicle(int number) const {
        return static_cast<Vehicle*>(transporter->findInstance(number));
    }

    OpenedDialogs dialogs;
};

TEST_F(VehicleDialogTest, ADoubleClickOpensTheTransportersPagesInTheirOrder) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // Collecting the titles in tab order lets a single comparison catch a missing page, an extra
    // one and a changed order, and print both lists on failure.
    std::vector<std::string> titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.push_back(tabs->tabText(index).toStdString());
    const std::vector<std::string> wanted = {
        "Attributes", "Load Bay",           "Routing",    "Failures",    "Controls", "Battery",
        "Graphics",   "Product Statistics", "Statistics", "User-defined"};
    EXPECT_EQ(titles, wanted);
    EXPECT_NE(dialog->GetCustomAttrPage(), nullptr) << "the User-defined page is the real one";
    // The image starts out white, so a pixel that is no longer white proves that something was
    // drawn. The probe lies halfway across and 10 pixels down: for a dialog 600 wide that is the
    // point (300, 10).
    QImage image(dialog->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    dialog->render(&image);
    EXPECT_NE(image.pixel(image.width() / 2, 10), QColor(Qt::white).rgb()) << "the dialog paints";
}

// A model shown in 3D only draws no 2D graphics: nine tabs, the colours closing up.
TEST_F(VehicleDialogTest, ATransporterInAModelShownIn3DOnlyHasNoGraphicsPage) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    // The third argument is read before the setter runs, so it holds the value in effect until
    // now. The object is named so that the setting lasts to the end of the test; as an unnamed
    // temporary it would end on this line.
    ScopedSetting only3D(PredestSettings::setVisualization, std::uint8_t{3},
                         PredestSettings::inEffect().visualization);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    QTabBar* tabs = dialog->getPropSheet().findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    // One fewer than the ten tabs of the full dialog. Graphics stood at index 6, so Product
    // Statistics moves from 7 to 6 and has to bring its own colour along.
    ASSERT_EQ(tabs->count(), 9);
    EXPECT_EQ(dialog->GetVectorgraphicsAttrPage(), nullptr);
    EXPECT_EQ(tabs->tabText(6).toStdString(), "Product Statistics");
    EXPECT_EQ(dialog->GetTabControl()->tabTextColor(6),
              BlockPageKinds::tabColor(BlockPageKind::statistics));
}

// Cleared, "Automatic routing" greys the weighting attribute and its caption; ticked, both are
// enabled at once, before the transporter hears of it.
TEST_F(VehicleDialogTest, TheWeightingAttributeCountsOnlyWithAutomaticRouting) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleRouting* page = dialog->GetVehicleRoutingPage();
    ASSERT_NE(page, nullptr);
    CheckChCtrl* automatic = page->check(CVehicleRouting::automaticRoutingId);
    EditChCtrl* weighting = page->edit(CVehicleRouting::weightingAttributeId);
    QLabel* caption = page->caption(CVehicleRouting::weightingAttributeId);
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(weighting, nullptr);
    ASSERT_NE(caption, nullptr);
    // Brings the box to the cleared state whatever it starts with. An unconditional click would
    // tick a box that starts out cleared and turn the checks below round.
    if (automatic->GetCheckBox())
        automatic->checkBox().click();
    EXPECT_FALSE(weighting->field().isEnabled());
    EXPECT_FALSE(caption->isEnabled());
    // The test never calls apply, so the enabled state below can come only from the click on the
    // page.
    automatic->checkBox().click();
    EXPECT_TRUE(weighting->field().isEnabled());
    EXPECT_TRUE(caption->isEnabled());
    EditPushChCtrl* destination = page->path(CVehicleRouting::destinationId);
    ASSERT_NE(destination, nullptr);
    // The filters are C strings, so they are compared by their text and not by their addresses.
    EXPECT_STREQ(destination->field().getObjFilter(), CVehicleRouting::destinationClasses);
    EXPECT_STREQ(destination->field().getAttributeFilter(), CVehicleRouting::destinationAttributes);
    EXPECT_LT(destination->y(), weighting->y()) << "the destination comes before the weighting";
}

// The Attributes page is taller than the dialog: it scrolls, and its last row can be reached.
TEST_F(VehicleDialogTest, TheAttributesPageTallerThanTheDialogScrollsToItsLastRow) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleAttr* page = dialog->GetVehicleAttrPage();
    ASSERT_NE(page, nullptr);
    QScrollArea* area = nullptr;
    // Climbs from the page to the nearest scroll area around it. The loop also ends at the top
    // window, leaving null for the check below.
    for (QWidget* above = page->parentWidget(); above && !area; above = above->parentWidget())
        area = qobject_cast<QScrollArea*>(above);
    ASSERT_NE(area, nullptr);
    // Lets pending layout events run first, since the positions measured below depend on them.
    QCoreApplication::processEvents();
    QWidget* last = page->caption(CVehicleAttr::startDelayId);
    ASSERT_NE(last, nullptr);
    // The row's bottom edge, in the coordinates of its parent, lies further down than the visible
    // part is high, so it cannot be seen without scrolling.
    EXPECT_GT(last->geometry().bottom(), area->viewport()->height()) << "the row lies below";
    EXPECT_GE(page->height(), last->geometry().bottom()) << "the page keeps the row";
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    area->ensureWidgetVisible(last);
    // The row's lower edge is converted to viewport coordinates, where scrolling counts. With a
    // viewport 400 high, a row ending at 600 has to come up by at least 200 to pass.
    const QPoint shown = last->mapTo(area->viewport(), QPoint(0, last->height()));
    EXPECT_LE(shown.y(), area->viewport()->height()) << "scrolled into view";
}

// The formatter takes metres per second and shows the speed unit in effect. The expected texts are
// built from that unit's name and factor, so the test does not depend on which unit it is.
TEST_F(VehicleDialogTest, TheCurrentSpeedIsShownInTheSpeedUnitAndTinySpeedsAsZero) {
    const PredestSettings::Unit unit = PredestSettings::speedUnitInEffect();
    const std::string name = unit.name;
    struct Case {
        double speed;
        std::string shown;
    };
    // The first two rows lie below the limit for zero, and the negative one must not leave a minus
    // sign. In the third, 2 times the factor is the speed that reads as 2 in the unit: with a
    // factor of 0.5, 1 m/s shows as 2. Infinity has a text of its own.
    const Case cases[] = {
        {1e-8, "0 " + name},
        {-9e-7, "0 " + name},
        {2 * unit.factor, "2 " + name},
        {std::numeric_limits<double>::infinity(), "+\u221e " + name},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleDialog::currentSpeedText(c.speed), c.shown) << c.speed;
    // Below 1e-4 m/s ten places are kept.
    char rounded[32];
    // Rounding comes before the conversion: 1.23456789012e-5 is 0.0000123456789..., which to ten
    // decimal places is 0.0000123457, or 1.23457e-5. Only then is it divided by the unit's factor,
    // so rounding the converted number instead could give other digits.
    std::snprintf(rounded, sizeof rounded, "%.10g", 1.23457e-5 / unit.factor);
    EXPECT_EQ(VehicleDialog::currentSpeedText(1.23456789012e-5), rounded + (" " + name));
}

// Covers the way from the transporter to the label, where the test before it covers the formatter
// alone. The amount, 1e-8 m/s, is one that the formatter shows as zero.
TEST_F(VehicleDialogTest, AStandingTransportersCurrentSpeedOfATinyAmountShowsZero) {
    buildTrain();
    Vehicle* first = vehicle(1);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(*first).getErrorNumber(), 0u);
    ASSERT_EQ(Request("CurrentSpeed")
                  .number(1e-8, TransientObject::kindSpeed)
                  .assign(*first)
                  .getErrorNumber(),
              0u);
    CVehicleDialog* dialog = open(*first);
    ASSERT_NE(dialog, nullptr);
    CVehicleAttr* page = dialog->GetVehicleAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->value(CVehicleAttr::currentSpeedId), nullptr);
    // The expected text comes from the formatter given a true zero, so unit and spelling need not
    // be repeated here.
    EXPECT_EQ(page->value(CVehicleAttr::currentSpeedId)->text().toStdString(),
              VehicleDialog::currentSpeedText(0));
}

TEST_F(VehicleDialogTest, AChargeAboveTheCapacityIsRefusedAndTheChargeKept) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    // The capacity is given before the charge, so that the charge of 2 is checked against 5 and
    // accepted.
    ASSERT_EQ(Request("BatCapacity").number(5).assign(*vehicle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BatCharge").number(2).assign(*vehicle).getErrorNumber(), 0u);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CBattery* battery = dialog->GetBatteryPage();
    ASSERT_NE(battery, nullptr);
    ASSERT_NE(battery->edit(CBattery::chargeId), nullptr);
    EXPECT_EQ(battery->edit(CBattery::capacityId)->GetEditFieldUtf8(), "5");
    EXPECT_EQ(battery->edit(CBattery::chargeId)->GetEditFieldUtf8(), "2");

    retype(*battery->edit(CBattery::chargeId), "10");
    // The reserve is changed in the same apply as the refused charge, to show that one refusal
    // does not hold back the other fields.
    retype(*battery->edit(CBattery::reserveId), "1");
    apply(*dialog);
    // The charge of 10 exceeds the capacity of 5. The refusal is kept on the dialog as the number
    // of its message, and the field is filled again with the 2 still in force.
    EXPECT_EQ(dialog->lastRefusal(), 8138u);
    EXPECT_EQ(Request("BatCharge").call(*vehicle).numericValue(), 2);
    EXPECT_EQ(battery->edit(CBattery::chargeId)->GetEditFieldUtf8(), "2") << "the charge kept";
    EXPECT_EQ(Request("BatReserve").call(*vehicle).numericValue(), 1) << "the others applied";
}

// The same field is tried on both ends of the train: on the coupled wagon it is refused, on the
// tractor it is taken and passed on to the wagon.
TEST_F(VehicleDialogTest, ACoupledWagonKeepsItsSpeedAndTheTractorSetsTheTrains) {
    buildTrain();
    Vehicle* wagon = vehicle(2);
    // Remembered before the dialog opens, as the speed depends on how the train was built.
    const double speed = wagon->speed();
    CVehicleDialog* dialog = open(*wagon);
    ASSERT_NE(dialog, nullptr);
    CVehicleAttr* page = dialog->GetVehicleAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->edit(CVehicleAttr::speedId), nullptr);
    retype(*page->edit(CVehicleAttr::speedId), "7");
    apply(*dialog);
    EXPECT_EQ(dialog->lastRefusal(), 8102u);
    EXPECT_EQ(wagon->speed(), speed);

    Vehicle* tractor = vehicle(1);
    CVehicleDialog* tractorDialog = open(*tractor);
    ASSERT_NE(tractorDialog, nullptr);
    CVehicleAttr* tractorPage = tractorDialog->GetVehicleAttrPage();
    ASSERT_NE(tractorPage, nullptr);
    retype(*tractorPage->edit(CVehicleAttr::speedId), "3");
    apply(*tractorDialog);
    // A last refusal of 0 means that this apply had nothing turned down.
    EXPECT_EQ(tractorDialog->lastRefusal(), 0u);
    const double factor = PredestSettings::speedUnitInEffect().factor;
    // The field holds 3 in the speed unit, and the factor turns it into the metres per second that
    // the transporter stores.
    EXPECT_DOUBLE_EQ(tractor->speed(), 3 * factor);
    EXPECT_DOUBLE_EQ(wagon->speed(), 3 * factor) << "the wagon takes its tractor's speed";
}

TEST_F(VehicleDialogTest, AnInstanceSetBackToInheritedTakesItsClasssValues) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    // A derived clone takes its class's values until it is given its own. Adopting it puts it into
    // the model beside its class.
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    ASSERT_EQ(Request("BatCapacity").number(4).assign(*vehicleClass).getErrorNumber(), 0u);
    // Class and instance get different capacities, 4 and 9, so the number read later tells which
    // of the two is in effect. The distance is a second own value, which the dialog must leave
    // alone.
    ASSERT_EQ(Request("BatCapacity").number(9).assign(*instance).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Distance")
                  .number(3, TransientObject::kindLength)
                  .assign(*instance)
                  .getErrorNumber(),
              0u);
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    CBattery* battery = dialog->GetBatteryPage();
    ASSERT_NE(battery, nullptr);
    EditChCtrl* capacity = battery->edit(CBattery::capacityId);
    ASSERT_NE(capacity, nullptr);
    // A set change flag means that the value is the object's own. Clearing it and applying asks
    // for the inherited value, whatever text the field still shows.
    EXPECT_TRUE(capacity->GetChangeFlag());
    capacity->SetChangeFlag(false);
    apply(*dialog);
    // The request is kept in a variable because its access data, filled by the call, is read
    // afterwards.
    Request taken("BatCapacity");
    EXPECT_EQ(taken.call(*instance).numericValue(), 4);
    EXPECT_EQ(taken.access().ownership, 0) << "inherited again";
    EXPECT_FALSE(capacity->GetChangeFlag());
    EXPECT_EQ(capacity->GetEditFieldUtf8(), "4");
    EXPECT_EQ(instance->distance(), 3) << "an own value the dialog left stays";
    // Following a later change of the class separates true inheritance from a one-time copy of the
    // 4.
    ASSERT_EQ(Request("BatCapacity").number(6).assign(*vehicleClass).getErrorNumber(), 0u);
    EXPECT_EQ(Request("BatCapacity").call(*instance).numericValue(), 6) << "and follows its class";
}

TEST_F(VehicleDialogTest, WithoutStatisticsTheStatisticsPageShowsNoFigures) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    // Statistics are switched off before the dialog opens, so the page is first filled with
    // nothing to show.
    ASSERT_EQ(Request("ResStatOn").boolean(false).assign(*vehicle).getErrorNumber(), 0u);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleStat* page = dialog->GetVehicleStatPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->check(CVehicleStat::statisticsId), nullptr);
    EXPECT_FALSE(page->check(CVehicleStat::statisticsId)->GetCheckBox());
    for (int id : CVehicleStat::valueIds())
        EXPECT_FALSE(page->isShown(id)) << id;

    // The loading bay has a switch of its own, but the vehicle's page governs it. It is read off
    // here and must come on through the same click and apply as the vehicle's.
    auto* bay = static_cast<MatCarrier*>(vehicle->getCarrier());
    EXPECT_FALSE(bay->statisticsOn()) << "the loading bay's switch follows the vehicle's";
    page->check(CVehicleStat::statisticsId)->checkBox().click();
    apply(*dialog);
    EXPECT_NE(vehicle->statistics(), nullptr);
    EXPECT_TRUE(bay->statisticsOn());
    // Checks that the bay now holds the switch as its own value, not merely that it reads as on.
    EXPECT_TRUE(bay->owns(MatCarrier::ownStatistics));
    for (int id : CVehicleStat::valueIds())
        EXPECT_TRUE(page->isShown(id)) << id;
}

TEST_F(VehicleDialogTest, TheStatisticsPageShowsTheFiguresOfADrivenTransporter) {
    buildTrain();
    Vehicle* first = vehicle(1);
    ASSERT_NE(first->statistics(), nullptr);
    // Makes sure the transporter has moved; with a distance of zero the figure compared below
    // would prove little.
    ASSERT_GT(first->traveledDistance(), 0);
    CVehicleDialog* dialog = open(*first);
    ASSERT_NE(dialog, nullptr);
    CVehicleStat* page = dialog->GetVehicleStatPage();
    ASSERT_NE(page, nullptr);
    // The expected text is printed from a length value with its unit, so the comparison holds for
    // the unit in effect.
    TransientObject distance;
    distance.setLength(first->traveledDistance());
    char text[64];
    distance.printWithUnit(text, sizeof text, nullptr);
    ASSERT_NE(page->value(CVehicleStat::traveledDistanceId), nullptr);
    EXPECT_EQ(page->value(CVehicleStat::traveledDistanceId)->text().toStdString(), text);
    const double ready = Request("StatTspReadyPortion").call(*first).numericValue();
    // The member returns a fraction and the page shows a percentage: 0.25 has to read "25.00%".
    // The doubled percent sign prints a single one.
    EXPECT_EQ(page->value(CVehicleStat::readyId)->text(), QString::asprintf("%.2f%%", ready * 100));
    EXPECT_EQ(page->value(CVehicleStat::contentsId)->text(), "0");
    for (int id : CVehicleStat::valueIds())
        EXPECT_TRUE(page->isShown(id)) << id;
}

TEST_F(VehicleDialogTest, ShowRouteSelectsTheTracksOfTheRouteAlone) {
    buildTrain();
    Vehicle* first = vehicle(1);
    NwObj* track = frame->findChild("T");
    NwObj* drain = frame->findChild("Drain");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(drain, nullptr);
    // The drain is selected beforehand so that there is an earlier selection for Show Route to
    // clear.
    ObjCommand select;
    select.kind = ObjCommand::select;
    drain->executeCommand(select);
    // The route is given directly as a list holding the track's element, so the test does not
    // depend on the transporter having found a route.
    first->setRouteObjects({MatCarrier::carrierOf(track)->getElement()});
    ASSERT_NE(open(*first), nullptr);
    ObjectDialogs::invoke(*first, VehicleDialog::actionShowRoute);
    EXPECT_TRUE(track->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(drain->hasFlag(NwObj::flagSelected)) << "the earlier selection is cleared";
}

// A transporter in a frame within the model's frame: showing its route selects its frame in
// the model's frame; the model's frame, in no frame, is not selected.
TEST_F(VehicleDialogTest, ShowRouteSelectsTheFramesAroundTheTransporterUpToTheTopFrame) {
    auto* hall = add<Network>("Hall");
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(hall->insertChild(instance, false));
    // Confirms that the instance really lies inside the hall; the selection checked below follows
    // from that nesting.
    ASSERT_EQ(instance->getFrameOrFolder(), hall);
    // The dialog has to be open first, as the action is then invoked through the transporter it
    // belongs to. The test gives this transporter no route, so the selected frame comes from its
    // place in the model.
    ASSERT_NE(open(*instance), nullptr);
    ObjectDialogs::invoke(*instance, VehicleDialog::actionShowRoute);
    EXPECT_TRUE(hall->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(frame->hasFlag(NwObj::flagSelected));
}

TEST_F(VehicleDialogTest, AnAccumulatingLoadBayShowsAndTakesItsMotion) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    ASSERT_TRUE(vehicle->setLoadBayType(Vehicle::accumulatingLineBay));
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShown(CVehicleLoadbay::speedId));
    ASSERT_NE(page->edit(CVehicleLoadbay::speedId), nullptr);
    const double factor = PredestSettings::speedUnitInEffect().factor;
    const double speed = Request("LoadBaySpeed").call(*vehicle).numericValue();
    char shown[32];
    // Converts the stored metres per second into the unit and prints them with up to six
    // significant digits, the form that the field is expected to use.
    std::snprintf(shown, sizeof shown, "%g", speed / factor);
    EXPECT_EQ(page->edit(CVehicleLoadbay::speedId)->GetEditFieldUtf8(), shown);
    retype(*page->edit(CVehicleLoadbay::speedId), "4");
    // The click toggles the box, and the member is expected to be true afterwards, so this relies
    // on a new accumulating bay starting out forwards.
    page->check(CVehicleLoadbay::backwardsId)->checkBox().click();
    apply(*dialog);
    EXPECT_DOUBLE_EQ(Request("LoadBaySpeed").call(*vehicle).numericValue(), 4 * factor);
    EXPECT_TRUE(Request("LoadBayBackwards").call(*vehicle).getBoolean());

    ASSERT_TRUE(vehicle->setLoadBayType(Vehicle::matrixBay));
    // The type was changed on the vehicle and not through the page, so the open dialog is told to
    // fill itself again before the rows are looked at.
    ObjectDialogs::invoke(*vehicle, VehicleDialog::actionFill);
    EXPECT_FALSE(page->isShown(CVehicleLoadbay::speedId)) << "a matrix has no motion";
    EXPECT_FALSE(page->isShown(CVehicleLoadbay::lengthId));
}

// The motion of an accumulating loading bay, row by row: the member, the page's control, its
// kind, and the class's value, an instance's own value and the class's value given later.
struct BayMotionCase {
    const char* member;
    int id;
    TransientObject::Kind kind; // kindBoolean: 0 false, else true
    // The own and the later class value both differ from the first class value, so a stale result
    // shows up. For the speed, the readings run 3 while owned, 2 once inherited and 5 after the
    // class changes. A boolean has only two values: 0 while owned, 1 once inherited, then 0 again.
    double classValue, ownValue, laterClassValue;
};
// The order matters: the test of a changed class speed picks the speed row by its index, 2. A row
// inserted ahead of it would make that test use another member.
constexpr BayMotionCase bayMotionCases[] = {
    {"LoadBayBackwards", CVehicleLoadbay::backwardsId, TransientObject::kindBoolean, 1, 0, 0},
    {"LoadBayAccelerationEnabled", CVehicleLoadbay::accelerationOnId, TransientObject::kindBoolean,
     1, 0, 0},
    {"LoadBaySpeed", CVehicleLoadbay::speedId, TransientObject::kindSpeed, 2, 3, 5},
    {"LoadBayAcceleration", CVehicleLoadbay::accelerationId, TransientObject::kindAcceleration, 2,
     3, 4},
    {"LoadBayDeceleration", CVehicleLoadbay::decelerationId, TransientObject::kindAcceleration, 2,
     3, 4},
};

// Returns the error number of the assignment, 0 when the value was taken. The kind decides whether
// the number goes in as a boolean or with its physical quantity.
std::uint32_t giveBayMotion(Vehicle& to, const BayMotionCase& c, double value) {
    return Request(c.member).numberOrBoolean(value, c.kind).assign(to).getErrorNumber();
}

// Turns a boolean result into a number, so both kinds can be compared with the table's values.
double bayMotionOf(Vehicle& of, const BayMotionCase& c) {
    return Request::asNumberOrBoolean(Request(c.member).call(of), c.kind);
}

// The call has to come first: ownership is read from the access data that reading the member fills
// in. Nonzero means the object's own value, 0 an inherited one.
bool bayMotionOwned(Vehicle& of, const BayMotionCase& c) {
    Request request(c.member);
    request.call(of);
    return request.access().ownership != 0;
}

// Check boxes and edit fields are looked up in different ways, but the tests need only the change
// flag, which both have through their common base. Null means that the page has no such control.
ChangeCtrl* bayMotionControl(CVehicleLoadbay& page, const BayMotionCase& c) {
    if (c.kind == TransientObject::kindBoolean)
        return page.check(c.id);
    return page.edit(c.id);
}

// Goes through the whole cycle for the five motion members: own value, back to inherited through
// the page, then following the class. The flags are cleared together and applied once, so the
// members also must not disturb each other.
TEST_F(VehicleDialogTest, AnAccumulatingLoadBaySetBackToInheritedTakesTheClasssLine) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    // The class gets its type before the instance is derived, so the instance starts out with an
    // accumulating line too.
    ASSERT_TRUE(vehicleClass->setLoadBayType(Vehicle::accumulatingLineBay));
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    ASSERT_EQ(instance->loadBayType(), Vehicle::accumulatingLineBay);
    for (const BayMotionCase& c : bayMotionCases) {
        SCOPED_TRACE(c.member);
        // The instance's value is given before the class's, so the check two lines on also shows
        // that an own value withstands a later change of the class.
        ASSERT_EQ(giveBayMotion(*instance, c, c.ownValue), 0u);
        ASSERT_EQ(giveBayMotion(*vehicleClass, c, c.classValue), 0u);
        ASSERT_EQ(bayMotionOf(*instance, c), c.ownValue);
    }
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page, nullptr);
    for (const BayMotionCase& c : bayMotionCases) {
        SCOPED_TRACE(c.member);
        ChangeCtrl* control = bayMotionControl(*page, c);
        ASSERT_NE(control, nullptr);
        // The flag must start out set; clearing one that was never set would ask for no change,
        // and the checks after the apply would prove nothing.
        EXPECT_TRUE(control->GetChangeFlag()) << "the line's own value";
        control->SetChangeFlag(false);
    }
    apply(*dialog);
    for (const BayMotionCase& c : bayMotionCases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(bayMotionOf(*instance, c), c.classValue) << "the class's line's value";
        EXPECT_FALSE(bayMotionOwned(*instance, c));
        // After the apply the page must show the value as inherited, with the flag still cleared.
        EXPECT_FALSE(bayMotionControl(*page, c)->GetChangeFlag());
        ASSERT_EQ(giveBayMotion(*vehicleClass, c, c.laterClassValue), 0u);
        EXPECT_EQ(bayMotionOf(*instance, c), c.laterClassValue) << "and follows it";
    }
}

// A type chosen on an instance's Load Bay page is its own, kept when its class changes type;
// set back to inherited, the instance takes its class's type again and follows it.
TEST_F(VehicleDialogTest, ALoadBayTypeChosenOnThePageIsOwnUntilSetBackToInherited) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    // Makes a new request on each use, so the ownership belongs to the present state and not to an
    // earlier reading.
    auto typeOwned = [&] {
        Request type("LoadBayType");
        type.call(*instance);
        return type.access().ownership != 0;
    };
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    ComboChCtrl* type = dialog->GetVehicleLoadbayPage()->list(CVehicleLoadbay::typeId);
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(type->GetChangeFlag());
    ASSERT_EQ(type->GetCount(), 3);
    const std::u16string names[] = {u"Matrix", u"Line", u"AccumulatingLine"};
    // The entries must stand in the order of the enum, because the list position is used as the
    // type's value, here and when a choice is applied.
    for (long i = 0; i < 3; ++i) {
        const char16_t* name = nullptr;
        // The text comes back through the pointer; should it stay null, an empty string is
        // compared, so the check fails instead of reading from null.
        type->GetLBText(i, name);
        EXPECT_EQ(std::u16string(name ? name : u""), names[i]) << "the names the member takes";
    }
    EXPECT_EQ(type->GetCurSel(), instance->loadBayType());
    type->SetCurSel(Vehicle::lineBay);
    // Marks the chosen type as the instance's own. The flag began cleared, as the type was
    // inherited until now.
    type->SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(instance->loadBayType(), Vehicle::lineBay);
    EXPECT_TRUE(typeOwned());
    // The class changes to a third type, neither the instance's line nor the matrix it ends with,
    // so a type wrongly taken over would be noticed.
    ASSERT_TRUE(vehicleClass->setLoadBayType(Vehicle::accumulatingLineBay));
    EXPECT_EQ(instance->loadBayType(), Vehicle::lineBay) << "its own type stays";

    // Only the flag is cleared; the list still has Line selected. The apply must ignore that
    // selection, take the class's type and move the list to it.
    type->SetChangeFlag(false);
    apply(*dialog);
    EXPECT_EQ(instance->loadBayType(), Vehicle::accumulatingLineBay);
    EXPECT_FALSE(typeOwned());
    EXPECT_EQ(type->GetCurSel(), Vehicle::accumulatingLineBay);
    ASSERT_TRUE(vehicleClass->setLoadBayType(Vehicle::matrixBay));
    EXPECT_EQ(instance->loadBayType(), Vehicle::matrixBay) << "it follows its class again";
}

// A type chosen on the Load Bay page lays the carried units crosswise on the Graphics page at
// once, and the values typed on the pages applied after it are taken as typed.
TEST_F(VehicleDialogTest, ALoadBayTypeChosenOnThePageShowsOnTheGraphicsPageAndKeepsTheOthers) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    // Switched on before the dialog opens, as the vector graphics are what the test inspects after
    // the type has changed.
    vehicle->setVectorGraphicsActive(true);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    ComboChCtrl* type = dialog->GetVehicleLoadbayPage()->list(CVehicleLoadbay::typeId);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(dialog->GetDrivingPage(), nullptr);
    EditChCtrl* distance = dialog->GetDrivingPage()->edit(CDriving::distanceId);
    ASSERT_NE(distance, nullptr);
    type->SetCurSel(Vehicle::accumulatingLineBay);
    type->SetChangeFlag(true);
    // A field on another page is changed before the one apply. If taking the new type refilled the
    // remaining pages from the vehicle, this typed 3 would be lost.
    retype(*distance, "3");
    apply(*dialog);
    ASSERT_EQ(vehicle->loadBayType(), Vehicle::accumulatingLineBay);
    ASSERT_NE(vehicle->vectorGraphics(), nullptr);
    EXPECT_EQ(vehicle->vectorGraphics()->anilineDirection, 2);
    EXPECT_DOUBLE_EQ(vehicle->distance(), 3 * PredestSettings::lengthUnitInEffect().factor)
        << "typed after the loading bay's page";
}

// The length of an instance's line as loading bay: typed, it is the line's own; set back to
// inherited, the line takes its class's line's length.
TEST_F(VehicleDialogTest, ALoadBayLengthSetBackToInheritedTakesTheClasssLineLength) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    ASSERT_TRUE(vehicleClass->setLoadBayType(Vehicle::lineBay));
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    // The value is passed as a length in metres, so it does not depend on the unit shown in the
    // dialog.
    ASSERT_EQ(Request("LoadBayLength")
                  .number(2, TransientObject::kindLength)
                  .assign(*vehicleClass)
                  .getErrorNumber(),
              0u);
    // Reads the length and its ownership from one and the same request. The result is in metres,
    // and the caller's variable receives whether the value is the instance's own.
    auto length = [&](bool& own) {
        Request request("LoadBayLength");
        const double metres = request.call(*instance).numericValue();
        own = request.access().ownership != 0;
        return metres;
    };
    // Starts as true, the opposite of what is expected, so the check that it is false proves that
    // the lambda set it.
    bool own = true;
    ASSERT_EQ(length(own), 2);
    ASSERT_FALSE(own);
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    EditChCtrl* field = dialog->GetVehicleLoadbayPage()->edit(CVehicleLoadbay::lengthId);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->GetChangeFlag());
    const double factor = PredestSettings::lengthUnitInEffect().factor;
    char typed[32];
    // Converts 3 metres into the unit in which the field reads. With millimetres, a factor of
    // 0.001, "3000" would be typed. The result must then be 3 metres in any unit.
    std::snprintf(typed, sizeof typed, "%g", 3 / factor);
    retype(*field, typed);
    apply(*dialog);
    EXPECT_DOUBLE_EQ(length(own), 3);
    EXPECT_TRUE(own);

    // The field still holds the typed length when the flag is cleared; the class's 2 metres must
    // win over that text.
    field->SetChangeFlag(false);
    apply(*dialog);
    EXPECT_DOUBLE_EQ(length(own), 2) << "the class's line's length";
    EXPECT_FALSE(own);
    EXPECT_FALSE(field->GetChangeFlag());
    ASSERT_EQ(Request("LoadBayLength")
                  .number(4, TransientObject::kindLength)
                  .assign(*vehicleClass)
                  .getErrorNumber(),
              0u);
    EXPECT_DOUBLE_EQ(length(own), 4) << "and follows it";
}

// Two instances of one class differ only in that the second has its own speed. Changing the class
// through its dialog must reach the first and pass over the second.
TEST_F(VehicleDialogTest, TheClasssChangedLoadBaySpeedReachesTheTransportersThatInheritIt) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    ASSERT_TRUE(vehicleClass->setLoadBayType(Vehicle::accumulatingLineBay));
    auto* inheriting = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(inheriting, false);
    auto* owning = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(owning, false);
    // Row 2 of the table is the loading bay's speed.
    const BayMotionCase& speed = bayMotionCases[2];
    // Given as 3 metres per second and compared with 3 further on without a factor, as this value
    // never passes through the dialog.
    ASSERT_EQ(giveBayMotion(*owning, speed, 3), 0u);
    CVehicleDialog* dialog = open(*vehicleClass);
    ASSERT_NE(dialog, nullptr);
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->edit(CVehicleLoadbay::speedId), nullptr);
    retype(*page->edit(CVehicleLoadbay::speedId), "5");
    apply(*dialog);
    const double metresPerSecond = 5 * PredestSettings::speedUnitInEffect().factor;
    EXPECT_DOUBLE_EQ(bayMotionOf(*vehicleClass, speed), metresPerSecond);
    EXPECT_DOUBLE_EQ(bayMotionOf(*inheriting, speed), metresPerSecond);
    EXPECT_FALSE(bayMotionOwned(*inheriting, speed));
    EXPECT_EQ(bayMotionOf(*owning, speed), 3) << "an own speed stays";
}

TEST_F(VehicleDialogTest, TheSensorsButtonOfALineAsLoadBayCountsItsSensors) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    ASSERT_TRUE(vehicle->setLoadBayType(Vehicle::lineBay));
    // The sensors belong to the line that serves as loading bay, so they are created on that
    // element and not on the transporter.
    ProdElement& line = *MatCarrier::carrierOf(vehicle)->getElement();
    for (double position : {0.2, 0.6})
        ASSERT_GT(Request("createSensor").number(position).call(line).getInteger(), 0);
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleLoadbay* page = dialog->GetVehicleLoadbayPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->button(CVehicleLoadbay::sensorsId), nullptr);
    // The label is the resource text followed by the count in brackets, here (2) for the sensors
    // at 0.2 and 0.6.
    EXPECT_EQ(page->button(CVehicleLoadbay::sensorsId)->text().toStdString(),
              std::string(loadResourceStringUtf8(PE_Line::sensorsText)) + " (2)");
}

TEST_F(VehicleDialogTest, TheDestinationIsTakenAsTypedOrFollowsTheClassAgain) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    // Given to the class only, so the instance's field must show "Store" with its change flag
    // cleared.
    ASSERT_EQ(Request("Destination").text("Store").assign(*vehicleClass).getErrorNumber(), 0u);
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    CVehicleRouting* page = dialog->GetVehicleRoutingPage();
    ASSERT_NE(page, nullptr);
    EditPushChCtrl* destination = page->path(CVehicleRouting::destinationId);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->GetEditFieldUtf8(), "Store");
    EXPECT_FALSE(destination->GetChangeFlag());

    // The blanks around the name are there on purpose: the stored path must be "Dock", without
    // them.
    retype(*destination, "  Dock ");
    apply(*dialog);
    ASSERT_NE(instance->destination(), nullptr);
    EXPECT_EQ(instance->destination()->getPath().value_or(""), "Dock");
    EXPECT_TRUE(instance->hasFlag(MatToken::ownDestination));

    // The field still reads "Dock" at this point. With the flag cleared, the apply drops the
    // instance's own path, and the field goes back to "Store".
    destination->SetChangeFlag(false);
    apply(*dialog);
    EXPECT_FALSE(instance->hasFlag(MatToken::ownDestination));
    EXPECT_EQ(destination->GetEditFieldUtf8(), "Store");
    ASSERT_EQ(Request("Destination").text("Yard").assign(*vehicleClass).getErrorNumber(), 0u);
    EXPECT_EQ(instance->destination()->getPath().value_or(""), "Yard") << "it follows its class";
}

// The Destination names an object from the frame that holds the transporter: a path from
// there is valid, one that names nothing shows invalid; a class is in no frame and checks its
// path from itself.
TEST_F(VehicleDialogTest, AnInstancesDestinationIsCheckedFromItsFrame) {
    buildTrain();
    Vehicle* instance = vehicle(1);
    ASSERT_EQ(instance->getFrameOrFolder(), frame);
    CVehicleDialog* dialog = open(*instance);
    ASSERT_NE(dialog, nullptr);
    EditPushChCtrl* destination =
        dialog->GetVehicleRoutingPage()->path(CVehicleRouting::destinationId);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(destination->field().getObjLink()), frame);
    EXPECT_TRUE(destination->GetPushButtonWindowEnabled());

    struct Case {
        std::string path;
        bool valid;
    };
    // Built from the frame's own path, so the absolute case does not depend on where the fixture
    // puts the frame.
    const std::string absolute = frame->getPath().value_or("") + ".Drain";
    // Two paths that resolve, one relative and one absolute, and two that do not. "Unload.Nowhere"
    // shows that an existing first part is not enough.
    for (const Case& c : {Case{"Unload", true}, Case{absolute, true}, Case{"Nowhere", false},
                          Case{"Unload.Nowhere", false}}) {
        SCOPED_TRACE(c.path);
        destination->WriteBoxString(c.path.c_str());
        // Writing the text is followed by an explicit validation, so the result read next belongs
        // to this path and not to the one before.
        destination->field().DoValidation(false);
        EXPECT_EQ(destination->field().isValidPath(), c.valid);
        // Compared in both directions: the code for an unresolved path must appear for the bad
        // paths and must be absent for the good ones.
        EXPECT_EQ(destination->field().resultCode() == CObjectEdit::unresolvedPath, !c.valid);
        std::unique_ptr<QMenu> menu = destination->createBrowseMenu();
        EXPECT_EQ(menu != nullptr, c.valid) << "only a valid path can be opened";
    }

    CVehicleDialog* classDialog = open(*transporter);
    ASSERT_NE(classDialog, nullptr);
    EditPushChCtrl* classDestination =
        classDialog->GetVehicleRoutingPage()->path(CVehicleRouting::destinationId);
    ASSERT_NE(classDestination, nullptr);
    EXPECT_EQ(VantrixAPI::Vantrix()->GetNwObj(classDestination->field().getObjLink()), transporter)
        << "no frame of its own: the dialog's object";
    // This path was valid from the instance's frame. Seen from the class, which lies in no frame,
    // it names nothing.
    classDestination->WriteBoxString("Unload");
    classDestination->field().DoValidation(false);
    EXPECT_EQ(classDestination->field().resultCode(), CObjectEdit::unresolvedPath);
}

// The control paths of an instance name methods from its frame, each field proposing a new
// method named after its kind; a path to a method the frame holds is valid, one that names
// nothing shows invalid, and a path typed there reaches the transporter's control.
TEST_F(VehicleDialogTest, TheControlPathsOfAnInstanceNameMethodsOfTheirKindsFromItsFrame) {
    buildTrain();
    // The method must exist in the frame before the paths are checked, as "Drive" serves as the
    // valid one.
    method(frame, "Drive");
    CVehicleDialog* dialog = open(*vehicle(1));
    ASSERT_NE(dialog, nullptr);
    // Holds the page as the base type, because the controls lie on two different pages that share
    // the lookup by id.
    struct Case {
        FieldPage* page;
        int id;
        const char* defaultName;
    };
    CDriving* controls = dialog->GetDrivingPage();
    CBattery* battery = dialog->GetBatteryPage();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(battery, nullptr);
    const Case cases[] = {
        {controls, CDriving::drivingId, "OnLeaveTrack"},
        {controls, CDriving::routingId, "OnRoute"},
        {controls, CDriving::destinationId, "OnDestination"},
        {controls, CDriving::collisionId, "OnCollision"},
        {controls, CDriving::distanceControlId, "OnDistance"},
        {controls, CDriving::speedId, "OnSpeed"},
        {battery, CBattery::chargeControlId, "OnCharge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultName);
        EditPushChCtrl* field = c.page->path(c.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->field().getControlDefaultName(), c.defaultName);
        DialogDriving::expectPathsCheckedFrom(*field, frame, "Drive");
    }
    // One field is then followed through to the transporter: the typed name has to arrive at the
    // drive control, the one belonging to this field's id.
    retype(*controls->path(CDriving::drivingId), "Drive");
    apply(*dialog);
    ASSERT_NE(vehicle(1)->control(Vehicle::driveCtrl), nullptr);
    EXPECT_EQ(vehicle(1)->control(Vehicle::driveCtrl)->getPath().value_or(""), "Drive");
}

// The vehicle and its loading bay can each hold failure profiles. The page and the failure dialogs
// must work on the vehicle's list and leave the bay's empty.
TEST_F(VehicleDialogTest, TheFailuresPageListsTheTransportersOwnProfiles) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    vehicle->failures().addDefaultFailure();
    ASSERT_EQ(vehicle->failures().count(), 1);
    ASSERT_TRUE(vehicle->failures().at(0).isActive());
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CFailuresList* page = dialog->GetFailuresListPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->grid.GetRowCount(), 2) << "the title row and the vehicle's one profile";
    EXPECT_TRUE(page->active.GetCheckBox());

    // The profile was active, so the click clears the box, and after the apply the vehicle reports
    // no active failure.
    page->active.checkBox().click();
    apply(*dialog);
    EXPECT_FALSE(vehicle->failures().failureActive());
    ObjectDialogs::invoke(*vehicle, CFailuresList::actionNew);
    EXPECT_EQ(vehicle->failures().count(), 2);
    // The title row makes the grid one longer than the list: two profiles give three rows.
    EXPECT_EQ(page->grid.GetRowCount(), 3);
    EXPECT_EQ(static_cast<MatCarrier*>(vehicle->getCarrier())->failures().count(), 0)
        << "the loading bay keeps no profiles of the vehicle";
    EXPECT_EQ(FailureDialogCommands::failuresOf(vehicle), &vehicle->failures())
        << "the failure dialogs edit the vehicle's own profiles";
}

TEST_F(VehicleDialogTest, TheSizeTypedOnTheAttributesPageChangesTheTransporterAndItsDerivatives) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    // Set directly in metres, so the value that the page reads back, 1.5, can be checked before
    // anything is typed.
    vehicleClass->setDimensions(1.5, 1, 0.5);
    CVehicleDialog* dialog = open(*vehicleClass);
    ASSERT_NE(dialog, nullptr);
    CVehicleAttr* page = dialog->GetVehicleAttrPage();
    ASSERT_NE(page, nullptr);
    EditChCtrl* length = page->edit(CVehicleAttr::lengthId);
    EditChCtrl* width = page->edit(CVehicleAttr::widthId);
    EditChCtrl* lengthPoint = page->edit(CVehicleAttr::lengthBookingPointId);
    QLabel* lengthPointText = page->value(CVehicleAttr::lengthBookingPointTextId);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(lengthPoint, nullptr);
    ASSERT_NE(lengthPointText, nullptr);
    double shown = 0;
    // Reads the field as a length converted to metres, so the comparison needs no factor.
    length->ReadBoxLength(shown);
    EXPECT_DOUBLE_EQ(shown, 1.5) << "the page shows the transporter's length";

    retype(*length, "4");
    retype(*width, "2");
    // The booking point is a fraction of the length, not a distance, so it is stored as typed,
    // without the unit's factor.
    retype(*lengthPoint, "0.25");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(vehicleClass->length(), 4 * unit.factor);
    EXPECT_DOUBLE_EQ(vehicleClass->width(), 2 * unit.factor);
    EXPECT_DOUBLE_EQ(vehicleClass->bookPntLRel(), 0.25);
    char absolute[64];
    // The distance is the fraction times the length, both as typed: 0.25 * 4 = 1.00 in the length
    // unit. No factor comes in, because the text is shown in that same unit. The old length of 1.5
    // m would give another figure.
    std::snprintf(absolute, sizeof absolute, "(%.2f %s)", 0.25 * 4, unit.name);
    EXPECT_EQ(lengthPointText->text().toStdString(), absolute)
        << "the booking point's distance follows the new length";
    EXPECT_DOUBLE_EQ(instance->length(), 4 * unit.factor) << "the derived transporter inherits it";
}

TEST_F(VehicleDialogTest, ARefusedSizeKeepsTheTransportersAndTheOtherFieldsAreApplied) {
    Vehicle* vehicle = TransporterModel::addClass(*root);
    vehicle->setDimensions(1.5, 1, 0.5);
    const double height = vehicle->height();
    CVehicleDialog* dialog = open(*vehicle);
    ASSERT_NE(dialog, nullptr);
    CVehicleAttr* page = dialog->GetVehicleAttrPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->edit(CVehicleAttr::heightBookingPointId), nullptr);
    // A relative point of 1.5 would lie beyond the full height, where the fraction is 1. The speed
    // is typed along with it to show that the rest of the page is still applied.
    retype(*page->edit(CVehicleAttr::heightBookingPointId), "1.5");
    retype(*page->edit(CVehicleAttr::speedId), "2");
    apply(*dialog);
    // The booking point keeps its earlier 0, and the field goes back to that value as well.
    EXPECT_DOUBLE_EQ(vehicle->bookPntHRel(), 0) << "a booking point outside the unit is refused";
    EXPECT_DOUBLE_EQ(vehicle->height(), height);
    EXPECT_DOUBLE_EQ(vehicle->speed(), 2 * PredestSettings::speedUnitInEffect().factor)
        << "the transporter's own fields are applied all the same";
    EXPECT_EQ(page->edit(CVehicleAttr::heightBookingPointId)->GetEditFieldUtf8(), "0")
        << "the page shows what the transporter kept";
}

TEST_F(VehicleDialogTest, TheProductStatisticsSwitchReachesTheDerivedTransportersAndTheClassRows) {
    Vehicle* vehicleClass = TransporterModel::addClass(*root);
    auto* instance = static_cast<Vehicle*>(vehicleClass->cloneObject(NwObj::modeDerive));
    root->adopt(instance, false);
    // Brings the switch to off whatever a new class starts with; a plain toggle could just as well
    // turn it on.
    if (vehicleClass->statisticsOn())
        vehicleClass->toggleStatistics();
    ASSERT_FALSE(instance->statisticsOn());
    CVehicleDialog* dialog = open(*vehicleClass);
    ASSERT_NE(dialog, nullptr);
    CProdStat* page = dialog->GetProdStatPage();
    ASSERT_NE(page, nullptr);
    // The row's id is worked out from the kind of total, so it is kept once for the checks on both
    // dialogs.
    const int production = CProdStat::totalId(CProdStat::production);
    EXPECT_FALSE(page->isShown(production)) << "no figures while statistics are off";

    page->statistics.checkBox().click();
    apply(*dialog);
    EXPECT_TRUE(vehicleClass->statisticsOn());
    EXPECT_TRUE(instance->statisticsOn()) << "the derived transporter follows its class";
    EXPECT_TRUE(page->isShown(production));
    // The count belongs to a class's page only. It reads 1 here, for the one transporter derived
    // above.
    EXPECT_TRUE(page->isShown(CProdStat::amount)) << "a class shows its units' counts";
    ASSERT_NE(page->value(CProdStat::amount), nullptr);
    EXPECT_EQ(page->value(CProdStat::amount)->text().toStdString(), "1");
    EXPECT_EQ(page->value(production)->text().toStdString(), "0.00%") << "nothing covered yet";

    // A second dialog is opened on the derived transporter: it shows the same total, now that
    // statistics are on, but not the row for the count.
    CVehicleDialog* instanceDialog = open(*instance);
    ASSERT_NE(instanceDialog, nullptr);
    CProdStat* instancePage = instanceDialog->GetProdStatPage();
    ASSERT_NE(instancePage, nullptr);
    EXPECT_TRUE(instancePage->isShown(production));
    EXPECT_FALSE(instancePage->isShown(CProdStat::amount)) << "a unit shows no class rows";
}

} // namespace
