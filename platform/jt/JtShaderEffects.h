// A shader-effects attribute: two numbers that the shaders of a shape read as they see fit.
#pragma once

#include "platform/jt/JtAttribute.h"

class JT_API JtShaderEffects : public JtAttribute {
    JT_DECLARE_TYPE
public:
    JtShaderEffects() = default;

    void setFirstParameter(float value);
    void setSecondParameter(float value);
    float firstParameter() const { return first_; }
    float secondParameter() const { return second_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    float first_ = 0;
    float second_ = 0;
};
