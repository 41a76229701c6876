#include "KorvantCore/startup/SavedObjectTable.h"

Object* SavedObjectTable::find(int number) const {
    auto entry = entries_.find(number);
    return entry == entries_.end() ? nullptr : entry->second;
}

void SavedObjectTable::takeFrom(SavedObjectTable& live) {
    entries_ = std::move(live.entries_);
    live.entries_.clear();
}
