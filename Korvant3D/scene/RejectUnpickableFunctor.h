// The pick filter of a view: the toolkit asks it for every node a pick walks into, and a node
// it refuses is skipped with what lies below it. A shape is a candidate, which the view judges
// whole; a node above shapes is refused only when every path through it is unpickable.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtPickPolicyFilter.h"

class OptView;

class KORVANT_3D_API RejectUnpickableFunctor : public JtPickPolicyFilter {
public:
    explicit RejectUnpickableFunctor(const OptView& view) : view_(view) {}

    bool filter(JtNode* node, std::uint64_t pathKey) override;

private:
    const OptView& view_;
};
