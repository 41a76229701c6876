#include "KorvantCore/methods/CalFormula.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/script/TypeSpecTable.h"

#include <utility>

CalFormula::CalFormula(std::uint8_t resultKind) : Formula(resultKind) {}

void CalFormula::bindNames(Provider* provider, std::vector<std::string> names) {
    provider_ = provider;
    names_ = std::move(names);
    invalidate();
}

void CalFormula::compile() {
    TypeSpecTable& parameters = core().parameters();
    parameters.clear();
    if (!names_.empty()) {
        TypeSpec* record = parameters.append(static_cast<std::uint32_t>(names_.size()));
        for (std::size_t i = 0; i < names_.size(); ++i, ++record) {
            record->kind = TransientObject::kindAny;
            record->slot = static_cast<std::int32_t>(i + 1);
            record->name = BaseDLL::FastStrDup1(names_[i].c_str());
        }
    }
    Formula::compile();
}

TransientObject* CalFormula::evaluate(CalFormula& formula, NwObj* location,
                                      TolvaneObject* callerObject, TolvaneObject* atObject) {
    if (formula.evaluating())
        return &formula.resultValue();
    formula.setEvaluating(true);
    std::vector<TransientObject*> arguments;
    if (formula.provider_)
        for (std::size_t i = 0; i < formula.names_.size(); ++i)
            arguments.push_back(
                formula.provider_->parameterValue(static_cast<std::int32_t>(i + 1)));
    TransientObject* result = formula.run(location, callerObject, atObject, std::move(arguments));
    formula.setEvaluating(false);
    return result;
}
