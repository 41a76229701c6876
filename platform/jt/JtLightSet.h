// Lights: a light is an attribute with its colours and brightness; an infinite light shines
// from a direction; a light set is the attribute that gathers the lights of a scene.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtRenderEnums.h"

#include <array>
#include <vector>

class JT_API JtLight : public JtAttribute {
    JT_DECLARE_TYPE
public:
    using Color = std::array<float, 4>;

    void setAmbientColor(const Color& color) { ambient_ = color; }
    void setDiffuseColor(const Color& color) { diffuse_ = color; }
    void setSpecularColor(const Color& color) { specular_ = color; }
    const Color& ambientColor() const { return ambient_; }
    const Color& diffuseColor() const { return diffuse_; }
    const Color& specularColor() const { return specular_; }
    void setBrightness(float brightness) { brightness_ = brightness; }
    float brightness() const { return brightness_; }

    // What shaders read of a light: the coordinate system it is placed in (any other value than
    // the three systems places it nowhere) and three further values handed on as they are.
    using AuxVector = std::array<float, 3>;
    void setCoordSystem(JtCoordSystem coordSystem) { coordSystem_ = coordSystem; }
    JtCoordSystem coordSystem() const { return coordSystem_; }
    void setAuxVector(const AuxVector& vector) { auxVector_ = vector; }
    const AuxVector& auxVector() const { return auxVector_; }
    // The light casts shadows in views that draw them.
    void setShadowCaster(bool on) { shadowCaster_ = on; }
    bool isShadowCaster() const { return shadowCaster_; }

protected:
    JtLight() = default;
    JtLight(const JtLight&) = default;

private:
    Color ambient_{0, 0, 0, 1};
    Color diffuse_{1, 1, 1, 1};
    Color specular_{1, 1, 1, 1};
    float brightness_ = 1;
    JtCoordSystem coordSystem_ = JT_COORDSYS_WCS;
    AuxVector auxVector_{0, 0, 0};
    bool shadowCaster_ = false;
};

class JT_API JtInfiniteLight : public JtLight {
    JT_DECLARE_TYPE
public:
    using Direction = std::array<float, 3>;

    JtInfiniteLight() = default;
    // Kept of unit length; false, and nothing changes, for a zero or non-finite direction.
    bool setDirection(const Direction& direction);
    const Direction& direction() const { return direction_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    Direction direction_{0, 0, -1};
};

// A light at a point that shines in all directions, or, with a spread angle below 180 degrees,
// in a cone around its direction; its brightness falls with distance by the constant, linear
// and quadratic attenuation.
class JT_API JtPointLight : public JtLight {
    JT_DECLARE_TYPE
public:
    using Vector = std::array<float, 3>;

    JtPointLight() = default;
    void setPosition(const Vector& position) { position_ = position; }
    const Vector& position() const { return position_; }
    // Kept of unit length; false, and nothing changes, for a zero or non-finite direction.
    bool setDirection(const Vector& direction);
    const Vector& direction() const { return direction_; }
    // Degrees, 0 to 180; false, and nothing changes, outside.
    bool setSpreadAngle(float degrees);
    float spreadAngle() const { return spreadAngle_; }
    // False, and nothing changes, for a negative or non-finite factor.
    bool setAttenuation(const Vector& attenuation);
    const Vector& attenuation() const { return attenuation_; }

    JtRef<JtBase> _virtualClone() const override;

    // How sharply the light falls off from the middle of its cone: 0 to 128; false, and
    // nothing changes, outside.
    bool setSpotExponent(std::int32_t exponent);
    std::int32_t spotExponent() const { return spotExponent_; }

private:
    Vector position_{0, 0, 0};
    Vector direction_{0, 0, -1};
    float spreadAngle_ = 180;
    Vector attenuation_{1, 0, 0};
    std::int32_t spotExponent_ = 0;
};

class JT_API JtLightSet : public JtAttribute {
    JT_DECLARE_TYPE
public:
    JtLightSet() = default;

    bool addLight(const JtRef<JtLight>& light);
    bool removeLight(const JtLight* light);
    int numLights() const { return static_cast<int>(lights_.size()); }
    JtLight* light(int index) const;

    // The copy shares the lights.
    JtRef<JtBase> _virtualClone() const override;

private:
    std::vector<JtRef<JtLight>> lights_;
};
