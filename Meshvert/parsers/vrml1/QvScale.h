// "Scale", node type 22: A scale along the three axes.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvScale : public QvNode {
public:
    QvScale();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec3f scaleFactor;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
