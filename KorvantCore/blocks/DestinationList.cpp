/*
 * Manages a path pointer that is either owned or borrowed from an origin, with own_ telling which.
 * Only an owned path may be destroyed, so each change frees or lets go of the old pointer while
 * own_ still describes it. An own list with a null path is a valid state: it means no list, not an
 * inherited one.
 */
#include "KorvantCore/blocks/DestinationList.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

void DestinationList::derive(const DestinationList& origin, bool own) {
    // Must come before own_ changes, since freeOwn() reads the old value to decide whether to
    // destroy the path.
    freeOwn();
    own_ = own;
    path_ = own && origin.path_ ? PathVar::createCopy(*origin.path_) : origin.path_;
}

DestinationList::~DestinationList() {
    freeOwn();
}

void DestinationList::freeOwn() {
    if (own_ && path_)
        PathVar::destroy(path_);
    path_ = nullptr;
}

// An own path is reused in place, so giving it a new target answers false although the contents
// changed.
bool DestinationList::assign(const TransientObject& value) {
    PathVar* was = path_;
    if (!own_)
        path_ = nullptr; // the inherited one stays with its owner
    own_ = true;
    if (!path_)
        path_ = PathVar::create();
    NwObj* object = nullptr;
    if (value.getKind() == TransientObject::kindObject ||
        value.getKind() == TransientObject::kindPathVar)
        object = value.getObjectIfObject();
    if (object) {
        path_->assignObject(object);
    } else if (value.getKind() == TransientObject::kindString && value.getString() &&
               *value.getString()) {
        path_->assignText(value.getString());
    } else {
        // own_ stays true, so the list is empty rather than inherited again.
        freeOwn();
    }
    return path_ != was;
}

bool DestinationList::follow(const DestinationList& origin) {
    if (own_ || path_ == origin.path_)
        return false;
    path_ = origin.path_;
    return true;
}

bool DestinationList::inherit(const DestinationList& origin) {
    if (!own_)
        return follow(origin);
    PathVar* was = path_;
    freeOwn();
    own_ = false;
    path_ = origin.path_;
    return path_ != was;
}

void DestinationList::ownAfterLoad() {
    if (own_ && path_ && path_->isVoid())
        freeOwn();
    own_ = true;
}

std::size_t DestinationList::memUsage() const {
    if (!own_)
        return 0;
    if (!path_ || path_->kind() != PathVar::kindPath)
        return 16;
    // A path with 2 separators has 3 parts and counts 32 + 8 * 3 = 56 bytes.
    return 32 + 8 * static_cast<std::size_t>(path_->separatorCount() + 1);
}

void DestinationList::writeTo(const char* keyword, ObjFileWriter& writer) const {
    if (!own_)
        return;
    writer.writeKeyword(keyword);
    PathVar::writeTo(path_, writer);
}

void DestinationList::readFrom(ObjFileReader& reader) {
    reader.consumeKeyword();
    freeOwn();
    // Set only after freeOwn(), which would otherwise destroy a path borrowed from the origin.
    own_ = true;
    path_ = PathVar::readNew(reader);
}

bool DestinationList::holds(const NwObj* destination, NwObj* context) const {
    if (!path_ || !destination)
        return false;
    TolvaneObject* target = path_->resolveTarget(context, nullptr);
    if (target && target->isKindOf(Node::Class()))
        target = static_cast<Node*>(target)->getCarrier();
    if (!target || !target->isKindOf(List::Class()))
        return false;
    const auto& list = *static_cast<List*>(target);
    TransientObject cell;
    // Searches the whole used area, not just one column, and stops at the first match.
    for (std::int32_t column = 1; column <= list.lastUsedColumn(); ++column)
        for (std::int32_t row = 1; row <= list.lastUsedRow(); ++row) {
            list.getCell(column, row, cell);
            if (cell.getObjectIfObject() == destination)
                return true;
        }
    return false;
}
