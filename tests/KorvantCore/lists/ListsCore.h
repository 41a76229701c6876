// The core's registrations, once per test program and with the lists' test classes, for tests
// that use path values, interned names or class tests.
#pragma once

#include "tests/KorvantCore/lists/TestList.h"

inline void startListsCore() {
    startCoreWithTestList();
}
