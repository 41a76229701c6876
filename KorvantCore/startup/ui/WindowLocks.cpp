/*
 * Disables the application's main windows and dialogs and enables them again through a shared
 * stack of recorded locks. A level number is a position in that stack, so a lock ended out of
 * order leaves an empty slot until the ones above it go. An unlock without a record enables every
 * lockable window.
 */
#include "KorvantCore/startup/ui/WindowLocks.h"

#include "KorvantUI/framework/CBaseDialog.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

#include <algorithm>

namespace {

bool isLockable(const QWidget* window) {
    return qobject_cast<const QMainWindow*>(window) || qobject_cast<const QDialog*>(window);
}

bool holds(const std::vector<QPointer<QWidget>>& windows, const QWidget* window) {
    return std::any_of(windows.begin(), windows.end(),
                       [window](const QPointer<QWidget>& kept) { return kept == window; });
}

} // namespace

std::vector<std::optional<WindowLocks::Windows>>& WindowLocks::stack() {
    static std::vector<std::optional<Windows>> levels;
    return levels;
}

int WindowLocks::lock(QWidget* mainWindow) {
    Windows* recorded = nullptr;
    int level = 0;
    if (mainWindow && !mainWindow->isEnabled()) {
        stack().emplace_back(Windows{});
        recorded = &*stack().back();
        level = static_cast<int>(stack().size());
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window that is already disabled is left out of the record, so an inner unlock does not
        // enable what an outer lock holds.
        if (!window->isVisible() || !window->isEnabled() || !isLockable(window))
            continue;
        window->setEnabled(false);
        if (recorded)
            recorded->emplace_back(window);
    }
    return level;
}

void WindowLocks::unlock(int level, QWidget* closing) {
    std::optional<Windows> taken;
    if (level > 0 && level <= static_cast<int>(stack().size())) {
        taken = std::move(stack()[level - 1]);
        // A moved-from optional still counts as filled, so the slot is emptied by hand. With
        // levels 1 and 2 held, ending 1 leaves two slots; ending 2 then pops both.
        stack()[level - 1].reset();
        while (!stack().empty() && !stack().back())
            stack().pop_back();
    }
    if (closing) {
        for (auto entry = stack().rbegin(); entry != stack().rend(); ++entry) {
            if (!*entry || !holds(**entry, closing))
                continue;
            if (!taken) {
                (*entry)->clear();
                return;
            }
            // The closing window belongs to another lock still in force: the windows taken here
            // pass to that lock and stay disabled until it ends.
            std::erase((**entry), QPointer<QWidget>(closing));
            (*entry)->insert((*entry)->end(), taken->begin(), taken->end());
            return;
        }
    }
    QWidget* hadFocus = QApplication::focusWidget();
    QWidgetList windows = QApplication::topLevelWidgets();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (taken ? !holds(*taken, *window) : !isLockable(*window))
            continue;
        (*window)->setEnabled(true);
        if (qobject_cast<QDialog*>(*window))
            (*window)->update();
    }
    if (taken) {
        if (CBaseDialog* dialog = CBaseDialog::getEnabledBaseDialog()) {
            dialog->activateWindow();
            dialog->setFocus();
        }
    } else if (hadFocus) {
        hadFocus->setFocus();
    }
}
