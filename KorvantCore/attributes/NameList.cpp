/*
 * Keeps names in the order they were appended, duplicates included, and finds them by a linear
 * scan in which a null text counts as an empty one.
 */
#include "KorvantCore/attributes/NameList.h"

#include "KorvantCore/util/NameCompare.h"

void NameList::append(const ZYQ_TableString& name) {
    // Starting from nothing, the list reserves room for 4, then 8, then 13 names.
    if (names_.size() == names_.capacity())
        names_.reserve(names_.capacity() + names_.capacity() / 8 + 4);
    names_.push_back(name);
}

void NameList::append(const char* text) {
    append(ZYQ_TableString(text ? text : ""));
}

std::int32_t NameList::indexOf(const char* text) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (compareNamesNoCase(names_[i].getText(), text ? text : "") == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

void NameList::clear() {
    names_.clear();
}

int NameList::compare(const ZYQ_TableString& first, const ZYQ_TableString& second) {
    return compareNamesNoCase(first.getText(), second.getText());
}
