/*
 * Turns the constructs of a method's text into a linked list of code cells and reports what does
 * not fit. Tokens come from the scanner through nextToken; the actions append cells to state_.code
 * and pass NewSyntaxValue records along, which hold an expression's first cell, its patchable
 * access cell and its literal class. Forward jumps are emitted without a target and filled in when
 * their construct closes. Open constructs wait on stacks such as ifs_, fors_, waits_ and
 * switches_, so the start, middle and end calls of a construct must come in that order and
 * properly nested.
 */
#include "KorvantCore/methods/NewSyntaxParser.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/ListVarType.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/CaseTable.h"
#include "KorvantCore/script/CodeList.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/ConstSymbol.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/InterpreterBuiltins.h"
#include "KorvantCore/script/LabelVector.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/script/ValueArithmetic.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using T = TransientObject;

constexpr std::int32_t op(Opcode opcode) {
    return static_cast<std::int32_t>(opcode);
}

// Message numbers.
constexpr std::uint32_t argumentCountFixed = 8040;
constexpr std::uint32_t argumentCountAtMost = 8041;
constexpr std::uint32_t argumentCountAtLeast = 8042;
constexpr std::uint32_t incompatibleAssignment = 8048;
constexpr std::uint32_t classIndexNotInteger = 8060;
constexpr std::uint32_t implicitListAccess = 8078;
constexpr std::uint32_t rangesIncompatible = 8079;
constexpr std::uint32_t oneColumnType = 8094;
constexpr std::uint32_t columnTypesForListsOnly = 8096;
constexpr std::uint32_t illegalColumnType = 8125;
constexpr std::uint32_t notInFormulas = 8134;
constexpr std::uint32_t waitExpiredUnavailable = 8181;
constexpr std::uint32_t tooManyDimensions = 8341;
constexpr std::uint32_t dimensionNotPositive = 8342;
constexpr std::uint32_t dimensionsTooLarge = 8343;
constexpr std::uint32_t arrayOfLists = 8344;
constexpr std::uint32_t counterNotIntegerLocal = 8466;
constexpr std::uint32_t alreadyLocal = 8555;
constexpr std::uint32_t noDependencies = 8589;
constexpr std::uint32_t alreadyParameter = 8798;
constexpr std::uint32_t invalidLoopCount = 8836;
constexpr std::uint32_t noReturnValue = 8838;
constexpr std::uint32_t fractionForInteger = 8863;
constexpr std::uint32_t exitloopOutsideLoop = 8873;
constexpr std::uint32_t localsInFormula = 9026;
constexpr std::uint32_t refKeywordGone = 9066;
constexpr std::uint32_t tooManyIndexes = 9163;
constexpr std::uint32_t forgetNeedsAnyLocal = 9172;
constexpr std::uint32_t voidComparison = 9191;
constexpr std::uint32_t refWithoutEffect = 9193;
constexpr std::uint32_t expressionNotUsed = 9194;
constexpr std::uint32_t callInCondition = 9201;
constexpr std::uint32_t refInCondition = 9202;
constexpr std::uint32_t indexInCondition = 9203;
constexpr std::uint32_t caseLabelNotConstant = 9283;
constexpr std::uint32_t tooManyColumns = 9682;
constexpr std::uint32_t missingDefault = 9729;
constexpr std::uint32_t defaultNotAllowed = 9730;
constexpr std::uint32_t defaultMustBeVoid = 9731;
constexpr std::uint32_t parenthesesWithoutEffect = 9732;
constexpr std::uint32_t continueOutsideLoop = 9735;
constexpr std::uint32_t integerOverflow = 9737;
constexpr std::uint32_t equalityNotUsed = 9738;
constexpr std::uint32_t inequalityNotUsed = 9739;
constexpr std::uint32_t badTimeout = 9804;

constexpr std::uint8_t kindListVar = T::kindListVar;
constexpr std::uint8_t kindArray = T::kindArray;
constexpr std::uint8_t kindAny = T::kindAny;
// kindNone has two uses here: it marks a local declared without a type, and, as the kind of
// resultTarget, a method without a return value.
constexpr std::uint8_t kindInferred = T::kindNone;

// Packs the opcode and a source line into one cell value. A line marker keeps its line in its high
// half, so a marker can become a boundary by a change of value alone, without moving a cell.
ByteCode::Cell boundary(std::int32_t line) {
    return ByteCode::pairCell(op(Opcode::EndStatement), line);
}

// Accepts null, so callers may pass the last cell of an empty list or the cell before the first
// one. The kind is tested as well as the value, because an operand cell could hold the same
// number.
bool isBareMarker(const CodeCell* cell) {
    return cell && cell->kind == 0 && cell->opcode() == CodeList::lineMarker;
}

// The table of built-in names holds functions too, so isFunction must be asked before the cast.
// Null comes back for a missing name as well as for a function.
const ConstSymbol* builtinConstant(const char* name) {
    const Symbol* symbol = FuncSymbolTable::builtins().find(name);
    return symbol && !symbol->isFunction() ? static_cast<const ConstSymbol*>(symbol) : nullptr;
}

// The constant a token carried, now the caller's.
T* takeConstant(NewSyntaxValue& value) {
    T* constant = value.token.constant;
    // Clearing the field moves the ownership: a later discard of the same value finds null and
    // does not recycle the constant a second time.
    value.token.constant = nullptr;
    return constant;
}

// The template of a declared list variable: its declared type, named as the declaration.
ListVar* declaredListTemplate(const NewSyntaxValue& type, const char* name) {
    // arrayOrColumns has set listType when column types were written; otherwise a type with no
    // columns is made from the sub-kind alone.
    return new ListVar(type.listType ? type.listType : ListVarType::make(type.subKind, nullptr, 0),
                       name);
}

std::string typeName(const NewSyntaxValue& type) {
    TypeSpec declared{};
    declared.kind = type.isArray ? kindArray : type.type;
    // An array of objects records its elements as kindPathVar. declareVariable and declareResult
    // do the same, and the three must agree, or a message would name another type than the one
    // declared.
    declared.elementKind =
        type.isArray ? (type.type == T::kindObject ? std::uint8_t{T::kindPathVar} : type.type)
                     : type.subKind;
    declared.payload.sizes[0] = type.sizes[0];
    declared.payload.sizes[1] = type.sizes[1];
    return declared.typeText();
}

// The constant negated as the running code would negate it; the message number when it cannot be.
std::uint32_t negateConstant(T& constant) {
    // The negation goes into a separate value, so on an error the caller's constant is unchanged
    // and still the caller's to recycle. 0 means success.
    T negated;
    ValueArithmetic::Outcome outcome = ValueArithmetic::negate(constant, negated);
    if (!outcome.error)
        constant.moveFrom(negated);
    return outcome.error;
}

} // namespace

NewSyntaxParser::NewSyntaxParser(CompilerState& state, const NewSyntaxScanner::Rules& rules)
    : state_(state), scanner_(state, rules) {
    scanner_.reset();
}

// A parse that stops between caseStart and caseBody leaves labels that no branch has taken over,
// and they are released here. The branch lists are left alone, since the operand of the Switch
// cell points to them.
NewSyntaxParser::~NewSyntaxParser() {
    for (SwitchContext& context : switches_)
        LabelVector::release(context.labels);
}

std::int32_t NewSyntaxParser::nextToken(NewSyntaxValue& value) {
    // The whole record is reset, not just the token: a first cell, access cell or literal class
    // left from an earlier use would otherwise be taken for this token's.
    value = {};
    return scanner_.next(value.token);
}

// "memory exhausted" is Bison's wording for a parser stack that cannot grow, so the text is
// replaced by one that speaks of the stack.
void NewSyntaxParser::syntaxError(const char* message) {
    if (std::strcmp(message, "memory exhausted") == 0)
        message = "yacc stack overflow";
    reportSyntaxError(message, scanner_.tokenText());
}

void NewSyntaxParser::discard(NewSyntaxValue& value) {
    T::recycle(takeConstant(value));
}

// Gives the start of a two-part expression. The second part steps in when the first has no first
// cell.
CodeCell* NewSyntaxParser::firstOf(const NewSyntaxValue& a, const NewSyntaxValue& b) {
    return a.first ? a.first : b.first;
}

// ---- helpers

bool NewSyntaxParser::fail(std::uint32_t message) {
    // Reports and returns false, so an action can end with "return fail(...)". A bare "return
    // false", as for a void operand of an operator, makes no report of its own.
    reportErrorNo(message);
    return false;
}

bool NewSyntaxParser::failNamed(std::uint32_t message, const char* name) {
    reportNamedError(message, name);
    return false;
}

void NewSyntaxParser::warn(std::uint32_t message) {
    reportCompileWarning(message);
}

// Returns the operand cell, not the opcode cell, because patch and chain write to the operand. The
// target may be null while it is still unknown.
CodeCell* NewSyntaxParser::jump(std::int32_t opcode, CodeCell* target) {
    state_.code.emitOp(opcode);
    return state_.code.emitCellRef(target);
}

// By the time a condition is reduced, the line feed behind it may have been read and have left
// markers at the end of the code. The jump goes in front of them, so that it stays with the
// condition and the markers stay with what follows. Its operand starts as 0 and must be patched
// later.
CodeCell* NewSyntaxParser::jumpBeforeMarkers(std::int32_t opcode) {
    CodeCell* jumpCell = state_.code.insertBeforeMarkers(0, static_cast<ByteCode::Cell>(opcode));
    return state_.code.insertAfter(ByteCode::cellReference, 0, jumpCell);
}

// Jumps point to cells, not to offsets, so a jump to whatever comes next needs a cell that exists
// already. This one is there to be pointed at.
CodeCell* NewSyntaxParser::joinLabel() {
    return state_.code.emitOp(CodeList::joinLabel);
}

void NewSyntaxParser::patch(CodeCell* operand, CodeCell* target) {
    operand->value = ByteCode::pointerCell(target);
}

// Open jumps to a common target are linked through their own operands, which needs no further
// storage. After chaining A and then B, the list is B, B's operand points to A and A's is null.
void NewSyntaxParser::chain(CodeCell*& list, CodeCell* operand) {
    operand->value = ByteCode::pointerCell(list);
    list = operand;
}

void NewSyntaxParser::settleChain(CodeCell*& list, CodeCell* target) {
    while (list) {
        // The link must be read before patch overwrites it with the target. At the end the list is
        // null and its former operands share the one target.
        CodeCell* next = ByteCode::pointerOf<CodeCell>(list->value);
        patch(list, target);
        list = next;
    }
}

// The marker keeps its line and becomes the end of the statement before it. If the code ends with
// another cell, nothing changes.
void NewSyntaxParser::lastMarkerToBoundary() {
    CodeCell* last = state_.code.last();
    if (isBareMarker(last))
        last->value = boundary(last->high());
}

// Turns the access cell to its value for reading. Names and argument lists are emitted with 2 and
// go to 0; an index list is emitted with 0 and goes to 2. Because this flips the value, a second
// call on the same cell would undo the first.
void NewSyntaxParser::settleRead(NewSyntaxValue& designator) {
    if (CodeCell* cell = designator.patch)
        cell->value = cell->value != 0 ? 0 : 2;
}

// True for counters declared in a for head too. Their slots are negative, which is why callers
// that need an ordinary variable also test the slot.
bool NewSyntaxParser::isVariable(const NewSyntaxValue& name) const {
    return name.token.nameKind != NewSyntaxScanner::unknownName;
}

std::int32_t NewSyntaxParser::declareVariable(const char* name, std::int32_t line,
                                              const NewSyntaxValue& type, bool parameter,
                                              bool byReference) {
    TypeSpecTable& table = parameter ? *state_.parameters : *state_.locals;
    TypeSpec* record = table.append(1);
    if (type.isArray) {
        record->kind = kindArray;
        record->elementKind = type.type == T::kindObject ? std::uint8_t{T::kindPathVar} : type.type;
        record->payload.sizes[0] = type.sizes[0];
        record->payload.sizes[1] = type.sizes[1];
    } else {
        record->kind = type.type;
        record->elementKind = type.subKind;
        // A new template is made for this name alone, so the names of one group do not share
        // theirs.
        if (type.type == kindListVar)
            record->payload.listTemplate = declaredListTemplate(type, name);
    }
    record->byReference = byReference ? 1 : 0;
    record->line = parameter ? 0 : line;
    record->name = BaseDLL::FastStrDup1(name);
    // The record is in the table already, so the counts include it. Slot 0 is the result,
    // parameters follow from 1, and locals come after them: with two parameters the first local
    // gets 2 + 1 = 3. Code cells store these numbers, so a parameter added after a local would
    // shift the numbering.
    record->slot =
        parameter ? state_.parameterCount() : state_.parameterCount() + state_.localCount();
    return record->slot;
}

// ---- method head

bool NewSyntaxParser::beginBody(std::int32_t lookahead, NewSyntaxValue& lookaheadValue) {
    if (!beginOldSyntaxBody(lookahead, lookaheadValue))
        return false;
    // The new syntax opens its code with a boundary for the current line; the old syntax goes
    // through beginOldSyntaxBody alone and gets none.
    state_.code.emitCell(0, boundary(state_.line));
    return true;
}

bool NewSyntaxParser::beginOldSyntaxBody(std::int32_t lookahead, NewSyntaxValue& lookaheadValue) {
    // A head compile ends here, before anything of the body is emitted.
    if (state_.mode == CompilerState::modeHead)
        return false;
    state_.newlineSwitch = 0;
    // The parser may have read the first word of the body while the head's names were not yet
    // declared. It is looked up again, or a parameter used as the first word would still count as
    // an unknown name.
    if (lookahead == scanner_.rules().name)
        scanner_.reclassify(lookaheadValue.token);
    return true;
}

// The names of a group are collected first and declared together by declareParameters, once their
// type is known. For the first name of a group the pending names are not searched, since they
// still hold the group before it.
bool NewSyntaxParser::addParameterName(const NewSyntaxValue& name, bool first) {
    const char* text = name.token.text;
    // A body compile reads a head whose parameters are declared already.
    bool declared = state_.mode != CompilerState::modeBody;
    if ((declared && name.token.nameKind == NewSyntaxScanner::parameterName) ||
        (!first && state_.pendingNames.contains(text)))
        return failNamed(alreadyParameter, text);
    if (declared && name.token.nameKind == NewSyntaxScanner::localName)
        return failNamed(alreadyLocal, text);
    if (first)
        state_.pendingNames.start(text, state_.line);
    else
        state_.pendingNames.add(text, state_.line);
    return true;
}

bool NewSyntaxParser::declareParameters(bool byReference, const NewSyntaxValue& type,
                                        NewSyntaxValue* defaultValue, bool negate) {
    // Taken from the value at once; from here on the guard below owns it and recycles it on
    // whichever return is reached.
    T* constant = defaultValue ? takeConstant(*defaultValue) : nullptr;
    struct Release {
        T*& value;
        ~Release() { T::recycle(value); }
    } release{constant};
    // A name the scanner met in the head's own group is a parameter from now on.
    PendingNames& names = state_.pendingNames;
    for (std::int32_t i = 0; i < names.count(); ++i)
        for (std::int32_t j = 0; j < i; ++j)
            if (compareNamesNoCase(names[i].name, names[j].name) == 0)
                return failNamed(alreadyParameter, names[i].name);
    // Parameters with defaults must come last. defaultSeen_ lasts across groups, so once one group
    // has a default, a later group without one is refused, and the message names its first
    // parameter.
    if (!defaultValue) {
        if (defaultSeen_)
            return failNamed(missingDefault, names[0].name);
    } else {
        defaultSeen_ = true;
    }
    // A body compile finds the parameters in the table already. The checks above still run, but
    // declaring again would double the records.
    if (state_.mode == CompilerState::modeBody)
        return true;
    // Marks where this group starts: with 2 parameters present and 3 names pending, the default
    // goes to the records 2 to 4.
    std::int32_t first = state_.parameterCount();
    for (std::int32_t i = 0; i < names.count(); ++i)
        declareVariable(names[i].name, names[i].line, type, true, byReference);
    if (!defaultValue)
        return true;

    std::string name = typeName(type);
    if (byReference) {
        std::string text = "byref " + name;
        reportNamedError(defaultNotAllowed, text.c_str());
        return false;
    }
    // literalClass 2 is the void literal. It has emitted no code so far, so a construct that takes
    // it must emit PushVoid or AssignVoid itself or refuse it.
    bool isVoid = defaultValue->literalClass == 2;
    std::uint8_t kind = type.isArray ? kindArray : type.type;
    if (kind == T::kindObject || kind == kindListVar || kind == kindAny) {
        if (!isVoid)
            return failNamed(defaultMustBeVoid, name.c_str());
        // Setting the mark is enough for void. The payload is not written, because for a list it
        // holds the template of the declared type.
        for (std::int32_t i = first; i < state_.parameterCount(); ++i)
            (*state_.parameters)[i].defaultMark = 1;
        return true;
    }
    if (kind == T::kindDate || kind == T::kindDateTime || kind == kindArray)
        return failNamed(defaultNotAllowed, name.c_str());
    // A literal brings its own constant. A named constant stays the property of its symbol, so it
    // is just read here and not handed to the guard.
    const T* value = constant;
    if (!value && defaultValue->token.symbol)
        value = static_cast<const ConstSymbol*>(defaultValue->token.symbol)->value();
    if (!value || isVoid) {
        reportDefaultArgumentError(incompatibleAssignment, nullptr);
        return false;
    }
    if (negate && constant) {
        if (std::uint32_t message = negateConstant(*constant)) {
            reportDefaultArgumentError(message, nullptr);
            return false;
        }
    }
    for (std::int32_t i = first; i < state_.parameterCount(); ++i) {
        TypeSpec& record = (*state_.parameters)[i];
        std::uint8_t valueKind = value->getKind();
        if (kind == T::kindInteger) {
            if (valueKind == T::kindInteger) {
                record.payload.integer = value->getInteger();
            } else if (valueKind == T::kindReal) {
                double number = value->getNumber();
                // A real without a fraction suits an integer parameter: 3.0 becomes 3, while 2.5
                // is refused.
                if (number != std::floor(number)) {
                    reportDefaultArgumentError(fractionForInteger, nullptr);
                    return false;
                }
                // The range is tested before the cast because converting a double that does not
                // fit an int is undefined in C++. 3000000000.0 has no fraction but stops here.
                if (number < -2147483648.0 || number > 2147483647.0) {
                    reportDefaultArgumentError(integerOverflow, nullptr);
                    return false;
                }
                record.payload.integer = static_cast<std::int32_t>(number);
            } else {
                reportDefaultArgumentError(incompatibleAssignment, nullptr);
                return false;
            }
        } else if (kind <= T::kindAcceleration) {
            // This branch relies on the order of the kind numbers: kinds up to kindAcceleration,
            // integer aside, keep their default as a real. An integer, a real or a value of the
            // parameter's own kind fits; a value of another kind is refused.
            if (valueKind == T::kindInteger)
                record.payload.real = value->getInteger();
            else if (valueKind == T::kindReal || valueKind == kind)
                record.payload.real = value->getNumber();
            else {
                reportDefaultArgumentError(incompatibleAssignment, nullptr);
                return false;
            }
        } else if (kind == T::kindBoolean && valueKind == T::kindBoolean) {
            record.payload.integer = value->getBoolean() ? 1 : 0;
        } else if (kind == T::kindString && valueKind == T::kindString) {
            // Each entry owns its text: copies of the declarations copy owned texts only.
            record.payload.text = BaseDLL::FastStrDup1(value->getString());
            // -1 instead of 1 marks a default whose text the record owns. The continue is needed,
            // or the assignment after the branches would overwrite the mark with 1.
            record.defaultMark = -1;
            continue;
        } else {
            reportDefaultArgumentError(incompatibleAssignment, nullptr);
            return false;
        }
        record.defaultMark = 1;
    }
    return true;
}

bool NewSyntaxParser::declareResult(const NewSyntaxValue& type) {
    // In a body compile the result is declared already, and without a target there is nothing to
    // fill.
    if (state_.mode == CompilerState::modeBody || !state_.resultTarget)
        return true;
    TypeSpec& result = *state_.resultTarget;
    result.kind = type.isArray ? kindArray : type.type;
    result.elementKind =
        type.isArray ? (type.type == T::kindObject ? std::uint8_t{T::kindPathVar} : type.type)
                     : type.subKind;
    if (result.kind == kindListVar) {
        // Returning here keeps the array sizes below from being written into the payload that now
        // holds the template.
        result.payload.listTemplate = declaredListTemplate(type, "result");
        return true;
    }
    result.payload.sizes[0] = type.sizes[0];
    result.payload.sizes[1] = type.sizes[1];
    return true;
}

bool NewSyntaxParser::addDimension(NewSyntaxValue& shape, NewSyntaxValue& number) {
    // The constant is taken and recycled before the checks, so no failure leaves it behind. A
    // third dimension is reported as one too many even when its number is invalid as well; 0 or a
    // real such as 3.0 is reported as not positive.
    T* constant = takeConstant(number);
    bool integral = constant && constant->getKind() == T::kindInteger && constant->getInteger() > 0;
    std::int32_t size = integral ? constant->getInteger() : 0;
    T::recycle(constant);
    if (shape.dimensionCount >= 2)
        return fail(tooManyDimensions);
    if (!integral)
        return fail(dimensionNotPositive);
    shape.sizes[shape.dimensionCount++] = size;
    return true;
}

void NewSyntaxParser::addColumnType(NewSyntaxValue& shape, const NewSyntaxValue& column) {
    // columnTypes_ is a member reused by one declaration after another, so the first column of a
    // new shape must clear what the last declaration left.
    if (shape.count++ == 0)
        columnTypes_.clear();
    columnTypes_.push_back(ListVarType::listTypeOfValueKind(column.type, column.subKind));
}

bool NewSyntaxParser::arrayOrColumns(NewSyntaxValue& type, const NewSyntaxValue& shape) {
    if (shape.count > 0) {
        if (type.type != kindListVar)
            return fail(columnTypesForListsOnly);
        // Several column types are accepted for sub-kind 6 alone; the other lists take exactly
        // one.
        if (shape.count > 1 && type.subKind != 6)
            return fail(oneColumnType);
        // A column holds one kind of value: "any" names none.
        if (std::ranges::find(columnTypes_, ldtNone) != columnTypes_.end())
            return fail(illegalColumnType);
        // 254 columns are the most that pass.
        if (shape.count >= 255)
            return fail(tooManyColumns);
        type.listType = ListVarType::make(type.subKind, columnTypes_.data(), shape.count);
        return true;
    }
    if (type.type == kindListVar)
        return fail(arrayOfLists);
    if (shape.dimensionCount == 2) {
        // The product is formed in 64 bits because two accepted sizes can exceed 32 bits. 10000 by
        // 10000 gives exactly 100000000 and passes, 10000 by 10001 does not. The second size has
        // its own limit: 1 by 20000000 is refused although the product is small enough.
        std::int64_t product = static_cast<std::int64_t>(shape.sizes[0]) * shape.sizes[1];
        if (shape.sizes[0] > 100000000 || shape.sizes[1] > 16777215 || product > 100000000)
            return fail(dimensionsTooLarge);
    } else if (shape.dimensionCount == 1 && shape.sizes[0] > 100000000) {
        return fail(dimensionsTooLarge);
    }
    type.isArray = true;
    type.sizes[0] = shape.sizes[0];
    type.sizes[1] = shape.sizes[1];
    return true;
}

void NewSyntaxParser::finishMethod() {
    CodeCell* last = state_.code.last();
    // The code has to end with a boundary followed by EndOfCode. A marker left by the last line
    // feed is turned into that boundary and takes the current line; without a marker, a new
    // boundary is added for the line after it.
    if (isBareMarker(last))
        last->value = boundary(state_.line);
    else
        state_.code.emitCell(0, boundary(state_.line + 1));
    state_.code.emitOp(op(Opcode::EndOfCode));
}

// ---- statements

void NewSyntaxParser::lineMarker() {
    state_.code.emitLineMarker(scanner_.followingLine());
}

void NewSyntaxParser::statementStart(bool lookaheadRead) {
    // If the parser has already read the statement's first token, the scanner stands behind it and
    // the token's own line counts. Otherwise the next token has to be looked for.
    state_.code.emitLineMarker(lookaheadRead ? scanner_.tokenLine() : scanner_.nextTokenLine());
}

void NewSyntaxParser::startStatement(const NewSyntaxValue& statement) {
    // A marker directly before the statement's first cell becomes its boundary and keeps its line.
    // Other markers stay bare, so a statement without code of its own adds no boundary.
    if (statement.first && isBareMarker(statement.first->previous))
        statement.first->previous->value = boundary(statement.first->previous->high());
}

// Decides what a lone operand means as a statement. The order counts: void emits nothing, an
// expression whose value is wanted is stored in valueSlot, a parenthesised path becomes a call,
// and a designator is evaluated and its value dropped. What is left had no use and is an error.
bool NewSyntaxParser::operandStatement(NewSyntaxValue& operand) {
    if (operand.literalClass == 2)
        return true;
    if (state_.expressionStatement && state_.valueSlot >= 0) {
        // The slot is any-typed: emptied first, it takes a value of another type than before.
        state_.code.emitOp(op(Opcode::ResetAnyLocal));
        state_.code.emitInt(state_.valueSlot);
        state_.code.emitOp(op(Opcode::PushLocal));
        state_.code.emitInt(state_.valueSlot);
        state_.code.emitOp(op(Opcode::Assign));
        return true;
    }
    if (operand.designator && operand.parenthesized && !operand.hasList && !operand.callsExecute) {
        // The old syntax's statement "(path)" calls the method there: path.execute.
        if (operand.patch)
            operand.patch->value = 2;
        NewSyntaxValue execute;
        execute.token.text = "execute";
        NewSyntaxValue call;
        memberName(operand, execute, call);
        settleRead(call);
    }
    if (operand.designator || state_.expressionStatement) {
        // The operand has left a value on the stack that no instruction will take; without Drop it
        // would stay there after the statement.
        state_.code.emitOp(op(Opcode::Drop));
        return true;
    }
    // A lone "a = b" is probably meant as an assignment, so it gets a message of its own.
    // parentheses clears lastOperator, so "(a = b)" gets the general one.
    if (operand.lastOperator == op(Opcode::Equal))
        return fail(equalityNotUsed);
    if (operand.lastOperator == op(Opcode::NotEqual))
        return fail(inequalityNotUsed);
    return fail(expressionNotUsed);
}

bool NewSyntaxParser::assignment(NewSyntaxValue& target, std::int32_t opcode, NewSyntaxValue& value,
                                 NewSyntaxValue& result) {
    // A member indexed at once is named as a reference: the element is changed in the member's
    // value, which then goes back through the member's own write.
    if (target.access && target.patch && target.patch != target.access) {
        // memberName emits MemberOf, the access cell and the name; an index list then adds
        // MakeElementReference and its own patch cell. So the index follows the member directly
        // when the cell before the patch is MakeElementReference and the cell before that is
        // access->next, the name.
        const CodeCell* reference = target.patch->previous;
        if (reference->isOp(op(Opcode::MakeElementReference)) &&
            reference->previous == target.access->next)
            target.access->value = 1;
    }
    // The target's last access is set to 1 outright, in place of the value settleRead would have
    // given it.
    if (target.patch)
        target.patch->value = 1;
    result = {};
    if (value.literalClass == 2) {
        // Void can be assigned but not combined: an assignment that also calculates has no meaning
        // for it.
        if (opcode != op(Opcode::Assign))
            return false;
        state_.code.emitOp(op(Opcode::AssignVoid));
        result.first = target.first;
        return true;
    }
    // The target was parsed first, so its cells stand before the value's, but the value must be on
    // the stack first. The cells from target.first up to value.first move to the end: T V becomes
    // V T and then the opcode. The statement therefore starts with the value's first cell.
    // declareLocals and returnStatement emit the same order directly.
    state_.code.moveToEnd(target.first, value.first);
    state_.code.emitOp(opcode);
    result.first = firstOf(value, target);
    return true;
}

bool NewSyntaxParser::addLocalName(const NewSyntaxValue& name, bool first) {
    const char* text = name.token.text;
    if (isVariable(name) || (!first && state_.pendingNames.contains(text)))
        return failNamed(alreadyLocal, text);
    if (first)
        state_.pendingNames.start(text, state_.line);
    else
        state_.pendingNames.add(text, state_.line);
    return true;
}

bool NewSyntaxParser::declareLocals(const NewSyntaxValue* type, NewSyntaxValue* value,
                                    NewSyntaxValue& result) {
    result = {};
    if (state_.formula)
        return fail(localsInFormula);
    NewSyntaxValue inferred;
    inferred.type = kindInferred;
    const NewSyntaxValue& declared = type ? *type : inferred;
    PendingNames& names = state_.pendingNames;
    std::int32_t lastSlot = 0;
    std::vector<std::int32_t> slots;
    for (std::int32_t i = 0; i < names.count(); ++i) {
        // Slots are handed out in the order of the names, so lastSlot ends as that of the last
        // name.
        lastSlot = declareVariable(names[i].name, names[i].line, declared, false, false);
        slots.push_back(lastSlot);
    }
    if (!value)
        return true;
    bool isVoid = value->literalClass == 2;
    // Void gives no type to infer, so locals declared without one become any. A slot is turned
    // into an index of the locals by taking off the parameters and 1: with two parameters, slot 3
    // is index 0.
    if (!type && isVoid)
        for (std::int32_t slot : slots)
            (*state_.locals)[static_cast<std::uint32_t>(slot - state_.parameterCount() - 1)].kind =
                kindAny;
    CodeCell* store = state_.code.emitOp(op(Opcode::PushLocal));
    state_.code.emitInt(lastSlot);
    std::int32_t storeOp =
        isVoid ? op(Opcode::AssignVoid) : (type ? op(Opcode::Assign) : CodeList::inferDeclaration);
    state_.code.emitOp(storeOp);
    // The value is calculated once, stored in the last name's slot and copied from there. For the
    // slots 3, 4 and 5 it goes to 5, then from 5 to 4 and from 5 to 3. At least one name must be
    // pending, since size() - 1 is unsigned.
    for (std::size_t i = slots.size() - 1; i-- > 0;) {
        state_.code.emitOp(type || isVoid ? op(Opcode::CopyLocal) : CodeList::inferCopy);
        state_.code.emitPair(lastSlot, slots[i]);
    }
    result.first = value->first ? value->first : store;
    return true;
}

bool NewSyntaxParser::print(std::int32_t count, NewSyntaxValue& result) {
    result = {};
    result.first = state_.code.emitOp(op(Opcode::Print));
    state_.code.emitInt(count);
    return true;
}

bool NewSyntaxParser::returnStatement(NewSyntaxValue* value, NewSyntaxValue& result) {
    result = {};
    // Inside a for loop the loop's own values still lie on the stack, so leaving the method takes
    // a different opcode. While and repeat loops keep none there and do not count.
    std::int32_t returnOp = fors_.empty() ? op(Opcode::Return) : op(Opcode::ReturnFromLoop);
    if (!value) {
        result.first = state_.code.emitOp(returnOp);
        return true;
    }
    bool hasResult = state_.resultTarget && state_.resultTarget->kind != kindInferred;
    // A formula may return a value without a declared result.
    if (!hasResult && !state_.formula)
        return fail(noReturnValue);
    // Slot 0 is the result variable, so "return x" stores x there and then returns.
    CodeCell* push = state_.code.emitOp(op(Opcode::PushLocal));
    state_.code.emitInt(0);
    state_.code.emitOp(value->literalClass == 2 ? op(Opcode::AssignVoid) : op(Opcode::Assign));
    state_.code.emitOp(returnOp);
    result.first = value->first ? value->first : push;
    return true;
}

bool NewSyntaxParser::loopJump(bool isContinue, NewSyntaxValue* count, NewSyntaxValue& result) {
    result = {};
    T* constant = count ? takeConstant(*count) : nullptr;
    std::int32_t n = 1;
    bool valid = true;
    if (constant) {
        valid = constant->getKind() == T::kindInteger && constant->getInteger() > 0;
        n = valid ? constant->getInteger() : 0;
        // The constant is recycled before the loop depth is looked at, so neither error below
        // leaves it behind.
        T::recycle(constant);
    }
    std::int32_t depth = static_cast<std::int32_t>(state_.loops.size());
    if (depth == 0)
        return fail(isContinue ? continueOutsideLoop : exitloopOutsideLoop);
    if (!valid || n > depth)
        return fail(invalidLoopCount);
    // The index of the loop the jump is for, counted from the outermost: at depth 3 a count of 2
    // gives 1, the middle loop.
    std::int32_t target = depth - n;
    std::int32_t pops = 0;
    // Adds up the stack values of the loops being left. With loops holding 0, 2 and 1 values and a
    // count of 2, exitloop removes 2 + 1 = 3. A continue removes 1, because the loop that goes on
    // still needs its own values.
    for (std::int32_t i = target + (isContinue ? 1 : 0); i < depth; ++i)
        pops += state_.loops[static_cast<std::size_t>(i)].stackValues;
    CodeCell* operand;
    if (pops > 0) {
        result.first = state_.code.emitOp(op(Opcode::ExitLoops));
        state_.code.emitInt(pops);
        operand = state_.code.emitCellRef(nullptr);
    } else {
        result.first = state_.code.emitOp(op(Opcode::Jump));
        operand = state_.code.emitCellRef(nullptr);
    }
    // The target does not exist yet. closeLoop fills the operand in when the loop of this index
    // closes.
    state_.pendingJumps.push_back({operand, target, isContinue});
    return true;
}

bool NewSyntaxParser::forgetLocal(const NewSyntaxValue& name, NewSyntaxValue& result) {
    result = {};
    if (name.token.nameKind != NewSyntaxScanner::localName || name.token.type != kindAny)
        return fail(forgetNeedsAnyLocal);
    result.first = state_.code.emitOp(op(Opcode::ResetAnyLocal));
    state_.code.emitInt(name.token.slot);
    return true;
}

bool NewSyntaxParser::waitFor(NewSyntaxValue& duration, NewSyntaxValue& result) {
    result = {};
    if (state_.formula)
        return fail(notInFormulas);
    if (duration.literalClass == 2)
        return false;
    CodeCell* wait = state_.code.emitOp(op(Opcode::Wait));
    result.first = duration.first ? duration.first : wait;
    return true;
}

// ---- if

bool NewSyntaxParser::ifCondition(const NewSyntaxValue& condition, bool opensIf) {
    if (condition.literalClass == 2)
        return false;
    // An elseif comes with opensIf false and uses the context of its if again; ifBranchEnd has
    // settled the previous condition jump by then.
    if (opensIf)
        ifs_.push_back({});
    ifs_.back().conditionJump = jumpBeforeMarkers(op(Opcode::JumpIfFalse));
    return true;
}

// Closes a branch that another condition follows. The code runs: condition, JumpIfFalse to L,
// body, Jump to the end, L. The jump to the end stays open in the chain until endIf, and L is
// where the next condition is tested.
void NewSyntaxParser::ifBranchEnd() {
    lastMarkerToBoundary();
    IfContext& context = ifs_.back();
    chain(context.endJumps, jump(op(Opcode::Jump), nullptr));
    patch(context.conditionJump, joinLabel());
    context.conditionJump = nullptr;
}

void NewSyntaxParser::elseBranch() {
    IfContext& context = ifs_.back();
    // Unlike in ifBranchEnd, the jump goes in front of the trailing markers instead of turning the
    // last one into a boundary.
    chain(context.endJumps, jumpBeforeMarkers(op(Opcode::Jump)));
    patch(context.conditionJump, joinLabel());
    context.conditionJump = nullptr;
}

void NewSyntaxParser::endIf(NewSyntaxValue& result, const NewSyntaxValue& condition) {
    IfContext& context = ifs_.back();
    CodeCell* end = joinLabel();
    // Still set when the if had no else: a false condition then goes straight to the end.
    // elseBranch clears it, so the jump is not patched twice.
    if (context.conditionJump)
        patch(context.conditionJump, end);
    settleChain(context.endJumps, end);
    ifs_.pop_back();
    result = {};
    result.first = condition.first;
}

// ---- loops

void NewSyntaxParser::openLoop(std::int32_t stackValues) {
    // stackValues is how many values the loop keeps on the run-time stack: 0 for repeat and while,
    // 1 or 2 for a for loop. loopJump adds these numbers up, so they must match what the loop's
    // opcodes leave there.
    state_.loops.push_back({stackValues, nullptr});
}

void NewSyntaxParser::closeLoop(CodeCell* continueTarget, CodeCell* exit) {
    std::int32_t depth = static_cast<std::int32_t>(state_.loops.size()) - 1;
    std::vector<CompilerState::PendingJump>& pending = state_.pendingJumps;
    for (std::size_t i = 0; i < pending.size();) {
        // Just the jumps aimed at the innermost loop are settled; those for outer loops stay
        // pending until their own loop closes. After an erase the next entry has moved to position
        // i, so i stays as it is.
        if (pending[i].depth == depth) {
            patch(pending[i].operand, pending[i].isContinue ? continueTarget : exit);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    state_.loops.pop_back();
}

void NewSyntaxParser::repeatStart(NewSyntaxValue& result) {
    result = {};
    result.first = joinLabel();
    repeatStarts_.push_back(result.first);
    openLoop(0);
}

// A continue must reach the condition, so its target is fixed before the condition's code is
// emitted. If the body ends with a boundary, that cell serves as the target; otherwise a label is
// added. The code is not empty here, because repeatStart has emitted a label.
void NewSyntaxParser::repeatUntil() {
    lastMarkerToBoundary();
    CodeCell* last = state_.code.last();
    bool atBoundary = last->kind == 0 && last->opcode() == op(Opcode::EndStatement);
    state_.loops.back().continueTarget = atBoundary ? last : joinLabel();
}

bool NewSyntaxParser::repeatEnd(const NewSyntaxValue& condition) {
    if (condition.literalClass == 2)
        return false;
    // The loop goes back while the condition is false, and the exit label must come after this
    // jump. closeLoop removes the loop entry, so its continue target is passed in before that.
    jump(op(Opcode::JumpIfFalse), repeatStarts_.back());
    repeatStarts_.pop_back();
    closeLoop(state_.loops.back().continueTarget, joinLabel());
    return true;
}

void NewSyntaxParser::whileStart(NewSyntaxValue& result) {
    result = {};
    result.first = joinLabel();
    whileStarts_.push_back({result.first, nullptr});
}

bool NewSyntaxParser::whileCondition(const NewSyntaxValue& condition, bool leaveWhenTrue) {
    if (condition.literalClass == 2)
        return false;
    // leaveWhenTrue serves the form of the loop that ends once its condition holds; the jump is
    // then taken on true instead of false.
    whileStarts_.back().exitJump =
        jumpBeforeMarkers(leaveWhenTrue ? op(Opcode::JumpIfTrue) : op(Opcode::JumpIfFalse));
    openLoop(0);
    return true;
}

void NewSyntaxParser::whileEnd() {
    WhileContext context = whileStarts_.back();
    whileStarts_.pop_back();
    // This cell jumps back to the test, and continue jumps aim at it too, so both ways reach the
    // condition through the same cell.
    CodeCell* back = state_.code.emitOp(op(Opcode::JumpEndStatement));
    state_.code.emitCellRef(context.start);
    CodeCell* exit = joinLabel();
    patch(context.exitJump, exit);
    closeLoop(back, exit);
}

bool NewSyntaxParser::forCounter(bool declared, const NewSyntaxValue& name) {
    ForContext context;
    context.declared = declared;
    if (!declared) {
        // A counter that is not declared in the head must be an existing integer local. Parameters
        // are refused, and so are counters of outer heads, by their negative slot.
        if (name.token.nameKind != NewSyntaxScanner::localName || name.token.slot < 0 ||
            name.token.type != T::kindInteger)
            return fail(counterNotIntegerLocal);
        context.slot = name.token.slot;
    } else {
        // A declared counter may reuse the name of an outer head's counter, whose slot is
        // negative, but not that of a parameter or local.
        if (isVariable(name) && name.token.slot >= 0)
            return failNamed(alreadyLocal, name.token.text);
        TypeSpec* counter = state_.headCounters.declare(name.token.text, state_.line);
        // The complement keeps these slots apart from ordinary ones: a depth of 0 gives -1 and a
        // depth of 2 gives -3, while parameters and locals count up from 1.
        counter->slot = ~state_.forStackDepth();
        context.slot = counter->slot;
        context.counter = state_.headCounters.count() - 1;
    }
    fors_.push_back(context);
    return true;
}

bool NewSyntaxParser::forStart(bool declared, bool down, NewSyntaxValue& start) {
    if (start.literalClass == 2)
        return false;
    ForContext& context = fors_.back();
    context.down = down;
    if (declared) {
        // A declared counter gets the same one-step offset as a local one, given as an operand: 1
        // when counting down, -1 when counting up.
        state_.code.emitOp(op(Opcode::StartCounter));
        state_.code.emitInt(down ? 1 : -1);
        return true;
    }
    // The counter starts one step before the first value, because forLimit jumps straight to the
    // step at the loop's end, which moves the counter on before the body first runs. Counting up
    // from 1 stores 0, counting down from 5 stores 6. A loop whose range is empty is thus caught
    // by the same test as the last pass.
    T* one = T::allocate();
    one->setInteger(1);
    one->setStorage(T::storageConstant);
    state_.code.emitOp(op(Opcode::PushConstant));
    state_.code.emitValue(one);
    state_.code.emitOp(down ? op(Opcode::Add) : op(Opcode::Subtract));
    state_.code.emitOp(op(Opcode::PushLocal));
    state_.code.emitInt(context.slot);
    state_.code.emitOp(op(Opcode::Assign));
    return true;
}

bool NewSyntaxParser::forLimitValue(const NewSyntaxValue& limit) {
    return limit.literalClass != 2;
}

void NewSyntaxParser::forLimit() {
    ForContext& context = fors_.back();
    // The jump's target is the step instruction, which forEnd emits; the operand stays open until
    // then. The body label follows, for the step to return to.
    context.limitJump = jumpBeforeMarkers(op(Opcode::ToCounterAndJump));
    context.body = joinLabel();
    // A declared counter lives on the stack beside the limit, which makes two values; with a local
    // as the counter just the limit lies there.
    openLoop(context.declared ? 2 : 1);
}

void NewSyntaxParser::forEnd() {
    ForContext context = fors_.back();
    fors_.pop_back();
    lastMarkerToBoundary();
    CodeCell* step;
    if (context.declared) {
        step = state_.code.emitOp(context.down ? op(Opcode::LoopDown) : op(Opcode::LoopUp));
    } else {
        step =
            state_.code.emitOp(context.down ? op(Opcode::LoopDownLocal) : op(Opcode::LoopUpLocal));
        state_.code.emitInt(context.slot);
    }
    state_.code.emitCellRef(context.body);
    // The first entry, a continue and the end of the body all go to the step, so the counter moves
    // and the limit is tested in one place.
    patch(context.limitJump, step);
    closeLoop(step, joinLabel());
    if (!context.declared)
        return;
    // The name ends with its loop. When symbols are collected, the entry is kept and given its
    // last line instead of being removed.
    if (state_.symbolCollection == 0)
        state_.headCounters.removeLast();
    else
        state_.headCounters.closeLoop(context.counter, state_.line);
}

// ---- waituntil and stopuntil

bool NewSyntaxParser::waitUntilStart(bool stop, NewSyntaxValue& result) {
    result = {};
    if (state_.formula)
        return fail(notInFormulas);
    // While this is set, the names in the condition are recorded as dependencies, and calls,
    // references and index lists are refused. Dependencies of an earlier wait are released first
    // so that they do not get into this one.
    state_.conditionMode = true;
    state_.dependencies.release();
    WaitContext context;
    context.stop = stop;
    // The false pushed here lies beneath the condition's value. If the condition holds at the
    // first test, this false is what the JumpIfFalse of waitUntilCondition takes, and it leads
    // straight to the end of the statement.
    context.start = state_.code.emitOp(op(Opcode::PushConstant));
    if (const ConstSymbol* no = builtinConstant("false"))
        state_.code.emitConstantSymbol(no);
    else
        state_.code.emitInt(0);
    context.loop = joinLabel();
    waits_.push_back(context);
    result.first = context.start;
    return true;
}

bool NewSyntaxParser::waitUntilCondition(const NewSyntaxValue& condition) {
    if (condition.literalClass == 2)
        return false;
    WaitContext& context = waits_.back();
    CodeCell* toAfter = jump(op(Opcode::JumpIfTrue), nullptr);
    context.waitCell = state_.code.emitOp(op(Opcode::WaitUntil));
    // The dependencies are operands of WaitUntil and must follow it directly. The recording and
    // the mode are ended before the result is looked at, so a failure does not leave the parser in
    // condition mode. Without a dependency nothing could wake the waiting method, hence the error.
    bool recorded = state_.dependencies.emitOperands(state_.code);
    state_.dependencies.release();
    state_.conditionMode = false;
    if (!recorded)
        return fail(noDependencies);
    jump(op(Opcode::Jump), context.loop);
    patch(toAfter, joinLabel());
    context.endJump = jump(op(Opcode::JumpIfFalse), nullptr);
    return true;
}

void NewSyntaxParser::waitUntilPriority() {
    // A stopuntil goes back to its priority expression, so the place before it is labelled;
    // waitUntilEnd jumps there. A waituntil goes back to its condition and needs no label here.
    WaitContext& context = waits_.back();
    if (context.stop)
        context.priority = joinLabel();
}

bool NewSyntaxParser::waitUntilTimeout(NewSyntaxValue& timeout) {
    T* constant = takeConstant(timeout);
    WaitContext& context = waits_.back();
    double seconds = 0;
    std::uint64_t bits;
    if (constant) {
        seconds = constant->numericValue();
        T::recycle(constant);
        // Written as a negated comparison so that a NaN is refused along with 0 and negative
        // values.
        if (!(seconds >= 1e-9))
            return fail(badTimeout);
        std::memcpy(&bits, &seconds, sizeof bits);
    } else {
        std::uint8_t type = timeout.token.type;
        if (!isVariable(timeout) || timeout.token.slot < 0 ||
            (type != T::kindInteger && type != T::kindReal && type != T::kindTime))
            return fail(badTimeout);
        double minusOne = -1.0;
        std::memcpy(&bits, &minusOne, sizeof bits);
        // Both forms of timeout share one 64-bit operand. A constant is stored as the bits of a
        // positive double; a variable as the bits of -1.0 with the slot added to the lowest ones,
        // so slot 3 gives 0xBFF0000000000003. As a constant is at least 1e-9, the sign tells the
        // two apart.
        bits += static_cast<std::uint64_t>(timeout.token.slot);
    }
    // WaitUntil was emitted before a timeout was known. Its opcode is changed in place and the
    // timeout goes directly behind it, ahead of the dependencies already there.
    context.waitCell->value = static_cast<ByteCode::Cell>(op(Opcode::WaitUntilWithTimeout));
    state_.code.insertAfter(ByteCode::cellPair, bits, context.waitCell);
    std::int32_t slot = declareWaitExpired(*state_.parameters, *state_.locals, state_.line);
    // Writes 0 to the waitexpired variable before the statement begins, so an earlier wait's
    // outcome does not carry over. The store becomes the statement's first cell, which
    // startStatement needs to find the marker before it.
    CodeCell* store = state_.code.insertBefore(
        0, static_cast<ByteCode::Cell>(op(Opcode::StoreIntegerConstant)), context.start);
    state_.code.insertAfter(ByteCode::cellPair, ByteCode::pairCell(0, slot), store);
    context.start = store;
    context.hasTimeout = true;
    return true;
}

void NewSyntaxParser::waitUntilEnd(bool hasPriority, NewSyntaxValue& result) {
    WaitContext context = waits_.back();
    waits_.pop_back();
    state_.code.emitOp(hasPriority ? op(Opcode::ContinueWithPriority)
                                   : op(Opcode::ContinueWithPriorityOne));
    if (context.stop)
        jump(op(Opcode::JumpIfTrue), context.priority);
    else
        jump(op(Opcode::Jump), context.loop);
    patch(context.endJump, joinLabel());
    // waitExpiredVariable reads this: the variable can be used as long as the last wait parsed had
    // a timeout.
    state_.timeoutMissing = !context.hasTimeout;
    result = {};
    result.first = context.start;
}

// ---- switch

void NewSyntaxParser::switchStart() {
    SwitchContext context;
    context.branches = new CaseBranchList();
    // The Switch cell goes in front of trailing markers, as the condition jumps do. Its operand
    // points to the still empty branch list, which the case actions then fill through the same
    // pointer.
    CodeCell* switchCell =
        state_.code.insertBeforeMarkers(0, static_cast<ByteCode::Cell>(op(Opcode::Switch)));
    state_.code.insertAfter(ByteCode::cellCaseTable, ByteCode::pointerCell(context.branches),
                            switchCell);
    switches_.push_back(context);
}

void NewSyntaxParser::caseStart() {
    SwitchContext& context = switches_.back();
    context.labels = LabelVector::allocate();
    // Kept for the branch, so that an error found in switchEnd can name a line of this case.
    context.line = state_.line;
}

bool NewSyntaxParser::addCaseLabel(NewSyntaxValue& label, bool negate) {
    T* constant = takeConstant(label);
    if (!constant && label.token.symbol && !label.token.symbol->isFunction()) {
        constant = T::allocate();
        // A named constant is copied, because the negation below changes the value in place and
        // would otherwise change the constant for its other uses.
        constant->initCopy(*static_cast<const ConstSymbol*>(label.token.symbol)->value());
        constant->setStorage(T::storageConstant);
    }
    if (!constant)
        return fail(caseLabelNotConstant);
    if (std::uint32_t message = negate ? negateConstant(*constant) : 0) {
        T::recycle(constant);
        return fail(message);
    }
    // From here on the label vector holds the constant; the error path above has to recycle it
    // itself.
    switches_.back().labels->push(constant);
    return true;
}

void NewSyntaxParser::caseBody() {
    SwitchContext& context = switches_.back();
    CaseBranch branch;
    branch.line = context.line;
    // The branch takes over the label pointers. Clearing context.labels afterwards keeps the
    // destructor from releasing the vector again.
    for (std::uint32_t i = 0; i < context.labels->count(); ++i)
        branch.labels.push_back((*context.labels)[i]);
    LabelVector::recycle(context.labels);
    context.labels = nullptr;
    context.branches->branches.push_back(std::move(branch));
    // Before the marker of the line feed that ended the labels: the marker becomes the branch's
    // first boundary.
    context.branches->startCells.push_back(
        state_.code.insertBeforeMarkers(0, static_cast<ByteCode::Cell>(CodeList::joinLabel)));
}

void NewSyntaxParser::caseEnd() {
    lastMarkerToBoundary();
    // A branch does not run on into the next one: it ends with a jump that switchEnd aims at the
    // common end.
    chain(switches_.back().endJumps, jump(op(Opcode::Jump), nullptr));
}

void NewSyntaxParser::switchElse() {
    switches_.back().branches->defaultCell = joinLabel();
}

bool NewSyntaxParser::switchEnd(NewSyntaxValue& result, const NewSyntaxValue& value) {
    SwitchContext context = switches_.back();
    switches_.pop_back();
    CodeCell* end = joinLabel();
    settleChain(context.endJumps, end);
    // Without an else, a value that matches no label goes on behind the switch.
    if (!context.branches->defaultCell)
        context.branches->defaultCell = end;
    std::string message;
    std::int32_t line = 0;
    // The labels can be checked against one another only once the last branch is in the list. On
    // an error the current line is set to the one found by the check, so the report points there
    // instead of at the end of the switch.
    context.branches->labelClass = CaseTable::checkLabels(*context.branches, message, line);
    if (context.branches->labelClass == CaseTable::classError) {
        state_.line = line;
        reportErrorText(message.c_str());
        return false;
    }
    result = {};
    result.first = value.first;
    return true;
}

// ---- expressions

void NewSyntaxParser::literal(NewSyntaxValue& value, std::int32_t literalClass) {
    T* constant = takeConstant(value);
    value.first = state_.code.emitOp(op(Opcode::PushConstant));
    // The constant passes to the code cell. For class 1 the record keeps a pointer to that same
    // object, which lets negate change it in place.
    state_.code.emitValue(constant);
    value.literalClass = literalClass;
    value.literal = literalClass == 1 ? constant : nullptr;
    value.designator = false;
}

void NewSyntaxParser::constantSymbol(NewSyntaxValue& value) {
    value.first = state_.code.emitOp(op(Opcode::PushConstant));
    state_.code.emitConstantSymbol(static_cast<const ConstSymbol*>(value.token.symbol));
    // Class 0 although the value is constant: the cell refers to the symbol's shared value, so a
    // minus sign must become an instruction and not change it.
    value.literalClass = 0;
}

bool NewSyntaxParser::negate(NewSyntaxValue& operand, NewSyntaxValue& result) {
    if (operand.literalClass == 2)
        return false;
    result = operand;
    result.designator = false;
    result.lastOperator = 0;
    // For -5 the code holds PushConstant 5 already; the constant itself becomes -5 and no Negate
    // is emitted. The class stays 1, so a second minus sign changes it again.
    if (operand.literalClass == 1 && operand.literal) {
        if (std::uint32_t message = negateConstant(*operand.literal))
            return fail(message);
        return true;
    }
    result.literalClass = 0;
    CodeCell* negateCell = state_.code.emitOp(op(Opcode::Negate));
    result.first = operand.first ? operand.first : negateCell;
    return true;
}

bool NewSyntaxParser::unary(NewSyntaxValue& operand, std::int32_t opcode, NewSyntaxValue& result) {
    if (operand.literalClass == 2)
        return false;
    result = {};
    CodeCell* cell = state_.code.emitOp(opcode);
    result.first = operand.first ? operand.first : cell;
    return true;
}

bool NewSyntaxParser::binary(NewSyntaxValue& left, std::int32_t opcode, NewSyntaxValue& right,
                             NewSyntaxValue& result) {
    if (left.literalClass == 2 || right.literalClass == 2)
        return false;
    result = {};
    // Both operands have emitted their code, so the opcode just follows: "a + b" becomes a, b,
    // Add.
    state_.code.emitOp(opcode);
    result.first = firstOf(left, right);
    result.lastOperator = opcode;
    return true;
}

bool NewSyntaxParser::comparison(NewSyntaxValue& left, std::int32_t opcode, NewSyntaxValue& right,
                                 NewSyntaxValue& result) {
    result = {};
    result.lastOperator = opcode;
    bool leftVoid = left.literalClass == 2;
    bool rightVoid = right.literalClass == 2;
    if (leftVoid || rightVoid) {
        // Void can be tested for equality or inequality; it has no order, so "<" and the like are
        // refused.
        bool equal = opcode == op(Opcode::Equal);
        if (!equal && opcode != op(Opcode::NotEqual))
            return fail(voidComparison);
        // With void on both sides the answer is known now: "=" gives true and "<>" gives false.
        // Void has emitted no code, so there are no operands to remove.
        if (leftVoid && rightVoid) {
            result.first = state_.code.emitOp(op(Opcode::PushConstant));
            if (const ConstSymbol* answer = builtinConstant(equal ? "true" : "false"))
                state_.code.emitConstantSymbol(answer);
            return true;
        }
        NewSyntaxValue& tested = leftVoid ? right : left;
        // Set outright, whatever the access held: an index list that settleRead took to 2 goes
        // back to 0.
        if (tested.patch)
            tested.patch->value = 0;
        state_.code.emitOp(op(Opcode::TestVoid));
        state_.code.emitInt(equal ? 0 : 1);
        result.first = tested.first;
        return true;
    }
    state_.code.emitOp(opcode);
    result.first = firstOf(left, right);
    return true;
}

void NewSyntaxParser::shortCircuitStart(bool isAnd, NewSyntaxValue&) {
    // Emitted between the two operands, so the right one can be skipped. Without short-circuiting,
    // SkipCell takes the jump's place and the cells keep the same layout, with an operand to patch
    // in both cases.
    std::int32_t opcode = state_.noShortCircuit
                              ? op(Opcode::SkipCell)
                              : (isAnd ? op(Opcode::AndThen) : op(Opcode::OrElse));
    shortJumps_.push_back(jump(opcode, nullptr));
}

bool NewSyntaxParser::shortCircuitEnd(bool isAnd, NewSyntaxValue& left, NewSyntaxValue& right,
                                      NewSyntaxValue& result) {
    CodeCell* operand = shortJumps_.back();
    // Popped before the check for void, so the stack still matches the open operators when the
    // expression is refused. For "a and b" the code is: a, AndThen to L, b, CheckBoolean, L.
    shortJumps_.pop_back();
    if (left.literalClass == 2 || right.literalClass == 2)
        return false;
    std::int32_t opcode = state_.noShortCircuit
                              ? (isAnd ? op(Opcode::SequenceAnd) : op(Opcode::SequenceOr))
                              : op(Opcode::CheckBoolean);
    state_.code.emitOp(opcode);
    patch(operand, joinLabel());
    result = {};
    result.first = left.first;
    return true;
}

void NewSyntaxParser::parentheses(NewSyntaxValue& inner, NewSyntaxValue& result) {
    result = inner;
    if (inner.designator)
        warn(parenthesesWithoutEffect);
    result.designator = false;
    result.parenthesized = true;
    result.lastOperator = 0;
    // Without the access cell, later steps no longer reach into the parenthesised part. Class 1
    // falls to 0 as well, so "-(5)" emits a Negate, while a void in parentheses stays void.
    result.patch = nullptr;
    if (result.literalClass == 1)
        result.literalClass = 0;
}

bool NewSyntaxParser::whenCondition(const NewSyntaxValue& condition) {
    if (condition.literalClass == 2)
        return false;
    whenJumps_.push_back(jump(op(Opcode::JumpIfFalse), nullptr));
    return true;
}

void NewSyntaxParser::whenElse(const NewSyntaxValue& value) {
    // Void has emitted nothing so far. Both branches must leave one value on the stack, so it is
    // pushed here.
    if (value.literalClass == 2)
        state_.code.emitOp(op(Opcode::PushVoid));
    CodeCell* toEnd = jump(op(Opcode::Jump), nullptr);
    patch(whenJumps_.back(), joinLabel());
    // One stack entry serves both jumps: first the one to the else value, then the one to the end.
    // The code runs: condition, JumpIfFalse to L1, first value, Jump to L2, L1, second value, L2.
    whenJumps_.back() = toEnd;
}

bool NewSyntaxParser::whenEnd(NewSyntaxValue& condition, NewSyntaxValue& value,
                              NewSyntaxValue& result) {
    if (value.literalClass == 2)
        state_.code.emitOp(op(Opcode::PushVoid));
    patch(whenJumps_.back(), joinLabel());
    whenJumps_.pop_back();
    result = {};
    result.first = condition.first;
    return true;
}

bool NewSyntaxParser::readDesignator(NewSyntaxValue& designator, NewSyntaxValue& result) {
    result = designator;
    // The access cell is settled once the designator is complete, since a suffix could still
    // replace it before. In a condition this is also where the recorded path ends.
    settleRead(result);
    result.designator = true;
    result.literalClass = 0;
    if (state_.conditionMode)
        state_.dependencies.endDesignator();
    return true;
}

// ---- designators

void NewSyntaxParser::recordDependency(const char* name) {
    if (state_.conditionMode)
        state_.dependencies.addNameText(name);
}

bool NewSyntaxParser::name(NewSyntaxValue& name, NewSyntaxValue& result) {
    result = {};
    result.designator = true;
    // Variables come first, so a local or parameter hides an object of the same name.
    if (isVariable(name)) {
        result.first = state_.code.emitOp(op(Opcode::PushLocal));
        state_.code.emitInt(name.token.slot);
        if (state_.conditionMode)
            state_.dependencies.addSlot(name.token.slot);
        return true;
    }
    const char* text = name.token.text;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "XSelf" matches too. The
    // operand is the letter's character code, 120 for x and 121 for y.
    if (state_.formula && ((text[0] | 0x20) == 'x' || (text[0] | 0x20) == 'y') &&
        compareNamesNoCase(text + 1, "self") == 0) {
        result.first = state_.code.emitOp(op(Opcode::PushFormulaCellIndex));
        state_.code.emitInt((text[0] | 0x20) == 'x' ? 120 : 121);
        return true;
    }
    // An unknown name is not an error here: it is stored as text and looked up when the method
    // runs.
    result.first = state_.code.emitOp(op(Opcode::NameInLocation));
    result.patch = result.access = state_.code.emitOp(2);
    state_.code.emitNameText(text);
    recordDependency(text);
    return true;
}

bool NewSyntaxParser::rootName(NewSyntaxValue& name, NewSyntaxValue& result) {
    result = {};
    result.designator = true;
    // The "." goes before the name, so that the recorded path starts at the top folder. The name
    // is not compared with variables: behind a leading dot a local of the same name does not
    // count.
    recordDependency(".");
    result.first = state_.code.emitOp(op(Opcode::NameInTopFolder));
    result.patch = result.access = state_.code.emitOp(2);
    state_.code.emitNameText(name.token.text);
    recordDependency(name.token.text);
    return true;
}

bool NewSyntaxParser::referenceName(NewSyntaxValue& name, std::int32_t access,
                                    NewSyntaxValue& result) {
    result = {};
    if (state_.conditionMode)
        return fail(refInCondition);
    // A variable has no path to refer to. referenceOrVariable accepts one with a warning and reads
    // it as a plain name; here it is an error.
    if (isVariable(name))
        return fail(refWithoutEffect);
    result.designator = true;
    result.first = state_.code.emitOp(op(Opcode::RefOperator));
    state_.code.emitOp(access);
    state_.code.emitNameText(name.token.text);
    return true;
}

bool NewSyntaxParser::referenceOrVariable(NewSyntaxValue& name, NewSyntaxValue& result) {
    if (!isVariable(name))
        return referenceName(name, op(Opcode::NameInLocation), result);
    warn(refWithoutEffect);
    return this->name(name, result);
}

bool NewSyntaxParser::memberName(NewSyntaxValue& path, NewSyntaxValue& name,
                                 NewSyntaxValue& result) {
    result = {};
    // A member that no object of this version has fails at every run. The name may still be
    // a child object's, which a dotted name reaches first, so the method compiles.
    if (MemberTable::onlyNotInThisVersion(name.token.text))
        reportCompileWarningText(
            ResMessage::loadUtf8With1(MemberDescriptor::notInThisVersionMessage,
                                      MsgArg::fromString(name.token.text))
                .formatUtf8());
    result.designator = true;
    CodeCell* access = state_.code.emitOp(op(Opcode::MemberOf));
    result.first = path.first ? path.first : access;
    // assignment relies on the order of these three cells: MemberOf, the access cell, then the
    // name as access->next.
    result.patch = result.access = state_.code.emitOp(2);
    state_.code.emitNameText(name.token.text);
    recordDependency(name.token.text);
    return true;
}

bool NewSyntaxParser::memberReference(NewSyntaxValue& path, NewSyntaxValue& name,
                                      NewSyntaxValue& result) {
    result = {};
    if (state_.conditionMode)
        return fail(refInCondition);
    result.designator = true;
    CodeCell* access = state_.code.emitOp(op(Opcode::MemberOf));
    result.first = path.first ? path.first : access;
    result.patch = result.access = state_.code.emitOp(2);
    // The RefOperator cell between the access cell and the name is what sets this apart from the
    // cells memberName emits.
    state_.code.emitOp(op(Opcode::RefOperator));
    state_.code.emitNameText(name.token.text);
    return true;
}

void NewSyntaxParser::memberLocation(NewSyntaxValue& path, NewSyntaxValue& result) {
    result = {};
    result.designator = true;
    CodeCell* access = state_.code.emitOp(op(Opcode::MemberOf));
    result.first = path.first ? path.first : access;
    result.patch = result.access = state_.code.emitOp(2);
    // The location is fetched like a named member: "~" has its own row among the members.
    state_.code.emitNameText("~");
    recordDependency("~");
}

bool NewSyntaxParser::keyword(std::int32_t token, NewSyntaxValue& result) {
    result = {};
    result.designator = true;
    std::int32_t opcode = 0;
    const char* dependency = nullptr;
    const NewSyntaxScanner::Rules& words = scanner_.rules();
    if (token == words.self) {
        // The same word has three meanings: in a formula it is the object "?" stands for, in a
        // method held by an attribute it is the method itself, and otherwise it is the plain self.
        opcode = state_.formula
                     ? op(Opcode::PushQuery)
                     : (state_.selfIsAttribute ? op(Opcode::PushSelfMethod) : op(Opcode::PushSelf));
        dependency = "self";
    } else if (token == words.basis) {
        opcode = op(Opcode::PushTopFolder);
    } else if (token == words.current) {
        opcode = op(Opcode::PushCurrent);
        dependency = "current";
    } else if (token == words.root) {
        opcode = op(Opcode::PushRoot);
        dependency = "root";
    } else if (token == words.rootFolder) {
        opcode = op(Opcode::PushRootFolder);
        dependency = "rootfolder";
    } else if (token == '@') {
        opcode = op(Opcode::PushAt);
        dependency = "@";
    } else if (token == '?') {
        opcode = op(Opcode::PushQuery);
        dependency = "?";
    } else {
        // Tokens not named above end here and count as "~", so a new keyword needs its own branch
        // before this one.
        opcode = op(Opcode::PushLocationOwner);
        dependency = "~";
    }
    result.first = state_.code.emitOp(opcode);
    if (dependency)
        recordDependency(dependency);
    return true;
}

bool NewSyntaxParser::resultVariable(NewSyntaxValue& result) {
    result = {};
    bool hasResult = state_.resultTarget && state_.resultTarget->kind != kindInferred;
    if (!hasResult && !state_.formula)
        return fail(noReturnValue);
    result.designator = true;
    // Slot 0 again, the slot returnStatement stores into: setting the variable and returning a
    // value write to the same place.
    result.first = state_.code.emitOp(op(Opcode::PushLocal));
    state_.code.emitInt(0);
    recordDependency("result");
    return true;
}

bool NewSyntaxParser::waitExpiredVariable(NewSyntaxValue& result) {
    result = {};
    // extra() holds the variable's slot. 0 can stand for "none" because slot 0 belongs to the
    // result.
    if (state_.timeoutMissing || !state_.locals || state_.locals->extra() == 0)
        return fail(waitExpiredUnavailable);
    result.designator = true;
    result.first = state_.code.emitOp(op(Opcode::PushLocal));
    state_.code.emitInt(static_cast<std::int32_t>(state_.locals->extra()));
    return true;
}

bool NewSyntaxParser::implicitIndex(NewSyntaxValue& index, NewSyntaxValue& result) {
    if (!state_.formula)
        return fail(implicitListAccess);
    result = index;
    result.designator = true;
    // An index without a path means the object that holds the formula. PushQuery is put in front
    // of the index code already emitted, so that the object lies beneath the index values.
    result.first = state_.code.insertBefore(0, static_cast<ByteCode::Cell>(op(Opcode::PushQuery)),
                                            index.first);
    return true;
}

bool NewSyntaxParser::function(NewSyntaxValue& function, NewSyntaxValue* arguments, bool,
                               NewSyntaxValue& result) {
    result = {};
    result.designator = true;
    const auto* symbol = static_cast<const FuncSymbol*>(function.token.symbol);
    std::int32_t count = arguments ? arguments->count : 0;
    std::int32_t arity = symbol->arity();
    // An arity of 0 or more is an exact count. A negative one stands for a variable count, limited
    // by the function's row; without a row the count is not checked here.
    if (arity >= 0 && count != arity) {
        reportArgumentCountError(argumentCountFixed, symbol->name(), count, arity);
        return false;
    }
    if (arity < 0) {
        const BuiltinVarRow* row = symbol->varRow();
        if (row && count < row->minimumCount) {
            reportArgumentCountError(argumentCountAtLeast, symbol->name(), count,
                                     row->minimumCount);
            return false;
        }
        if (row && count > row->maximumCount) {
            reportArgumentCountError(argumentCountAtMost, symbol->name(), count, row->maximumCount);
            return false;
        }
    }
    CodeCell* call;
    if (symbol->varRow() && symbol->varRow()->function == &InterpreterBuiltins::executeCode) {
        // The text runs as a call of the running method: the count is that of its arguments.
        call = state_.code.emitOp(op(Opcode::ExecuteCode));
        // The first argument is the text itself, so with a text and two arguments the count is 2.
        state_.code.emitInt(count - 1);
    } else if (symbol->varRow() && symbol->varRow()->function == &InterpreterBuiltins::execute) {
        // The same in the old syntax; the count holds the text.
        call = state_.code.emitOp(op(Opcode::Execute));
        state_.code.emitInt(count);
    } else if (arity < 0) {
        // With a variable count the number of arguments has to go into the code; for a fixed one
        // the symbol is enough.
        call = state_.code.emitOp(op(Opcode::CallBuiltinVariable));
        state_.code.emitFunctionSymbol(symbol);
        state_.code.emitInt(count);
    } else {
        call =
            state_.code.emitOp(arity == 0 ? op(Opcode::CallBuiltin) : op(Opcode::CallBuiltinFixed));
        state_.code.emitFunctionSymbol(symbol);
    }
    // Without arguments the call cell itself starts the expression.
    result.first = arguments && arguments->first ? arguments->first : call;
    return true;
}

bool NewSyntaxParser::argumentListStart(NewSyntaxValue& result) {
    result = {};
    if (state_.conditionMode)
        return fail(callInCondition);
    // Emitted before the arguments, whose code follows; argumentListEnd adds the call with their
    // number. The patch cell becomes the designator's last access.
    result.first = state_.code.emitOp(op(Opcode::ArgumentListMarker));
    result.patch = state_.code.emitOp(2);
    result.hasList = true;
    return true;
}

void NewSyntaxParser::argumentListEnd(NewSyntaxValue& list, std::int32_t count) {
    state_.code.emitOp(op(Opcode::CallWithArguments));
    state_.code.emitInt(count);
    list.hasList = true;
}

bool NewSyntaxParser::indexListStart(NewSyntaxValue& result) {
    result = {};
    if (state_.conditionMode)
        return fail(indexInCondition);
    result.first = state_.code.emitOp(op(Opcode::MakeElementReference));
    // Starts at 0, not at 2 like names and argument lists, which is why settleRead flips the value
    // instead of setting one.
    result.patch = state_.code.emitOp(0);
    result.hasList = true;
    return true;
}

bool NewSyntaxParser::indexListEnd(NewSyntaxValue& list, std::int32_t count) {
    // An element is named by one or two indexes, as in [2] or [2,5].
    if (count > 2)
        return fail(tooManyIndexes);
    state_.code.emitOp(op(Opcode::IndexReference));
    state_.code.emitInt(count);
    list.hasList = true;
    return true;
}

bool NewSyntaxParser::classIndex(NewSyntaxValue& number, NewSyntaxValue& result) {
    result = {};
    T* constant = takeConstant(number);
    bool integral = constant && constant->getKind() == T::kindInteger;
    std::int32_t k = integral ? constant->getInteger() : 0;
    T::recycle(constant);
    if (!integral)
        return fail(classIndexNotInteger);
    result.first = state_.code.emitOp(op(Opcode::IndexedUnit));
    state_.code.emitInt(k);
    // Only a positive number is recorded as a dependency; 0 or a negative one gets its cell but is
    // not watched.
    if (state_.conditionMode && k > 0)
        state_.dependencies.addClassIndex(k);
    return true;
}

void NewSyntaxParser::attachSuffix(NewSyntaxValue& target, const NewSyntaxValue& suffix) {
    if (!target.first)
        target.first = suffix.first;
    if (suffix.hasList) {
        target.hasList = true;
        // The access cell moves on to the newest suffix, so a read or an assignment settles the
        // last access and leaves the ones before it as they were emitted.
        target.patch = suffix.patch;
    }
}

void NewSyntaxParser::suffixOnAccess(NewSyntaxValue& access, NewSyntaxValue& suffix) {
    if (!suffix.hasList)
        return;
    // The name is no longer the last access, so its own cell is set to 0 here and the suffix's
    // cell becomes the one to settle. The access field still points to the name's cell, which
    // assignment needs to recognise an indexed member.
    if (access.access)
        access.access->value = 0;
    access.patch = suffix.patch;
}

bool NewSyntaxParser::designatorSuffix(NewSyntaxValue& designator, std::int32_t token,
                                       std::int32_t count, NewSyntaxValue& result) {
    // The result has no access cell, so a later settleRead leaves the value set here alone.
    result = {};
    result.designator = true;
    result.first = designator.first;
    CodeCell* patchCell = designator.patch;
    const NewSyntaxScanner::Rules& words = scanner_.rules();
    if (token == words.voidWord) {
        // The same cells as for a comparison with "= void": access 0 and TestVoid with operand 0.
        if (patchCell)
            patchCell->value = 0;
        state_.code.emitOp(op(Opcode::TestVoid));
        state_.code.emitInt(0);
    } else if (token == words.forgetWord) {
        if (patchCell)
            patchCell->value = 1;
        state_.code.emitOp(op(Opcode::Forget));
    } else if (token == words.createWord) {
        if (patchCell)
            patchCell->value = 0;
        state_.code.emitOp(op(Opcode::CallCreate));
        state_.code.emitInt(count);
    }
    return true;
}

bool NewSyntaxParser::refKeyword() {
    return fail(refKeywordGone);
}

// ---- arguments

void NewSyntaxParser::argument(NewSyntaxValue& value, NewSyntaxValue& result) {
    result = value;
    if (value.literalClass == 2)
        result.first = state_.code.emitOp(op(Opcode::PushVoid));
}

bool NewSyntaxParser::positional(NewSyntaxValue& value, NewSyntaxValue& result) {
    // A void literal is refused here because wildcard pushes void for its own meaning; accepted,
    // the two could not be told apart.
    if (value.literalClass == 2)
        return false;
    result = {};
    CodeCell* cell = state_.code.emitOp(op(Opcode::MakeIndex));
    result.first = value.first ? value.first : cell;
    return true;
}

void NewSyntaxParser::wildcard(NewSyntaxValue& result) {
    result = {};
    result.first = state_.code.emitOp(op(Opcode::PushVoid));
}

bool NewSyntaxParser::range(NewSyntaxValue& from, NewSyntaxValue* to, NewSyntaxValue& result) {
    result = {};
    result.first = from.first;
    // The sign tells the two forms apart. A single corner such as {1,2} gives -2; a range from
    // {1,2} to {3,4} gives 2 + 2 = 4. Both corners must have equally many parts, so half of a
    // positive count belongs to either corner.
    std::int32_t count = -from.count;
    if (to) {
        if (to->count != from.count)
            return fail(rangesIncompatible);
        count = from.count + to->count;
    }
    CodeCell* cell = state_.code.emitOp(op(Opcode::MakeRange));
    state_.code.emitInt(count);
    if (!result.first)
        result.first = cell;
    return true;
}
