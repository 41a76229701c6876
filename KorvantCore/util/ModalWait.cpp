#include "KorvantCore/util/ModalWait.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "platform/ui/UiApplication.h"

void ModalWait::prepare() {
    UiApplication::releaseMouseCapture();
    if (EventCtl* controller = EventCtl::active())
        controller->showProgress();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->refreshViews();
}
