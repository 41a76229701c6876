/*
 * Keeps the notes in one vector in the order they were made. Each note holds an ObjLink of its
 * unit and of its node from record until release gives both back, in takeOut or clear.
 */
#include "KorvantCore/objects/RouteTraceJournal.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

std::vector<RouteTraceJournal::Entry>& RouteTraceJournal::entries() {
    static auto* list = new std::vector<Entry>;
    return *list;
}

void RouteTraceJournal::release(const Entry& entry) {
    entry.unit->forgetIt();
    entry.node->forgetIt();
}

void RouteTraceJournal::record(MatToken& unit, Node& node, double value, bool flag) {
    std::vector<Entry>& list = entries();
    // Asks for a quarter more plus 4 when full: capacity 0 becomes 4, then 9, then 15.
    if (list.size() == list.capacity())
        list.reserve(list.capacity() + list.capacity() / 4 + 4);
    list.push_back({unit.getObjLink(), node.getObjLink(), value, flag});
}

RouteTraceJournal::Passage RouteTraceJournal::takeOut(const MatToken& unit) {
    std::vector<Entry>& list = entries();
    Passage passage;
    // Notes that stay are moved down to this index, which never passes i. With notes of a gone
    // unit, B, A and C, taking out A leaves B and C. Notes behind the match are not checked for
    // gone units.
    std::size_t kept = 0;
    std::size_t i = 0;
    for (; i < list.size(); ++i) {
        const Entry& entry = list[i];
        const OLObject* noted = entry.unit->getOLObject();
        if (noted == &unit) {
            passage.previous = static_cast<NwObj*>(entry.node->getOLObject());
            passage.value = entry.value;
            passage.count = entry.flag ? 2 : 1;
            release(entry);
            ++i;
            break;
        }
        if (!noted)
            release(entry);
        else
            list[kept++] = entry;
    }
    // The notes behind the one taken close up, in their order.
    for (; i < list.size(); ++i)
        list[kept++] = list[i];
    list.resize(kept);
    return passage;
}

void RouteTraceJournal::clear() {
    for (const Entry& entry : entries())
        release(entry);
    entries().clear();
}
