#include "KorvantCore/script/CompileEntry.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/NewSyntaxParser.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"

#include <charconv>
#include <cstring>

namespace {

constexpr std::uint32_t illegalIdentifier = 8333;
constexpr std::uint32_t reservedIdentifier = 8282;
constexpr std::uint32_t newSyntaxFlag = 0x80000;
constexpr std::size_t maxTimeDigits = 63;

TypeSpecTable& symbolParameters() {
    static TypeSpecTable table;
    return table;
}

TypeSpecTable& symbolLocals() {
    static TypeSpecTable table;
    return table;
}

// Either syntax's front end, then the second pass. True on failure.
bool compileText(CompilerState& state, ByteCode& code, TypeSpec* result, bool oldSyntax) {
    NewSyntaxParser parser(state,
                           oldSyntax ? NewSyntaxScanner::oldSyntax : NewSyntaxScanner::newSyntax);
    std::int32_t failed = (oldSyntax ? parser.parseOldSyntax() : parser.parse()) + state.errorCount;
    if (state.mode == CompilerState::modeHead)
        return failed != 0 && state.firstErrorLine != 0;
    if (failed == 0)
        failed = code.resolvePass(result);
    if (failed == 0)
        FusedInstructions::fuse(code);
    if (failed != 0)
        CompileEntry::abandon(code);
    return failed != 0;
}

} // namespace

void CompileEntry::abandon(ByteCode& code) {
    CompilerState& state = CompilerState::instance();
    state.pendingNames.clear();
    state.conditionMode = false;
    state.dependencies.release();
    state.code.reset();
    code.clear();
    // The method editor collects the counters of a text that does not compile as well.
    state.headCounters.finish(state.symbolCollection != 0 ? state.locals : nullptr);
}

bool CompileEntry::compile(const CompileRequest& request, ByteCode& code) {
    CompilerState& state = CompilerState::instance();
    state.mode = request.mode;
    state.formula = request.formula;
    state.quiet = request.quiet;
    state.expressionStatement = request.expressionStatement;
    state.valueSlot = request.valueSlot;
    state.selfIsAttribute = request.heldByAttribute;
    state.parameters = request.parameters;
    state.locals = request.locals;
    state.resultTarget = request.result;
    state.firstErrorLine = 0;
    state.quietErrorText.clear();
    state.recordedIsWarning = false;
    state.warningFlag = false;
    bool declare = !request.keepDeclarations;
    if (declare &&
        (request.mode == CompilerState::modeFull || request.mode == CompilerState::modeHead)) {
        request.parameters->clear();
        if (request.mode == CompilerState::modeFull)
            request.locals->clear();
        if (request.result) {
            request.result->destroy();
            *request.result = {};
            request.result->kind = TransientObject::kindNone;
        }
    }
    if (declare &&
        (request.mode == CompilerState::modeFull || request.mode == CompilerState::modeBody))
        request.locals->clear();

    const char* source = request.source ? request.source : "";
    bool headOnly = request.mode == CompilerState::modeHead;
    char buffer[arenaBufferSize];
    state.begin(buffer, headOnly ? headArenaBufferSize : arenaBufferSize);
    state.readPosition = source;
    state.endPosition = source + std::strlen(source);
    bool failed = compileText(state, code, request.result, request.oldSyntax);
    state.headCounters.finish(state.symbolCollection != 0 ? request.locals : nullptr);
    state.end();
    state.parameters = nullptr;
    state.locals = nullptr;
    state.resultTarget = nullptr;
    state.formula = false;
    state.quiet = false;
    state.expressionStatement = false;
    state.valueSlot = -1;
    return failed;
}

MethodCore::CompileOutcome CompileEntry::compileCore(MethodCore& core,
                                                     MethodCore::CompileMode mode) {
    // The result declaration the head writes; a body compile reads the recorded one.
    auto* result = static_cast<TypeSpec*>(BaseDLL::FastMalloc(sizeof(TypeSpec)));
    *result = {};
    result->kind = TransientObject::kindNone;
    if (mode == MethodCore::CompileMode::body && core.resultType())
        result->copyFrom(*core.resultType());
    CompileRequest request;
    request.source = core.source();
    request.parameters = &core.parameters();
    request.locals = &core.locals();
    request.result = result;
    request.mode = static_cast<std::uint8_t>(mode);
    request.heldByAttribute = core.heldByAttribute();
    request.oldSyntax = core.isOldSyntax();
    bool failed = compile(request, *core.code());
    if (!failed && mode != MethodCore::CompileMode::quick)
        core.code()->setShape(CallShape::of(core.parameters(), core.locals(), result));
    if (mode != MethodCore::CompileMode::body && result->kind != TransientObject::kindNone) {
        core.setResultType(result);
    } else {
        if (mode != MethodCore::CompileMode::body)
            core.setResultType(nullptr);
        result->destroy();
        BaseDLL::FastFree(result);
    }
    return {failed, hadWarning()};
}

namespace {

// A quiet compile of a text against the core's declarations (the locals given), which stay as
// they are: a copy of the result declaration takes what the text would declare.
bool compileAgainstCore(const MethodCore& core, const char* text, ByteCode& code,
                        TypeSpecTable& locals, std::int32_t valueSlot) {
    TypeSpec result{};
    result.kind = TransientObject::kindNone;
    if (core.resultType())
        result.copyFrom(*core.resultType());
    CompileRequest request;
    request.source = text;
    request.parameters = &core.parameters();
    request.locals = &locals;
    request.result = &result;
    request.heldByAttribute = core.heldByAttribute();
    request.oldSyntax = core.isOldSyntax();
    request.quiet = true;
    request.expressionStatement = true;
    request.keepDeclarations = true;
    request.valueSlot = valueSlot;
    bool failed = CompileEntry::compile(request, code);
    result.destroy();
    return failed;
}

} // namespace

bool CompileEntry::compileExpressionText(const MethodCore& core, const char* text, ByteCode& code) {
    return compileAgainstCore(core, text, code, core.locals(), -1);
}

std::int32_t CompileEntry::compileWatchText(const MethodCore& core, const char* text,
                                            ByteCode& code, TypeSpecTable& locals) {
    locals.copyFrom(core.locals());
    auto slot = static_cast<std::int32_t>(core.parameters().count() + locals.count() + 1);
    TypeSpec* value = locals.append(1);
    *value = {};
    value->kind = TransientObject::kindAny;
    value->slot = slot;
    // No identifier has a blank: the text cannot name it.
    value->name = BaseDLL::FastStrDup1(" value");
    return compileAgainstCore(core, text, code, locals, slot) ? -1 : slot;
}

const std::string& CompileEntry::quietErrorText() {
    return CompilerState::instance().quietErrorText;
}

std::int32_t CompileEntry::firstMessageLine() {
    return CompilerState::instance().firstErrorLine;
}

bool CompileEntry::messageIsWarning() {
    return CompilerState::instance().recordedIsWarning;
}

bool CompileEntry::hadWarning() {
    return CompilerState::instance().warningFlag;
}

void CompileEntry::collectMethodSymbols(const char* text, std::uint32_t flags) {
    CompilerState& state = CompilerState::instance();
    TypeSpec result{};
    ByteCode scratch;
    CompileRequest request;
    request.source = text;
    request.parameters = &symbolParameters();
    request.locals = &symbolLocals();
    request.result = &result;
    request.oldSyntax = (flags & newSyntaxFlag) == 0;
    request.quiet = true;
    state.symbolCollection = request.oldSyntax ? 1 : 2;
    compile(request, scratch);
    state.symbolCollection = 0;
    result.destroy();
}

const TypeSpecTable& CompileEntry::collectedParameters() {
    return symbolParameters();
}

const TypeSpecTable& CompileEntry::collectedLocals() {
    return symbolLocals();
}

std::uint32_t checkIdentifierName(const char* name) {
    if (!name || !*name || (*name >= '0' && *name <= '9'))
        return illegalIdentifier;
    for (const char* at = name; *at; ++at) {
        auto byte = static_cast<unsigned char>(*at);
        bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        if (!letter && !(byte >= '0' && byte <= '9') && byte != '_' && byte < 0x80)
            return illegalIdentifier;
    }
    if (KeywordHash::newSyntax().find(name) || FuncSymbolTable::builtins().find(name))
        return reservedIdentifier;
    return 0;
}

bool readTimeDigits(const char*& cursor, std::int64_t& value) {
    const char* end = cursor;
    while (end - cursor < static_cast<std::ptrdiff_t>(maxTimeDigits) && *end >= '0' && *end <= '9')
        ++end;
    if (end == cursor) {
        value = 0;
        return *cursor == ':' || *cursor == '\0';
    }
    // Past the 64-bit range the text names no time: refused rather than wrapped.
    if (std::from_chars(cursor, end, value).ec != std::errc())
        return false;
    cursor = end;
    return true;
}
