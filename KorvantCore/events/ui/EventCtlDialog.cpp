/*
 * Moves values between an event controller and its dialog and turns the dialog's action codes into
 * controller commands. onDialogEvent is the entry: the event debugger sees each code first, and
 * what it leaves goes through the switch. A case that ends in break leads to a refill of the
 * dialog and an update of the debugger's buttons, while one that returns skips both. fill copies
 * the controller into the pages and apply goes the other way, each leaving out a page the dialog
 * does not have. install has to run once before any of this is reached, as it registers both the
 * window object and the dialog callbacks.
 */
#include "KorvantCore/events/ui/EventCtlDialog.h"

#include "KorvantBase/DateTime.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/DrainStatisticsReport.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/ui/EventDebugger.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "KorvantUI/objectdialogs/CEventCtlSettings.h"
#include "platform/ui/KeyboardState.h"

#include <QCheckBox>
#include <QSlider>

#include <array>

namespace {

// The cast holds because install registers this function for EventCtl::Class() only.
CVantrixDialog* createControllerDialog(NwObj& object) {
    auto& controller = static_cast<EventCtl&>(object);
    return new CEventCtlDialog(controller.getObjLink(), &controller.randomVariantStore());
}

// The switches of the Settings page and the controller's flags behind them.
struct SettingsSwitch {
    int boxId;
    EventCtl::Flag flag;
};
// fillSettings and applySettings both walk this table, so a new row is shown and taken over
// without further code. The array size has to grow with it.
constexpr std::array<SettingsSwitch, 3> settingsSwitches = {{
    {CEventCtlSettings::skipAnimationBoxId, EventCtl::flagSkipAnimationSteps},
    {CEventCtlSettings::deleteUnitsBoxId, EventCtl::flagDeleteUnitsOnReset},
    {CEventCtlSettings::summaryReportBoxId, EventCtl::flagSummaryReport},
}};

std::u16string exactTimeText(double time) {
    return PhysTime(time).printExactTimeW();
}

std::u16string dateText(double date) {
    char text[64];
    DateTime(date).printOn2(text, sizeof text);
    return BaseDLL::toUnicodeString(text);
}

std::string utf8(const std::u16string& text) {
    return BaseDLL::toUtf8String(text);
}

// The host's ribbon slider shows the controller's speed too.
void showSpeedInHost(const EventCtl& controller) {
    if (IFrameWindowViewers* host = IFrameWindowViewers::installed())
        host->SetSpeedSliderPos(static_cast<unsigned>(controller.speedPosition()));
}

void showTime(const EventCtl& controller, CEventCtlDialog& dialog) {
    dialog.setTimeText(BaseDLL::ConvertToUnicode(controller.currentTimeText().c_str()));
}

void fillControls(EventCtl& controller, CEventCtlControls& page) {
    page.showSpeedPosition(controller.speedPosition());
    if (QCheckBox* box = page.realtimeBox()) {
        box->setChecked(controller.realtime());
        // A coupled controller still shows its realtime state, but the box cannot be changed.
        box->setEnabled(!controller.hasFlag(EventCtl::flagCoupled));
    }
    if (CBaseEdit* factor = page.realtimeField())
        factor->setText(QString::number(controller.realtimeScale()));
    page.enableRealtimeField();
}

void fillSettings(const EventCtl& controller, CEventCtlSettings& page) {
    page.setFieldText(CEventCtlSettings::dateFieldId, dateText(controller.startDate()));
    // noEnd is a marker and not a time, so it is shown as an empty field instead of being printed.
    page.setFieldText(CEventCtlSettings::endFieldId, controller.end() == EventCtl::noEnd
                                                         ? std::u16string()
                                                         : exactTimeText(controller.end()));
    page.setFieldText(CEventCtlSettings::statisticsFieldId, exactTimeText(controller.startStat()));
    for (const SettingsSwitch& entry : settingsSwitches)
        page.setChecked(entry.boxId, controller.hasFlag(entry.flag));
}

void fill(EventCtl& controller, CEventCtlDialog& dialog) {
    showTime(controller, dialog);
    dialog.incrementVariantOnReset = controller.hasFlag(EventCtl::flagIncrementVariant);
    // This switch is a static of RandomStreamPool and not a flag of the controller, so every
    // controller's dialog shows the same value.
    dialog.antitheticNumbers = RandomStreamPool::antitheticNumbers;
    if (CEventCtlControls* controls = dialog.GetEventCtlControlsPage())
        fillControls(controller, *controls);
    if (CEventCtlSettings* settings = dialog.GetEventCtlSettingsPage())
        fillSettings(controller, *settings);
    dialog.setRunState(controller.isRunning(), !Palete::unitAnimation(), controller.realtime());
}

// Takes the realtime switch before the factor, because the test further down whether to show the
// speed again needs the new realtime state.
void applyControls(EventCtl& controller, CEventCtlControls& page) {
    // The setter is called only when the box differs from the controller, so applying an untouched
    // page does not set realtime again.
    if (QCheckBox* box = page.realtimeBox(); box && box->isChecked() != controller.realtime())
        controller.setRealtime(box->isChecked());
    page.enableRealtimeField();
    CBaseEdit* factor = page.realtimeField();
    // `number` stays false when the page has no factor field and when its text does not parse. In
    // both cases, as with a negative or an unchanged factor, the controller keeps its scale.
    bool number = false;
    const double scale = factor ? factor->text().toDouble(&number) : 0;
    if (!number || scale < 0 || scale == controller.realtimeScale())
        return;
    controller.setRealtimeScale(scale);
    // In realtime a new factor is followed by showing the speed position again, on the page and in
    // the host, so the two sliders agree.
    if (controller.realtime()) {
        page.showSpeedPosition(controller.speedPosition());
        showSpeedInHost(controller);
    }
}

void applySettings(EventCtl& controller, CEventCtlSettings& page) {
    controller.setEnd(PhysTime(utf8(page.fieldText(CEventCtlSettings::endFieldId)).c_str()));
    controller.setStartStat(
        PhysTime(utf8(page.fieldText(CEventCtlSettings::statisticsFieldId)).c_str()));
    DateTime date;
    // A text that does not parse as a date leaves the controller's start date as it was.
    if (date.setToString(utf8(page.fieldText(CEventCtlSettings::dateFieldId)).c_str()))
        controller.setStartDate(date);
    for (const SettingsSwitch& entry : settingsSwitches)
        controller.setFlag(entry.flag, page.isChecked(entry.boxId));
}

// Both pages write their values first. The time text and the pacing come last so that they are
// worked out from the new values.
void apply(EventCtl& controller, CEventCtlDialog& dialog) {
    if (CEventCtlControls* controls = dialog.GetEventCtlControlsPage())
        applyControls(controller, *controls);
    if (CEventCtlSettings* settings = dialog.GetEventCtlSettingsPage())
        applySettings(controller, *settings);
    showTime(controller, dialog);
    controller.setupPacing();
}

} // namespace

// With Shift held the answer is that of the debugger. Otherwise the window is registered with
// WinState only after the dialog has really opened.
bool EventCtlDialog::openDialog(EventCtl& controller) {
    if (KeyboardState::shiftHeld())
        return controller.openEventDebugger();
    if (!static_cast<NwObj&>(controller).openDialog(true))
        return false;
    WinState::registerOpenWindow(&controller);
    return true;
}

bool EventCtlDialog::openEventDebugger(EventCtl& controller) {
    return EventDebugger::openEventDebugger(controller);
}

void EventCtlDialog::closeEventDebugger(EventCtl& controller) {
    EventDebugger::closeEventDebugger(controller);
}

bool EventCtlDialog::hasEventDebugger(const EventCtl& controller) const {
    return EventDebugger::findEventDebugger(controller) != nullptr;
}

// The object has to be an EventCtl, which the registration in install ensures. The dialog may be
// null, so the cases that use it test the result of dynamic_cast, which is null for a null pointer
// as well as for another dialog class.
void EventCtlDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto& controller = static_cast<EventCtl&>(object);
    // A true answer means the code was the debugger's, and nothing here may act on it a second
    // time.
    if (EventDebugger::onDialogEvent(controller, code))
        return;
    switch (code) {
    case dialogFill:
        if (auto* shown = dynamic_cast<CEventCtlDialog*>(dialog))
            fill(controller, *shown);
        return;
    case dialogApply:
        if (auto* shown = dynamic_cast<CEventCtlDialog*>(dialog))
            apply(controller, *shown);
        return;
    // The slider's value goes to the controller first and the host then reads it back from there.
    // Without a dialog or slider the host is still brought to the controller's present speed.
    case CEventCtlControls::actionSpeed:
        if (auto* shown = dynamic_cast<CEventCtlDialog*>(dialog))
            if (CEventCtlControls* controls = shown->GetEventCtlControlsPage();
                controls && controls->speedSlider())
                controller.setSpeedPosition(controls->speedSlider()->value());
        showSpeedInHost(controller);
        break;
    case CEventCtlDialog::summaryReportCommand:
        DrainStatisticsReport::show(controller);
        return;
    case CEventCtlDialog::actionStartStop:
        controller.userCommand(EventCtl::userStartStop);
        break;
    case CEventCtlDialog::actionFastForward:
        controller.userCommand(EventCtl::userStartStopWithoutAnimation);
        break;
    case CEventCtlDialog::actionReset:
        controller.userCommand(EventCtl::userReset);
        break;
    case CEventCtlDialog::actionSingleStep:
        controller.userCommand(EventCtl::userStep);
        break;
    case CEventCtlDialog::actionStepIntoMethods:
        controller.userCommand(EventCtl::userStepIntoMethods);
        break;
    case CEventCtlDialog::actionEventDebugger:
        controller.userCommand(EventCtl::userDebugger);
        break;
    case CEventCtlDialog::actionRealtime:
        controller.userCommand(EventCtl::userRealtime);
        break;
    // A toggle: a non-zero relative format switches dates on, and zero switches them off.
    case CEventCtlDialog::actionTimeFormat:
        controller.setShowsDates(controller.relativeTimeFormat() != 0);
        break;
    case CEventCtlDialog::incrementVariantCommand:
        controller.setFlag(EventCtl::flagIncrementVariant,
                           !controller.hasFlag(EventCtl::flagIncrementVariant));
        break;
    case CEventCtlDialog::antitheticCommand:
        // Flips the value shared by all controllers. Only this controller's dialog is refilled
        // below; another open one shows the change at its next fill.
        RandomStreamPool::antitheticNumbers = !RandomStreamPool::antitheticNumbers;
        break;
    default:
        return;
    }
    // The dialog is looked up again instead of using the parameter, so the refill reaches whatever
    // dialog the controller has after the command, also when the caller passed null.
    if (auto* shown = dynamic_cast<CEventCtlDialog*>(ObjectDialogs::dialogOf(controller)))
        fill(controller, *shown);
    EventDebugger::updateControls(controller);
}

void EventCtlDialog::install() {
    // A function static, so the pointer handed to EventCtlWindows stays valid after this call and
    // a second call passes the same object.
    static EventCtlDialog windows;
    EventCtlWindows::install(&windows);
    ObjectDialogs::registerClass({EventCtl::Class(), createControllerDialog, onDialogEvent, true});
}
