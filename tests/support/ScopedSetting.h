// A process-wide setting changed for the length of a scope: the value is set at once and the
// given earlier value is put back when the scope ends, also when a failed assertion ends a test
// early, so that no later test starts from a setting another one left behind.
//
//     ScopedSetting forbidden(Interpreter::setStatementsForbidden, true,
//                             Interpreter::statementsForbidden());
#pragma once

#include <functional>
#include <type_traits>

class ScopedSetting {
public:
    template <typename Set, typename Value>
    ScopedSetting(Set set, Value value, std::type_identity_t<Value> restored)
        : restore_([set, restored] { set(restored); }) {
        set(value);
    }
    ~ScopedSetting() { restore_(); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::function<void()> restore_;
};
