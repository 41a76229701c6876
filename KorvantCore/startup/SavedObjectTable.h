// Object numbers of keyword text mapped back to the objects read. The reader keeps the live
// table of the file being read; a snapshot taken from it outlives the reader.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class Object;

class KORVANT_CORE_API SavedObjectTable {
public:
    // A number registered again keeps the object registered first.
    void add(int number, Object* object) { entries_.try_emplace(number, object); }
    // None when the number is unknown.
    Object* find(int number) const;
    // Records that are no objects (events, position segments) have numbers of their own kind.
    // A record keeps the kind it was registered with; a lookup of another kind finds nothing.
    void addRecord(int number, void* record, std::uint8_t kind) {
        records_.try_emplace(number, kind, record);
    }
    void* findRecord(int number, std::uint8_t kind) const;
    // A record freed while the file is read takes its number with it; a number registered
    // first by another record stays.
    void removeRecord(int number, const void* record);
    // The same under whatever number the record was registered with.
    void removeRecord(const void* record);
    // An object deleted while the file is read is no longer found under any number.
    void removeObject(const Object* object);
    // The object was found under a number and then removed: a link taken before still names it,
    // and must not be followed. Compared by address only.
    bool removed(const void* object) const {
        return !removed_.empty() && removed_.contains(object);
    }
    bool empty() const { return entries_.empty() && records_.empty(); }
    void release() {
        entries_.clear();
        records_.clear();
        removed_.clear();
    }
    // Takes every entry of the live table, which is empty afterwards.
    void takeFrom(SavedObjectTable& live);

private:
    std::unordered_map<int, Object*> entries_;
    std::unordered_map<int, std::pair<std::uint8_t, void*>> records_;
    std::unordered_set<const void*> removed_;
};
