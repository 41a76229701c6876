// The multipass view that applications derive their views from. It draws on the thread that
// calls redraw; drawing on a thread of its own is not offered.
#pragma once

#include "platform/jt/JtMultiPassView.h"

class JT_API JtAsyncView : public Jt::MultiPassView {
    JT_DECLARE_TYPE
public:
    explicit JtAsyncView(const JtRef<Jt::ModelContext>& context = nullptr);

    JtRef<JtBase> _virtualClone() const override;

protected:
    JtAsyncView(const JtAsyncView&) = default;
};
