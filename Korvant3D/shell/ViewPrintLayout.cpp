/*
 * Works out size, position and scale of a printed view in the constructor; the accessors only read
 * the result. The side that limits the fit is chosen first, a planning scale may then shorten it,
 * and the other side follows from the view's aspect.
 */
#include "Korvant3D/shell/ViewPrintLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double metresPerInch = 0.0254;

} // namespace

double ViewPrintLayout::roundScale(double exact) {
    double power = 1;
    if (exact < 1)
        while (power > exact && power > 1e-12)
            power /= 10;
    // 0.03 stops at power 0.01; it is not above 0.05 but above 0.02, so 0.02 results.
    if (exact > 5 * power)
        return 5 * power;
    if (exact > 2 * power)
        return 2 * power;
    return power;
}

ViewPrintLayout::ViewPrintLayout(const Page& page, const View& view, bool exactScale) {
    const int w = std::max(view.width, 1);
    const int h = std::max(view.height, 1);
    // A 1600 x 900 view on a 1000 x 1000 page fills the width: 1000 x 563, at left 0 and top 218.
    fillsWidth_ =
        static_cast<double>(w) / h > static_cast<double>(page.width) / std::max(page.height, 1);
    int length = fillsWidth_ ? page.width : page.height;
    // The extent's sign follows the planning camera's orientation; its size counts.
    const double extent = std::fabs(fillsWidth_ ? view.extentX : view.extentY);
    const double dotsPerInch = fillsWidth_ ? page.dotsPerInchX : page.dotsPerInchY;
    if (view.planning && extent > 0 && dotsPerInch > 0) {
        const double exact = length / dotsPerInch * metresPerInch / extent;
        scale_ = exact;
        if (!exactScale) {
            scale_ = roundScale(exact);
            // The length shrinks with the scale: going from 0.03 to 0.02 keeps two thirds of it.
            length = static_cast<int>(length / exact * scale_);
        }
    }
    if (fillsWidth_) {
        printedWidth_ = length;
        printedHeight_ = static_cast<int>(std::lround(static_cast<double>(length) / w * h));
    } else {
        printedHeight_ = length;
        printedWidth_ = static_cast<int>(std::lround(static_cast<double>(length) / h * w));
    }
    left_ = (page.width - printedWidth_) / 2;
    top_ = (page.height - printedHeight_) / 2;
}
