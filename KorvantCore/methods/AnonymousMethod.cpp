/*
 * Keeps one process-wide method and its scratch core, both made by create and not freed here. The
 * accessors and both compile functions dereference the pointers unchecked, so create must come
 * first.
 */
#include "KorvantCore/methods/AnonymousMethod.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/ScratchCore.h"

namespace {

Method* anonymous = nullptr;
ScratchCore* scratch = nullptr;

} // namespace

void AnonymousMethod::create() {
    if (anonymous)
        return;
    anonymous = new Method(Method::Internal::anonymous);
    scratch = new ScratchCore(*anonymous);
}

Method& AnonymousMethod::method() {
    return *anonymous;
}

ScratchCore& AnonymousMethod::scratchCore() {
    return *scratch;
}

bool AnonymousMethod::owns(const MethodCore& core) {
    return anonymous && &core.owner() == anonymous;
}

MethodCore& AnonymousMethod::compileText(const char* text, MethodCore*& own) {
    MethodCore& shared = anonymous->core();
    // A text that itself runs "execute" finds the shared core active; setting a new source there
    // would replace the program under the running frame.
    if (shared.activeCount() == 0) {
        own = nullptr;
        shared.setSource(text);
        return shared;
    }
    own = new MethodCore(*anonymous);
    own->setSource(text);
    return *own;
}

MethodCore* AnonymousMethod::compileOldSyntaxText(const char* text) {
    auto* own = new MethodCore(*anonymous);
    own->setOldSyntax(true);
    own->setSource(text);
    return own;
}
