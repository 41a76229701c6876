/*
 * Turns the paths encoded at a frame's program counter into pairs of object and attribute, then
 * has the frame watch them. watchPaths walks the paths cell by cell and collects the pairs;
 * observeBy hands them to the frame and empties the list. The list from shared is one for all its
 * callers, so one frame's round must end before another's begins. A failed path empties the list
 * too, so no pairs carry over.
 */
#include "KorvantCore/script/WatchList.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>

namespace {

using T = TransientObject;
using Statics = MethodLanguageStatics;

// Head cells below this are local slots; others are interned names.
constexpr ByteCode::Cell slotLimit = 10000;

ZYQ_TableStringEntry* nameOf(ByteCode::Cell cell) {
    return ByteCode::pointerOf<ZYQ_TableStringEntry>(cell);
}

// The object a value names: an object, a path resolved from the location, an access object.
TolvaneObject* objectOf(const T& value, NwObj* location) {
    if (value.getKind() == T::kindAccess)
        return static_cast<TolvaneObject*>(value.getPointer());
    if (value.getKind() == T::kindPathVar && value.getPathVar())
        return value.getPathVar()->resolveObject(location);
    return value.getObjectIfObject();
}

// The member's value as the next object of a path; null when it names none.
TolvaneObject* readObjectMember(TolvaneObject& object, const ZYQ_TableStringEntry* name,
                                NwObj* location) {
    T* value = T::allocate();
    MemberAccess request;
    request.result = value;
    request.name = name;
    // The object is taken out of the value before the recycle, since the record may be reused
    // afterwards.
    TolvaneObject* next = object.accessMember(request) ? objectOf(*value, location) : nullptr;
    T::recycle(value);
    return next;
}

} // namespace

WatchList& WatchList::shared() {
    static WatchList list;
    return list;
}

bool WatchList::watchPaths(CallFrame& frame) {
    std::int32_t paths = ByteCode::lowOf(frame.nextCell());
    for (std::int32_t i = 0; i < paths; ++i) {
        if (!watchPath(frame)) {
            clear();
            return false;
        }
    }
    return true;
}

void WatchList::observeBy(CallFrame& frame) {
    for (auto pair = pairs_.rbegin(); pair != pairs_.rend(); ++pair)
        frame.watch(*pair->object, pair->attribute);
    clear();
}

void WatchList::add(TolvaneObject& object, ZYQ_TableStringEntry* attribute) {
    // Two paths that read the same attribute of one object give a single pair.
    bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& pair) {
        return pair.object == &object && pair.attribute == attribute;
    });
    if (!known)
        pairs_.push_back({&object, attribute});
}

bool WatchList::watchPath(CallFrame& frame) {
    NwObj* location = frame.location();
    ByteCode::Cell head = *frame.pc();
    TolvaneObject* current = location;
    bool valid = true;
    if (head < slotLimit) {
        frame.nextCell();
        current = objectOf(*frame.slot(static_cast<std::int32_t>(head)), location);
        valid = current != nullptr;
    } else {
        // A head that is none of the names below stays unread: the loop then takes it as the first
        // member name, starting from the location.
        const ZYQ_TableStringEntry* name = nameOf(head);
        bool consumed = true;
        if (name == Statics::absolutePathName.getEntry())
            current = NwObjFolder::rootFolder();
        else if (name == Statics::unitName.getEntry())
            current = frame.trigger();
        else if (name == Statics::callerName.getEntry())
            current = frame.self();
        else if (name == Statics::currentName.getEntry())
            current = location;
        else if (name == Statics::selfName.getEntry())
            current = &frame.method().owner();
        else
            consumed = false;
        if (consumed) {
            frame.nextCell();
            valid = current != nullptr;
        }
    }
    if (!valid)
        return false;
    // A zero cell ends the path. From the location with names a and b, where a is an attribute and
    // no child node, the pair (location, a) is added, a's value becomes the current object, and
    // (that object, b) is added. When no object is left, the cells are still read up to the zero
    // so that the next path starts at its own head.
    while (ByteCode::Cell cell = frame.nextCell()) {
        ZYQ_TableStringEntry* name = nameOf(cell);
        if (!current)
            continue; // the path reaches no object: the rest is not watched
        if (name == Statics::unitPositionName.getEntry()) {
            frame.nextCell();
            current = nullptr; // units have no observable attributes of their own here
            continue;
        }
        NwObj* asNode = current->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(current) : nullptr;
        if (asNode && asNode->isFrameOrFolder()) {
            // A child node is stepped into without adding a pair, so a path of children alone
            // succeeds and adds nothing; waitUntil therefore tests for an empty list.
            if (NwObj* child = asNode->findChild(name)) {
                if (child->isKindOf(Method::Class()))
                    return false;
                current = child;
                continue;
            }
        }
        // On refusal the name is the cell just before the program counter, where raiseCannotWatch
        // looks for it.
        if (current->memberKind(name) != memberObservable)
            return false;
        add(*current, name);
        // The value is read only when another name follows; watching the last attribute does not
        // need it.
        if (*frame.pc() != 0)
            current = readObjectMember(*current, name, location);
    }
    return true;
}
