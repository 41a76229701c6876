/*
 * Feeds the owner either from a connected path or from a formula; formula_ being set tells the two
 * modes apart. In path mode value_ is the last value announced, against which valueChanged tests
 * each notice; in formula mode it holds the latest result or error for channelValue to return.
 * Setting a new expression or formula first wipes the state of the former one.
 */
#include "KorvantCore/attributes/PrimitiveInputChannel.h"

#include "KorvantCore/attributes/FormulaInputChannel.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

XQHRuntimeClass PrimitiveInputChannel::myXQHRuntimeClass = {
    &InputChannel::myXQHRuntimeClass, 0, 0, "PrimitiveInputChannel", sizeof(PrimitiveInputChannel)};

PrimitiveInputChannel::PrimitiveInputChannel(Object* owner, NwObj* context)
    : InputChannel(owner, context) {
    value_.resetToKind(TransientObject::kindNone);
}

PrimitiveInputChannel::~PrimitiveInputChannel() = default;

const XQHRuntimeClass* PrimitiveInputChannel::getClass() const {
    // Only the reported record changes with the mode; the C++ object stays a
    // PrimitiveInputChannel.
    return formula_ ? FormulaInputChannel::Class() : &myXQHRuntimeClass;
}

std::size_t PrimitiveInputChannel::dataMemUsage() const {
    return InputChannel::dataMemUsage() + value_.payloadMemUsage() + compileError_.capacity();
}

// With value_ back at kindNone, a value kept from the former expression cannot swallow the first
// notice of the new one.
void PrimitiveInputChannel::clearState() {
    formula_.reset();
    compileError_.clear();
    warned_ = false;
    value_.resetToKind(TransientObject::kindNone);
}

bool PrimitiveInputChannel::setExpression(const char* text, bool polled) {
    clearState();
    if (InputChannel::setExpression(text, polled))
        return true;
    if (!polled)
        return false;
    // The text named nothing, so it is tried as a formula. The result is true even if that fails
    // to compile; the error then arrives through channelValue.
    makeFormula();
    return true;
}

bool PrimitiveInputChannel::setFormula(const char* text) {
    disconnect();
    clearState();
    expression_ = text ? text : "";
    makeFormula();
    return compileError_.empty();
}

void PrimitiveInputChannel::makeFormula() {
    formula_ = std::make_unique<Formula>(expression_.c_str(), TransientObject::kindAny);
    formula_->compile();
    if (!formula_->isCompiled())
        compileError_ = compileFailureText();
}

void PrimitiveInputChannel::refresh() {
    if (!formula_) {
        if (!isConnected())
            connectExpression(keepMode);
        return;
    }
    if (formula_->resultValue().getKind() == TransientObject::kindAny)
        return;
    formula_->resultValue().resetToKind(TransientObject::kindAny);
    // makeFormula sets the error only on failure, so an old one left here would outlive a
    // successful compile and still be returned by formulaValue.
    compileError_.clear();
    makeFormula();
}

const TransientObject& PrimitiveInputChannel::channelValue() {
    if (formula_)
        return formulaValue();
    const TransientObject& read = currentValue();
    if (isPrimitive(read)) {
        // A plain value arms the warning again, so a later list is reported once more.
        warned_ = false;
        return read;
    }
    if (!warned_) {
        const std::string path = context() ? context()->getPath().value_or("") : "";
        consoleWriteLine(ResMessage::loadUtf8With2(notPrimitiveMessage,
                                                   MsgArg::fromString(expression_.c_str()),
                                                   MsgArg::fromString(path.c_str()))
                             .formatUtf8(),
                         consoleMessage);
        warned_ = true;
    }
    value_.setVoid();
    return value_;
}

// A compile error is answered before any evaluation, and an evaluation without a result gives
// void. The returned reference is to value_ and shows whatever is stored there next.
const TransientObject& PrimitiveInputChannel::formulaValue() {
    if (!compileError_.empty()) {
        value_.setErrorIdString(Formula::syntaxErrorMessage, compileError_.c_str());
        return value_;
    }
    TransientObject* result = Formula::evaluate(*formula_, context(), context(), nullptr);
    if (!result) {
        warned_ = true;
        value_.setVoid();
        return value_;
    }
    value_.assign(*result);
    return value_;
}

// Relies on the numeric order of the kinds: those above kindVoid are refused, and three below it
// are excluded by name. A new kind numbered below kindVoid would count as plain.
bool PrimitiveInputChannel::isPrimitive(const TransientObject& value) const {
    const std::uint8_t kind = value.getKind();
    return kind <= TransientObject::kindVoid && kind != TransientObject::kindTimeSequence &&
           kind != TransientObject::kindList && kind != TransientObject::kindListVar;
}

void PrimitiveInputChannel::valueChanged() {
    const TransientObject& read = currentValue();
    if (read.getKind() == value_.getKind() && read.equals(value_))
        return;
    // Stored before the owner is told, so a notice arriving during the owner's reaction is
    // compared with the new value.
    value_.assign(read);
    tellOwner(ObserverList::valueChanged, nullptr);
}
