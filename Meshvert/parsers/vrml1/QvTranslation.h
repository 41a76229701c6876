// "Translation", node type 33: A translation.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvTranslation : public QvNode {
public:
    QvTranslation();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFVec3f translation;

private:
    // One table serves all Translation nodes, while each node has its own translation value;
    // fieldTable returns this shared one by reference.
    static QvFieldTable classFields_;
};

} // namespace meshvert
