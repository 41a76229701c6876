// The plain view: one pass over each channel's render list in the order the strategy found the
// shapes.
#pragma once

#include "platform/jt/JtView.h"

namespace Jt {

class JT_API BasicView : public JtView {
    JT_DECLARE_TYPE
public:
    // Null: the view shows nothing until a model context is bound.
    explicit BasicView(const JtRef<ModelContext>& context = nullptr);

    JtRef<JtBase> _virtualClone() const override;

protected:
    BasicView(const BasicView&) = default;
};

} // namespace Jt
