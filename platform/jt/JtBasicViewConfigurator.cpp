/*
 * Builds a view's strategy and agents, binds them to the view and copies the view's thresholds
 * into the cull agent. The members keep the agents, so that updateCulling can reach the cull agent
 * later. It has to be called again whenever the view's thresholds change, since the agent holds
 * its own values.
 */
#include "platform/jt/JtBasicViewConfigurator.h"

#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtView.h"

namespace Jt {

const JtType* BasicViewConfigurator::classType() {
    static const JtType type(Jt::toolkitTypeId(217), "Jt::BasicViewConfigurator",
                             ViewConfigurator::classType(), sizeof(BasicViewConfigurator),
                             Jt::createDefault<BasicViewConfigurator>);
    return &type;
}

bool BasicViewConfigurator::configure(JtView& view) {
    // Each call makes a new strategy and new agents, so settings made on the earlier agents do not
    // carry over.
    strategy_ = makeJtRef<JtStrategy>();
    frustumCull_ = makeJtRef<JtViewFrustumCullAgent>();
    cull_ = makeJtRef<JtCullAgent>();
    rangeLOD_ = makeJtRef<JtRangeLODAgent>();
    renderList_ = makeJtRef<JtRenderListAgent>();
    strategy_->addAgent(frustumCull_);
    strategy_->addAgent(cull_);
    strategy_->addAgent(rangeLOD_);
    strategy_->addAgent(renderList_);
    view.bindStrategy(strategy_);
    // A camera the view already has is kept, but its viewpoint is replaced below in either case.
    if (!view.viewingPlatform())
        view.bindViewingPlatform(makeJtRef<JtPerspectivePinholeCamera>());
    view.viewingPlatform()->setViewpoint(makeJtRef<JtViewpoint>());
    // The threshold must be set on the view first, because updateCulling reads it back from there;
    // if it is refused, the agent is not updated.
    return view.setScreenCoverageThreshold(1e-5f) && updateCulling(view);
}

bool BasicViewConfigurator::updateCulling(JtView& view) {
    if (!cull_)
        return false;
    return cull_->setCoverageThreshold(view.screenCoverageThreshold()) &&
           cull_->setWCSBBoxSizeThreshold(view.wcsBBoxSizeThreshold());
}

JtRef<JtBase> BasicViewConfigurator::_virtualClone() const {
    return new BasicViewConfigurator(*this);
}

} // namespace Jt
