#include "KorvantCore/util/HatchedFill.h"

void HatchedFill::fillHatchedRect(DeviceContext& dc, bool activeWindow, double horizontalScale,
                                  std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height) {
    const bool aboutHalf = horizontalScale >= 0.49 && horizontalScale <= 0.51;
    const bool aboutQuarter = horizontalScale >= 0.245 && horizontalScale <= 0.255;
    dc.checkerRect(x, y, x + width, y + height, activeWindow ? activeColor : inactiveColor,
                   aboutHalf || aboutQuarter ? 3 : 2);
}
