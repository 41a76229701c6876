// "PerspectiveCamera", node type 18: A perspective camera.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvPerspectiveCamera : public QvNode {
public:
    QvPerspectiveCamera();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    // An angle, not a length, and unlike the other camera's field it does not hide
    // QvNode::height().
    QvSFFloat heightAngle;
    QvSFFloat nearDistance;
    QvSFFloat farDistance;

private:
    // Filled by the first instance's constructor; later instances only link their own fields to
    // themselves.
    static QvFieldTable classFields_;
};

} // namespace meshvert
