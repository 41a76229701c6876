// The parser of the method language: LALR(1) parsers generated from NewSyntaxParser.y (the
// default syntax) and OldSyntaxParser.y (the old syntax), whose actions are the operations of
// this class, so that both syntaxes build the same code. In one pass it records the method's
// parameters, result type and locals in the compiler state's tables and builds the first-pass
// code that the second pass turns into byte code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/NewSyntaxScanner.h"

#include <cstdint>
#include <vector>

class CaseBranchList;
class CompilerState;
class LabelVector;
struct CodeCell;

// The semantic value of every grammar symbol.
struct NewSyntaxValue {
    NewSyntaxScanner::Value token;
    CodeCell* first = nullptr;  // the first cell of the symbol's code; null when it has none
    CodeCell* patch = nullptr;  // the cell that settles a designator's access mode
    CodeCell* access = nullptr; // the mode cell of a designator's last name access
    TransientObject* literal = nullptr; // a number or time literal's value, negated in place
    // 0 an ordinary expression, 1 a number or time literal, 2 void.
    std::int32_t literalClass = 0;
    bool designator = false;
    bool parenthesized = false;
    bool callsExecute = false;     // the old syntax's "(path)(arguments)": path.execute(arguments)
    std::int32_t lastOperator = 0; // the operator of a binary expression, for unused results
    std::int32_t count = 0;        // arguments, indexes, names, bound items
    bool hasList = false;          // a call suffix with an argument or index list
    // A type: its kind, element kind or list sub-kind, and array sizes.
    std::uint8_t type = 0;
    std::uint8_t subKind = 0;
    std::int32_t sizes[2] = {0, 0};
    std::int32_t dimensionCount = 0;
    bool isArray = false;
    // A list type with column types: the packed declared type (ListVarType).
    std::uint64_t listType = 0;
};

class KORVANT_CORE_API NewSyntaxParser {
public:
    explicit NewSyntaxParser(CompilerState& state,
                             const NewSyntaxScanner::Rules& rules = NewSyntaxScanner::newSyntax);
    NewSyntaxParser(const NewSyntaxParser&) = delete;
    NewSyntaxParser& operator=(const NewSyntaxParser&) = delete;
    ~NewSyntaxParser();

    // 0 when the text was accepted, 1 otherwise. The parser must have been made with the
    // syntax's scanner rules.
    std::int32_t parse();
    std::int32_t parseOldSyntax();

    // The parser's hooks.
    std::int32_t nextToken(NewSyntaxValue& value);
    void syntaxError(const char* message);
    static void discard(NewSyntaxValue& value);

    // Method head.
    bool beginBody(std::int32_t lookahead, NewSyntaxValue& lookaheadValue);
    // The old syntax's body: its first statement's start marks its beginning.
    bool beginOldSyntaxBody(std::int32_t lookahead, NewSyntaxValue& lookaheadValue);
    bool addParameterName(const NewSyntaxValue& name, bool first);
    bool declareParameters(bool byReference, const NewSyntaxValue& type,
                           NewSyntaxValue* defaultValue, bool negate);
    bool declareResult(const NewSyntaxValue& type);
    bool arrayOrColumns(NewSyntaxValue& type, const NewSyntaxValue& shape);
    bool addDimension(NewSyntaxValue& shape, NewSyntaxValue& number);
    // Collects a column type; arrayOrColumns checks them with the type they belong to.
    void addColumnType(NewSyntaxValue& shape, const NewSyntaxValue& column);
    void finishMethod();

    // Statements.
    void lineMarker();
    // The old syntax's statements, which line feeds do not separate: the marker of the line of
    // the next statement, whether or not its first token is read.
    void statementStart(bool lookaheadRead);
    void startStatement(const NewSyntaxValue& statement);
    bool operandStatement(NewSyntaxValue& operand);
    bool assignment(NewSyntaxValue& target, std::int32_t op, NewSyntaxValue& value,
                    NewSyntaxValue& result);
    bool addLocalName(const NewSyntaxValue& name, bool first);
    bool declareLocals(const NewSyntaxValue* type, NewSyntaxValue* value, NewSyntaxValue& result);
    bool print(std::int32_t count, NewSyntaxValue& result);
    bool returnStatement(NewSyntaxValue* value, NewSyntaxValue& result);
    bool loopJump(bool isContinue, NewSyntaxValue* count, NewSyntaxValue& result);
    bool forgetLocal(const NewSyntaxValue& name, NewSyntaxValue& result);
    bool waitFor(NewSyntaxValue& duration, NewSyntaxValue& result);

    // if: the condition's jump (of the if or of an elseif), each elseif and else, the end.
    bool ifCondition(const NewSyntaxValue& condition, bool opensIf);
    void ifBranchEnd();
    void elseBranch();
    void endIf(NewSyntaxValue& result, const NewSyntaxValue& condition);
    // Loops.
    void repeatStart(NewSyntaxValue& result);
    void repeatUntil();
    bool repeatEnd(const NewSyntaxValue& condition);
    void whileStart(NewSyntaxValue& result);
    // The old syntax's from loop leaves when the condition is true.
    bool whileCondition(const NewSyntaxValue& condition, bool leaveWhenTrue);
    void whileEnd();
    bool forCounter(bool declared, const NewSyntaxValue& name);
    bool forStart(bool declared, bool down, NewSyntaxValue& start);
    bool forLimitValue(const NewSyntaxValue& limit);
    void forLimit();
    void forEnd();
    // waituntil and stopuntil.
    bool waitUntilStart(bool stop, NewSyntaxValue& result);
    bool waitUntilCondition(const NewSyntaxValue& condition);
    void waitUntilPriority();
    bool waitUntilTimeout(NewSyntaxValue& timeout);
    void waitUntilEnd(bool hasPriority, NewSyntaxValue& result);
    // switch.
    void switchStart();
    void caseStart();
    bool addCaseLabel(NewSyntaxValue& label, bool negate);
    void caseBody();
    void caseEnd();
    void switchElse();
    bool switchEnd(NewSyntaxValue& result, const NewSyntaxValue& value);

    // Expressions.
    void literal(NewSyntaxValue& value, std::int32_t literalClass);
    void constantSymbol(NewSyntaxValue& value);
    bool negate(NewSyntaxValue& operand, NewSyntaxValue& result);
    bool unary(NewSyntaxValue& operand, std::int32_t opcode, NewSyntaxValue& result);
    bool binary(NewSyntaxValue& left, std::int32_t opcode, NewSyntaxValue& right,
                NewSyntaxValue& result);
    bool comparison(NewSyntaxValue& left, std::int32_t opcode, NewSyntaxValue& right,
                    NewSyntaxValue& result);
    void shortCircuitStart(bool isAnd, NewSyntaxValue& left);
    bool shortCircuitEnd(bool isAnd, NewSyntaxValue& left, NewSyntaxValue& right,
                         NewSyntaxValue& result);
    void parentheses(NewSyntaxValue& inner, NewSyntaxValue& result);
    bool whenCondition(const NewSyntaxValue& condition);
    void whenElse(const NewSyntaxValue& value);
    bool whenEnd(NewSyntaxValue& condition, NewSyntaxValue& value, NewSyntaxValue& result);
    // Read a designator as an operand.
    bool readDesignator(NewSyntaxValue& designator, NewSyntaxValue& result);

    // Designators.
    bool name(NewSyntaxValue& name, NewSyntaxValue& result);
    bool rootName(NewSyntaxValue& name, NewSyntaxValue& result);
    bool referenceName(NewSyntaxValue& name, std::int32_t access, NewSyntaxValue& result);
    bool memberName(NewSyntaxValue& path, NewSyntaxValue& name, NewSyntaxValue& result);
    bool memberReference(NewSyntaxValue& path, NewSyntaxValue& name, NewSyntaxValue& result);
    // The old syntax's ref of a name: a variable is read as it is, with a warning.
    bool referenceOrVariable(NewSyntaxValue& name, NewSyntaxValue& result);
    void memberLocation(NewSyntaxValue& path, NewSyntaxValue& result);
    bool keyword(std::int32_t token, NewSyntaxValue& result);
    bool resultVariable(NewSyntaxValue& result);
    bool waitExpiredVariable(NewSyntaxValue& result);
    bool implicitIndex(NewSyntaxValue& index, NewSyntaxValue& result);
    bool function(NewSyntaxValue& function, NewSyntaxValue* arguments, bool withList,
                  NewSyntaxValue& result);
    // Call suffixes: ( args ), :k and [ indexes ] after an access.
    bool argumentListStart(NewSyntaxValue& result);
    void argumentListEnd(NewSyntaxValue& list, std::int32_t count);
    bool indexListStart(NewSyntaxValue& result);
    bool indexListEnd(NewSyntaxValue& list, std::int32_t count);
    bool classIndex(NewSyntaxValue& number, NewSyntaxValue& result);
    void attachSuffix(NewSyntaxValue& target, const NewSyntaxValue& suffix);
    void suffixOnAccess(NewSyntaxValue& access, NewSyntaxValue& suffix);
    bool designatorSuffix(NewSyntaxValue& designator, std::int32_t token, std::int32_t count,
                          NewSyntaxValue& result);
    bool refKeyword();
    // Arguments.
    void argument(NewSyntaxValue& value, NewSyntaxValue& result);
    bool positional(NewSyntaxValue& value, NewSyntaxValue& result);
    void wildcard(NewSyntaxValue& result);
    bool range(NewSyntaxValue& from, NewSyntaxValue* to, NewSyntaxValue& result);

    // The first cell of a symbol: its own or the position of the next cell.
    static CodeCell* firstOf(const NewSyntaxValue& a, const NewSyntaxValue& b);

private:
    struct IfContext {
        CodeCell* conditionJump = nullptr; // the operand of the last conditional jump
        CodeCell* endJumps = nullptr;      // chain of the jumps to the end
    };
    struct WhileContext {
        CodeCell* start;
        CodeCell* exitJump;
    };
    struct WaitContext {
        bool stop = false;
        bool hasTimeout = false;
        CodeCell* start = nullptr;    // the statement's first cell
        CodeCell* loop = nullptr;     // where the condition is evaluated again
        CodeCell* waitCell = nullptr; // the suspending instruction
        CodeCell* endJump = nullptr;
        CodeCell* priority = nullptr; // the priority code of stopuntil
    };
    struct ForContext {
        bool declared = false;
        bool down = false;
        std::int32_t slot = 0;
        std::uint32_t counter = 0; // the head-declared counter's index
        CodeCell* limitJump = nullptr;
        CodeCell* body = nullptr;
    };
    struct SwitchContext {
        CaseBranchList* branches = nullptr; // owned by the code list
        LabelVector* labels = nullptr;
        CodeCell* endJumps = nullptr;
        std::int32_t line = 0;
    };

    bool fail(std::uint32_t message);
    bool failNamed(std::uint32_t message, const char* name);
    void warn(std::uint32_t message);
    CodeCell* jump(std::int32_t opcode, CodeCell* target);
    CodeCell* jumpBeforeMarkers(std::int32_t opcode);
    CodeCell* joinLabel();
    void patch(CodeCell* operand, CodeCell* target);
    // Chains a jump operand onto a list of jumps to one target, and settles them.
    static void chain(CodeCell*& list, CodeCell* operand);
    void settleChain(CodeCell*& list, CodeCell* target);
    void lastMarkerToBoundary();
    void settleRead(NewSyntaxValue& designator);
    void recordDependency(const char* name);
    void openLoop(std::int32_t stackValues);
    void closeLoop(CodeCell* continueTarget, CodeCell* exit);
    bool isVariable(const NewSyntaxValue& name) const;
    std::int32_t declareVariable(const char* name, std::int32_t line, const NewSyntaxValue& type,
                                 bool parameter, bool byReference);

    CompilerState& state_;
    NewSyntaxScanner scanner_;
    std::vector<IfContext> ifs_;
    std::vector<WhileContext> whileStarts_;
    std::vector<CodeCell*> repeatStarts_;
    std::vector<ForContext> fors_;
    std::vector<WaitContext> waits_;
    std::vector<SwitchContext> switches_;
    std::vector<CodeCell*> shortJumps_;
    // The column types of the list type being read, as list data types.
    std::vector<std::uint8_t> columnTypes_;
    std::vector<CodeCell*> whenJumps_;
    bool defaultSeen_ = false;
};
