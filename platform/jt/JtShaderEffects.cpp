/*
 * Keeps two numbers on an attribute; each setter raises the modified flag even when the value is
 * unchanged, so callers need not mark the attribute themselves.
 */
#include "platform/jt/JtShaderEffects.h"

const JtType* JtShaderEffects::classType() {
    static const JtType type(Jt::toolkitTypeId(122), "JtShaderEffects", JtAttribute::classType(),
                             sizeof(JtShaderEffects), Jt::createDefault<JtShaderEffects>);
    return &type;
}

void JtShaderEffects::setFirstParameter(float value) {
    first_ = value;
    setModifiedFlag(true);
}

void JtShaderEffects::setSecondParameter(float value) {
    second_ = value;
    setModifiedFlag(true);
}

JtRef<JtBase> JtShaderEffects::_virtualClone() const {
    return new JtShaderEffects(*this);
}
