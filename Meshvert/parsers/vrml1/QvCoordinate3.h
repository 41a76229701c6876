// "Coordinate3", node type 2: The points that the following face, line and point sets index.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvCoordinate3 : public QvNode {
public:
    QvCoordinate3();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFVec3f point;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
