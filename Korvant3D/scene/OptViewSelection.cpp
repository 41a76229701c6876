// The selection of a view: its list operations and queries, the rubber band, the coarser and
// finer steps, and cutting and copying selected graphics into the graphics clipboard.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicDeletion.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/jt/VisMetaDataNode.h"

#include <algorithm>

namespace {

// The model keeps the frame's structure from being changed.
constexpr int lockedStructureFlag = 10;

bool isEngineNode(const JtNode* node) {
    return node && node->isA(KvGroup::classType());
}

bool isState(const JtNode* node) {
    return node && node->isA(KvState::classType());
}

// A part inside a graphic group, or a whole graphic group.
bool isGraphicPath(const KvPath& path) {
    return (path.length() >= 3 && !isEngineNode(path.last())) || isGraphicGroupPath(path);
}

void highlight(const JtPath& path, bool preselected) {
    if (JtNode* last = path.last())
        setSelectionMaterial(*last, preselected          ? SelectionMaterialKind::Requested
                                    : path.length() == 1 ? SelectionMaterialKind::WholeObject
                                                         : SelectionMaterialKind::PartOfObject);
}

void unhighlight(const JtPath& path) {
    if (JtNode* last = path.last())
        removeSelectionMaterials(*last);
}

KvPath objectPath(const GraphObject* object) {
    KvPath path;
    if (KvObject* node = object ? object->sceneNode() : nullptr)
        path.append(JtRef<JtNode>(node));
    return path;
}

bool isWithin(const GraphObject* owner, GraphObject* object) {
    bool found = false;
    GraphObject::visitAncestors(
        object,
        [&](GraphObject* ancestor) {
            found = ancestor == owner;
            return !found;
        },
        true);
    return found;
}

bool modelLocks(NwObj* coreObject) {
    VantrixAPI* core = VantrixAPI::Vantrix();
    ObjLink* link = coreObject ? core->GetObjLink(coreObject) : nullptr;
    if (!link)
        return false;
    const bool locked = core->IsObjectNetworkFlagSet(link, lockedStructureFlag);
    core->ForgetObjLink(link);
    return locked;
}

// An object from `from` up to the shown object (not included) lies in a locked frame.
bool lockedOnTheWay(GraphObject* from, const GraphObject* shown) {
    for (GraphObject* object = from; object && object != shown; object = object->parent())
        if (modelLocks(object->coreObject()))
            return true;
    return false;
}

bool isVisibleIn(const JtNode& node, std::uint32_t maskBit) {
    return (node.travMask() & maskBit) != 0;
}

KvPath extended(const KvPath& path, JtNode* node) {
    KvPath longer = path;
    longer.append(JtRef<JtNode>(node));
    return longer;
}

} // namespace

bool OptView::addToSelection(const KvPath& path) {
    GraphObject* object = path.graphObject();
    if (!object || !isWithin(object_, object) || !selection_.add(path))
        return false;
    highlight(path, false);
    if (path.length() == 1)
        object->select();
    requestRedraw();
    return true;
}

void OptView::selectObject(GraphObject* object) {
    addToSelection(objectPath(object));
}

void OptView::selectOnly(const KvPath& path) {
    for (int i = selection_.size() - 1; i >= 0; --i)
        if (i < selection_.size() && !selection_.path(i).compare(path))
            deselect(KvPath(selection_.path(i)), false);
    addToSelection(path);
}

void OptView::selectOnlyObject(GraphObject* object) {
    selectOnly(objectPath(object));
}

void OptView::selectObjects(const std::vector<GraphObject*>& objects, bool fit) {
    clearSelection();
    std::vector<KvPath> paths;
    for (GraphObject* object : objects) {
        paths.push_back(objectPath(object));
        addToSelection(paths.back());
    }
    if (!fit)
        return;
    std::vector<const KvPath*> fitted;
    for (const KvPath& path : paths)
        if (path.length() > 0)
            fitted.push_back(&path);
    fitPaths(fitted);
}

void OptView::deselect(const KvPath& path, bool prefixMatch) {
    if (selection_.empty())
        return;
    unhighlight(path);
    if (GraphObject* object = path.length() == 1 ? path.graphObject() : nullptr;
        object && object->isSelected())
        object->deselect();
    selection_.remove(prefixMatch ? indexOfSelectedMatch(path) : indexOfSelected(path));
    OptViewList::requestRedraw();
}

void OptView::clearSelection() {
    while (!selection_.empty())
        deselect(KvPath(selection_.path(selection_.size() - 1)), true);
    OptViewList::requestRedraw();
}

int OptView::indexOfSelected(const JtPath& path) const {
    return selection_.indexOf(path);
}

int OptView::indexOfSelectedMatch(const JtPath& path) const {
    return selection_.indexOf(path);
}

GraphObject* OptView::selectedObject(int index) const {
    if (index < 0 || index >= selection_.size())
        return nullptr;
    const KvPath& path = selection_.path(index);
    return path.length() == 1 ? path.graphObject() : nullptr;
}

NwObj* OptView::selectedModelObject(int index) const {
    const GraphObject* object = selectedObject(index);
    return object ? object->coreObject() : nullptr;
}

bool OptView::selectedHasModelObject(int index) const {
    return selectedModelObject(index) != nullptr;
}

bool OptView::isObjectSelected(const GraphObject* object) const {
    const KvPath path = objectPath(object);
    return path.length() > 0 && selection_.indexOf(path) >= 0;
}

void OptView::selectedModelObjects(std::vector<NwObj*>& out) const {
    out.clear();
    for (int i = 0; i < selection_.size(); ++i)
        if (NwObj* coreObject = selectedModelObject(i))
            out.push_back(coreObject);
}

void OptView::selectionPaths(std::vector<KvPath>& out) const {
    out.clear();
    for (int i = 0; i < selection_.size(); ++i)
        out.push_back(selection_.path(i));
}

bool OptView::nothingToZoomTo() const {
    if (selection_.size() != 1)
        return selection_.empty();
    const KvPath& path = selection_.path(0);
    return isGraphicGroupPath(path) && path.last()->bBox().isEmpty();
}

bool OptView::selectionHasLockedObject() const {
    if (object_ && object_->isKindOf(Network3D::myClass) && modelLocks(object_->coreObject()))
        return true;
    for (int i = 0; i < selection_.size(); ++i) {
        const KvPath& path = selection_.path(i);
        GraphObject* object = path.graphObject();
        if (lockedOnTheWay(path.length() == 1 && object ? object->parent() : object, object_))
            return true;
    }
    return false;
}

void OptView::selectCoarser() {
    for (int i = selection_.size() - 1; i >= 0; --i) {
        if (i >= selection_.size())
            continue;
        const KvPath path = selection_.path(i);
        if (path.length() < 3 || isEngineNode(path.last()))
            continue;
        KvPath coarser = path;
        coarser.pop();
        if (coarser.length() == 3 && isState(coarser.node(2)))
            coarser.pop();
        deselect(path, false);
        addToSelection(coarser);
        hoverPath_ = coarser;
    }
}

void OptView::selectFiner() {
    if (selection_.size() > 1) {
        if (selection_.indexOf(hoverPath_) >= 0) {
            selectOnly(KvPath(hoverPath_));
            OptViewList::requestRedraw();
        }
        return;
    }
    if (selection_.size() != 1 || selection_.path(0).length() < 2)
        return;
    const KvPath& entry = selection_.path(0);
    for (int i = 0; i + 1 < lastRawPickPath_.length(); ++i) {
        if (lastRawPickPath_.node(i) != entry.last())
            continue;
        KvPath finer = extended(entry, lastRawPickPath_.node(i + 1));
        if (isState(finer.last()) && i + 2 < lastRawPickPath_.length())
            finer.append(JtRef<JtNode>(lastRawPickPath_.node(i + 2)));
        if (finer.length() == entry.length())
            return;
        hoverPath_ = finer;
        selectOnly(finer);
        OptViewList::requestRedraw();
        return;
    }
}

void OptView::highlightInRectangle(int left, int top, int right, int bottom) {
    for (const KvPath& path : rectangleHighlights_) {
        if (selection_.indexOf(path) >= 0)
            highlight(path, false);
        else
            unhighlight(path);
    }
    rectangleHighlights_.clear();
    requestRedraw();
    // A rectangle without area only takes the pre-highlights away; it would otherwise meet
    // whatever lies at its corner.
    if (!root_ || !object_ || right <= left || bottom <= top)
        return;
    std::vector<KvPath> candidates;
    const KvPath owner = objectPath(object_);
    for (int i = 0; i < root_->numChildren(); ++i) {
        JtNode* node = root_->child(i);
        if (!node->isA(KvGroup::classType()))
            continue;
        auto* part = static_cast<KvGroup*>(node);
        if (part->isA(KvContent::classType())) {
            for (int k = 0; k < part->numChildren(); ++k) {
                JtNode* child = part->child(k);
                if (!child->isA(KvObject::classType()) || !isVisibleIn(*child, maskBit_))
                    continue;
                const auto* node = static_cast<const KvObject*>(child);
                if (node->isPickable() && node->isSelectable())
                    candidates.push_back(objectPath(node->getGraphObject()));
            }
            continue;
        }
        if (!part->isA(KvGraphic::classType()) || owner.length() == 0)
            continue;
        const auto* group = static_cast<const KvGraphic*>(part);
        if (group->hasGraphicFlag(KvGraphic::locked) || group->numChildren() == 0 ||
            !isVisibleIn(*group, maskBit_))
            continue;
        const KvPath groupPath = extended(owner, part);
        for (int k = 0; k < part->numChildren(); ++k) {
            JtNode* child = part->child(k);
            if (!isState(child)) {
                candidates.push_back(extended(groupPath, child));
                continue;
            }
            if (!isVisibleIn(*child, maskBit_))
                continue;
            const KvPath statePath = extended(groupPath, child);
            const auto* state = static_cast<const KvState*>(child);
            for (int n = 0; n < state->numChildren(); ++n)
                candidates.push_back(extended(statePath, state->child(n)));
        }
    }
    for (const KvPath& candidate : candidates) {
        if (candidate.length() == 0)
            continue;
        const JtBBox box = candidate.last()->bBox();
        if (box.isEmpty())
            continue;
        const std::array<std::int32_t, 2> pixel =
            worldToPixel({(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                          (box.min[2] + box.max[2]) / 2});
        if (pixel[0] < left || pixel[0] > right || pixel[1] < top || pixel[1] > bottom)
            continue;
        highlight(candidate, true);
        rectangleHighlights_.push_back(candidate);
    }
}

void OptView::applyRectangleSelection(int mode) {
    const std::vector<KvPath> copies = rectangleHighlights_;
    highlightInRectangle(0, 0, 0, 0);
    const auto isCopied = [&copies](const KvPath& path) {
        return std::any_of(copies.begin(), copies.end(),
                           [&path](const KvPath& copy) { return copy.compare(path); });
    };
    if (mode == removeRectangle) {
        for (const KvPath& path : copies)
            deselect(path, false);
        return;
    }
    if (mode == replaceByRectangle)
        for (int i = selection_.size() - 1; i >= 0; --i)
            if (i < selection_.size() && !isCopied(selection_.path(i)))
                deselect(KvPath(selection_.path(i)), false);
    for (const KvPath& path : copies)
        addToSelection(path);
}

bool OptView::takeGraphicsForCut() {
    for (int i = 0; i < selection_.size(); ++i) {
        const KvPath& path = selection_.path(i);
        const bool graphic = isGraphicPath(path);
        if (!graphic && !(path.length() >= 3 && hasStateGroupNode(path)))
            continue;
        if (graphic && object_->hasOwnGraphics())
            continue;
        // Taking its own graphics or states gives the object new nodes: the selection follows
        // them by their places, and the highlights move along.
        std::vector<std::vector<std::int32_t>> places;
        for (int k = 0; k < selection_.size(); ++k) {
            places.push_back(pathToIndices(selection_.path(k)));
            unhighlight(selection_.path(k));
        }
        const bool agreed = object_->confirmGraphicEdit(KvPath(path));
        for (int k = 0; k < selection_.size(); ++k) {
            KvPath moved = selection_.path(k);
            if (agreed && moved.length() > 1 && moved.node(0) == object_->sceneNode())
                indicesToPath(moved, places[static_cast<std::size_t>(k)]);
            selection_.replace(k, moved);
            highlight(moved, false);
        }
        return agreed;
    }
    return true;
}

void OptView::cutGraphics() {
    if (!object_ || !takeGraphicsForCut())
        return;
    for (int i = selection_.size() - 1; i >= 0; --i) {
        if (i >= selection_.size())
            continue;
        const KvPath path = selection_.path(i);
        if (path.length() <= 1)
            continue;
        deselect(path, false);
        // A graphic of the other kind than the clipboard holds goes without a copy.
        GraphicsClipboard::copyPickedGraphic(path, nullptr);
        GraphicDeletion::deleteGraphicAtPath(path);
    }
    OptViewList::requestFullRedraw();
}

void OptView::copyGraphics(std::string* record) {
    for (int i = selection_.size() - 1; i >= 0; --i)
        GraphicsClipboard::copyPickedGraphic(selection_.path(i), record);
}
