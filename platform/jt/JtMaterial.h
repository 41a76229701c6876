// A material attribute: four colours of four floats (red, green, blue, alpha; 0 to 1), the
// shininess (1 to 128) and whether it overrides the colours of a shape's vertices.
#pragma once

#include "platform/jt/JtAttribute.h"

#include <array>

class JT_API JtMaterial : public JtAttribute {
    JT_DECLARE_TYPE
public:
    using Color = std::array<float, 4>;

    JtMaterial() = default;

    // False, and nothing changes, for a component outside 0 to 1 or not a number.
    bool setAmbientColor(const Color& color) { return setColor(ambient_, color); }
    bool setDiffuseColor(const Color& color) { return setColor(diffuse_, color); }
    bool setSpecularColor(const Color& color) { return setColor(specular_, color); }
    bool setEmissionColor(const Color& color) { return setColor(emission_, color); }
    const Color& ambientColor() const { return ambient_; }
    const Color& diffuseColor() const { return diffuse_; }
    const Color& specularColor() const { return specular_; }
    const Color& emissionColor() const { return emission_; }

    // False, and nothing changes, outside 1 to 128.
    bool setShininess(float shininess);
    float shininess() const { return shininess_; }
    void setOverrideVertexColors(bool override) { overrideVertexColors_ = override; }
    bool overrideVertexColors() const { return overrideVertexColors_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    bool setColor(Color& target, const Color& color);

    Color ambient_{0.2f, 0.2f, 0.2f, 1};
    Color diffuse_{0.8f, 0.8f, 0.8f, 1};
    Color specular_{0, 0, 0, 1};
    Color emission_{0, 0, 0, 1};
    float shininess_ = 1;
    bool overrideVertexColors_ = false;
};
