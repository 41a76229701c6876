/*
 * Registers the three sizes and defaults each to 2, so an unchanged cube reaches from -1 to 1 on
 * each axis.
 */
#include "Meshvert/parsers/vrml1/QvCube.h"

namespace meshvert {

QvFieldTable QvCube::classFields_;

QvCube::QvCube() : QvNode(QvNodeType::Cube, true) {
    setUpFields(classFields_, {{"width", width}, {"height", height}, {"depth", depth}});
    width.values = {2.0f};
    height.values = {2.0f};
    depth.values = {2.0f};
}

} // namespace meshvert
