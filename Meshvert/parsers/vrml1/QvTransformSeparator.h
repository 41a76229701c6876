// "TransformSeparator", node type 32: A group that keeps the transformation its children change to
// itself.
#pragma once

#include "Meshvert/parsers/vrml1/QvGroup.h"

namespace meshvert {

class QvTransformSeparator : public QvGroup {
public:
    QvTransformSeparator();
};

} // namespace meshvert
