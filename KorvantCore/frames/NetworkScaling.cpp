/*
 * Changes a frame's scale factor and moves its contents towards or away from the axes origin to
 * match. A new factor comes from writeScaleFactor, which reports errors in its result object, or
 * from editScalingFactor, which asks the user; both settle whether the frame owns its factor and
 * then use takeScaleFactor. That first checks that this frame and the derived frames sharing the
 * factor have room, and only then stores the factor and rescales. Positions that end up negative
 * are cured by shifting contents and axes origin together. Both entry points finish by passing the
 * settings on.
 */
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr std::array<float, 4> unturnedPlacement = {1, 0, 0, 1};

// The points of a child that a rescale moves and that must stay within the frame's area: its
// position, and for a turned or stretched icon the corners of its rectangle as well.
template <class Visit> void forEachScaledPoint(NwObj& child, Visit visit) {
    visit(child.positionX(), child.positionY());
    auto* icon = dynamic_cast<NwIcon*>(&child);
    if (!icon || icon->icons().matrix() == unturnedPlacement)
        return;
    if (const std::optional<NwObj::Rect> rect = icon->getIconRect(true)) {
        visit(rect->left, rect->top);
        visit(rect->right, rect->top);
        visit(rect->left, rect->bottom);
        visit(rect->right, rect->bottom);
    }
}

} // namespace

// Distances are divided by the ratio, so a larger factor pulls points in. With value 150 and about
// 100, ratio 2 gives 125 and ratio 0.5 gives 200; results beyond 32 bits saturate.
std::int32_t Network::scaledAbout(std::int32_t value, std::int32_t about, double ratio) {
    return saturatedInt32(about + std::round((static_cast<double>(value) - about) / ratio));
}

bool Network::fitsScaled(double ratio) {
    const Pair about = getAxesOrigin();
    // Kept in 64 bits because the span between two saturated 32-bit values does not fit in 32. For
    // x positions 40 and 300 about 100 at ratio 0.5 the results are -20 and 500, a span of 520.
    std::int64_t lowest[2] = {0, 0};
    std::int64_t highest[2] = {0, 0};
    for (NwObj* child : children_) {
        if (child->isKindOf(NwArc::Class()))
            continue;
        forEachScaledPoint(*child, [&](std::int32_t x, std::int32_t y) {
            const std::int64_t scaled[2] = {scaledAbout(x, about.first, ratio),
                                            scaledAbout(y, about.second, ratio)};
            for (int axis = 0; axis < 2; ++axis) {
                lowest[axis] = std::min(lowest[axis], scaled[axis]);
                highest[axis] = std::max(highest[axis], scaled[axis]);
            }
        });
    }
    // The positions that would become negative move right and down by as much (lowest is at
    // most 0), and the farthest must then still lie within the area.
    return highest[0] - lowest[0] <= positionLimit && highest[1] - lowest[1] <= positionLimit;
}

// A derived frame without room is marked as owning its factor, and its own derived frames are not
// looked at. The caller still gets false, so the rescale that asked is dropped as a whole.
bool Network::checkDerivedScaling(double ratio) {
    bool allFit = true;
    for (std::int32_t i = derivativeCount(); i-- > 0;) {
        auto* derived = dynamic_cast<Network*>(derivativeAt(i));
        if (!derived || derived->owns(ownScaleFactor))
            continue;
        if (!derived->fitsScaled(ratio)) {
            ResMessage::loadUtf8(scalingRefusedMessage).showErrorUtf8();
            derived->ownFlags_ |= ownScaleFactor;
            allFit = false;
            continue;
        }
        // The recursive call stands first so that it runs even when allFit is already false; the
        // other way round later frames would go unchecked.
        allFit = derived->checkDerivedScaling(ratio) && allFit;
    }
    return allFit;
}

bool Network::checkScaling(double ratio) {
    // Positions moving towards the axes origin stay within the area they lay in.
    if (ratio >= 1)
        return true;
    if (!fitsScaled(ratio)) {
        ResMessage::loadUtf8(scalingRefusedMessage).showErrorUtf8();
        return false;
    }
    return checkDerivedScaling(ratio);
}

void Network::keepPositionsNonNegative() {
    std::int32_t lowest[2] = {0, 0};
    for (NwObj* child : children_) {
        if (child->isKindOf(NwArc::Class()))
            continue;
        lowest[0] = std::min(lowest[0], child->positionX());
        lowest[1] = std::min(lowest[1], child->positionY());
    }
    if (lowest[0] == 0 && lowest[1] == 0)
        return;
    // With a lowest x of -20 the axes origin goes from 100 to 120 and every child moves right by
    // 20. The origin has to be updated first, because shiftContents fits the section to it and
    // copies it to derived frames.
    axesOrigin_.first -= lowest[0];
    axesOrigin_.second -= lowest[1];
    ownFlags_ |= ownContentRectangle;
    shiftContents(lowest[0], lowest[1]);
}

void Network::rescaleContents(double ratio) {
    // Read before anything moves, since keepPositionsNonNegative may change the axes origin at the
    // end.
    const Pair about = getAxesOrigin();
    for (NwObj* child : children_)
        child->rescale(ratio);
    if (graphics_ && owns(ownGraphics))
        graphics_->scaleAbout(ratio, about.first, about.second);
    keepPositionsNonNegative();
    invalidateWindow();
}

void Network::takeScaleFactor(double factor) {
    // New factor over old, so scaleFactor_ must not be 0. A refused ratio leaves factor and
    // contents as they were.
    const double ratio = factor / scaleFactor_;
    if (!checkScaling(ratio))
        return;
    scaleFactor_ = factor;
    rescaleContents(ratio);
}

void Network::writeScaleFactor(double factor, TransientObject& result) {
    if (factor < 0) {
        result.setErrorId(CommonMessages::negativeValue);
        return;
    }
    // Written as a negated comparison so that NaN, which passes the test for negative values, is
    // caught here along with 0; isfinite catches infinity.
    if (!(factor > 0) || !std::isfinite(factor)) {
        result.setErrorId(zeroValueMessage);
        return;
    }
    ownFlags_ |= ownScaleFactor;
    takeScaleFactor(factor);
    passSettingsOn();
}

void Network::editScalingFactor() {
    FrameWindows* windows = FrameWindows::installed();
    if (!windows)
        return;
    const auto* originFrame = dynamic_cast<const Network*>(origin());
    const PredestSettings& grid = Preferences::record();
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    const ScaleFactorQuestion question{
        scaleFactor_,
        owns(ownScaleFactor),
        originFrame ? originFrame->scaleFactor_ : defaultScaleFactor,
        grid.gridX,
        grid.gridY,
        unit.name,
        unit.factor,
    };
    const std::optional<ScaleFactorAnswer> answer = windows->askScaleFactor(question);
    if (!answer)
        return;
    if (!(answer->factor > 0) || !std::isfinite(answer->factor)) {
        ResMessage::loadUtf8(zeroValueMessage).showErrorUtf8();
        return;
    }
    // A change of ownership alone also goes through takeScaleFactor, and with an equal factor its
    // ratio is 1, which needs no room check.
    if (answer->factor != scaleFactor_ || answer->own != owns(ownScaleFactor)) {
        ownFlags_ = answer->own ? ownFlags_ | ownScaleFactor : ownFlags_ & ~ownScaleFactor;
        takeScaleFactor(answer->factor);
    }
    passSettingsOn();
}
