// A built-in function as the scanners find it: its name (the row's text), its row and its
// arity (0 to 4, or -1 for a variable number of arguments).
#pragma once

#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/script/Symbol.h"

#include <cstdint>

class KORVANT_CORE_API FuncSymbol : public Symbol {
public:
    static constexpr std::int32_t variadic = -1;

    FuncSymbol(const BuiltinRowHead& row, std::int32_t arity)
        : Symbol(row.name), row_(&row), arity_(arity) {}

    std::size_t memUsage() const override { return baseMemUsage(); }
    // The signature: "sin(real) -> real", "f(string[,integer,...])".
    std::string description() const override;
    bool isFunction() const override { return true; }

    const BuiltinRowHead& row() const { return *row_; }
    std::int32_t arity() const { return arity_; }
    // The kinds of the parameters: the row's N kinds, or the variadic row's kind string.
    const std::uint8_t* parameterKinds() const;
    // The variadic row, or null.
    const BuiltinVarRow* varRow() const;

    // Checks the argument kinds against the row's parameters and calls the function; the first
    // argument that does not fit makes the result an error value (8044). For functions with
    // parameters; never stops a method.
    void callChecked(TransientObject& result, BuiltinArguments arguments) const;

    // The name of the same built-in in the current language, or null.
    const char* currentName() const;

private:
    const BuiltinRowHead* row_;
    std::int32_t arity_;
};
