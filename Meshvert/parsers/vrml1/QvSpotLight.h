// "SpotLight", node type 26: A light shining from a point within a cone.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvSpotLight : public QvNode {
public:
    QvSpotLight();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
    QvSFVec3f direction;
    QvSFFloat dropOffRate;
    QvSFFloat cutOffAngle;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
