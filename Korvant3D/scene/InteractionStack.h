// A view's interactions, the latest on top. A plain interaction lies at the bottom from the
// start and never leaves, so there is always a top; an interaction leaves only when the code
// that owns its mode finds it on top by its class, so a foreign one is never taken off.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/InteractionBase.h"

#include <memory>
#include <vector>

class KORVANT_3D_API InteractionStack {
public:
    InteractionStack();

    void push(std::unique_ptr<InteractionBase> interaction);
    InteractionBase& top() const { return *entries_.back(); }
    int size() const { return static_cast<int>(entries_.size()); }
    // Destroys the top when it is of the class (or derived from it, with `orDerived`) and not the
    // bottom entry; false, and nothing changes, otherwise.
    bool popIf(const XQHRuntimeClass& record, bool orDerived);

private:
    std::vector<std::unique_ptr<InteractionBase>> entries_;
};
