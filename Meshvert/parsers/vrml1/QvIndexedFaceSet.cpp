/*
 * Registers the four index lists and gives each one starting value: coordIndex a 0, the others a
 * -1, which is no usable index. A count of 1 therefore does not show that the file gave a list;
 * isDefault does.
 */
#include "Meshvert/parsers/vrml1/QvIndexedFaceSet.h"

namespace meshvert {

QvFieldTable QvIndexedFaceSet::classFields_;

QvIndexedFaceSet::QvIndexedFaceSet() : QvNode(QvNodeType::IndexedFaceSet, true) {
    setUpFields(classFields_, {{"coordIndex", coordIndex},
                               {"materialIndex", materialIndex},
                               {"normalIndex", normalIndex},
                               {"textureCoordIndex", textureCoordIndex}});
    coordIndex.assign({0});
    materialIndex.assign({-1});
    normalIndex.assign({-1});
    textureCoordIndex.assign({-1});
}

} // namespace meshvert
