// "Info", node type 10: A text about the scene.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

namespace meshvert {

class QvInfo : public QvNode {
public:
    QvInfo();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFString string;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
