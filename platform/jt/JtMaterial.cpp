/*
 * Checks each value before storing it, so a refused colour or shininess leaves the material as it
 * was; an accepted one also marks its field defined and the object modified, which counts as a
 * scene change.
 */
#include "platform/jt/JtMaterial.h"

#include <algorithm>

const JtType* JtMaterial::classType() {
    static const JtType type(Jt::toolkitTypeId(11), "JtMaterial", JtAttribute::classType(),
                             sizeof(JtMaterial), Jt::createDefault<JtMaterial>);
    return &type;
}

bool JtMaterial::setColor(Color& target, const Color& color, Field field) {
    // The negated test also turns away NaN.
    if (!std::all_of(color.begin(), color.end(), [](float c) { return c >= 0 && c <= 1; }))
        return false;
    target = color;
    defineField(field);
    setModifiedFlag(true);
    return true;
}

bool JtMaterial::setShininess(float shininess) {
    // NaN fails both comparisons, so the negated test refuses it too.
    if (!(shininess >= 1 && shininess <= 128))
        return false;
    shininess_ = shininess;
    defineField(ShininessField);
    setModifiedFlag(true);
    return true;
}

JtRef<JtBase> JtMaterial::_virtualClone() const {
    return new JtMaterial(*this);
}
