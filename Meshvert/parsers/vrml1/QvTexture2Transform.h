// "Texture2Transform", node type 29: A transformation of texture coordinates.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvTexture2Transform : public QvNode {
public:
    QvTexture2Transform();

    // The table is static, so every Texture2Transform node hands out the same one.
    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec2f translation;
    // A single angle is enough, because texture coordinates turn within a plane.
    QvSFFloat rotation;
    QvSFVec2f scaleFactor;
    QvSFVec2f center;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
