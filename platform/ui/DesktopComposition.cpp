#include "platform/ui/DesktopComposition.h"

// On X11 and Wayland the compositor is a program of its own that an application neither asks
// nor switches; a window's content is read from the window itself, so a recording needs no
// switch. Composition therefore counts as off and the switch changes nothing.
bool DesktopComposition::enabled() {
    return false;
}

void DesktopComposition::setEnabled(bool) {}
