// A node whose type name the reader does not know and whose body declares its own fields; it
// keeps its children like a group.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"

#include <string>
#include <string_view>

namespace meshvert {

class QvUnknownNode : public QvGroup {
public:
    explicit QvUnknownNode(std::string_view typeName);

    QvFieldTable& fieldTable() override { return ownFields_; }
    const std::string& typeName() const { return typeName_; }

private:
    QvFieldTable ownFields_;
    std::string typeName_;
};

} // namespace meshvert
