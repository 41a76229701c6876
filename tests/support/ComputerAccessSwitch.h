// The interpreter's computer-access switch set for the length of a scope and put back as it was
// found when the scope ends, also when a failed assertion ends a test early. A fixture that
// holds one starts each test with access allowed and leaves the switch as it found it.
#pragma once

#include "KorvantCore/script/Interpreter.h"
#include "tests/support/ScopedSetting.h"

class ComputerAccessSwitch {
public:
    explicit ComputerAccessSwitch(bool prohibited = false)
        : setting_(Interpreter::setComputerAccessProhibited, prohibited,
                   Interpreter::isComputerAccessProhibited()) {}

private:
    ScopedSetting setting_;
};
