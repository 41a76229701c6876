// "PointLight", node type 19: A light shining from a point in all directions.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBool.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvPointLight : public QvNode {
public:
    QvPointLight();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
