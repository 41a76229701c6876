#include "KorvantCore/startup/ui/WinStateDialogs.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CVantrixDialog.h"

#include <QWidget>

namespace {

// The window this program shows for the object, or null.
QWidget* shownWindow(const NwObj& object) {
    return ObjectDialogs::dialogOf(object);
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

void WinStateDialogs::close(NwObj& object) {
    ObjectDialogs::close(object);
}

void WinStateDialogs::install() {
    static WinStateDialogs windows;
    WinStateWindows::install(&windows);
}
