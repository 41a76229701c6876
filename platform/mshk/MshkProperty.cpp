/*
 * Wraps the key's text in a new atom and takes over the caller's reference to the value.
 */
#include "platform/mshk/MshkProperty.h"

MshkProperty::MshkProperty(const MshkString& key, JtRef<JtPropAtom> value)
    : key_(new JtStringPropAtom(key.jtString())), value_(std::move(value)) {}
