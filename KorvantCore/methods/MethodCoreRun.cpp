#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ArgumentBinding.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "platform/ui/UiApplication.h"

#include <vector>

namespace {

// The variables that by-reference parameters of methods run by the user share: one of a kind
// serves every such run, so that a value one run left is there for the next. They live as long
// as the program.
std::vector<TransientObject*>& sharedVariables() {
    static std::vector<TransientObject*> variables;
    return variables;
}

TransientObject* sharedVariable(const TypeSpec& parameter) {
    std::vector<TransientObject*>& variables = sharedVariables();
    for (auto found = variables.rbegin(); found != variables.rend(); ++found)
        if ((*found)->getKind() == parameter.kind)
            return *found;
    TransientObject* made = TransientObject::newForType(parameter.asDeclaration());
    made->setStorage(TransientObject::storageVariable);
    variables.push_back(made);
    return made;
}

} // namespace

void MethodCore::runInteractively(bool debug) {
    const TypeSpecTable& declared = parameters();
    Interpreter::Arguments arguments;
    arguments.reserve(declared.count());
    for (std::uint32_t i = 0; i < declared.count(); ++i)
        arguments.push_back(declared[i].byReference
                                ? sharedVariable(declared[i])
                                : ArgumentBinding::parameterDefault(declared[i]));
    const bool wantsValue = declared.count() > 0 && declared[0].defaultMark == 0;
    CallFrame* frame =
        Interpreter::queueCallWithArgs(*this, nullptr, nullptr, std::move(arguments));
    if (wantsValue && !debug)
        UiApplication::beep();
    if (debug || wantsValue)
        HaltPoints::stepInto(*frame);
    if (!Debugger::runsModally())
        Interpreter::runPending();
}
