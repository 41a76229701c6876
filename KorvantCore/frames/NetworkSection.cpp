// A frame shown in its parent as a section of its contents instead of its icon: the section's
// place, size and hit test.
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"

#include <cmath>

namespace {

// Matrix entries this close to 0 count as 0 when the far edges are pulled in.
constexpr double zeroEntry = 1e-14;
constexpr double identityTolerance = 1e-6;

std::int32_t roundedAway(double value) {
    return static_cast<std::int32_t>(std::round(value));
}

int signOf(double value) {
    return std::fabs(value) < zeroEntry ? 0 : (value < 0 ? -1 : 1);
}

} // namespace

void Network::setVisibility(std::uint8_t visibility) {
    visibility_ = visibility;
    ownFlags_ |= ownVisibility;
}

std::array<float, 4> Network::unitAxes() const {
    const std::array<float, 4>& m = icons().matrix();
    const double first = std::hypot(m[0], m[2]);
    const double second = std::hypot(m[1], m[3]);
    if (first == 0.0 || second == 0.0)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    return {static_cast<float>(m[0] / first), static_cast<float>(m[1] / second),
            static_cast<float>(m[2] / first), static_cast<float>(m[3] / second)};
}

double Network::scaleRelativeTo(const NwObj* enclosing) const {
    double scale = 1.0;
    for (const Network* frame = this; frame && frame != enclosing;) {
        const auto* outer = dynamic_cast<const Network*>(frame->getLocation());
        if (!outer || outer->scaleFactor() <= 0.0)
            break;
        scale *= frame->scaleFactor() / outer->scaleFactor();
        frame = outer;
    }
    return scale;
}

DeviceContext::Point Network::sectionCornerInParent(const std::array<float, 4>& axes,
                                                    const ContentRectangle& content,
                                                    double scale) const {
    const Pair origin = axesOrigin_;
    double c = content.x - origin.first;
    double d = content.y - origin.second;
    const std::array<float, 4> identity = {1.0f, 0.0f, 0.0f, 1.0f};
    bool turned = false;
    for (int i = 0; i < 4; ++i)
        turned = turned || std::fabs(axes[i] - identity[i]) >= identityTolerance;
    if (turned) {
        // The corners transformed, each far edge pulled in by the sign of its entry.
        double minX = 0.0;
        double minY = 0.0;
        bool first = true;
        for (int farX = 0; farX < 2; ++farX)
            for (int farY = 0; farY < 2; ++farY) {
                const double x0 = c + (farX ? content.width - signOf(axes[0]) : 0);
                const double y0 = d + (farY ? content.height - signOf(axes[1]) : 0);
                const double x1 = c + (farX ? content.width - signOf(axes[2]) : 0);
                const double y1 = d + (farY ? content.height - signOf(axes[3]) : 0);
                const double x = axes[0] * x0 + axes[1] * y0;
                const double y = axes[2] * x1 + axes[3] * y1;
                minX = first ? x : std::min(minX, x);
                minY = first ? y : std::min(minY, y);
                first = false;
            }
        c = minX;
        d = minY;
    }
    return {positionX() + roundedAway(c * scale), positionY() + roundedAway(d * scale)};
}

std::optional<NwObj::Rect> Network::getIconRect(bool scaled) const {
    if (visibility_ == 0)
        return Node::getIconRect(scaled);
    const std::array<float, 4> axes = unitAxes();
    const NwObj* enclosing = getLocation();
    const double ratio = dynamic_cast<const Network*>(enclosing) ? scaleRelativeTo(enclosing) : 1.0;
    const double w = contentRectangle_.width;
    const double h = contentRectangle_.height;
    const std::int32_t width =
        roundedAway((std::fabs(h * axes[1]) + std::fabs(w * axes[0])) * ratio);
    const std::int32_t height =
        roundedAway((std::fabs(w * axes[2]) + std::fabs(h * axes[3])) * ratio);
    const DeviceContext::Point corner = sectionCornerInParent(axes, contentRectangle_, ratio);
    return Rect{corner.x, corner.y, corner.x + width, corner.y + height};
}

NwObj* Network::hitTest(std::int32_t x, std::int32_t y) {
    if (visibility_ == 0)
        return Node::hitTest(x, y);
    const std::optional<Rect> rect = getIconRect(false);
    const bool inside =
        rect && x >= rect->left && x <= rect->right - 1 && y >= rect->top && y <= rect->bottom - 1;
    return inside ? this : nullptr;
}
