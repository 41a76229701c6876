// "TextureCoordinate2", node type 30: The texture coordinates that the following shapes index.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvTextureCoordinate2 : public QvNode {
public:
    QvTextureCoordinate2();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFVec2f point;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
