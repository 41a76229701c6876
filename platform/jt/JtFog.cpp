/*
 * Registers the fog attribute's type under the attribute type with a default factory, takes a
 * colour only if its components lie in 0 to 1, and clones by copying.
 */
#include "platform/jt/JtFog.h"

#include <algorithm>

const JtType* JtFog::classType() {
    static const JtType type(Jt::toolkitTypeId(121), "JtFog", JtAttribute::classType(),
                             sizeof(JtFog), Jt::createDefault<JtFog>);
    return &type;
}

bool JtFog::setColor(const Color& color) {
    // The negated test also turns away NaN.
    if (!std::all_of(color.begin(), color.end(), [](float c) { return c >= 0 && c <= 1; }))
        return false;
    color_ = color;
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtFog::_virtualClone() const {
    return new JtFog(*this);
}
