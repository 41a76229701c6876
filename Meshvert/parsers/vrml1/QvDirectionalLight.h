// "DirectionalLight", node type 5: A light shining in one direction from infinitely far.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvDirectionalLight : public QvNode {
public:
    QvDirectionalLight();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f direction;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
