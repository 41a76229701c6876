// The sample model opened from its file as the user opens it: the station's dialog, opened as a
// double click in the frame opens it, shows the station's processing time; the time typed and
// applied there is the station's, Cancel drops what was typed after, and the run follows it.
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

namespace {

using SampleStationDialogTest = MainWindowFixture;

double shownTime(ComboEditChCtrl& field) {
    return PhysTime(field.field().text().toLatin1().constData());
}

void retype(ComboEditChCtrl& field, const char* text) {
    field.field().selectAll();
    QTest::keyClicks(&field.field(), text);
}

void click(QWidget& dialog, int buttonId) {
    auto* button = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, buttonId));
    ASSERT_NE(button, nullptr) << buttonId;
    button->click();
}

TEST_F(SampleStationDialogTest, TheRunFollowsTheProcessingTimeAppliedInTheStationsDialog) {
    openSample();
    auto* station = dynamic_cast<Node*>(objectAt(".Models.Frame.Station"));
    auto* drain = dynamic_cast<Node*>(objectAt(".Models.Frame.Drain"));
    ASSERT_NE(station, nullptr);
    ASSERT_NE(drain, nullptr);
    auto& carrier = static_cast<SingleCarrier&>(*station->getCarrier());
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    station->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*station));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(shownTime(times->processingTime), 50.0);

    retype(times->processingTime, "40");
    click(*dialog, CDefaultButtons::applyId);
    EXPECT_EQ(carrier.procTime().getValue(), 40.0);
    EXPECT_EQ(shownTime(times->processingTime), 40.0);
    retype(times->processingTime, "30");
    click(*dialog, CDefaultButtons::cancelId);
    EXPECT_EQ(ObjectDialogs::dialogOf(*station), nullptr);
    EXPECT_EQ(carrier.procTime().getValue(), 40.0) << "Cancel keeps the applied time";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EventCtl* controller = station->getEventCtl();
    ASSERT_NE(controller, nullptr);
    const StationStatistics* arrived = static_cast<MatCarrier*>(drain->getCarrier())->statistics();
    ASSERT_NE(arrived, nullptr);
    // The parts made at 0 s and 60 s spend 40 s each at the station; the second reaches the
    // drain at 100 s, where 50 s would have brought it at 110 s.
    runTo(*controller, 99.5);
    EXPECT_EQ(arrived->entries(), 1);
    EXPECT_EQ(carrier.unitCount(), 1u);
    runTo(*controller, 100.5);
    EXPECT_EQ(arrived->entries(), 2) << "the part made at 60 s reaches the drain at 100 s";
    EXPECT_EQ(carrier.unitCount(), 0u);
}

} // namespace
