#include "KorvantCore/util/Progress.h"

#include "platform/ui/ProgressWindow.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace {

constexpr const char16_t* caption = u"Quandrel Korvant 14";

std::unique_ptr<ProgressWindow> plainWindow;
std::unique_ptr<ProgressWindow> countingWindow;
std::uint8_t rangeMaximum = 0;
std::uint8_t lastPosition = 0;
std::uint8_t stepCounter = 0;

// None where no one would see it (a batch run): the long operation then pumps no events.
std::unique_ptr<ProgressWindow> createWindow(const char16_t* message) {
    lastPosition = 0;
    if (!UiApplication::reachesScreen() || !UiApplication::ensure())
        return nullptr;
    return std::make_unique<ProgressWindow>(caption, message ? message : u"", rangeMaximum);
}

ProgressWindow* openWindow() {
    return plainWindow ? plainWindow.get() : countingWindow.get();
}

} // namespace

int initProgressScale(std::uint64_t total) {
    int shift = std::bit_width(total / 200);
    rangeMaximum = static_cast<std::uint8_t>(total >> shift);
    if (plainWindow)
        plainWindow->setMaximum(rangeMaximum);
    return shift;
}

void setProgressPercent(std::uint8_t position) {
    lastPosition = position;
    if (plainWindow) {
        plainWindow->setPosition(position);
        plainWindow->processEvents();
    }
}

void showProgressText(const char16_t* message) {
    if (!message)
        message = u"";
    if (plainWindow) {
        plainWindow->setMessage(message);
    } else if (countingWindow) {
        countingWindow->setMessage(message);
        ++stepCounter;
        countingWindow->setPosition(stepCounter);
        countingWindow->processEvents();
    } else {
        plainWindow = createWindow(message);
    }
}

void openCountedProgress(const char16_t* message, std::uint32_t steps) {
    rangeMaximum = static_cast<std::uint8_t>(std::min<std::uint32_t>(steps, 255));
    // One window at a time: the counting one takes the place of any open before.
    plainWindow.reset();
    countingWindow.reset();
    countingWindow = createWindow(message);
    stepCounter = 0;
}

void closeProgress() {
    if (plainWindow)
        plainWindow.reset();
    else
        countingWindow.reset();
}

int getProgressRangeMaximum() {
    return rangeMaximum;
}

int getProgressPosition() {
    return lastPosition;
}

int getProgressBarMaximum() {
    ProgressWindow* window = openWindow();
    return window ? window->maximum() : -1;
}

int getProgressBarPosition() {
    ProgressWindow* window = openWindow();
    return window ? window->position() : -1;
}
