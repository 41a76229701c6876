// "Normal", node type 15: The normals that the following face sets index.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvNormal : public QvNode {
public:
    QvNormal();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFVec3f vector;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
