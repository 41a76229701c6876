/*
 * Reads a group's body in fixed order: declarations for an unknown node, then fields, then
 * children. Both reading and addChildNode end in appendChild, which keeps the running size and
 * height totals in step with the child list.
 */
#include "Meshvert/parsers/vrml1/QvGroup.h"

#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"

#include <algorithm>

namespace meshvert {

QvFieldTable QvGroup::classFields_;

QvGroup::QvGroup() : QvGroup(QvNodeType::Group, true) {}

QvGroup::QvGroup(QvNodeType type, bool isBuiltIn) : QvNode(type, isBuiltIn) {}

QvFieldTable& QvGroup::fieldTable() {
    return classFields_;
}

void QvGroup::appendChild(QvNode* node) {
    children_.append(node);
    // Totals are taken now, so a child that grows later does not update them. A group of two empty
    // groups has size 1 + 1 + 1 = 3 and height 2.
    childrenExpandedSize_ += node->expandedSize();
    childrenHeight_ = std::max(childrenHeight_, node->height());
}

void QvGroup::addChildNode(QvNode* node) {
    if (node)
        appendChild(node);
}

bool QvGroup::readInstance(QvReader& reader) {
    if (!isBuiltIn() && !readDeclarations(reader))
        return false;
    // The virtual table brings in a derived class's fields; non-strict reading leaves the first
    // child's type name in the input.
    if (!fieldTable().readFields(reader, this, false))
        return false;
    return readChildren(reader);
}

bool QvGroup::readChildren(QvReader& reader) {
    for (;;) {
        // Reset on each pass, because a successful read that leaves it null marks the end of the
        // children.
        QvNode* child = nullptr;
        if (!readChild(reader, child))
            continue;
        if (!child)
            return true;
        appendChild(child);
    }
}

} // namespace meshvert
