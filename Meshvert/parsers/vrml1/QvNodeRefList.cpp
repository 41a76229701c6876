/*
 * Pairs each append with one added reference and each dropped entry with one release.
 */
#include "Meshvert/parsers/vrml1/QvNodeRefList.h"

#include "Meshvert/parsers/vrml1/QvNode.h"

namespace meshvert {

QvNodeRefList::~QvNodeRefList() {
    truncate(0);
}

void QvNodeRefList::append(QvNode* node) {
    node->addReference();
    nodes_.append(node);
}

void QvNodeRefList::truncate(int count) {
    for (int i = nodes_.count() - 1; i >= count; --i) {
        QvNode* node = nodes_[i];
        // The entry goes first, as the release may destroy the node.
        nodes_.truncate(i);
        node->releaseReference();
    }
}

} // namespace meshvert
