#include "platform/clipboard/ClipboardProvider.h"

#include "platform/clipboard/ProcessClipboard.h"

#include <string>
#include <unistd.h>

namespace {

ProcessClipboard& processClipboard() {
    static ProcessClipboard instance;
    return instance;
}

// Used on the user-interface thread only, as the clipboard itself is.
ClipboardProvider* installed = nullptr;

} // namespace

const std::string& ClipboardProvider::markFormat() {
    static const std::string name = "Korvant List Format PID" + std::to_string(getpid());
    return name;
}

ClipboardProvider& ClipboardProvider::current() {
    return installed ? *installed : processClipboard();
}

void ClipboardProvider::install(ClipboardProvider* provider) {
    installed = provider;
}
