#include "Korvant3D/model/GenObjLinkList.h"

#include "Korvant3D/model/GraphObject.h"

#include <algorithm>

namespace {

GenObjLinkList& pendingDeletions() {
    static GenObjLinkList queue;
    return queue;
}

} // namespace

int GenObjLinkList::add(GraphObject* object) {
    links_.push_back(std::make_unique<GenObjLink<GraphObject>>(object));
    return size() - 1;
}

GraphObject* GenObjLinkList::object(int index) const {
    return index >= 0 && index < size() ? links_[static_cast<std::size_t>(index)]->object()
                                        : nullptr;
}

bool GenObjLinkList::holds(const GraphObject* object) const {
    return object && std::any_of(links_.begin(), links_.end(),
                                 [object](const auto& link) { return link->object() == object; });
}

void GenObjLinkList::deleteLinkedObjects() {
    // A deletion may delete later objects of the list too: their links read null by then.
    while (!links_.empty()) {
        std::unique_ptr<GenObjLink<GraphObject>> link = std::move(links_.back());
        links_.pop_back();
        if (GraphObject* object = link->object())
            object->deleteObject();
    }
}

int queueForDeletion(GraphObject* object) {
    return pendingDeletions().add(object);
}

void deleteQueuedObjects() {
    pendingDeletions().deleteLinkedObjects();
}

const GenObjLinkList& deletionQueue() {
    return pendingDeletions();
}
