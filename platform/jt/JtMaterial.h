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
    bool setAmbientColor(const Color& color) { return setColor(ambient_, color, AmbientField); }
    bool setDiffuseColor(const Color& color) { return setColor(diffuse_, color, DiffuseField); }
    bool setSpecularColor(const Color& color) { return setColor(specular_, color, SpecularField); }
    bool setEmissionColor(const Color& color) { return setColor(emission_, color, EmissionField); }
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

    // The fields in the order of their mask bits; a material made empty has none defined.
    enum Field { AmbientField, DiffuseField, SpecularField, EmissionField, ShininessField };
    int numFields() const override { return ShininessField + 1; }

private:
    bool setColor(Color& target, const Color& color, Field field);

    Color ambient_{0.2f, 0.2f, 0.2f, 1};
    Color diffuse_{0.8f, 0.8f, 0.8f, 1};
    Color specular_{0, 0, 0, 1};
    Color emission_{0, 0, 0, 1};
    float shininess_ = 1;
    bool overrideVertexColors_ = false;
};
