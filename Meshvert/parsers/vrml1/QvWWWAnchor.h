// "WWWAnchor", node type 34: A group linked to a URL; nothing is fetched.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"
#include "Meshvert/parsers/vrml1/QvSFString.h"

namespace meshvert {

class QvWWWAnchor : public QvGroup {
public:
    QvWWWAnchor();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFString name;
    QvSFString description;
    QvSFEnum map;
    QvSFString target;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
