/*
 * Holds two separate clipboards, each made on first use and shared by its callers.
 */
#include "Korvant3D/pages/MaterialClipboard.h"

MaterialClipboard& MaterialClipboard::appearance() {
    static MaterialClipboard clipboard;
    return clipboard;
}

MaterialClipboard& MaterialClipboard::materials() {
    static MaterialClipboard clipboard;
    return clipboard;
}
