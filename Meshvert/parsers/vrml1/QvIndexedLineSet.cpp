/*
 * Registers the four index lists with one starting value each, 0 for coordIndex and -1 for the
 * rest. Since no list starts empty, use isDefault rather than the count to tell whether a file set
 * it.
 */
#include "Meshvert/parsers/vrml1/QvIndexedLineSet.h"

namespace meshvert {

QvFieldTable QvIndexedLineSet::classFields_;

QvIndexedLineSet::QvIndexedLineSet() : QvNode(QvNodeType::IndexedLineSet, true) {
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
