/*
 * Keeps the watch texts in static memory: one global list and a vector of per-method lists, each
 * tied to its method through an ObjLink. Lookups for a method, additions to one and edits go
 * through nodeOf, which first sweeps out lists whose link no longer reaches an object. So even a
 * lookup can shift the vector, and a node pointer or a list from forMethod holds only until the
 * next such call.
 */
#include "KorvantCore/script/WatchExpressions.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"

#include <algorithm>

namespace {

struct MethodExpressions {
    ObjLink* method;
    WatchExpressions::List texts;
};

WatchExpressions::List globalList;
std::vector<MethodExpressions> methodLists;

// Drops the lists whose method is gone.
void dropOrphans() {
    std::erase_if(methodLists, [](MethodExpressions& node) {
        // The vector holds bare link pointers, so erasing a node does not give up its link;
        // forgetIt has to come first.
        if (node.method->getOLObject())
            return false;
        node.method->forgetIt();
        return true;
    });
}

MethodExpressions* nodeOf(const NwObj* method) {
    dropOrphans();
    for (MethodExpressions& node : methodLists)
        if (method && node.method->getOLObject() == method)
            return &node;
    return nullptr;
}

void removeNode(MethodExpressions* node) {
    node->method->forgetIt();
    methodLists.erase(methodLists.begin() + (node - methodLists.data()));
}

} // namespace

const WatchExpressions::List& WatchExpressions::global() {
    return globalList;
}

const WatchExpressions::List* WatchExpressions::forMethod(const NwObj& method) {
    MethodExpressions* node = nodeOf(&method);
    return node ? &node->texts : nullptr;
}

void WatchExpressions::add(const std::string& text, NwObj* method) {
    if (!method) {
        globalList.push_back(text);
        return;
    }
    MethodExpressions* node = nodeOf(method);
    if (!node) {
        // New lists go to the head.
        methodLists.insert(methodLists.begin(), MethodExpressions{method->getObjLink(), {}});
        node = &methodLists.front();
    }
    node->texts.push_back(text);
}

void WatchExpressions::edit(std::size_t row, const std::string& text, bool isGlobal,
                            NwObj* method) {
    MethodExpressions* node = nodeOf(method);
    std::size_t methodCount = node ? node->texts.size() : 0;
    // The row counts through both lists as they were before the change: with 2 global and 3 method
    // texts, row 3 is method text 1, and row 5 matches nothing, so its text is added.
    bool wasGlobal = row < globalList.size();
    bool wasMethod = !wasGlobal && row < globalList.size() + methodCount;
    if (wasGlobal)
        globalList.erase(globalList.begin() + static_cast<std::ptrdiff_t>(row));
    else if (wasMethod)
        node->texts.erase(node->texts.begin() +
                          static_cast<std::ptrdiff_t>(row - globalList.size()));
    if (node && node->texts.empty())
        removeNode(node);
    if (text.empty())
        return;
    bool toGlobal = isGlobal || !method;
    List* target = &globalList;
    if (!toGlobal) {
        add(text, method);
        return;
    }
    // Back at its place when it stays in the global list.
    auto at = wasGlobal ? globalList.begin() + static_cast<std::ptrdiff_t>(row) : target->end();
    // Erasing row 2 of 3 leaves 2 texts, so begin + 2 is the end and still a valid place to
    // insert.
    target->insert(at, text);
}

void WatchExpressions::deleteAll() {
    globalList.clear();
    for (MethodExpressions& node : methodLists)
        node.method->forgetIt();
    methodLists.clear();
}
