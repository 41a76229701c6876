/*
 * Sets one of four Tahoma sizes: index 2 gives 12 points, while -1 and 4 give 8.
 */
#include "KorvantCore/frames/FrameTextStyle.h"

namespace {
constexpr const char* frameFontFamily = "Tahoma";
constexpr int frameFontPoints[FrameTextStyle::fontCount] = {8, 10, 12, 16};
} // namespace

void FrameTextStyle::selectFont(DeviceContext& dc, std::int32_t index) {
    dc.setFont(frameFontFamily, frameFontPoints[index >= 0 && index < fontCount ? index : 0]);
}
