#include "Korvant3D/scene/NodeNames.h"

#include "platform/jt/JtProperty.h"

JtString getJtNodeName(const JtNode& node) {
    const JtPropAtom* value = node.propValue(Jt::jtPropName().get());
    if (!value || value->type() != JtStringPropAtom::classType())
        return {};
    return static_cast<const JtStringPropAtom*>(value)->value();
}

void setJtNodeName(JtNode& node, const JtString& name) {
    if (name.isEmpty())
        node.removeProp(Jt::jtPropName().get());
    else
        node.addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(name)));
}
