// A toolkit object that carries properties: one value atom per key, keys compared by text.
#pragma once

#include "platform/jt/JtNotifyBase.h"
#include "platform/jt/JtProperty.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class JT_API JtPropBase : public JtNotifyBase {
    JT_DECLARE_TYPE
public:
    using Entry = std::pair<JtRef<JtStringPropAtom>, JtRef<JtPropAtom>>;

    // Replaces a value under the same key. False for a null key or value.
    bool addProp(const JtRef<JtStringPropAtom>& key, const JtRef<JtPropAtom>& value);
    // False when nothing is stored under the key.
    bool removeProp(const JtStringPropAtom* key);
    // The value under the key, null when there is none.
    JtPropAtom* propValue(const JtStringPropAtom* key) const;
    int numProps() const { return static_cast<int>(props_.size()); }
    // Key and value in the order they were first added; the index must be below numProps().
    const Entry& prop(int index) const { return props_.at(index); }
    std::size_t _memSize(bool withOwned) const override;

protected:
    JtPropBase() = default;
    JtPropBase(const JtPropBase&) = default;

private:
    // The index of the key's entry, or numProps() when absent.
    std::size_t find(const JtStringPropAtom* key) const;

    std::vector<Entry> props_;
    // Each key's text (held by the key atom, which never changes) to its entry: an object read
    // with many properties must not search them all for each.
    std::unordered_map<std::u16string_view, std::size_t> index_;
};
