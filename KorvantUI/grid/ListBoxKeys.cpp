/*
 * Translates the navigation keys of a list's boxes into calls on the core and reports whether the
 * key was used up, so that a box runs its own handling only on false.
 */
#include "KorvantUI/grid/ListBoxKeys.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListHost.h"
#include "platform/ui/QtWindowMessages.h"

#include <QKeyEvent>

bool ListBoxKeys::forward(ListHost* host, const QKeyEvent* event,
                          Qt::KeyboardModifiers tabKeepers) {
    VantrixAPI* facade = DialogIF::facade();
    ObjLink* link = host->listLink();
    if (!facade || !link)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Qt reports Shift+Tab as Key_Backtab, so both count as Tab here and the direction travels in
    // MoveBox's third argument: Shift+Tab becomes Tab with true.
    const bool tab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                     !(modifiers & tabKeepers);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (tab || enter) {
        facade->MoveBox(
            link,
            static_cast<int>(QtWindowMessages::virtualKey(tab ? Qt::Key_Tab : Qt::Key_Return)),
            (modifiers & Qt::ShiftModifier) || event->key() == Qt::Key_Backtab,
            modifiers & Qt::ControlModifier);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        facade->ResetBoxContents(link);
        return true;
    }
    return false;
}
