/*
 * Copies the redraw flags of the listed views on construction and puts them back on destruction. A
 * view opened in between has no saved entry and keeps its requests.
 */
#include "Korvant3D/scene/ViewRedrawHold.h"

#include "Korvant3D/scene/OptViewList.h"

#include <algorithm>

ViewRedrawHold::ViewRedrawHold() {
    for (OptView* view : OptViewList::views())
        saved_.push_back({view, view->redrawRequested(), view->fullRedrawRequested()});
}

ViewRedrawHold::~ViewRedrawHold() {
    const std::vector<OptView*>& views = OptViewList::views();
    for (const Requests& requests : saved_) {
        // A view closed meanwhile is not touched.
        if (std::find(views.begin(), views.end(), requests.view) == views.end())
            continue;
        // Drops what was requested meanwhile, before the saved request is made again.
        requests.view->clearRedrawRequests();
        if (requests.fullRedraw)
            requests.view->requestFullRedraw();
        else if (requests.redraw)
            requests.view->requestRedraw();
    }
}
