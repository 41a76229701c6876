// The locking of the user-interface thread's windows around modal work: each lock taken while
// another modal state is in force keeps the windows it disabled on a stack, so that its unlock
// enables exactly those again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class KORVANT_CORE_API WindowLocks {
public:
    // Disables every shown, enabled main window and dialog. With the main window already
    // disabled, the windows disabled are recorded and their level (1 upwards) is answered;
    // otherwise 0 and nothing is recorded.
    static int lock(QWidget* mainWindow);
    // Ends a lock: see VantrixAPI::EnableAllWindows.
    static void unlock(int level, QWidget* closing);

private:
    using Windows = std::vector<QPointer<QWidget>>;
    static std::vector<std::optional<Windows>>& stack();
};
