// "Separator", node type 23: A group that keeps the state its children change to itself.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"

namespace meshvert {

class QvSeparator : public QvGroup {
public:
    QvSeparator();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFEnum renderCulling;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
