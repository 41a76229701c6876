#include "KorvantCore/registry/ZYQ_TableString.h"

#include "KorvantCore/registry/InitialNameQueue.h"

namespace {

// Made by the first queued name, whichever static initialiser runs first.
constinit InitialNameQueue* initialNames = nullptr;

} // namespace

ZYQ_TableString::ZYQ_TableString() : entry_(ZYQ_TableStringEntry::shareEmpty()) {}

ZYQ_TableString::ZYQ_TableString(const char* text) : entry_(ZYQ_TableStringEntry::intern(text)) {}

ZYQ_TableString::ZYQ_TableString(Queued, const char* text)
    : entry_(&ZYQ_TableStringEntry::placeholder) {
    queueInitial(this, text);
}

ZYQ_TableString::ZYQ_TableString(const ZYQ_TableString& other) : entry_(other.entry_) {
    entry_->addReference();
}

ZYQ_TableString& ZYQ_TableString::operator=(const ZYQ_TableString& other) {
    // The new reference first, so that assigning a handle to itself keeps its entry.
    other.entry_->addReference();
    entry_->release();
    entry_ = other.entry_;
    return *this;
}

ZYQ_TableString::~ZYQ_TableString() {
    entry_->release();
}

ZYQ_TableStringEntry* ZYQ_TableString::assign(const char* text) {
    // Interned before the old entry goes: the text may be the old entry's own.
    ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::intern(text);
    entry_->release();
    entry_ = entry;
    return entry;
}

void ZYQ_TableString::release() {
    entry_->release();
    entry_ = ZYQ_TableStringEntry::shareEmpty();
}

void ZYQ_TableString::queueInitial(ZYQ_TableString* handle, const char* text) {
    if (ZYQ_TableStringEntry::phase() == NameTablePhase::running)
        ZYQ_TableStringEntry::startOrderFault("a name is queued after the core has started", text);
    if (!initialNames)
        initialNames = new InitialNameQueue;
    initialNames->append(handle, text);
    handle->entry_ = &ZYQ_TableStringEntry::placeholder;
}

void ZYQ_TableString::internQueued(const EntryBlockList& buildBlocks) {
    ZYQ_TableStringEntry::beginRunning(buildBlocks);
    if (!initialNames)
        return;
    for (std::int32_t i = initialNames->lastIndex(); i >= 0; --i) {
        const InitialNameQueue::Pair& pair = initialNames->at(i);
        // The placeholder holds no reference of the handle's, so it is overwritten.
        pair.handle->entry_ = ZYQ_TableStringEntry::intern(pair.text);
    }
    delete initialNames;
    initialNames = nullptr;
}
