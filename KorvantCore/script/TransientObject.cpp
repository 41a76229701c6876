#include "KorvantCore/script/TransientObject.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/util/BlockPool.h"

#include <new>

static_assert(sizeof(TransientObject) <= TransientObject::recordSize);

namespace {

// Never destroyed: records may be recycled by the destructors of other statics.
BlockPool& recordPool() {
    static BlockPool* const pool = new BlockPool(TransientObject::recordSize);
    return *pool;
}

} // namespace

TransientObject* TransientObject::allocate() {
    return ::new (recordPool().allocate()) TransientObject;
}

void TransientObject::freeRecord(TransientObject* record) noexcept {
    recordPool().release(record);
}

void TransientObject::recycle(TransientObject* record) noexcept {
    if (!record)
        return;
    record->~TransientObject();
    freeRecord(record);
}

const BlockPool& TransientObject::getRecordPool() {
    return recordPool();
}

void TransientObject::releaseValue() noexcept {
    if (kind_ == kindString)
        BaseDLL::FastFree(payload_.pointer);
    ownsValue_ = 0;
}

void TransientObject::setString(const char* text) {
    char* copy = BaseDLL::FastStrDup1(text ? text : "");
    releaseIfOwned();
    kind_ = kindString;
    ownsValue_ = 1;
    payload_.pointer = copy;
}

const char* TransientObject::getString() const {
    return kind_ == kindString ? static_cast<const char*>(payload_.pointer) : nullptr;
}
