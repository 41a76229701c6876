// "Rotation", node type 21: A rotation about an axis by an angle in radians.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvRotation : public QvNode {
public:
    QvRotation();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFRotation rotation;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
