// "Cylinder", node type 4: A cylinder about the y axis; parts names its sides, top and bottom.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvCylinder : public QvNode {
public:
    QvCylinder();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFBitMask parts;
    QvSFFloat radius;
    QvSFFloat height;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
