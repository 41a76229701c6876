// A list of nodes that holds one reference on each entry.
#pragma once

#include "Meshvert/parsers/vrml1/QvPointerList.h"

namespace meshvert {

class QvNode;

class QvNodeRefList {
public:
    QvNodeRefList() = default;
    ~QvNodeRefList();
    QvNodeRefList(const QvNodeRefList&) = delete;
    QvNodeRefList& operator=(const QvNodeRefList&) = delete;

    void append(QvNode* node);
    // Keeps the first count entries and releases the others.
    void truncate(int count);

    int count() const { return nodes_.count(); }
    QvNode* operator[](int index) const { return nodes_[index]; }

private:
    QvPointerList<QvNode> nodes_;
};

} // namespace meshvert
