#include "Korvant3D/scene/OptViewList.h"

#include <algorithm>

namespace {

std::vector<OptView*>& openViews() {
    static std::vector<OptView*> views;
    return views;
}

} // namespace

const std::vector<OptView*>& OptViewList::views() {
    return openViews();
}

void OptViewList::add(OptView* view) {
    if (view && std::find(openViews().begin(), openViews().end(), view) == openViews().end())
        openViews().push_back(view);
}

void OptViewList::remove(OptView* view) {
    std::erase(openViews(), view);
}

void OptViewList::requestRedraw() {
    for (OptView* view : openViews())
        view->requestRedraw();
}

void OptViewList::requestFullRedraw() {
    for (OptView* view : openViews())
        view->requestFullRedraw();
}

OptViewList::KeptRedrawRequests::KeptRedrawRequests() {
    kept_.reserve(openViews().size());
    for (OptView* view : openViews())
        kept_.push_back({view, view->redrawRequested(), view->fullRedrawRequested()});
}

OptViewList::KeptRedrawRequests::~KeptRedrawRequests() {
    // A view that closed meanwhile is gone.
    for (const Kept& kept : kept_) {
        if (std::find(openViews().begin(), openViews().end(), kept.view) == openViews().end())
            continue;
        kept.view->clearRedrawRequests();
        if (kept.fullRedraw)
            kept.view->requestFullRedraw();
        else if (kept.redraw)
            kept.view->requestRedraw();
    }
}
