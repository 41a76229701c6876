/*
 * Implements the light attributes and the set that gathers them. Setters here validate first, so a
 * refused value leaves the light as it was and unflagged, while an accepted one marks it modified.
 * Both directed lights share one helper that keeps their directions at unit length. The set holds
 * references to its lights, and its copies refer to the same ones.
 */
#include "platform/jt/JtLightSet.h"

#include <algorithm>
#include <cmath>

const JtType* JtLight::classType() {
    // No factory is given: the constructor is protected, and only the derived lights are created
    // by type.
    static const JtType type(Jt::toolkitTypeId(12), "JtLight", JtAttribute::classType(),
                             sizeof(JtLight), nullptr);
    return &type;
}

const JtType* JtInfiniteLight::classType() {
    static const JtType type(Jt::toolkitTypeId(13), "JtInfiniteLight", JtLight::classType(),
                             sizeof(JtInfiniteLight), Jt::createDefault<JtInfiniteLight>);
    return &type;
}

namespace {
// The direction scaled to unit length; false for a zero or non-finite one.
bool normalised(const std::array<float, 3>& direction, std::array<float, 3>& unit) {
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
    // The negated comparison also catches NaN, which compares false with everything. The result is
    // written only after this test, which lets callers pass their own member as the target. A
    // direction of 0, 3, 4 has length 5 and becomes 0, 0.6, 0.8.
    if (!(length > 0) || !std::isfinite(length))
        return false;
    unit = {direction[0] / length, direction[1] / length, direction[2] / length};
    return true;
}
} // namespace

bool JtInfiniteLight::setDirection(const Direction& direction) {
    if (!normalised(direction, direction_))
        return false;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtInfiniteLight::_virtualClone() const {
    return new JtInfiniteLight(*this);
}

const JtType* JtPointLight::classType() {
    static const JtType type(Jt::toolkitTypeId(28), "JtPointLight", JtLight::classType(),
                             sizeof(JtPointLight), Jt::createDefault<JtPointLight>);
    return &type;
}

bool JtPointLight::setDirection(const Vector& direction) {
    if (!normalised(direction, direction_))
        return false;
    setModifiedFlag(true);
    return true;
}

bool JtPointLight::setSpreadAngle(float degrees) {
    // Written as a negated range so that NaN is refused too.
    if (!(degrees >= 0 && degrees <= 180))
        return false;
    spreadAngle_ = degrees;
    setModifiedFlag(true);
    return true;
}

bool JtPointLight::setAttenuation(const Vector& attenuation) {
    // NaN fails the first comparison and infinity the second; one bad factor refuses all three.
    if (!std::all_of(attenuation.begin(), attenuation.end(),
                     [](float f) { return f >= 0 && std::isfinite(f); }))
        return false;
    attenuation_ = attenuation;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtPointLight::_virtualClone() const {
    return new JtPointLight(*this);
}

bool JtPointLight::setSpotExponent(std::int32_t exponent) {
    if (exponent < 0 || exponent > 128)
        return false;
    spotExponent_ = exponent;
    setModifiedFlag(true);
    return true;
}

const JtType* JtLightSet::classType() {
    static const JtType type(Jt::toolkitTypeId(14), "JtLightSet", JtAttribute::classType(),
                             sizeof(JtLightSet), Jt::createDefault<JtLightSet>);
    return &type;
}

bool JtLightSet::addLight(const JtRef<JtLight>& light) {
    // Refusing null and duplicates means each light stands in the set once, so removing its first
    // match removes it entirely.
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
    // Later lights move down one place, so indices held by a caller shift.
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
