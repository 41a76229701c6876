#include "KorvantCore/reports/ScreenMillimetres.h"

#include "platform/ui/ScreenResolution.h"

namespace {

constexpr double millimetresPerInch = 25.4;

std::int32_t rounded(double value) {
    return static_cast<std::int32_t>(value + 0.5);
}

} // namespace

void millimetresToPixels(std::int32_t& width, std::int32_t& height) {
    width = rounded(width / millimetresPerInch * ScreenResolution::horizontalDpi());
    height = rounded(height / millimetresPerInch * ScreenResolution::verticalDpi());
}
