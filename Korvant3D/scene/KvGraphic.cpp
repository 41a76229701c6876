/*
 * Decides from the flag bits where a graphic group is drawn, and keeps its object's lists in step
 * with its name. Changing a flag does not touch the traversal mask; a visibility method has to run
 * afterwards. applyVisibility writes the whole mask, while applyVisibilityInView changes one
 * view's bit, so a later call of the first wipes out what the second has set.
 */
#include "Korvant3D/scene/KvGraphic.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"

const JtType* KvGraphic::classType() {
    static const JtType type(JtTypeId::fromGuid(0xD7723DB7, 0xC161, 0x4BD3,
                                                {0x80, 0xBC, 0xDE, 0xB1, 0x0A, 0x16, 0x1D, 0x73}),
                             "KvGraphic", KvGroup::classType(), sizeof(KvGraphic),
                             Jt::createDefault<KvGraphic>);
    return &type;
}

KvGraphic::KvGraphic() : KvGroup(pickable), graphicFlags_(visible) {
    setName(u"default");
}

KvGraphic::KvGraphic(const JtString& name) : KvGroup(pickable), graphicFlags_(0) {
    setName(name);
}

KvGraphic::KvGraphic(Nameless, std::uint8_t nodeFlags)
    : KvGroup(nodeFlags), graphicFlags_(visible) {}

void KvGraphic::setGraphicFlag(GraphicFlag flag, bool on) {
    // Other bits stay as they are: 8 with internal switched on becomes 12, and clearing visible
    // then leaves 4.
    graphicFlags_ = on ? graphicFlags_ | flag : graphicFlags_ & ~flag;
}

GraphObject* KvGraphic::getGraphObject() const {
    const KvObject* owner = findOwningKvObject(*this);
    return owner ? owner->getGraphObject() : nullptr;
}

void KvGraphic::applyVisibility(bool objectShowsContent) {
    const bool shown = hasGraphicFlag(visible) && (!hasGraphicFlag(internal) || objectShowsContent);
    setTravMask(shown ? JtNode::allViews : 0);
}

JtRef<JtBase> KvGraphic::_virtualClone() const {
    return new KvGraphic(*this);
}

// Graphic groups in the views and in the object's lists.

void KvGraphic::applyVisibilityInView(const OptView& view, bool isViewRoot, bool showExternal,
                                      bool objectShowsContent) {
    // With flags 12, the view opened on the object shows the group whatever the other arguments
    // say. With flags 8, that view shows it only if showExternal is set.
    const bool shown =
        hasGraphicFlag(visible) &&
        (hasGraphicFlag(internal) ? isViewRoot || objectShowsContent : !isViewRoot || showExternal);
    setTravMask(shown ? travMask() | view.maskBit() : travMask() & ~view.maskBit());
}

void KvGraphic::setName(const JtString& name) {
    // The name changes before the sync, which reads the group itself. A group without an object is
    // just renamed.
    KvGroup::setName(name);
    if (GraphObject* object = getGraphObject()) {
        // Syncing may make the object's graphics its own, which replaces its groups.
        const JtRef<KvGraphic> keep(this);
        object->syncGraphicGroupLists(*this);
    }
}

std::uint64_t KvGraphic::memUsage() const {
    const GraphObject* object = getGraphObject();
    // When the object shares the class's graphics, the geometry below is left out here, so it is
    // not counted again for each object.
    return !object || object->hasOwnGraphics() ? treeSize(*this) : ownSize(*this);
}

std::vector<std::int32_t> KvGraphic::storedFields() const {
    std::vector<std::int32_t> fields = KvGroup::storedFields();
    fields.push_back(graphicFlags_);
    return fields;
}

bool KvGraphic::restoreFields(std::span<const std::int32_t> fields) {
    constexpr std::int32_t allFlags = generated | locked | internal | visible;
    // The last field is this class's and the rest go to the base: {1, 8} gives node flags 1 and
    // graphic flags 8. Checking the flags before calling the base leaves the node unchanged on
    // failure; 16 or a negative value is refused.
    if (fields.empty() || (fields.back() & ~allFlags) != 0 ||
        !KvGroup::restoreFields(fields.first(fields.size() - 1)))
        return false;
    graphicFlags_ = static_cast<std::uint8_t>(fields.back());
    return true;
}
