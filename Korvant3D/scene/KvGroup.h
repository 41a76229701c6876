// The base of every node the engine makes for itself: a toolkit group with the flags the 3D
// views pick and select by.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtString.h"

#include <cstdint>
#include <vector>

class GraphObject;

class KORVANT_3D_API KvGroup : public JtGroup {
    JT_DECLARE_TYPE
public:
    KvGroup() = default;

    // An empty name removes the name property.
    virtual void setName(const JtString& name);
    JtString name() const;
    // The 3D object the node shows, null when it shows none.
    virtual GraphObject* getGraphObject() const { return nullptr; }
    // Bytes of the node and what it counts as its own below it.
    virtual std::uint64_t memUsage() const;
    virtual bool isPickable() const { return hasNodeFlag(pickable); }
    virtual void setPickable(bool on) { setNodeFlag(pickable, on); }
    bool isSelectable() const { return hasNodeFlag(selectable); }
    void setSelectable(bool on) { setNodeFlag(selectable, on); }

    JtRef<JtBase> _virtualClone() const override;

    // The node and its attributes.
    static std::uint64_t ownSize(const JtNode& node);
    // The node, its attributes and everything below it.
    static std::uint64_t treeSize(const JtNode& node);

    // Scene files: the node's flags are stored with it.
    std::vector<std::int32_t> storedFields() const override;
    bool restoreFields(std::span<const std::int32_t> fields) override;

protected:
    enum NodeFlag : std::uint8_t { pickable = 1, selectable = 2 };

    KvGroup(const KvGroup&) = default;
    explicit KvGroup(std::uint8_t nodeFlags) : nodeFlags_(nodeFlags) {}

    bool hasNodeFlag(NodeFlag flag) const { return nodeFlags_ & flag; }
    void setNodeFlag(NodeFlag flag, bool on);

private:
    std::uint8_t nodeFlags_ = pickable | selectable;
};
