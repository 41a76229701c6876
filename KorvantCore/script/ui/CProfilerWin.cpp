/*
 * Builds the profiler's report as one HTML string and shows it in a window. A navigation to
 * about:refresh is caught by a callback and rebuilds the report with the call-cycle choice fixed
 * at construction. The window is filled before it comes to the front, and null is returned when no
 * UiApplication can be ensured.
 */
#include "KorvantCore/script/ui/CProfilerWin.h"

#include "KorvantCore/script/Profiler.h"
#include "platform/ui/UiApplication.h"

#include <string>

namespace {

std::string report(bool withCallCycles) {
    std::string text;
    Profiler::writeHtmlReport(text, withCallCycles);
    return text;
}

// Folds only A to Z. The sizes are compared first because std::equal is given no end for b.
bool sameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

} // namespace

CProfilerWin::CProfilerWin(bool withCallCycles)
    : CObjLinkHTMLWindow(u"Profiler", QRect(10, 10, 690, 590)), withCallCycles_(withCallCycles) {
    AddOnBeforeNavigateCB([this](const std::u16string& address) {
        if (!sameIgnoringCase(address, u"about:refresh"))
            return false;
        refresh();
        return true;
    });
}

CProfilerWin* CProfilerWin::show(bool withCallCycles) {
    if (!UiApplication::ensure())
        return nullptr;
    auto* window = new CProfilerWin(withCallCycles);
    window->refresh();
    window->showInFront();
    return window;
}

void CProfilerWin::refresh() {
    SetText(report(withCallCycles_));
}
