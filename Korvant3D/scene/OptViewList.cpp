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
