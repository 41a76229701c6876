// A process-wide setting changed for the length of a scope: the value is set at once and the
// earlier value is put back when the scope ends, also when a failed assertion ends a test early,
// so that no later test starts from a setting another one left behind.
//
//     ScopedSetting forbidden(Interpreter::setStatementsForbidden, true,
//                             Interpreter::statementsForbidden());
//     ScopedSetting german(modelLanguage, memberGerman);
#pragma once

#include <functional>
#include <type_traits>

class ScopedSetting {
public:
    // Through a setter, with the value to put back.
    template <typename Set, typename Value>
    ScopedSetting(Set set, Value value, std::type_identity_t<Value> restored)
        : restore_([set, restored] { set(restored); }) {
        set(value);
    }
    // A variable, which gets its present value back.
    template <typename Value>
    ScopedSetting(Value& variable, std::type_identity_t<Value> value)
        : restore_([&variable, saved = variable] { variable = saved; }) {
        variable = value;
    }
    ~ScopedSetting() { restore_(); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::function<void()> restore_;
};
