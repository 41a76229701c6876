#include "KorvantCore/methods/AnonymousMethod.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"

namespace {

Method* anonymous = nullptr;

} // namespace

bool AnonymousMethod::run(const std::string& text) {
    auto* method = new Method(nullptr, NwObj::modeDerive);
    method->core().setSource(text.c_str());
    TransientObject* result = Interpreter::executeSynchronously(method->core(), method);
    bool ran = result || Interpreter::lastSynchronousError().empty();
    TransientObject::recycle(result);
    if (!ran)
        consoleWriteLine(Interpreter::lastSynchronousError().c_str(), consoleMessage);
    method->destroyNow();
    return ran;
}

void AnonymousMethod::create() {
    if (!anonymous)
        anonymous = new Method(Method::Internal::anonymous);
}

Method& AnonymousMethod::method() {
    return *anonymous;
}

bool AnonymousMethod::owns(const MethodCore& core) {
    return anonymous && &core.owner() == anonymous;
}

MethodCore& AnonymousMethod::compileText(const char* text, MethodCore*& own) {
    MethodCore& shared = anonymous->core();
    if (shared.activeCount() == 0) {
        own = nullptr;
        shared.setSource(text);
        return shared;
    }
    own = new MethodCore(*anonymous);
    own->setSource(text);
    return *own;
}
