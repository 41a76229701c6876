// A property for hierarchy nodes and attributes: a key and a text or integer value. One
// property may be added to many entities; each keeps the key and value, not the property.
#pragma once

#include "platform/jt/JtProperty.h"
#include "platform/mshk/MshkRefCounted.h"
#include "platform/mshk/MshkString.h"

class MSHK_API MshkProperty : public MshkRefCounted {
public:
    const JtRef<JtStringPropAtom>& key() const { return key_; }
    const JtRef<JtPropAtom>& value() const { return value_; }

private:
    friend class MshkEntityFactory;
    MshkProperty(const MshkString& key, JtRef<JtPropAtom> value);

    JtRef<JtStringPropAtom> key_;
    JtRef<JtPropAtom> value_;
};
