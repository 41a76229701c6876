/*
 * Gives the configurator its runtime type, a child of JtBase registered without a creation
 * function.
 */
#include "platform/jt/JtViewConfigurator.h"

namespace Jt {

const JtType* ViewConfigurator::classType() {
    static const JtType type(Jt::toolkitTypeId(216), "Jt::ViewConfigurator", JtBase::classType(),
                             sizeof(ViewConfigurator), nullptr);
    return &type;
}

} // namespace Jt
