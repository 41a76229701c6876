// "Texture2", node type 28: A texture image, named by a file (not opened while reading) or given
// inline.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"
#include "Meshvert/parsers/vrml1/QvSFImage.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

namespace meshvert {

class QvTexture2 : public QvNode {
public:
    QvTexture2();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFString filename;
    QvSFImage image;
    QvSFEnum wrapS;
    QvSFEnum wrapT;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
