#include "KorvantCore/startup/AfterModelLoadAction.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::unique_ptr<AfterModelLoadAction>>& queued() {
    static std::vector<std::unique_ptr<AfterModelLoadAction>> actions;
    return actions;
}

} // namespace

void AfterModelLoadAction::queue(std::unique_ptr<AfterModelLoadAction> action) {
    queued().push_back(std::move(action));
}

void AfterModelLoadAction::runAll() {
    std::vector<std::unique_ptr<AfterModelLoadAction>> actions = std::move(queued());
    queued().clear();
    for (auto& action : actions) {
        action->run();
        action.reset();
    }
}

void AfterModelLoadAction::discardAll() {
    std::vector<std::unique_ptr<AfterModelLoadAction>> actions = std::move(queued());
    queued().clear();
}

std::size_t AfterModelLoadAction::pending() {
    return queued().size();
}
