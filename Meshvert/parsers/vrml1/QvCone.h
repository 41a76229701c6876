// "Cone", node type 1: A cone about the y axis; parts names its sides and bottom.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvCone : public QvNode {
public:
    QvCone();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFBitMask parts;
    QvSFFloat bottomRadius;
    QvSFFloat height;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
