#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"

#include <utility>

void ScriptRunTest::SetUp() {
    ObjectModelTest::SetUp();
    depthLimit_ = Interpreter::callDepthLimit();
    chainLimit_ = Interpreter::callChainLimit();
    suspendedLimit_ = Interpreter::suspendedLimit();
}

void ScriptRunTest::TearDown() {
    ObjectModelTest::TearDown();
    Interpreter::setCallDepthLimit(depthLimit_);
    Interpreter::setCallChainLimit(chainLimit_);
    Interpreter::setSuspendedLimit(suspendedLimit_);
}

TestMethod* ScriptRunTest::methodWithSource(const char* name, const std::string& source) {
    TestMethod* m = method(root, name);
    m->core().setSource(source.c_str());
    return m;
}

RunOutcome ScriptRunTest::run(TestMethod& method, std::vector<TransientObject*> arguments) {
    RunOutcome outcome;
    outcome.compiled = method.core().isCompiled() && !method.core().hasSyntaxError();
    outcome.result.reset(
        Interpreter::executeSynchronously(method.core(), &method, std::move(arguments)));
    if (!outcome.result)
        outcome.error = Interpreter::lastSynchronousError();
    return outcome;
}

RunOutcome ScriptRunTest::runSource(const std::string& source,
                                    std::vector<TransientObject*> arguments) {
    return run(*methodWithSource("m", source), std::move(arguments));
}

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
    method.core().ensureCompiled();
    const ByteCode& code = *method.core().code();
    std::vector<int> numbers;
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i))
        if (int low = static_cast<int>(code.cells()[i] & 0xFF); low >= ByteCode::firstFusedOpcode)
            numbers.push_back(low);
    return numbers;
}
