#include "KorvantCore/startup/ui/WinStateDialogs.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"

#include <QWidget>

namespace {

// The window this program shows for the object, or null.
QWidget* shownWindow(const NwObj& object) {
    if (object.isKindOf(EventCtl::Class()))
        return CEventCtlDialog::forObject(object.getAlreadyCreatedObjLink());
    return nullptr;
}

} // namespace

std::optional<WinStateWindows::Placement> WinStateDialogs::placement(const NwObj& object) {
    const QWidget* window = shownWindow(object);
    if (!window)
        return std::nullopt;
    return Placement{window->x(), window->y(), window->width(), window->height()};
}

void WinStateDialogs::move(const NwObj& object, std::int32_t left, std::int32_t top) {
    if (QWidget* window = shownWindow(object))
        window->move(left, top);
}

void WinStateDialogs::close(const NwObj& object) {
    delete shownWindow(object);
}

void WinStateDialogs::install() {
    static WinStateDialogs windows;
    WinStateWindows::install(&windows);
}
