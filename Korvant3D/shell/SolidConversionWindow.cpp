/*
 * Passes the converter's progress and cancel calls on to a progress window.
 */
#include "Korvant3D/shell/SolidConversionWindow.h"

#include "KorvantCore/api/ProductVersion.h"

namespace {

constexpr int barSteps = 100;

} // namespace

SolidConversionWindow::SolidConversionWindow()
    : window_(u"" KORVANT_PRODUCT_NAME, u"Importing 3D Graphics", barSteps, true) {}

void SolidConversionWindow::step() {
    // The positions run from 0 to 100, and 100 is followed by 0.
    window_.setPosition((window_.position() + 1) % (barSteps + 1));
    window_.processEvents();
}

bool SolidConversionWindow::cancelled() {
    return window_.cancelled();
}
