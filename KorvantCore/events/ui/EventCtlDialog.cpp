#include "KorvantCore/events/ui/EventCtlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/ui/EventDebugger.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "platform/ui/KeyboardState.h"

namespace {

CVantrixDialog* createControllerDialog(NwObj& object) {
    auto& controller = static_cast<EventCtl&>(object);
    return new CEventCtlDialog(controller.getObjLink(), &controller.randomVariantStore());
}

void fill(EventCtl& controller, CEventCtlDialog& dialog) {
    dialog.setTimeText(BaseDLL::ConvertToUnicode(controller.currentTimeText().c_str()));
    dialog.setRunState(controller.isRunning(), !Palete::unitAnimation(), controller.realtime());
    dialog.incrementVariantOnReset = controller.hasFlag(EventCtl::flagIncrementVariant);
    dialog.antitheticNumbers = RandomStreamPool::antitheticNumbers;
}

} // namespace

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

void EventCtlDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto& controller = static_cast<EventCtl&>(object);
    if (EventDebugger::onDialogEvent(controller, code))
        return;
    switch (code) {
    case dialogFill:
        if (auto* shown = dynamic_cast<CEventCtlDialog*>(dialog))
            fill(controller, *shown);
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
    case CEventCtlDialog::actionTimeFormat:
        controller.setShowsDates(controller.relativeTimeFormat() != 0);
        break;
    case CEventCtlDialog::incrementVariantCommand:
        controller.setFlag(EventCtl::flagIncrementVariant,
                           !controller.hasFlag(EventCtl::flagIncrementVariant));
        break;
    case CEventCtlDialog::antitheticCommand:
        RandomStreamPool::antitheticNumbers = !RandomStreamPool::antitheticNumbers;
        break;
    default:
        return;
    }
    if (auto* shown = dynamic_cast<CEventCtlDialog*>(ObjectDialogs::dialogOf(controller)))
        fill(controller, *shown);
    EventDebugger::updateControls(controller);
}

void EventCtlDialog::install() {
    static EventCtlDialog windows;
    EventCtlWindows::install(&windows);
    ObjectDialogs::registerClass({EventCtl::Class(), createControllerDialog, onDialogEvent, true});
}
