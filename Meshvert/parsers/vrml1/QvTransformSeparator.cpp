/*
 * Sets only the node type, since the class adds no fields.
 */
#include "Meshvert/parsers/vrml1/QvTransformSeparator.h"

namespace meshvert {

QvTransformSeparator::QvTransformSeparator() : QvGroup(QvNodeType::TransformSeparator, true) {}

} // namespace meshvert
