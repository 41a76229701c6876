// Picking in a view: the pick ray through the cursor, what the pick may meet, and what the user
// means by what it met.
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvViewGraphic.h"
#include "Korvant3D/scene/NormalizePickPath.h"
#include "Korvant3D/scene/OptView.h"
#include "platform/jt/JtPickRay.h"
#include "platform/jt/JtRayPickQuery.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>

namespace {

// Below the view's root: its auxiliary groups or own graphics, or the shown object's graphic
// groups and content.
constexpr int viewPartIndex = 2;
// Below the shown object's content, object and content nodes take turns from here on.
constexpr int firstContentBelowIndex = 4;
// The pick's tolerance in a drawing area without pixels.
constexpr double apertureWithoutArea = 2.0 / 100;

bool isEngineGroup(const JtNode* node) {
    return node->isA(KvGroup::classType());
}

} // namespace

bool OptView::runsThroughUnpickableGroup(const JtPath& path) {
    if (path.length() <= viewPartIndex)
        return false;
    const JtNode* part = path.node(viewPartIndex);
    // The grid, the axes, the obstacles and the ghost of the object to place mean nothing.
    if (!isEngineGroup(part) || part->isA(KvViewGraphic::classType()))
        return true;
    if (part->type() == KvGraphic::classType() &&
        static_cast<const KvGraphic*>(part)->hasGraphicFlag(KvGraphic::locked))
        return true;
    for (int i = firstContentBelowIndex; i < path.length(); i += 2) {
        const JtNode* node = path.node(i);
        if (!isEngineGroup(node))
            break;
        if (node->isA(KvCaptionGroup::classType()))
            return true;
    }
    return false;
}

bool OptView::isPickable(const JtPath& path) const {
    if (const JtNode* last = path.last();
        last && isEngineGroup(last) && !static_cast<const KvGroup*>(last)->isPickable())
        return false;
    if (runsThroughUnpickableGroup(path))
        return false;
    if (!dragData_)
        return true;
    KvPath meant;
    normalizePickPath(path, meant, KeyboardState::altHeld());
    return selection_.indexOf(meant) < 0;
}

void OptView::pickAtCursor(KvPath& out) {
    // A record of a view has nothing to pick in.
    if (!pickQuery_)
        return;
    if (!redrawRequested_) {
        const JtRenderList* drawn = getChannelRenderList(0);
        if (!drawn || drawn->numEntries() == 0)
            requestRedraw();
    }
    if (redrawRequested_) {
        if (std::this_thread::get_id() != drawingThread_)
            return;
        renderIfNeeded();
    }
    JtPickRay ray;
    const JtRenderContext* context = renderContext(0);
    const std::uint32_t shortSide = context ? std::min(context->width(), context->height()) : 0;
    const double aperture = shortSide > 0 ? 2.0 / shortSide : apertureWithoutArea;
    if (width_ > 0 && height_ > 0 && viewingPlatform())
        viewingPlatform()->pickRay(0, static_cast<double>(cursorPosition_[0]) / width_,
                                   static_cast<double>(cursorPosition_[1]) / height_, aperture,
                                   ray);
    // A query without a valid ray fails the pick.
    pickQuery_->setRay(ray.origin(), ray.direction());
    pickQuery_->setTolerance(ray.toleranceRadius(), ray.toleranceSpread());
    if (!pick(*pickQuery_)) {
        requestRedraw();
        return;
    }
    const auto hits = pickQuery_->hits();
    const auto hit =
        std::find_if(hits.begin(), hits.end(), [](const JtRayPickQuery::Hit& candidate) {
            return candidate.node != nullptr;
        });
    if (hit == hits.end() || hit->path.length() == 0) {
        if (hit != hits.end())
            requestRedraw();
        out.clear();
        lastRawPickPath_.clear();
        return;
    }
    if (hit->path.compare(lastRawPickPath_) && out.length() > 0)
        return;
    normalizePickPath(hit->path, out, KeyboardState::altHeld());
    lastRawPickPath_ = hit->path;
}

GraphObject* OptView::objectAtCursor() {
    KvPath picked;
    pickAtCursor(picked);
    return picked.length() == 1 ? picked.graphObject() : nullptr;
}

GraphObject* OptView::objectUnderCursor() {
    if (hoverPath_.length() == 0) {
        lastRawPickPath_.clear();
        pickAtCursor(hoverPath_);
    }
    return hoverPath_.length() == 1 ? hoverPath_.graphObject() : nullptr;
}

const KvPath& OptView::repickHoverPath() {
    hoverPath_.clear();
    lastRawPickPath_.clear();
    pickAtCursor(hoverPath_);
    return hoverPath_;
}
