#include "platform/jt/JtPropBase.h"

#include <algorithm>

const JtType* JtPropBase::classType() {
    static const JtType type(Jt::toolkitTypeId(3), "JtPropBase", JtNotifyBase::classType(),
                             sizeof(JtPropBase), nullptr);
    return &type;
}

std::vector<JtPropBase::Entry>::const_iterator JtPropBase::find(const JtStringPropAtom* key) const {
    return std::find_if(props_.begin(), props_.end(), [&](const Entry& entry) {
        return key && entry.first->value() == key->value();
    });
}

bool JtPropBase::addProp(const JtRef<JtStringPropAtom>& key, const JtRef<JtPropAtom>& value) {
    if (!key || !value)
        return false;
    auto found = find(key.get());
    if (found != props_.end())
        props_[found - props_.begin()].second = value;
    else
        props_.emplace_back(key, value);
    setModifiedFlag(true);
    return true;
}

bool JtPropBase::removeProp(const JtStringPropAtom* key) {
    auto found = find(key);
    if (found == props_.end())
        return false;
    props_.erase(found);
    setModifiedFlag(true);
    return true;
}

JtPropAtom* JtPropBase::propValue(const JtStringPropAtom* key) const {
    auto found = find(key);
    return found == props_.end() ? nullptr : found->second.get();
}

std::size_t JtPropBase::_memSize(bool withOwned) const {
    return JtNotifyBase::_memSize(withOwned) + (withOwned ? props_.capacity() * sizeof(Entry) : 0);
}
