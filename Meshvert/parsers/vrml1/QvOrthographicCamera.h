// "OrthographicCamera", node type 17: A parallel-projection camera.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvOrthographicCamera : public QvNode {
public:
    QvOrthographicCamera();

    // The table is shared by all instances, but the field values are each node's own.
    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    // Hides QvNode::height(), the depth of the subtree; that one is reached through a QvNode
    // pointer, as readUse does.
    QvSFFloat height;
    QvSFFloat nearDistance;
    QvSFFloat farDistance;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
