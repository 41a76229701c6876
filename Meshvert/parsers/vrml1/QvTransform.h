// "Transform", node type 31: Translation, rotation and scale about a center, in one node.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvTransform : public QvNode {
public:
    QvTransform();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec3f translation;
    QvSFRotation rotation;
    QvSFVec3f scaleFactor;
    QvSFRotation scaleOrientation;
    QvSFVec3f center;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
