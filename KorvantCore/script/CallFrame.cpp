#include "KorvantCore/script/CallFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <utility>

namespace {

ObjLink* linkTo(TolvaneObject* object) {
    return object ? object->getObjLink() : nullptr;
}

TolvaneObject* linked(ObjLink* link) {
    // Frames link model objects only.
    return link ? static_cast<TolvaneObject*>(link->getOLObject()) : nullptr;
}

void release(ObjLink* link) {
    if (link)
        link->forgetIt();
}

} // namespace

CallFrame::CallFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
                     std::vector<TransientObject*> arguments, TolvaneObject* deletionRoot)
    : method_(&method), self_(linkTo(self)), trigger_(linkTo(trigger)),
      deletionRoot_(linkTo(deletionRoot)), form_(form), arguments_(std::move(arguments)) {
    if (deletionRoot)
        deletionRoot->raiseBusyCount();
    method.raiseActiveCount();
}

CallFrame::~CallFrame() {
    method_->lowerActiveCount();
    release(self_);
    release(trigger_);
    release(deletionRoot_);
    for (TransientObject* argument : arguments_)
        TransientObject::recycle(argument);
}

TolvaneObject* CallFrame::self() const {
    return linked(self_);
}

TolvaneObject* CallFrame::trigger() const {
    return linked(trigger_);
}

TolvaneObject* CallFrame::deletionRoot() const {
    return linked(deletionRoot_);
}

void CallFrame::fail(const char* text) {
    failed_ = true;
    errorText_ = text ? text : "";
}

bool CallFrame::reportControlError(int controlIndex) const {
    return ResMessage::loadUtf8With2(controlErrorMessage,
                                     MsgArg::fromString(loadResourceStringAsUtf8(
                                         IntActList::controlNameMessage(controlIndex))),
                                     MsgArg::fromString(errorText_.c_str()))
        .reportErrorUtf8();
}
