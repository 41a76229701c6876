// The usual set-up of a view: a strategy whose agents cull by the view frustum, cull what is
// too small, choose range LODs and fill the render list, in that order; a perspective camera
// when the view has none, with a new viewpoint; a screen-coverage threshold of 1e-5.
#pragma once

#include "platform/jt/JtCullAgent.h"
#include "platform/jt/JtRangeLODAgent.h"
#include "platform/jt/JtRenderListAgent.h"
#include "platform/jt/JtStrategy.h"
#include "platform/jt/JtViewConfigurator.h"
#include "platform/jt/JtViewFrustumCullAgent.h"

namespace Jt {

class JT_API BasicViewConfigurator : public ViewConfigurator {
    JT_DECLARE_TYPE
public:
    BasicViewConfigurator() = default;

    bool configure(JtView& view) override;
    // The view's coverage and box-size thresholds into the cull agent; false before configure.
    bool updateCulling(JtView& view) override;

    // Null before configure.
    JtStrategy* strategy() const { return strategy_.get(); }
    JtViewFrustumCullAgent* frustumCullAgent() const { return frustumCull_.get(); }
    JtCullAgent* cullAgent() const { return cull_.get(); }
    JtRangeLODAgent* rangeLODAgent() const { return rangeLOD_.get(); }
    JtRenderListAgent* renderListAgent() const { return renderList_.get(); }

    // The copy shares the strategy and its agents.
    JtRef<JtBase> _virtualClone() const override;

protected:
    BasicViewConfigurator(const BasicViewConfigurator&) = default;

private:
    JtRef<JtStrategy> strategy_;
    JtRef<JtViewFrustumCullAgent> frustumCull_;
    JtRef<JtCullAgent> cull_;
    JtRef<JtRangeLODAgent> rangeLOD_;
    JtRef<JtRenderListAgent> renderList_;
};

} // namespace Jt
