// "Sphere", node type 25: A sphere about the origin.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvSphere : public QvNode {
public:
    QvSphere();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFFloat radius;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
