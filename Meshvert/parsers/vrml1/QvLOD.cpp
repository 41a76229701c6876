/*
 * Registers the two fields on top of the group's child handling and centres the node at the
 * origin.
 */
#include "Meshvert/parsers/vrml1/QvLOD.h"

namespace meshvert {

QvFieldTable QvLOD::classFields_;

QvLOD::QvLOD() : QvGroup(QvNodeType::LOD, true) {
    setUpFields(classFields_, {{"range", range}, {"center", center}});
    // A list field starts with one value, so range has to be emptied explicitly.
    range.setNum(0);
    center.values = {0.0f, 0.0f, 0.0f};
}

} // namespace meshvert
