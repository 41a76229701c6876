/*
 * Keeps the open views of the process in one list, together with the mask bits they occupy, the
 * followed view and the rendering switch. createView gives a view a free bit and holds a reference
 * to it; closeView takes it off the list, which frees the bit, and then releases that reference.
 * Redraw and rebuild requests run over the same list. The state lives in function-local statics
 * without any locking here, so calls from several threads need their own coordination.
 */
#include "Korvant3D/scene/OptViewList.h"

#include "Korvant3D/model/GraphObject.h"

#include <algorithm>

namespace {

std::vector<OptView*>& openViews() {
    static std::vector<OptView*> views;
    return views;
}

// State shared by the functions below. A bit set in usedBits belongs to a listed view; followed is
// a plain pointer that remove resets.
struct Views {
    std::uint32_t usedBits = 0;
    bool renderingEnabled = true;
    OptView* followed = nullptr;
};

Views& state() {
    static Views views;
    return views;
}

// With 1011 in use the result is 0100. Once all 32 bits are taken the shift runs out and the
// result is 0.
std::uint32_t lowestFreeBit(std::uint32_t used) {
    for (std::uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((used & bit) == 0)
            return bit;
    return 0;
}

} // namespace

const std::vector<OptView*>& OptViewList::views() {
    return openViews();
}

// Null and views already listed are ignored, so no view gets two requests per redraw.
void OptViewList::add(OptView* view) {
    if (view && std::find(openViews().begin(), openViews().end(), view) == openViews().end())
        openViews().push_back(view);
}

void OptViewList::remove(OptView* view) {
    if (view && view == state().followed)
        state().followed = nullptr;
    // The bit is freed if the view really was in the list and has a root; a second removal can't
    // release a bit that has since gone to another view.
    if (view && std::erase(openViews(), view) != 0 && view->root())
        state().usedBits &= ~view->maskBit();
}

OptView* OptViewList::followedView() {
    return state().followed;
}

void OptViewList::setFollowedView(OptView* view) {
    state().followed = view;
}

OptView* OptViewList::createView(const JtRef<JtRenderContext>& renderContext, GraphObject* shown) {
    // The other views give up being current before the new one is constructed.
    for (OptView* view : openViews())
        view->setCurrent(false);
    const std::uint32_t bit = lowestFreeBit(state().usedBits);
    auto* view = new OptView(bit, shown, renderContext);
    // This reference is the list's own and is given back by unref in closeView.
    view->ref();
    state().usedBits |= bit;
    add(view);
    // Until the first view opened no object told the views apart.
    if (count() == 1 && shown)
        refreshObjectVisibility(*shown->root());
    return view;
}

void OptViewList::refreshObjectVisibility(GraphObject& root) {
    GraphObject::visitChildren(
        &root,
        [](GraphObject* object) {
            object->updateViewVisibility();
            object->applyContentVisibility();
            return true;
        },
        true);
}

void OptViewList::closeView(OptView* view) {
    if (!view || std::find(openViews().begin(), openViews().end(), view) == openViews().end())
        return;
    // Nothing stays marked or highlighted for a view that is gone.
    view->clearSelection();
    // Removal comes before unref, since it reads the view's root and mask bit and unref may
    // destroy the view.
    remove(view);
    view->unref();
}

std::uint32_t OptViewList::usedViewBits() {
    return state().usedBits;
}

OptView* OptViewList::currentView() {
    const auto current = std::find_if(openViews().begin(), openViews().end(),
                                      [](const OptView* view) { return view->isCurrent(); });
    return current == openViews().end() ? nullptr : *current;
}

void OptViewList::setRenderingEnabled(bool on) {
    state().renderingEnabled = on;
}

bool OptViewList::renderingEnabled() {
    return state().renderingEnabled;
}

void OptViewList::requestRedraw() {
    for (OptView* view : openViews())
        view->requestRedraw();
}

void OptViewList::requestFullRedraw() {
    for (OptView* view : openViews())
        view->requestFullRedraw();
}

// Concerns views that show the object itself; a view showing its parent is left as it is.
void OptViewList::rebuildObjectScenes(const GraphObject& object, bool withContent) {
    for (OptView* view : openViews())
        if (view->object() == &object)
            view->rebuildViewContent(withContent);
}

// Notes what each open view has been asked to redraw, so that the destructor can put back exactly
// this state and drop requests made in between.
OptViewList::KeptRedrawRequests::KeptRedrawRequests() {
    kept_.reserve(openViews().size());
    for (OptView* view : openViews())
        kept_.push_back({view, view->redrawRequested(), view->fullRedrawRequested()});
}

OptViewList::KeptRedrawRequests::~KeptRedrawRequests() {
    // A view that closed meanwhile is gone.
    for (const Kept& kept : kept_) {
        // The pointer is merely compared with the list, never followed, until the view is known to
        // be open.
        if (std::find(openViews().begin(), openViews().end(), kept.view) == openViews().end())
            continue;
        kept.view->clearRedrawRequests();
        if (kept.fullRedraw)
            kept.view->requestFullRedraw();
        else if (kept.redraw)
            kept.view->requestRedraw();
    }
}

// Other views are switched off first, so two views are never current together. Null changes
// nothing.
void OptViewList::makeCurrent(OptView* view) {
    if (!view)
        return;
    for (auto open = openViews().rbegin(); open != openViews().rend(); ++open)
        if (*open != view && (*open)->isCurrent())
            (*open)->setCurrent(false);
    view->setCurrent(true);
}
