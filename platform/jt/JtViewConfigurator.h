// What sets a view up for drawing: its strategy with the strategy's agents, its camera and its
// culling values.
#pragma once

#include "platform/jt/JtBase.h"

class JtView;

namespace Jt {

class JT_API ViewConfigurator : public JtBase {
    JT_DECLARE_TYPE
public:
    // Once, before the view first draws; false when the view cannot be set up.
    virtual bool configure(JtView& view) = 0;
    // Before each draw: the view's culling values reach the strategy.
    virtual bool updateCulling(JtView& view) = 0;

protected:
    ViewConfigurator() = default;
    ViewConfigurator(const ViewConfigurator&) = default;
};

} // namespace Jt
