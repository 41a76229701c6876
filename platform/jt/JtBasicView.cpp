/*
 * Supplies the type record and clone of the plain view and binds the context given at
 * construction; drawing is inherited from JtView.
 */
#include "platform/jt/JtBasicView.h"

#include "platform/jt/JtModelContext.h"

namespace Jt {

const JtType* BasicView::classType() {
    static const JtType type(Jt::toolkitTypeId(213), "Jt::BasicView", JtView::classType(),
                             sizeof(BasicView), Jt::createDefault<BasicView>);
    return &type;
}

BasicView::BasicView(const JtRef<ModelContext>& context) {
    bindModelContext(context);
}

JtRef<JtBase> BasicView::_virtualClone() const {
    return new BasicView(*this);
}

} // namespace Jt
