// "Switch", node type 27: A group of which whichChild names the child to show; every child is read
// and kept.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvSwitch : public QvGroup {
public:
    QvSwitch();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFLong whichChild;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
