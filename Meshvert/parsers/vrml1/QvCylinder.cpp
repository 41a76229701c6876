/*
 * Registers the cylinder's fields and part names, then sets the defaults: every part, radius 1 and
 * height 2.
 */
#include "Meshvert/parsers/vrml1/QvCylinder.h"

namespace meshvert {

QvFieldTable QvCylinder::classFields_;

QvCylinder::QvCylinder() : QvNode(QvNodeType::Cylinder, true) {
    setUpFields(
        classFields_, {{"parts", parts}, {"radius", radius}, {"height", height}},
        {{"Part", "SIDES", 1}, {"Part", "TOP", 2}, {"Part", "BOTTOM", 4}, {"Part", "ALL", 7}},
        {{parts, "Part"}});
    // SIDES 1 | TOP 2 | BOTTOM 4 = 7, the value of ALL; a new part would need the next free bit.
    parts.value = 7;
    radius.values = {1.0f};
    height.values = {2.0f};
}

} // namespace meshvert
