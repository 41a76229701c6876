// A named constant of the method language ("pi", "true", "false"): its name and its constant
// value.
#pragma once

#include "KorvantCore/script/Symbol.h"

class TransientObject;

class KORVANT_CORE_API ConstSymbol : public Symbol {
public:
    constexpr ConstSymbol(const char* name, const TransientObject* value)
        : Symbol(name), value_(value) {}

    // The symbol's and the value's use.
    std::size_t memUsage() const override;
    // The name.
    std::string description() const override;
    bool isFunction() const override { return false; }

    const TransientObject* value() const { return value_; }

private:
    const TransientObject* value_;
};
