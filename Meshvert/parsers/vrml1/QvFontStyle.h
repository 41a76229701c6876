// "FontStyle", node type 6: The size, family and style of the following text.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFBitMask.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvFontStyle : public QvNode {
public:
    QvFontStyle();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFFloat size;
    QvSFEnum family;
    QvSFBitMask style;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
