// "IndexedFaceSet", node type 8: Faces through the current coordinates; -1 ends a face in
// coordIndex.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvMFNumbers.h"
#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

class QvIndexedFaceSet : public QvNode {
public:
    QvIndexedFaceSet();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
