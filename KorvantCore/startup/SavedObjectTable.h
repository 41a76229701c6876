// Object numbers of keyword text mapped back to the objects read. The reader keeps the live
// table of the file being read; a snapshot taken from it outlives the reader.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <unordered_map>

class Object;

class KORVANT_CORE_API SavedObjectTable {
public:
    // A number registered again keeps the object registered first.
    void add(int number, Object* object) { entries_.try_emplace(number, object); }
    // None when the number is unknown.
    Object* find(int number) const;
    // Records that are no objects (events, position segments) have numbers of their own kind.
    void addRecord(int number, void* record) { records_.try_emplace(number, record); }
    void* findRecord(int number) const;
    bool empty() const { return entries_.empty() && records_.empty(); }
    void release() {
        entries_.clear();
        records_.clear();
    }
    // Takes every entry of the live table, which is empty afterwards.
    void takeFrom(SavedObjectTable& live);

private:
    std::unordered_map<int, Object*> entries_;
    std::unordered_map<int, void*> records_;
};
