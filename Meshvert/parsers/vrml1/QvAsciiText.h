// "AsciiText", node type 0: Lines of text with their spacing, justification and widths.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvMFString.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvAsciiText : public QvNode {
public:
    QvAsciiText();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFString string;
    QvSFFloat spacing;
    QvSFEnum justification;
    QvMFFloat width;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
