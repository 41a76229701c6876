/*
 * Gives the view its type record, constructor and clone, and leaves everything else to
 * Jt::MultiPassView; the record's create function makes one without a context.
 */
#include "platform/jt/JtAsyncView.h"

#include "platform/jt/JtModelContext.h"

const JtType* JtAsyncView::classType() {
    static const JtType type(Jt::toolkitTypeId(215), "JtAsyncView", Jt::MultiPassView::classType(),
                             sizeof(JtAsyncView), Jt::createDefault<JtAsyncView>);
    return &type;
}

JtAsyncView::JtAsyncView(const JtRef<Jt::ModelContext>& context) : Jt::MultiPassView(context) {}

JtRef<JtBase> JtAsyncView::_virtualClone() const {
    return new JtAsyncView(*this);
}
