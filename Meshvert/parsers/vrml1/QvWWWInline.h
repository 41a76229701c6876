// "WWWInline", node type 35: A group standing for a file named by URL; nothing is fetched.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

namespace meshvert {

class QvWWWInline : public QvGroup {
public:
    QvWWWInline();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFString name;
    QvSFVec3f bboxSize;
    QvSFVec3f bboxCenter;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
