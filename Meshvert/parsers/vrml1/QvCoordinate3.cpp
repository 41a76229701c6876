/*
 * Registers the point list and starts it with a single point at the origin: three numbers at width
 * 3 make one value.
 */
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"

namespace meshvert {

QvFieldTable QvCoordinate3::classFields_;

QvCoordinate3::QvCoordinate3() : QvNode(QvNodeType::Coordinate3, true) {
    setUpFields(classFields_, {{"point", point}});
    point.assign({0.0f, 0.0f, 0.0f});
}

} // namespace meshvert
