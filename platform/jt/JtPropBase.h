// A toolkit object that carries properties: one value atom per key, keys compared by text.
#pragma once

#include "platform/jt/JtNotifyBase.h"
#include "platform/jt/JtProperty.h"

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
    std::vector<Entry>::const_iterator find(const JtStringPropAtom* key) const;

    std::vector<Entry> props_;
};
