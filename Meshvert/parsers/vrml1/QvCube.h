// "Cube", node type 3: A box about the origin.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvCube : public QvNode {
public:
    QvCube();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFFloat width;
    QvSFFloat height;
    QvSFFloat depth;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
