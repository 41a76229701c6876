#include "platform/jt/JtLightSet.h"

#include <algorithm>
#include <cmath>

const JtType* JtLight::classType() {
    static const JtType type(Jt::toolkitTypeId(12), "JtLight", JtAttribute::classType(),
                             sizeof(JtLight), nullptr);
    return &type;
}

const JtType* JtInfiniteLight::classType() {
    static const JtType type(Jt::toolkitTypeId(13), "JtInfiniteLight", JtLight::classType(),
                             sizeof(JtInfiniteLight), Jt::createDefault<JtInfiniteLight>);
    return &type;
}

bool JtInfiniteLight::setDirection(const Direction& direction) {
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
    if (!(length > 0) || !std::isfinite(length))
        return false;
    direction_ = {direction[0] / length, direction[1] / length, direction[2] / length};
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtInfiniteLight::_virtualClone() const {
    return new JtInfiniteLight(*this);
}

const JtType* JtLightSet::classType() {
    static const JtType type(Jt::toolkitTypeId(14), "JtLightSet", JtAttribute::classType(),
                             sizeof(JtLightSet), Jt::createDefault<JtLightSet>);
    return &type;
}

bool JtLightSet::addLight(const JtRef<JtLight>& light) {
    if (!light || std::find(lights_.begin(), lights_.end(), light) != lights_.end())
        return false;
    lights_.push_back(light);
    setModifiedFlag(true);
    return true;
}

bool JtLightSet::removeLight(const JtLight* light) {
    auto found = std::find_if(lights_.begin(), lights_.end(),
                              [&](const JtRef<JtLight>& held) { return held.get() == light; });
    if (found == lights_.end())
        return false;
    lights_.erase(found);
    setModifiedFlag(true);
    return true;
}

JtLight* JtLightSet::light(int index) const {
    return index >= 0 && index < numLights() ? lights_[index].get() : nullptr;
}

JtRef<JtBase> JtLightSet::_virtualClone() const {
    return new JtLightSet(*this);
}
