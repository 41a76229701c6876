/*
 * Gives a new sphere its one field, radius, with a default of 1.
 */
#include "Meshvert/parsers/vrml1/QvSphere.h"

namespace meshvert {

QvFieldTable QvSphere::classFields_;

QvSphere::QvSphere() : QvNode(QvNodeType::Sphere, true) {
    setUpFields(classFields_, {{"radius", radius}});
    radius.values = {1.0f};
}

} // namespace meshvert
