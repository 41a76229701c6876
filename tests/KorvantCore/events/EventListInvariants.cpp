#include "tests/KorvantCore/events/EventListInvariants.h"

#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"

#include <cmath>
#include <sstream>

namespace {

testing::AssertionResult failure(const char* what, const EventRecord* record) {
    std::ostringstream text;
    text << what << " at the record of time " << record->time;
    return testing::AssertionFailure() << text.str();
}

testing::AssertionResult chainIsSound(const EventRecord* head) {
    if (head->up && head->up->next == head)
        return failure("a chain head that is also chained", head);
    const EventRecord* last = head;
    while (const EventRecord* following = last->next) {
        if (following->up != last)
            return failure("a chained record whose up is not its predecessor", following);
        if (following->left || following->right)
            return failure("a chained record with tree links", following);
        if (!(following->time == head->time))
            return failure("a chained record of another time", following);
        last = following;
    }
    if (head->tail != last)
        return failure("a chain head whose tail is not its last record", head);
    return testing::AssertionSuccess();
}

} // namespace

testing::AssertionResult eventListIsSound(const EventList& list) {
    const EventRecord* root = list.root();
    if (!root)
        return testing::AssertionSuccess();
    if (root->up)
        return failure("a root with a parent", root);
    std::vector<const EventRecord*> pending{root};
    while (!pending.empty()) {
        const EventRecord* node = pending.back();
        pending.pop_back();
        if (std::isnan(node->time))
            return failure("a NaN time", node);
        if (auto result = chainIsSound(node); !result)
            return result;
        if (const EventRecord* child = node->left) {
            if (child->up != node)
                return failure("a left child whose up is not its parent", child);
            pending.push_back(child);
        }
        if (const EventRecord* child = node->right) {
            if (child->up != node)
                return failure("a right child whose up is not its parent", child);
            pending.push_back(child);
        }
    }
    // Parent links alone do not prove the search order: the heads in order must rise strictly.
    const EventRecord* previous = nullptr;
    for (const EventRecord* head = list.firstEvent(); head; head = EventList::nextHead(head)) {
        if (previous && !(previous->time < head->time))
            return failure("chain heads out of order", head);
        previous = head;
    }
    return testing::AssertionSuccess();
}

std::vector<EventRecord*> recordsInOrder(const EventList& list) {
    std::vector<EventRecord*> records;
    list.forEachEvent([&records](EventRecord& record) { records.push_back(&record); });
    return records;
}
