/*
 * Finds and removes what was registered under a number, and moves a whole table into another.
 * Removal by pointer alone scans the map, which is keyed by number.
 */
#include "KorvantCore/startup/SavedObjectTable.h"

Object* SavedObjectTable::find(int number) const {
    auto entry = entries_.find(number);
    return entry == entries_.end() ? nullptr : entry->second;
}

void* SavedObjectTable::findRecord(int number, std::uint8_t kind) const {
    auto entry = records_.find(number);
    return entry == records_.end() || entry->second.first != kind ? nullptr : entry->second.second;
}

void SavedObjectTable::removeRecord(int number, const void* record) {
    auto entry = records_.find(number);
    if (entry != records_.end() && entry->second.second == record)
        records_.erase(entry);
}

void SavedObjectTable::removeRecord(const void* record) {
    std::erase_if(records_, [record](const auto& entry) { return entry.second.second == record; });
}

void SavedObjectTable::removeObject(const Object* object) {
    // An object goes into removed_ only if some number led to it; one never registered leaves no
    // trace.
    if (std::erase_if(entries_, [object](const auto& entry) { return entry.second == object; }))
        removed_.insert(object);
}

void SavedObjectTable::takeFrom(SavedObjectTable& live) {
    // A moved-from container has no guaranteed content, so each is cleared to leave the live table
    // empty.
    entries_ = std::move(live.entries_);
    live.entries_.clear();
    records_ = std::move(live.records_);
    live.records_.clear();
    removed_ = std::move(live.removed_);
    live.removed_.clear();
}
