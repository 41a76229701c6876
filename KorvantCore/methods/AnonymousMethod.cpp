#include "KorvantCore/methods/AnonymousMethod.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"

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
