/*
 * Keeps one node list per name for the whole process, made on the first add under that name. A
 * list stays in place when its last node goes, so a lookup can also give an empty list.
 */
#include "Meshvert/parsers/vrml1/QvNameRegistry.h"

#include "Meshvert/parsers/vrml1/QvHashTable.h"

#include <memory>
#include <vector>

namespace meshvert {

namespace {

struct Registry {
    QvHashTable<QvPointerList<QvNode>> lists{251};
    // Owns the lists, to which the hash table has only plain pointers; the unique_ptr keeps each
    // list's address fixed while this vector grows.
    std::vector<std::unique_ptr<QvPointerList<QvNode>>> storage;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void QvNameRegistry::add(QvAtom name, QvNode* node) {
    Registry& r = registry();
    QvPointerList<QvNode>* list = r.lists.find(name.key());
    if (!list) {
        r.storage.push_back(std::make_unique<QvPointerList<QvNode>>());
        list = r.storage.back().get();
        r.lists.insert(name.key(), list);
    }
    list->append(node);
}

bool QvNameRegistry::remove(QvAtom name, QvNode* node) {
    QvPointerList<QvNode>* list = registry().lists.find(name.key());
    const int index = list ? list->find(node) : -1;
    if (index < 0)
        return false;
    list->removeAt(index);
    return true;
}

const QvPointerList<QvNode>* QvNameRegistry::nodesNamed(QvAtom name) {
    return registry().lists.find(name.key());
}

} // namespace meshvert
