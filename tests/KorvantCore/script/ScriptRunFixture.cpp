/*
 * Copies the interpreter's global settings before a test and puts them back afterwards; in between
 * it turns source texts into methods, runs them and packs the result or error into a RunOutcome.
 * The outcome owns its result and recycles it when it goes.
 */
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <utility>

ScriptRunTest::InterpreterSettings ScriptRunTest::InterpreterSettings::current() {
    // The values follow the order in which the struct declares its fields; two of the limits
    // swapped would still compile.
    return {Interpreter::callDepthLimit(),      Interpreter::callChainLimit(),
            Interpreter::suspendedLimit(),      PredestSettings::inEffect().epsilon,
            RuntimeErrorReport::errorHandler(), Interpreter::debuggerSwitches()};
}

void ScriptRunTest::InterpreterSettings::restore() const {
    Interpreter::setCallDepthLimit(depthLimit);
    Interpreter::setCallChainLimit(chainLimit);
    Interpreter::setSuspendedLimit(suspendedLimit);
    PredestSettings::setEpsilon(epsilon);
    RuntimeErrorReport::setErrorHandler(errorHandler);
    Interpreter::debuggerSwitches() = debuggerSwitches;
    // The instruction entries follow the switches.
    DebuggerHooks::install();
}

void ScriptRunTest::SetUp() {
    // Taken before the model is set up and restored after it is torn down, so changes made by
    // either step are undone as well.
    saved_ = InterpreterSettings::current();
    ObjectModelTest::SetUp();
}

void ScriptRunTest::TearDown() {
    ObjectModelTest::TearDown();
    saved_.restore();
}

TestMethod* ScriptRunTest::methodWithSource(const char* name, const std::string& source) {
    TestMethod* m = method(root, name);
    m->core().setSource(source.c_str());
    return m;
}

RunOutcome ScriptRunTest::run(TestMethod& method, std::vector<TransientObject*> arguments) {
    RunOutcome outcome;
    // Read before the run, so a text that compiles but fails while running still counts as
    // compiled.
    outcome.compiled = method.core().isCompiled() && !method.core().hasSyntaxError();
    outcome.result.reset(
        Interpreter::executeSynchronously(method.core(), &method, std::move(arguments)));
    // A void method and a failed one both give null; only the error text tells them apart.
    if (!outcome.result)
        outcome.error = Interpreter::lastSynchronousError();
    return outcome;
}

RunOutcome ScriptRunTest::runSource(const std::string& source,
                                    std::vector<TransientObject*> arguments) {
    return run(*methodWithSource("m", source), std::move(arguments));
}

// The record belongs to the caller until it is passed to run; one that is never passed on has to
// be recycled.
TransientObject* ScriptRunTest::integerValue(std::int32_t value) {
    TransientObject* record = TransientObject::allocate();
    record->setInteger(value);
    return record;
}

TransientObject* ScriptRunTest::realValue(double value) {
    TransientObject* record = TransientObject::allocate();
    record->setNumber(TransientObject::kindReal, value);
    return record;
}

TransientObject* ScriptRunTest::stringValue(const char* text) {
    TransientObject* record = TransientObject::allocate();
    record->setString(text);
    return record;
}

std::vector<int> fusedNumbers(Method& method) {
    // Must come first, since the code is dereferenced right after.
    method.core().ensureCompiled();
    const ByteCode& code = *method.core().code();
    std::vector<int> numbers;
    // Steps by whole instructions, because an operand cell's low byte could look like a fused
    // number. Only the low byte is compared: a cell of 0x0312 counts as 0x12, or 18.
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i))
        if (int low = static_cast<int>(code.cells()[i] & 0xFF); low >= ByteCode::firstFusedOpcode)
            numbers.push_back(low);
    return numbers;
}
