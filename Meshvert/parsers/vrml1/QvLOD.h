// "LOD", node type 11: Children for levels of detail; range and center are only stored.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvLOD : public QvGroup {
public:
    QvLOD();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFFloat range;
    QvSFVec3f center;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
