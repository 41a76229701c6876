/*
 * Grows an array of value pointers for one case branch and pools the records between uses. A
 * record enters the pool emptied and back on its inline room, so allocate hands it out without
 * resetting anything. The values are given up by release alone; recycle just forgets them.
 */
#include "KorvantCore/script/LabelVector.h"

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstring>
#include <vector>

namespace {

// Kept records are freed with the process. Under AddressSanitizer they are poisoned whole: the
// vector holds the pool's links.
struct FreeRecords : std::vector<LabelVector*> {
    ~FreeRecords() {
        for (LabelVector* record : *this) {
            BaseDLL::unpoisonPooled(record, sizeof(LabelVector));
            delete record;
        }
    }
};

std::vector<LabelVector*>& freeRecords() {
    static FreeRecords records;
    return records;
}

} // namespace

LabelVector* LabelVector::allocate() {
    std::vector<LabelVector*>& records = freeRecords();
    if (records.empty())
        return new LabelVector();
    LabelVector* vector = records.back();
    records.pop_back();
    BaseDLL::unpoisonPooled(vector, sizeof(LabelVector));
    return vector;
}

void LabelVector::recycle(LabelVector* vector) {
    if (!vector)
        return;
    BaseDLL::checkNotPooled(vector, sizeof(LabelVector), "label vector pool");
    // Only an array that push allocated is freed here; room_ is part of the record itself.
    if (vector->items_ != vector->room_)
        delete[] vector->items_;
    vector->items_ = vector->room_;
    vector->count_ = 0;
    vector->capacity_ = inlineCapacity;
    std::vector<LabelVector*>& records = freeRecords();
    if (records.size() < keptRecords) {
        records.push_back(vector);
        BaseDLL::poisonPooled(vector, sizeof(LabelVector));
    } else {
        delete vector;
    }
}

void LabelVector::release(LabelVector* vector) {
    if (!vector)
        return;
    // The values go first, since recycle sets the count to 0 and so loses track of them.
    for (std::uint32_t i = 0; i < vector->count_; ++i)
        TransientObject::recycle(vector->items_[i]);
    recycle(vector);
}

void LabelVector::push(TransientObject* value) {
    if (count_ == capacity_) {
        // Doubling: the 17th value moves 16 pointers into an array of 32, the 33rd moves 32 into
        // one of 64. The old array is freed only after the copy, and only if it was not the inline
        // room.
        std::uint32_t capacity = capacity_ * 2;
        auto** grown = new TransientObject*[capacity];
        std::memcpy(grown, items_, count_ * sizeof(TransientObject*));
        if (items_ != room_)
            delete[] items_;
        items_ = grown;
        capacity_ = capacity;
    }
    items_[count_++] = value;
}
