/*
 * Keeps an object's properties in a vector in the order they were added, beside a hash index from
 * key text to place in that vector. Adding, removing and reading go through find, which answers
 * props_.size() for "absent". The index holds views into text owned by the stored key atoms, so
 * both containers must change together.
 */
#include "platform/jt/JtPropBase.h"

const JtType* JtPropBase::classType() {
    static const JtType type(Jt::toolkitTypeId(3), "JtPropBase", JtNotifyBase::classType(),
                             sizeof(JtPropBase), nullptr);
    return &type;
}

std::size_t JtPropBase::find(const JtStringPropAtom* key) const {
    if (!key)
        return props_.size();
    auto found = index_.find(key->value().text());
    return found == index_.end() ? props_.size() : found->second;
}

bool JtPropBase::addProp(const JtRef<JtStringPropAtom>& key, const JtRef<JtPropAtom>& value) {
    if (!key || !value)
        return false;
    const std::size_t found = find(key.get());
    if (found != props_.size()) {
        // The stored key atom stays, because the index's view points into its text.
        props_[found].second = value;
    } else {
        props_.emplace_back(key, value);
        index_.emplace(key->value().text(), found);
    }
    setModifiedFlag(true);
    return true;
}

bool JtPropBase::removeProp(const JtStringPropAtom* key) {
    const std::size_t found = find(key);
    if (found == props_.size())
        return false;
    // Goes before the entry, whose key atom may own the viewed text.
    index_.erase(props_[found].first->value().text());
    props_.erase(props_.begin() + static_cast<std::ptrdiff_t>(found));
    // Later entries moved down one: removing place 1 of four turns 2 and 3 into 1 and 2.
    for (auto& [text, place] : index_)
        if (place > found)
            --place;
    setModifiedFlag(true);
    return true;
}

JtPropAtom* JtPropBase::propValue(const JtStringPropAtom* key) const {
    const std::size_t found = find(key);
    return found == props_.size() ? nullptr : props_[found].second.get();
}

std::size_t JtPropBase::_memSize(bool withOwned) const {
    return JtNotifyBase::_memSize(withOwned) +
           (withOwned ? props_.capacity() * sizeof(Entry) + index_.size() * sizeof(*index_.begin())
                      : 0);
}
