/*
 * Gives engine nodes their name, their pick and select flags, a memory count and a stored form.
 * The flags sit in one byte, which storedFields writes and restoreFields reads back. memUsage is
 * virtual and lets engine nodes below count themselves, while the static treeSize walks everything
 * without asking them.
 */
#include "Korvant3D/scene/KvGroup.h"

#include "Korvant3D/scene/NodeNames.h"

const JtType* KvGroup::classType() {
    static const JtType type(JtTypeId::fromGuid(0xEDD9D6A8, 0xEA8E, 0x4651,
                                                {0x8F, 0x4D, 0x8F, 0x85, 0x77, 0xE4, 0xAC, 0x5E}),
                             "KvGroup", JtGroup::classType(), sizeof(KvGroup),
                             Jt::createDefault<KvGroup>);
    return &type;
}

void KvGroup::setName(const JtString& name) {
    setJtNodeName(*this, name);
}

JtString KvGroup::name() const {
    return getJtNodeName(*this);
}

void KvGroup::setNodeFlag(NodeFlag flag, bool on) {
    nodeFlags_ = on ? nodeFlags_ | flag : nodeFlags_ & ~flag;
}

std::uint64_t KvGroup::ownSize(const JtNode& node) {
    std::uint64_t size = node._memSize(true);
    // An attribute shared by several nodes is counted at each of them.
    for (int i = 0; i < node.numAttributes(); ++i)
        size += node.attribute(i)->_memSize(true);
    return size;
}

std::uint64_t KvGroup::treeSize(const JtNode& node) {
    std::uint64_t size = ownSize(node);
    // The type check makes the cast valid; a node that is no group ends the recursion.
    if (node.isA(JtGroup::classType())) {
        const auto& group = static_cast<const JtGroup&>(node);
        for (int i = 0; i < group.numChildren(); ++i)
            size += treeSize(*group.child(i));
    }
    return size;
}

std::uint64_t KvGroup::memUsage() const {
    // Engine nodes below count by their own rules (a group inherited from a class is counted
    // with the class).
    std::uint64_t size = ownSize(*this);
    for (int i = 0; i < numChildren(); ++i) {
        const JtNode& node = *child(i);
        // The virtual call lets a node stop the count: KvContent returns its own size alone, so
        // the child objects below it are not added.
        size += node.isA(KvGroup::classType()) ? static_cast<const KvGroup&>(node).memUsage()
                                               : treeSize(node);
    }
    return size;
}

JtRef<JtBase> KvGroup::_virtualClone() const {
    return new KvGroup(*this);
}

std::vector<std::int32_t> KvGroup::storedFields() const {
    return {nodeFlags_};
}

bool KvGroup::restoreFields(std::span<const std::int32_t> fields) {
    // Exactly one field is expected, so a derived class must strip its own first. Values 0 to 3
    // pass; 4 is refused and the flags stay as they were.
    if (fields.size() != 1 || (fields[0] & ~(pickable | selectable)) != 0)
        return false;
    nodeFlags_ = static_cast<std::uint8_t>(fields[0]);
    return true;
}
