#include "KorvantCore/events/EventList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventListCursor.h"

#include <algorithm>
#include <cmath>

namespace {

// A chained record hangs behind its predecessor; a chain head's `up` is its tree parent.
bool isChained(const EventRecord* record) {
    return record->up && record->up->next == record;
}

EventRecord* leftmost(EventRecord* node) {
    while (node->left)
        node = node->left;
    return node;
}

// Links a record into the chain that `head` leads, directly behind `before`.
void insertBehind(EventRecord* head, EventRecord* before, EventRecord* record) {
    record->left = nullptr;
    record->right = nullptr;
    record->up = before;
    record->next = before->next;
    if (before->next)
        before->next->up = record;
    else
        head->tail = record;
    before->next = record;
}

// Hangs `replacement` (or nothing) where `node` hangs: at its parent, else as the root.
void replaceChild(EventRecord* node, EventRecord* replacement, EventRecord*& root) {
    EventRecord* parent = node->up;
    if (replacement)
        replacement->up = parent;
    if (!parent)
        root = replacement;
    else if (parent->left == node)
        parent->left = replacement;
    else
        parent->right = replacement;
}

// A record outside the tree takes a chain head's place with its subtrees and its tail.
void takeTreePlace(EventRecord* head, EventRecord* heir, EventRecord*& root) {
    heir->left = head->left;
    if (heir->left)
        heir->left->up = heir;
    heir->right = head->right;
    if (heir->right)
        heir->right->up = heir;
    heir->tail = head->tail;
    replaceChild(head, heir, root);
}

void rotateUp(EventRecord* node, EventRecord*& root) {
    EventRecord* parent = node->up;
    if (parent->left == node) {
        parent->left = node->right;
        if (node->right)
            node->right->up = parent;
        node->right = parent;
    } else {
        parent->right = node->left;
        if (node->left)
            node->left->up = parent;
        node->left = parent;
    }
    replaceChild(parent, node, root);
    parent->up = node;
}

// Bottom-up splay along the parent links: the node ends as the root.
void splayEvent(EventRecord* node, EventRecord*& root) {
    while (EventRecord* parent = node->up) {
        EventRecord* grandparent = parent->up;
        if (!grandparent) {
            rotateUp(node, root);
        } else if ((grandparent->left == parent) == (parent->left == node)) {
            rotateUp(parent, root);
            rotateUp(node, root);
        } else {
            rotateUp(node, root);
            rotateUp(node, root);
        }
    }
}

// The node that takes the place of a node leaving the tree, its two subtrees hung onto it;
// false when that needs a search below the children and `deep` does not allow it.
bool subtreeHeir(EventRecord* node, bool deep, EventRecord*& heir) {
    EventRecord* smaller = node->left;
    EventRecord* larger = node->right;
    if (!smaller || !larger) {
        heir = smaller ? smaller : larger;
        return true;
    }
    if (!smaller->right) {
        smaller->right = larger;
        larger->up = smaller;
        heir = smaller;
        return true;
    }
    if (!larger->left) {
        larger->left = smaller;
        smaller->up = larger;
        heir = larger;
        return true;
    }
    if (!deep)
        return false;
    // The in-order successor leaves its place to its right subtree and takes the node's.
    EventRecord* successor = leftmost(larger->left);
    successor->up->left = successor->right;
    if (successor->right)
        successor->right->up = successor->up;
    successor->left = smaller;
    smaller->up = successor;
    successor->right = larger;
    larger->up = successor;
    heir = successor;
    return true;
}

} // namespace

template <typename Match>
void EventList::cancelMatching(Match match, bool onlyFirst, EventList* activeList) {
    // The later head is found before this chain changes: cancelling never removes it from
    // the tree, at most moves it into the place of a cancelled node.
    EventRecord* head = firstEvent();
    while (head) {
        EventRecord* laterHead = nextHead(head);
        for (EventRecord* record = head; record;) {
            EventRecord* following = record->next;
            if (!record->isDead() && match(*record)) {
                cancelEvent(record, activeList);
                if (onlyFirst)
                    return;
            }
            record = following;
        }
        head = laterHead;
    }
}

EventList::~EventList() {
    clearEventList();
}

EventRecord* EventList::firstEvent() const {
    return root_ ? leftmost(root_) : nullptr;
}

EventRecord* EventList::nextHead(const EventRecord* head) {
    if (head->right)
        return leftmost(head->right);
    while (head->up && head->up->right == head)
        head = head->up;
    return head->up;
}

EventRecord* EventList::insertEvent(EventRecord* record, double now) {
    const double due = std::max(record->time, 0.0) + now;
    if (std::isnan(due))
        return nullptr;
    record->time = due;
    record->inserted = now;
    EventRecord* head = findOrInsertEventTime(record);
    if (head != record)
        insertBehind(head, head->tail, record);
    return head;
}

bool EventList::insertEventAtHead(EventRecord* record) {
    EventRecord* head = findOrInsertEventTime(record);
    if (!head)
        return false;
    if (head == record)
        return true;
    if (!head->alwaysFirst) {
        takeTreePlace(head, record, root_);
        record->next = head;
        head->up = record;
        head->left = nullptr;
        head->right = nullptr;
        return true;
    }
    EventRecord* last = head;
    while (last->next && last->next->alwaysFirst)
        last = last->next;
    insertBehind(head, last, record);
    return true;
}

EventRecord* EventList::findOrInsertEventTime(EventRecord* record) {
    const double time = record->time;
    if (std::isnan(time))
        return nullptr;
    record->clearLinks();
    EventRecord* node = root_;
    if (!node) {
        root_ = record;
        return record;
    }
    for (;;) {
        if (time < node->time) {
            if (!node->left)
                break;
            node = node->left;
        } else if (time > node->time) {
            if (!node->right)
                break;
            node = node->right;
        } else {
            return node;
        }
    }
    splayEvent(node, root_);
    EventRecord* old = root_;
    if (time < old->time) {
        record->left = old->left;
        record->right = old;
        old->left = nullptr;
    } else {
        record->left = old;
        record->right = old->right;
        old->right = nullptr;
    }
    if (record->left)
        record->left->up = record;
    if (record->right)
        record->right->up = record;
    root_ = record;
    return record;
}

EventRecord* EventList::popEarliestEvent() {
    if (!root_)
        return nullptr;
    EventRecord* first = leftmost(root_);
    if (EventRecord* heir = first->next) {
        takeTreePlace(first, heir, root_);
    } else {
        splayEvent(first, root_);
        root_ = first->right;
        if (root_)
            root_->up = nullptr;
    }
    first->clearLinks();
    return first;
}

void EventList::putBackEvent(EventRecord* record) {
    record->clearLinks();
    if (!root_) {
        root_ = record;
        return;
    }
    EventRecord* first = leftmost(root_);
    if (first->time == record->time) {
        takeTreePlace(first, record, root_);
        record->next = first;
        first->up = record;
        first->right = nullptr;
    } else {
        first->left = record;
        record->up = first;
    }
}

void EventList::shiftEventTimes(double delta) {
    forEachEvent([delta](EventRecord& record) {
        record.time += delta;
        record.inserted += delta;
    });
}

void EventList::clearEventList() {
    // Post-order without a stack: cut each child link on the way down, free a node's chain
    // when it has no children left, then return to its parent.
    EventRecord* node = root_;
    root_ = nullptr;
    while (node) {
        if (EventRecord* child = node->left) {
            node->left = nullptr;
            node = child;
        } else if (EventRecord* child = node->right) {
            node->right = nullptr;
            node = child;
        } else {
            EventRecord* parent = node->up;
            for (EventRecord* record = node; record;) {
                EventRecord* following = record->next;
                record->discardAndFree();
                record = following;
            }
            node = parent;
        }
    }
}

void EventList::cancelEvent(EventRecord* record, EventList* activeList) {
    record->receiver->forgetIt();
    if (record->breakPoint == 1)
        record->reportDeletedBreakpoint();
    if (unlink(record, activeList)) {
        if (record->sender)
            record->sender->forgetIt();
        delete record;
    } else {
        record->receiver = ObjLink::getTheEmptyObjLink();
    }
}

void EventList::cancelEventsFor(const OLObject* receiver, EventList* activeList) {
    cancelMatching(
        [receiver](const EventRecord& record) {
            return record.receiver->getOLObject() == receiver;
        },
        false, activeList);
}

void EventList::cancelEventsOfType(const OLObject* receiver, std::int32_t type,
                                   EventList* activeList) {
    cancelMatching(
        [receiver, type](const EventRecord& record) {
            return record.type == type && record.receiver->getOLObject() == receiver;
        },
        false, activeList);
}

void EventList::cancelFirstWithParameter(std::int32_t type, const void* pointer,
                                         EventList* activeList) {
    cancelMatching(
        [type, pointer](const EventRecord& record) {
            return record.type == type && record.parameter.pointer == pointer;
        },
        true, activeList);
}

EventRecord* EventList::findEvent(const OLObject* receiver, std::int32_t type) const {
    EventListCursor cursor(*this);
    while (EventRecord* record = cursor.next()) {
        if (record->type == type && !record->isDead() &&
            record->receiver->getOLObject() == receiver)
            return record;
    }
    return nullptr;
}

bool EventList::onlyEventsOfType(std::int32_t type) const {
    EventListCursor cursor(*this);
    while (EventRecord* record = cursor.next()) {
        if (record->type != type && !record->isDead())
            return false;
    }
    return true;
}

void EventList::deferFlowCtrlEvent(void* flowControl, const OLObject* station) {
    EventRecord* first = firstEvent();
    if (!first || first->isDead() || first->receiver->getOLObject() != station)
        return;
    first->parameter.pointer = flowControl;
    EventRecord* last = nullptr;
    for (EventRecord* record = first->next; record; record = record->next) {
        if (record->parameter.pointer == flowControl)
            last = record;
    }
    if (!last)
        return;
    EventRecord* heir = first->next;
    takeTreePlace(first, heir, root_);
    insertBehind(heir, last, first);
}

bool EventList::unlink(EventRecord* record, EventList* activeList) {
    EventRecord* before = record->up;
    if (before && before->next == record) {
        if (EventRecord* after = record->next) {
            before->next = after;
            after->up = before;
            return true;
        }
        // The tail leaves: its head must learn the new tail, and is looked for only close by.
        EventRecord* head = before;
        for (int steps = 0; isChained(head); ++steps) {
            if (steps == 2)
                return false;
            head = head->up;
        }
        before->next = nullptr;
        head->tail = before;
        return true;
    }
    const bool isRoot = !before;
    if (isRoot && (!activeList || activeList->root_ != record))
        return false;
    // Below the root the parent's link changes, never a root.
    EventRecord* unusedRoot = nullptr;
    EventRecord*& root = isRoot ? activeList->root_ : unusedRoot;
    if (EventRecord* heir = record->next) {
        takeTreePlace(record, heir, root);
        return true;
    }
    EventRecord* heir = nullptr;
    if (!subtreeHeir(record, !isRoot, heir))
        return false;
    replaceChild(record, heir, root);
    return true;
}
