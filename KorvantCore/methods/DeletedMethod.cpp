/*
 * Holds a single shared method, which create() must have made before placeholder() is called.
 */
#include "KorvantCore/methods/DeletedMethod.h"

#include "KorvantCore/methods/Method.h"

namespace {

Method* made = nullptr;

} // namespace

void DeletedMethod::create() {
    if (!made)
        made = new Method(Method::Internal::deleted);
}

Method& DeletedMethod::placeholder() {
    return *made;
}
