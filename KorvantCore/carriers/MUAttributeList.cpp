#include "KorvantCore/carriers/MUAttributeList.h"

#include "KorvantCore/units/MatToken.h"

MUAttributeList::MUAttributeList(const MUAttributeList& other) {
    entries_.reserve(other.entries_.size());
    for (const Entry& entry : other.entries_)
        append(entry.name.getText(), *entry.value, entry.successor);
}

void MUAttributeList::append(const char* name, const TransientObject& value,
                             std::int32_t successor) {
    Entry& entry = entries_.emplace_back();
    entry.name.assign(name);
    entry.value = std::make_unique<TransientObject>();
    entry.value->assign(value);
    entry.successor = successor;
}

bool MUAttributeList::rowMatches(std::int32_t index, MatToken& unit) const {
    const Entry& entry = entries_[index];
    return unit.attributeEquals(entry.name.getEntry(), *entry.value);
}
