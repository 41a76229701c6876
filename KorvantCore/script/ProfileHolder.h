// The profile of one method core: its call records, one per caller. The core holds one reference
// and each record of another method that names this core as its caller holds one, so a deleted
// or reset method lives on as a caller ("[CALLER DELETED]") while those records do. Holders that
// only methods calling each other keep alive are freed by collectUnreachable.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/CallRecord.h"

#include <cstddef>
#include <cstdint>

class MethodCore;
class TolvaneObject;

class KORVANT_CORE_API ProfileHolder {
public:
    explicit ProfileHolder(MethodCore& core);
    ProfileHolder(const ProfileHolder&) = delete;
    ProfileHolder& operator=(const ProfileHolder&) = delete;

    // Null once the core is gone or gave up its profile.
    MethodCore* core() const { return core_; }
    CallRecord* firstRecord() const { return first_; }

    // The record for the caller, appended with nothing counted when there is none yet. A
    // caller method is named by its holder, made when it has none; without one the calling
    // object is named; without either the call came from the user.
    CallRecord& recordFor(MethodCore* callerCore, TolvaneObject* callerObject);

    // The core gives the holder up: the back pointer goes and the core's reference with it.
    void detach();
    void addReference() { ++references_; }
    // The last reference frees the holder with its records.
    void release();

    // Frees the holders that no method's holder reaches any longer through its callers.
    static void collectUnreachable();
    // Holders alive, whether a core holds them or only callers do.
    static std::size_t count();

    // Sums over the records.
    std::uint64_t selfTicks() const;
    std::uint64_t totalTicks() const;
    std::uint64_t calls() const;

private:
    ~ProfileHolder();
    template <typename Value> std::uint64_t sum(Value value) const {
        std::uint64_t total = 0;
        for (const CallRecord* record = first_; record; record = record->next)
            total += value(*record);
        return total;
    }

    CallRecord* first_ = nullptr;
    MethodCore* core_;
    std::int32_t references_ = 1;
    // Every holder, for the collection.
    ProfileHolder* previous_ = nullptr;
    ProfileHolder* next_ = nullptr;
    bool reached_ = false;
};
