// Lights of the toolkit interface: attributes of a hierarchy node, lighting what lies below it.
#pragma once

#include "platform/mshk/MshkAttribute.h"

class JtInfiniteLight;
class JtLight;
class JtPointLight;

class MSHK_API MshkLight : public MshkAttribute {
public:
    int typeCode() const override { return LIGHT; }

    // rgba; 1, or 0 for a null array.
    int setAmbient(const float* rgba);
    int setDiffuse(const float* rgba);
    int setSpecular(const float* rgba);
    const float* getAmbient() const;
    const float* getDiffuse() const;
    const float* getSpecular() const;
    // 0 to 1; 0, and nothing changes, outside.
    int setIntensity(float intensity);
    float getIntensity() const;

protected:
    explicit MshkLight(JtLight& light);
    JtLight& light() const;
};

class MSHK_API MshkInfiniteLight : public MshkLight {
public:
    int typeCode() const override { return INFINITE_LIGHT; }
    // Where the light shines to (xyz); 0, and nothing changes, for a zero direction.
    int setDirection(const float* xyz);
    const float* getDirection() const;

private:
    friend class MshkEntity;
    explicit MshkInfiniteLight(JtInfiniteLight& light);
    JtInfiniteLight& infinite() const;
};

class MSHK_API MshkPointLight : public MshkLight {
public:
    int typeCode() const override { return POINT_LIGHT; }
    // xyz; 1, or 0 for a null array.
    int setPosition(const float* xyz);
    const float* getPosition() const;
    int setDirection(const float* xyz);
    const float* getDirection() const;
    // Degrees, 0 to 180 (180 shines everywhere).
    int setSpreadAngle(float degrees);
    float getSpreadAngle() const;
    // Constant, linear and quadratic factors, none negative.
    int setAttenuation(const float* factors);
    const float* getAttenuation() const;

private:
    friend class MshkEntity;
    explicit MshkPointLight(JtPointLight& light);
    JtPointLight& point() const;
};
