/*
 * Opens a list's choice box in the window behind a frame view, and does nothing when the view has
 * no such window.
 */
#include "KorvantCore/displays/ui/DropDownListWindowsUI.h"

#include "KorvantCore/displays/ui/DropDownListBox.h"
#include "KorvantCore/frames/ui/NetworkViewAdapter.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

void DropDownListWindowsUI::open(NwDropDownList& list, FrameView& view, const NwObj::Rect& place) {
    auto* shown = dynamic_cast<NetworkViewAdapter*>(&view);
    QWidget* window = shown ? shown->viewWindow() : nullptr;
    if (!window)
        return;
    // The place's right and bottom lie just outside it, while QRect's corner points are inside:
    // left 10 and right 110 become 10 to 109, a width of 100.
    DropDownListBox::open(
        list, *window,
        QRect(QPoint(place.left, place.top), QPoint(place.right - 1, place.bottom - 1)));
}

void DropDownListWindowsUI::install() {
    static DropDownListWindowsUI windows;
    DropDownListWindows::install(&windows);
}
