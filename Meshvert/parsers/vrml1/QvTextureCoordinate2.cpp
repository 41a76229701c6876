/*
 * Ties point to the class's shared table and starts it with a single pair, (0, 0).
 */
#include "Meshvert/parsers/vrml1/QvTextureCoordinate2.h"

namespace meshvert {

QvFieldTable QvTextureCoordinate2::classFields_;

QvTextureCoordinate2::QvTextureCoordinate2() : QvNode(QvNodeType::TextureCoordinate2, true) {
    setUpFields(classFields_, {{"point", point}});
    point.assign({0.0f, 0.0f});
}

} // namespace meshvert
