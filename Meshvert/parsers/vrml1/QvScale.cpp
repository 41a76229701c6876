/*
 * Registers the "scaleFactor" field and starts it at 1 on each axis.
 */
#include "Meshvert/parsers/vrml1/QvScale.h"

namespace meshvert {

QvFieldTable QvScale::classFields_;

QvScale::QvScale() : QvNode(QvNodeType::Scale, true) {
    setUpFields(classFields_, {{"scaleFactor", scaleFactor}});
    scaleFactor.values = {1.0f, 1.0f, 1.0f};
}

} // namespace meshvert
