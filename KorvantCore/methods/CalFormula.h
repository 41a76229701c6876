// A formula whose expression may use names that its holder gives (the trigger's time sequences,
// numbered from 1): each name is a parameter of the formula, of any kind, and an evaluation
// binds the values that the holder provides for them. A clone is a plain formula with the same
// text and kind.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/Formula.h"

#include <cstdint>
#include <string>
#include <vector>

class KORVANT_CORE_API CalFormula : public Formula {
public:
    // What gives the values of the names.
    class Provider {
    public:
        virtual ~Provider() = default;
        // A new value (taken from the value pool) for the name of the number, counted from 1.
        virtual TransientObject* parameterValue(std::int32_t number) = 0;
    };

    explicit CalFormula(std::uint8_t resultKind = TransientObject::kindNone);

    // The holder and its names, each a parameter numbered from 1 in order; the text is compiled
    // anew against them before the next evaluation.
    void bindNames(Provider* provider, std::vector<std::string> names);
    const std::vector<std::string>& names() const { return names_; }
    // Declares the names as parameters, then compiles as any formula.
    void compile() override;

    // As Formula::evaluate, with the provider's values bound to the names.
    static TransientObject* evaluate(CalFormula& formula, NwObj* location,
                                     TolvaneObject* callerObject, TolvaneObject* atObject);

private:
    Provider* provider_ = nullptr;
    std::vector<std::string> names_;
};
