/*
 * Forwards each call to the scene light that the wrapper shows; the wrapper adds no state of its
 * own here. Setters turn plain float arrays into the scene's value types and report 1 or 0,
 * refusing a null array before it is read. Getters hand out pointers to the scene's floats.
 */
#include "platform/mshk/MshkLight.h"

#include "platform/jt/JtLightSet.h"
#include "platform/mshk/MshkArrays.h"

using Mshk::rgbaOf;
using Mshk::xyzOf;

MshkLight::MshkLight(JtLight& light) : MshkAttribute(light) {}

// The unchecked cast holds because the constructor accepts only a JtLight; the derived classes
// narrow the same object in the same way.
JtLight& MshkLight::light() const {
    return static_cast<JtLight&>(object());
}

int MshkLight::setAmbient(const float* rgba) {
    if (!rgba)
        return 0;
    light().setAmbientColor(rgbaOf(rgba));
    return 1;
}

int MshkLight::setDiffuse(const float* rgba) {
    if (!rgba)
        return 0;
    light().setDiffuseColor(rgbaOf(rgba));
    return 1;
}

int MshkLight::setSpecular(const float* rgba) {
    if (!rgba)
        return 0;
    light().setSpecularColor(rgbaOf(rgba));
    return 1;
}

const float* MshkLight::getAmbient() const {
    return light().ambientColor().data();
}

const float* MshkLight::getDiffuse() const {
    return light().diffuseColor().data();
}

const float* MshkLight::getSpecular() const {
    return light().specularColor().data();
}

int MshkLight::setIntensity(float intensity) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too; 0
    // and 1 themselves are accepted.
    if (!(intensity >= 0 && intensity <= 1))
        return 0;
    light().setBrightness(intensity);
    return 1;
}

float MshkLight::getIntensity() const {
    return light().brightness();
}

MshkInfiniteLight::MshkInfiniteLight(JtInfiniteLight& light) : MshkLight(light) {}

JtInfiniteLight& MshkInfiniteLight::infinite() const {
    return static_cast<JtInfiniteLight&>(object());
}

int MshkInfiniteLight::setDirection(const float* xyz) {
    // The null test comes first, so xyzOf never reads a null array. Beyond that, the scene light
    // decides, and its refusal becomes 0.
    return xyz && infinite().setDirection(xyzOf(xyz)) ? 1 : 0;
}

const float* MshkInfiniteLight::getDirection() const {
    return infinite().direction().data();
}

MshkPointLight::MshkPointLight(JtPointLight& light) : MshkLight(light) {}

JtPointLight& MshkPointLight::point() const {
    return static_cast<JtPointLight&>(object());
}

int MshkPointLight::setPosition(const float* xyz) {
    if (!xyz)
        return 0;
    point().setPosition(xyzOf(xyz));
    return 1;
}

const float* MshkPointLight::getPosition() const {
    return point().position().data();
}

int MshkPointLight::setDirection(const float* xyz) {
    return xyz && point().setDirection(xyzOf(xyz)) ? 1 : 0;
}

const float* MshkPointLight::getDirection() const {
    return point().direction().data();
}

int MshkPointLight::setSpreadAngle(float degrees) {
    // No range test is made here: the scene light's own verdict on the angle is passed on.
    return point().setSpreadAngle(degrees) ? 1 : 0;
}

float MshkPointLight::getSpreadAngle() const {
    return point().spreadAngle();
}

int MshkPointLight::setAttenuation(const float* factors) {
    // xyzOf serves only as a reader of three floats here: constant, linear and quadratic factor,
    // in that order.
    return factors && point().setAttenuation(xyzOf(factors)) ? 1 : 0;
}

const float* MshkPointLight::getAttenuation() const {
    return point().attenuation().data();
}
