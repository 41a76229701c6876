/*
 * Turns a built-in's table row into a readable signature, a checked call and a name for the
 * current language. The arity decides how the row is read: the pointer held is to the common head,
 * and the parameter kinds are reached by casting it to the row type of that arity. The signature
 * and the check both take their kinds from there, and both repeat a variadic row's last kind once
 * its kind string ends.
 */
#include "KorvantCore/script/FuncSymbol.h"

#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/util/StringTable.h"

namespace {

const char* kindName(std::uint8_t kind) {
    if (kind == kindNumericResult)
        return TransientObject::kindTypeNames[TransientObject::kindReal];
    return kind < TransientObject::kindCount ? TransientObject::kindTypeNames[kind] : "???";
}

} // namespace

// The casts hold only if the arity given at construction matches the row's real type. Arity 0
// gives null, so callers must not read kinds for it.
const std::uint8_t* FuncSymbol::parameterKinds() const {
    switch (arity_) {
    case 1:
        return static_cast<const BuiltinRow<1>*>(row_)->parameterKinds.data();
    case 2:
        return static_cast<const BuiltinRow<2>*>(row_)->parameterKinds.data();
    case 3:
        return static_cast<const BuiltinRow<3>*>(row_)->parameterKinds.data();
    case 4:
        return static_cast<const BuiltinRow<4>*>(row_)->parameterKinds.data();
    case variadic:
        return varRow()->parameterKinds;
    default:
        return nullptr;
    }
}

const BuiltinVarRow* FuncSymbol::varRow() const {
    return arity_ == variadic ? static_cast<const BuiltinVarRow*>(row_) : nullptr;
}

std::string FuncSymbol::description() const {
    std::string text = name() ? name() : "";
    const std::uint8_t* kinds = parameterKinds();
    if (arity_ > 0) {
        text += '(';
        for (std::int32_t i = 0; i < arity_; ++i) {
            if (i > 0)
                text += ',';
            text += kindName(kinds[i]);
        }
        text += ')';
    } else if (arity_ == variadic) {
        const BuiltinVarRow& row = *varRow();
        text += '(';
        std::int32_t written = 0;
        const std::uint8_t* at = kinds;
        // An empty kind string describes its required arguments as any.
        std::uint8_t last = *at == endOfKinds ? std::uint8_t{TransientObject::kindAny} : *at;
        while (true) {
            bool atEnd = *at == endOfKinds;
            if (written >= row.minimumCount && atEnd)
                break;
            std::uint8_t kind = atEnd ? last : *at;
            if (!atEnd) {
                last = kind;
                ++at;
            }
            // With kinds string, integer and a minimum of 1, "string" is written, then "[" opens
            // before ",integer"; a higher maximum adds ",..." and "]" closes it.
            if (written == row.minimumCount)
                text += '[';
            if (written > 0)
                text += ',';
            text += kindName(kind);
            ++written;
        }
        if (written < row.maximumCount)
            text += ",...";
        if (written > row.minimumCount)
            text += ']';
        text += ')';
    }
    if (row_->resultKind != TransientObject::kindVoid) {
        text += " -> ";
        text += kindName(static_cast<std::uint8_t>(row_->resultKind));
    }
    return text;
}

// The argument count is not checked here: for a fixed arity it must not exceed the arity, since
// the kinds are indexed by it.
void FuncSymbol::callChecked(TransientObject& result, BuiltinArguments arguments) const {
    const std::uint8_t* kinds = parameterKinds();
    std::uint8_t kind = TransientObject::kindAny;
    for (std::int32_t i = 0; i < arguments.count; ++i) {
        // Past a variadic row's kind string its last kind repeats.
        if (arity_ != variadic)
            kind = kinds[i];
        else if (*kinds != endOfKinds)
            kind = *kinds++;
        if (!arguments[i].isAssignableTo(kind)) {
            result.setArgTypeError(name(), i + 1, kindName(kind));
            return;
        }
    }
    row_->function(result, arguments);
}

const char* FuncSymbol::currentName() const {
    const BuiltinRowHead* first = BuiltinTables::firstRowWithFunction(arity_, row_->function);
    if (!first)
        return nullptr;
    // Every language setting but German counts as English.
    std::int32_t current =
        StringTable::getLanguage() == builtinGerman ? builtinGerman : builtinEnglish;
    if (first->language == current || first->language == builtinBoth ||
        first->language == builtinEnglish)
        return first->name;
    return nullptr;
}
