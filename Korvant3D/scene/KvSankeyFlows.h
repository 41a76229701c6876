// The flow diagram a view shows, with the view it belongs to (none when read from a file).
#pragma once

#include "Korvant3D/scene/KvViewGraphic.h"

class OptView;

class KORVANT_3D_API KvSankeyFlows : public KvViewGraphic {
    JT_DECLARE_TYPE
public:
    explicit KvSankeyFlows(OptView* view = nullptr) : view_(view) {}

    OptView* view() const { return view_; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    KvSankeyFlows(const KvSankeyFlows&) = default;

private:
    OptView* view_;
};
