/*
 * Registers the cone's fields and part names in the class table, then sets the defaults: every
 * part, bottom radius 1 and height 2.
 */
#include "Meshvert/parsers/vrml1/QvCone.h"

namespace meshvert {

QvFieldTable QvCone::classFields_;

QvCone::QvCone() : QvNode(QvNodeType::Cone, true) {
    setUpFields(
        classFields_, {{"parts", parts}, {"bottomRadius", bottomRadius}, {"height", height}},
        {{"Part", "SIDES", 1}, {"Part", "BOTTOM", 2}, {"Part", "ALL", 3}}, {{parts, "Part"}});
    // SIDES 1 | BOTTOM 2 = 3, the value registered as ALL.
    parts.value = 3;
    bottomRadius.values = {1.0f};
    height.values = {2.0f};
}

} // namespace meshvert
