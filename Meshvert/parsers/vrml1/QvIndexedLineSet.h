// "IndexedLineSet", node type 9: Polylines through the current coordinates; -1 ends a polyline in
// coordIndex.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvIndexedLineSet : public QvNode {
public:
    QvIndexedLineSet();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
