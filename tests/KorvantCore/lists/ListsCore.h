// The core's registrations, once per test program, for tests that use path values, interned
// names or class tests.
#pragma once

#include "KorvantCore/registry/CoreRegistration.h"

inline void startListsCore() {
    if (!CoreRegistration::started())
        CoreRegistration::start();
}
