// "PointSet", node type 20: Points of the current coordinates, numPoints of them from startIndex
// (-1: all).
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvPointSet : public QvNode {
public:
    QvPointSet();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFLong startIndex;
    QvSFLong numPoints;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
