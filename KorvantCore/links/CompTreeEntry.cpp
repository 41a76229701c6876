/*
 * Builds the tree of comparison results, in which an entry owns its children but only points to
 * arena texts and records.
 */
#include "KorvantCore/links/CompTreeEntry.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"

CompTreeEntry::CompTreeEntry(Kind kind, std::int32_t state, const char* name)
    : kind_(kind), state_(state), name_(name) {}

CompTreeEntry::~CompTreeEntry() {
    linkObject(nullptr);
}

NwObj* CompTreeEntry::object() const {
    OLObject* object = link_ ? link_->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

// An entry holds at most one link, so the old one is let go here.
void CompTreeEntry::linkObject(NwObj* object) {
    if (link_)
        link_->forgetIt();
    link_ = object ? object->getObjLink() : nullptr;
}

CompTreeEntry* CompTreeEntry::addChild(Kind kind, std::int32_t state, const char* name) {
    children_.push_back(std::make_unique<CompTreeEntry>(kind, state, name));
    return children_.back().get();
}

// Destroying the children also releases their object links; the records are merely unlisted, since
// the arena owns them.
void CompTreeEntry::dropContents() {
    children_.clear();
    records_.clear();
}

void CompTreeEntry::clear() {
    dropContents();
    linkObject(nullptr);
}
