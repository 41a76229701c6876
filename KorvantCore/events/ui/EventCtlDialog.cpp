// The event controller's side of its dialog: opening it, filling it and the actions of its
// buttons, which go the way of the menus' and the ribbon's commands.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"

bool EventCtl::openDialog() {
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(getAlreadyCreatedObjLink());
    if (!dialog) {
        if (!UiApplication::ensure() || VantrixAPI::checkTooManyPropertyDialogs())
            return false;
        dialog = new CEventCtlDialog(getObjLink());
        WinState::registerOpenWindow(this);
        onDialogEvent(dialogFill);
    }
    dialog->show();
    dialog->raise();
    return true;
}

void EventCtl::onDialogEvent(int code) {
    switch (code) {
    case dialogFill:
        if (CEventCtlDialog* dialog = CEventCtlDialog::forObject(getAlreadyCreatedObjLink())) {
            dialog->setWindowTitle(QString::fromStdString(getPath().value_or("")));
            dialog->setTimeText(PhysTime(now()).getTimeStringW());
            dialog->setRunState(isRunning(), !Palete::unitAnimation(), realtime());
        }
        return;
    case CEventCtlDialog::actionStartStop:
        userCommand(userStartStop);
        break;
    case CEventCtlDialog::actionFastForward:
        userCommand(userStartStopWithoutAnimation);
        break;
    case CEventCtlDialog::actionReset:
        userCommand(userReset);
        break;
    case CEventCtlDialog::actionSingleStep:
        userCommand(userStep);
        break;
    case CEventCtlDialog::actionRealtime:
        userCommand(userRealtime);
        break;
    default:
        return;
    }
    onDialogEvent(dialogFill);
}
