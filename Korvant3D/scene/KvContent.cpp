/*
 * Finds the object that owns the child list, and removes children by moving the last one into the
 * gap.
 */
#include "Korvant3D/scene/KvContent.h"

#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtErrorState.h"

const JtType* KvContent::classType() {
    static const JtType type(JtTypeId::fromGuid(0x2AD41AE0, 0x74BD, 0x4323,
                                                {0xA8, 0xFC, 0xB2, 0x5A, 0x04, 0xA2, 0xB3, 0x17}),
                             "KvContent", KvGroup::classType(), sizeof(KvContent),
                             Jt::createDefault<KvContent>);
    return &type;
}

GraphObject* KvContent::getGraphObject() const {
    for (int i = 0; i < numParents(); ++i) {
        // The type must be KvObject exactly, not one derived from it. The first match ends the
        // search, even when its object is null.
        if (parent(i)->type() == KvObject::classType())
            return static_cast<const KvObject*>(parent(i))->getGraphObject();
    }
    return nullptr;
}

bool KvContent::removeChild(int index) {
    if (index < 0 || index >= numChildren()) {
        JtErrorState::throwStdError("JtGroup", "removeChild",
                                    "(index >= 0) && (index < JtInt32(_childList.size()))", 1);
        return false;
    }
    // Indices change with a removal: taking 1 out of A, B, C, D leaves A, D, C, so a loop going
    // forward must look at the same index again.
    removeChildMovingLast(index);
    return true;
}

bool KvContent::removeChild(JtNode* node) {
    if (const int index = findChild(node); index >= 0)
        removeChildMovingLast(index);
    return true;
}

JtRef<JtBase> KvContent::_virtualClone() const {
    return new KvContent(*this);
}
