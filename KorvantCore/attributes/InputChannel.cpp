/*
 * Adds to Observer a kept expression text and an owner that is told of changes. setExpression
 * stores the text and connects it; reconnect and readFrom both go through it. Notices arrive in
 * NotifyObserver, which lets the base update its state first, and tellOwner passes them on.
 */
#include "KorvantCore/attributes/InputChannel.h"

#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass InputChannel::myXQHRuntimeClass = {&Observer::myXQHRuntimeClass, 0, 0,
                                                   "InputChannel", sizeof(InputChannel)};

InputChannel::InputChannel(Object* owner, NwObj* context) : Observer(context), owner_(owner) {}

InputChannel::~InputChannel() = default;

const XQHRuntimeClass* InputChannel::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t InputChannel::memUsage() const {
    return Observer::memUsage() + dataMemUsage();
}

std::size_t InputChannel::dataMemUsage() const {
    return expression_.capacity() + 1 + (formula_ ? formula_->memUsage() : 0);
}

bool InputChannel::setExpression(const char* text, bool polled) {
    // The text is kept even if connecting fails, so reconnect can try it again later.
    expression_ = text ? text : "";
    return connectExpression(polled ? Observer::polled : notified);
}

bool InputChannel::reconnect(bool polled) {
    // A copy, since setExpression assigns to expression_ while it uses the text it is given.
    const std::string text = expression_;
    return setExpression(text.c_str(), polled);
}

bool InputChannel::connectExpression(int mode) {
    // "*a.b" connects as "a.b", while expression_ keeps the star and is written with it.
    const char* text = expression_.c_str();
    // A leading "*" marks a path kept relative to the display.
    return connect(*text == '*' ? text + 1 : text, mode);
}

void InputChannel::NotifyObserver(std::uint64_t id, SubjectMessage message,
                                  const ZYQ_TableString* name) {
    // The base goes first, so an owner that asks back finds the new value, the new name or the
    // dropped connection. A value change is left out below because the base reports it through
    // valueChanged(), and the owner would hear of it twice.
    Observer::NotifyObserver(id, message, name);
    if (message != ObserverList::valueChanged)
        tellOwner(message, name);
}

void InputChannel::valueChanged() {
    tellOwner(ObserverList::valueChanged, nullptr);
}

void InputChannel::tellOwner(SubjectMessage message, const ZYQ_TableString* name) {
    if (owner_)
        owner_->NotifyObserver(0, message, name);
}

void InputChannel::writeTo(ObjFileWriter& writer) const {
    writer.writeString(expression_.c_str());
    // A channel with a formula is written as polled whatever its mode.
    writer.writeBool(mode() == polled || formula_);
}

bool InputChannel::readFrom(ObjFileReader& reader) {
    const char* text = reader.readString();
    // Copied before the next read, so it does not depend on how long the reader keeps its text.
    std::string expression = text ? text : "";
    const bool isPolled = reader.readBool();
    return setExpression(expression.c_str(), isPolled);
}
