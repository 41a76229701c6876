#include "KorvantCore/startup/ui/CoreWindows.h"

#include "KorvantCore/events/ui/EventCtlDialog.h"

void CoreWindows::install() {
    EventCtlDialog::install();
}
