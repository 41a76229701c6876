/*
 * Defines the run-time types of the property atoms, how they are cloned and measured, and the two
 * shared key atoms. Each type is a function-local static built on first use, and asking for the
 * parent's type there makes sure that the parent exists first.
 */
#include "platform/jt/JtProperty.h"

const JtType* JtPropAtom::classType() {
    // The constructors are protected, so no default creator is given.
    static const JtType type(Jt::toolkitTypeId(6), "JtPropAtom", JtBase::classType(),
                             sizeof(JtPropAtom), nullptr);
    return &type;
}

const JtType* JtStringPropAtom::classType() {
    static const JtType type(Jt::toolkitTypeId(7), "JtStringPropAtom", JtPropAtom::classType(),
                             sizeof(JtStringPropAtom), Jt::createDefault<JtStringPropAtom>);
    return &type;
}

JtRef<JtBase> JtStringPropAtom::_virtualClone() const {
    return new JtStringPropAtom(*this);
}

std::size_t JtStringPropAtom::_memSize(bool withOwned) const {
    // Counts the capacity rather than the length, in bytes.
    return JtPropAtom::_memSize(withOwned) +
           (withOwned ? value_.text().capacity() * sizeof(char16_t) : 0);
}

const JtType* JtInt32PropAtom::classType() {
    static const JtType type(Jt::toolkitTypeId(8), "JtInt32PropAtom", JtPropAtom::classType(),
                             sizeof(JtInt32PropAtom), Jt::createDefault<JtInt32PropAtom>);
    return &type;
}

JtRef<JtBase> JtInt32PropAtom::_virtualClone() const {
    return new JtInt32PropAtom(*this);
}

// Callers share one atom, but another atom with equal text finds the same property.
const JtRef<JtStringPropAtom>& Jt::jtPropName() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_PROP_NAME")));
    return key;
}

const JtRef<JtStringPropAtom>& Jt::jtPropUnits() {
    static const JtRef<JtStringPropAtom> key(new JtStringPropAtom(JtString(u"JT_PROP_UNITS")));
    return key;
}
