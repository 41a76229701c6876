// A node with children: the plain "Group" and the base of the other group kinds. Its body holds
// its fields first, then its children.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvNodeRefList.h"

#include <cstdint>

namespace meshvert {

class QvGroup : public QvNode {
public:
    QvGroup();

    QvFieldTable& fieldTable() override;
    bool readInstance(QvReader& reader) override;
    // Children up to a "}", the end of input or "NULL"; a child that cannot be read is dropped.
    bool readChildren(QvReader& reader);

    int getNumChildren() const { return children_.count(); }
    // No range check: callers stay below the count.
    QvNode* getChild(int index) const { return children_[index]; }
    const QvNodeRefList& getChildren() const { return children_; }
    std::int64_t expandedSize() const override { return 1 + childrenExpandedSize_; }
    int height() const override { return 1 + childrenHeight_; }
    // Appends the node, taking a reference; null is ignored.
    void addChildNode(QvNode* node);

protected:
    QvGroup(QvNodeType type, bool isBuiltIn);

private:
    static QvFieldTable classFields_;
    void appendChild(QvNode* node);

    QvNodeRefList children_;
    std::int64_t childrenExpandedSize_ = 0;
    int childrenHeight_ = 0;
};

} // namespace meshvert
