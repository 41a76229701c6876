#include "KorvantCore/events/ui/EventCtlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

bool EventCtlDialog::openDialog(EventCtl& controller) {
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller.getAlreadyCreatedObjLink());
    if (!dialog) {
        if (!UiApplication::ensure() || VantrixAPI::checkTooManyPropertyDialogs())
            return false;
        dialog = new CEventCtlDialog(controller.getObjLink());
        WinState::registerOpenWindow(&controller);
        onDialogEvent(controller, dialogFill);
    }
    dialog->show();
    dialog->raise();
    return true;
}

void EventCtlDialog::onDialogEvent(EventCtl& controller, int code) {
    switch (code) {
    case dialogFill:
        if (CEventCtlDialog* dialog =
                CEventCtlDialog::forObject(controller.getAlreadyCreatedObjLink())) {
            dialog->setWindowTitle(QString::fromStdString(controller.getPath().value_or("")));
            dialog->setTimeText(PhysTime(controller.now()).getTimeStringW());
            dialog->setRunState(controller.isRunning(), !Palete::unitAnimation(),
                                controller.realtime());
        }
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
    case CEventCtlDialog::actionRealtime:
        controller.userCommand(EventCtl::userRealtime);
        break;
    default:
        return;
    }
    onDialogEvent(controller, dialogFill);
}

void EventCtlDialog::install() {
    static EventCtlDialog windows;
    EventCtlWindows::install(&windows);
}
