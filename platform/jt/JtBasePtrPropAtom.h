// A property value that points at another toolkit object without holding it: the object must
// outlive the atom's use (a copy of a scene marks its shapes with the shapes they were copied
// from).
#pragma once

#include "platform/jt/JtProperty.h"

class JT_API JtBasePtrPropAtom : public JtPropAtom {
    JT_DECLARE_TYPE
public:
    JtBasePtrPropAtom() = default;
    explicit JtBasePtrPropAtom(JtBase* value) : value_(value) {}
    JtBase* value() const { return value_; }
    JtRef<JtBase> _virtualClone() const override;

private:
    JtBase* value_ = nullptr;
};
