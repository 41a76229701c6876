#include "platform/jt/JtCullAgent.h"

#include <algorithm>
#include <cmath>

const JtType* JtCullAgent::classType() {
    static const JtType type(Jt::toolkitTypeId(207), "JtCullAgent", JtStrategyAgent::classType(),
                             sizeof(JtCullAgent), Jt::createDefault<JtCullAgent>);
    return &type;
}

bool JtCullAgent::setCoverageThreshold(float share) {
    if (!(share >= 0 && share <= 1))
        return false;
    coverage_ = share;
    return true;
}

bool JtCullAgent::setWCSBBoxSizeThreshold(double size) {
    if (!(size >= 0) || !std::isfinite(size))
        return false;
    boxSize_ = size;
    return true;
}

double JtCullAgent::coverage(const JtTraversalState::Corners& corners) {
    double xMin = 1;
    double xMax = -1;
    double yMin = 1;
    double yMax = -1;
    for (const auto& corner : corners) {
        if (!(corner[3] > 0))
            return 1;
        xMin = std::min(xMin, corner[0] / corner[3]);
        xMax = std::max(xMax, corner[0] / corner[3]);
        yMin = std::min(yMin, corner[1] / corner[3]);
        yMax = std::max(yMax, corner[1] / corner[3]);
    }
    // Only the part inside the image counts; the image spans 2 x 2.
    const double width = std::clamp(xMax, -1.0, 1.0) - std::clamp(xMin, -1.0, 1.0);
    const double height = std::clamp(yMax, -1.0, 1.0) - std::clamp(yMin, -1.0, 1.0);
    return std::max(0.0, width) * std::max(0.0, height) / 4;
}

bool JtCullAgent::acceptNode(const JtNode&, const JtTraversalState& state) {
    if (coverage_ <= 0 && boxSize_ <= 0)
        return true;
    const JtBBox& raw = state.rawBox;
    if (raw.isEmpty())
        return false;
    if (boxSize_ > 0) {
        const JtBBox box = state.worldBox(raw);
        const double dx = box.max[0] - box.min[0];
        const double dy = box.max[1] - box.min[1];
        const double dz = box.max[2] - box.min[2];
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < boxSize_)
            return false;
    }
    JtTraversalState::Corners corners;
    return coverage_ <= 0 || !state.clipCorners(raw, corners) || coverage(corners) >= coverage_;
}

JtRef<JtBase> JtCullAgent::_virtualClone() const {
    return new JtCullAgent(*this);
}
