#include "Meshvert/parsers/vrml1/QvGroup.h"

#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

QvFieldTable QvGroup::classFields_;

QvGroup::QvGroup() : QvGroup(QvNodeType::Group, true) {}

QvGroup::QvGroup(QvNodeType type, bool isBuiltIn) : QvNode(type, isBuiltIn) {}

QvFieldTable& QvGroup::fieldTable() {
    return classFields_;
}

void QvGroup::addChildNode(QvNode* node) {
    if (node)
        children_.append(node);
}

bool QvGroup::readInstance(QvReader& reader) {
    if (!isBuiltIn() && !readDeclarations(reader))
        return false;
    if (!fieldTable().readFields(reader, this, false))
        return false;
    return readChildren(reader);
}

bool QvGroup::readChildren(QvReader& reader) {
    for (;;) {
        QvNode* child = nullptr;
        if (!readChild(reader, child))
            continue;
        if (!child)
            return true;
        children_.append(child);
    }
}

} // namespace meshvert
