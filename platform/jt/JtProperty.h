// Property atoms: values that nodes and attributes carry under a key. An atom does not change
// once made, so one atom may be shared by many objects; keys are string atoms compared by text.
#pragma once

#include "platform/jt/JtBase.h"
#include "platform/jt/JtString.h"

class JT_API JtPropAtom : public JtBase {
    JT_DECLARE_TYPE
protected:
    JtPropAtom() = default;
    JtPropAtom(const JtPropAtom&) = default;
};

class JT_API JtStringPropAtom : public JtPropAtom {
    JT_DECLARE_TYPE
public:
    JtStringPropAtom() = default;
    explicit JtStringPropAtom(JtString value) : value_(std::move(value)) {}
    const JtString& value() const { return value_; }
    JtRef<JtBase> _virtualClone() const override;
    std::size_t _memSize(bool withOwned) const override;

private:
    JtString value_;
};

class JT_API JtInt32PropAtom : public JtPropAtom {
    JT_DECLARE_TYPE
public:
    JtInt32PropAtom() = default;
    explicit JtInt32PropAtom(std::int32_t value) : value_(value) {}
    std::int32_t value() const { return value_; }
    JtRef<JtBase> _virtualClone() const override;

private:
    std::int32_t value_ = 0;
};

namespace Jt {
// The key of a node's name.
JT_API const JtRef<JtStringPropAtom>& jtPropName();
// The key of a node's length unit: an integer code of JtUnitsHolder.
JT_API const JtRef<JtStringPropAtom>& jtPropUnits();
} // namespace Jt
