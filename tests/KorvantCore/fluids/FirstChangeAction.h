// An observer that runs its action the first time the object it watches tells of a change.
#pragma once

#include "KorvantBase/Object.h"

#include <cstdint>
#include <functional>
#include <utility>

class FirstChangeAction : public Object {
public:
    explicit FirstChangeAction(std::function<void()> action) : action_(std::move(action)) {}
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        if (action_)
            std::exchange(action_, {})();
    }

private:
    std::function<void()> action_;
};
