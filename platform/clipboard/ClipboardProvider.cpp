#include "platform/clipboard/ClipboardProvider.h"

#include "platform/clipboard/ProcessClipboard.h"

namespace {

ProcessClipboard& processClipboard() {
    static ProcessClipboard instance;
    return instance;
}

// Used on the user-interface thread only, as the clipboard itself is.
ClipboardProvider* installed = nullptr;

} // namespace

ClipboardProvider& ClipboardProvider::current() {
    return installed ? *installed : processClipboard();
}

void ClipboardProvider::install(ClipboardProvider* provider) {
    installed = provider;
}
