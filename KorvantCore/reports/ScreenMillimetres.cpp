#include "KorvantCore/reports/ScreenMillimetres.h"

#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/ScreenResolution.h"

namespace {

constexpr double millimetresPerInch = 25.4;

// Sizes a method gives may lie beyond every screen's pixels: they stay at the range's end.
std::int32_t rounded(double value) {
    return saturatedInt32(value + 0.5);
}

} // namespace

void millimetresToPixels(std::int32_t& width, std::int32_t& height) {
    width = rounded(width / millimetresPerInch * ScreenResolution::horizontalDpi());
    height = rounded(height / millimetresPerInch * ScreenResolution::verticalDpi());
}
