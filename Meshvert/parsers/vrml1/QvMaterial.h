// "Material", node type 12: Lists of colours, shininess and transparency of the following shapes.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvMaterial : public QvNode {
public:
    QvMaterial();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFColor ambientColor;
    QvMFColor diffuseColor;
    QvMFColor specularColor;
    QvMFColor emissiveColor;
    QvMFFloat shininess;
    QvMFFloat transparency;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
