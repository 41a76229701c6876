// Runs method-language texts for tests of the interpreter: each text is compiled as the source
// of a method object in a fresh model and run synchronously, as a native caller runs a method.
#pragma once

#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RecycleValue {
    void operator()(TransientObject* value) const { TransientObject::recycle(value); }
};
using OwnedValue = std::unique_ptr<TransientObject, RecycleValue>;

// What a run gave: the result (null for void or failure), the error text of a failure (empty
// when none), and whether the text compiled at all.
struct RunOutcome {
    bool compiled = false;
    OwnedValue result;
    std::string error;
};

class ScriptRunTest : public ObjectModelTest {
protected:
    void SetUp() override;
    // What a program may set of the interpreter goes back to what it was before the test: a
    // program that raised the depth of calls would otherwise let the next test's endless
    // recursion run a million frames deep, and a wider epsilon or another error handler would
    // change what the next test's reals compare to and where its errors go.
    void TearDown() override;

    // A method object named `name` in the root folder with the text as its source.
    TestMethod* methodWithSource(const char* name, const std::string& source);
    // Runs the method with the arguments (taken over) and "?" = the method object.
    RunOutcome run(TestMethod& method, std::vector<TransientObject*> arguments = {});
    // Both at once, on a method named "m".
    RunOutcome runSource(const std::string& source, std::vector<TransientObject*> arguments = {});

    // Pooled values for arguments.
    static TransientObject* integerValue(std::int32_t value);
    static TransientObject* realValue(double value);
    static TransientObject* stringValue(const char* text);

private:
    struct InterpreterSettings {
        static InterpreterSettings current();
        void restore() const;

        std::int32_t depthLimit = 0;
        std::int32_t chainLimit = 0;
        std::int32_t suspendedLimit = 0;
        double epsilon = 0;
        Method* errorHandler = nullptr;
        DebuggerSwitches debuggerSwitches;
    };
    InterpreterSettings saved_;
};

// The fused instruction numbers in the method's code, compiled first, in their order.
std::vector<int> fusedNumbers(Method& method);
