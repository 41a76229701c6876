/*
 * Copies what was dropped into the object shown by the target view. One walk over the selection
 * sorts it: objects go through the emptied clipboard and are pasted at the drop position, while
 * graphics are only collected and get copied once the clipboard has its former content back.
 * Whether the target takes graphics is settled before the clipboard is touched.
 */
#include "Korvant3D/model/ObjectDrop.h"

#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneCopy.h"

#include <string>

namespace {

// The clipboard's objects set aside while a drop uses the clipboard, and put back after it.
class ParkedClipboard {
public:
    explicit ParkedClipboard(Clipboard* clipboard) : clipboard_(clipboard) {
        // The flag is shared by all instances: one made while another is active parks nothing, and
        // its destructor then leaves the clipboard alone.
        if (!clipboard_ || parking)
            return;
        parking = true;
        parked_ = true;
        // The loop ends because removeChild takes the first child out each time; the list keeps
        // the sibling order.
        while (GraphObject* child = clipboard_->firstChild()) {
            clipboard_->removeChild(child);
            children_.push_back(child);
        }
    }
    ~ParkedClipboard() {
        if (!parked_)
            return;
        // The drop's own copies are cleared before the parked objects return, or these would be
        // cleared with them.
        clipboard_->clear();
        for (GraphObject* child : children_)
            clipboard_->addChild(child, 1);
        parking = false;
    }
    ParkedClipboard(const ParkedClipboard&) = delete;
    ParkedClipboard& operator=(const ParkedClipboard&) = delete;

private:
    static inline bool parking = false;
    Clipboard* clipboard_;
    bool parked_ = false;
    std::vector<GraphObject*> children_;
};

// Whether graphics may be dropped into the target: its own graphics, or its answer to take them.
bool mayMoveGraphics(GraphObject& target) {
    // The attribute is tested first, so a target without graphic settings is not asked.
    return target.attribute(GraphObject::graphicSettingsAttribute) && target.confirmOwnGraphics();
}

KvGraphic* ownGroupOf(const KvPath& path) {
    // Node 0 is the object and node 1 the group below it. Only the exact class counts, not one
    // derived from it.
    JtNode* group = path.length() > 1 ? path.node(1) : nullptr;
    return group && group->type() == KvGraphic::classType() ? static_cast<KvGraphic*>(group)
                                                            : nullptr;
}

} // namespace

void ObjectDrop::dropOnto(const std::vector<KvPath>& selection, const OptView* sourceView,
                          OptView& targetView, const DCoordinate3d& position) {
    GraphObject* target = targetView.object();
    if (!target)
        return;
    bool moveGraphics = false;
    for (auto path = selection.rbegin(); path != selection.rend(); ++path)
        if (path->length() > 1) {
            moveGraphics = mayMoveGraphics(*target);
            break;
        }
    std::vector<KvPath> graphics;
    bool askForGroup = false;
    {
        // Lives to the end of this block, so the paste below still finds the copies.
        const ParkedClipboard parked(ObjectClipboard::clipboardOf(target));
        for (const KvPath& path : selection) {
            if (path.length() == 1) {
                GraphObject* object = path.graphObject();
                if (object && !object->coreObject() &&
                    !object->hasFlag(GraphObject::notCopiedWithParent))
                    ObjectClipboard::copyToClipboard(object, false);
            } else if (moveGraphics && path.length() > 1) {
                graphics.push_back(path);
                const KvGraphic* group = ownGroupOf(path);
                // One such graphic decides for the whole drop: if one of three lies in a generated
                // group, all three go to the chosen group instead of their own.
                if (sourceView != &targetView || !group ||
                    group->hasGraphicFlag(KvGraphic::generated))
                    askForGroup = true;
            }
        }
        ObjectClipboard::PasteMap map;
        map.offset = position;
        ObjectClipboard::pasteClipboardContent(map, target);
    }
    if (!graphics.empty()) {
        KvGraphic* chosen = askForGroup ? groupForNewGraphics(*target) : nullptr;
        bool external = false;
        bool received = false;
        for (const KvPath& path : graphics) {
            KvGraphic* group = askForGroup ? chosen : ownGroupOf(path);
            if (!group)
                continue;
            const JtRef<JtNode> copy = deepCopySceneSubtree(*path.last());
            // The copy is shifted before it joins the group; the source graphic stays where it is.
            translateNode(*copy, position);
            group->appendChild(copy);
            received = true;
            external = external || !group->hasGraphicFlag(KvGraphic::internal);
        }
        // The settings are notified once after all copies, and not at all if no group took one.
        if (received)
            if (Attribute* settings = target->attribute(GraphObject::graphicSettingsAttribute))
                settings->notifyAfterChange(nullptr);
        if (external) {
            targetView.setShowExternalGraphics(true);
            targetView.requestRedraw();
        }
    }
    OptViewList::requestFullRedraw();
}

KvGraphic* ObjectDrop::groupForNewGraphics(const GraphObject& object) {
    std::vector<std::string> entries;
    int selected = -1;
    object.fillGraphicGroupCombo(entries, selected, false);
    return selected < 0
               ? nullptr
               : object.findGraphicGroupByComboText(entries[static_cast<std::size_t>(selected)]);
}
