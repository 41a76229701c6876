// "MatrixTransform", node type 14: A transformation given as a 4 × 4 matrix, row by row.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvMatrixTransform : public QvNode {
public:
    QvMatrixTransform();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFMatrix matrix;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
