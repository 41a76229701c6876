/* The grammar of the method language's old syntax: "(" parameters ")" ":" result "is" locals
   "do" statements "end;", statements separated by ";", line feeds blanks. Its actions are the
   operations of NewSyntaxParser, so that both syntaxes build the same code; the token numbers
   are fixed by the scanner's old-syntax rules. There are no error productions: the first syntax
   error ends the parse. */

%define api.pure full
%define api.prefix {korscriptOld}
%define api.value.type {NewSyntaxValue}
%define parse.error simple
%param {NewSyntaxParser& p}

%code top {
// The prefix renames the parser's functions but not its two types; both grammars link into one
// library, so each carries its prefix on them too.
#define yysymbol_kind_t korscriptOldsymbol_kind_t
#define yyalloc korscriptOldalloc
}

%code requires {
#include "KorvantCore/methods/NewSyntaxParser.h"
}

%code {
#include "KorvantCore/script/CodeList.h"
#include "KorvantCore/script/Opcode.h"

// The stack starts with 200 entries and doubles up to 10000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

int korscriptOldlex(NewSyntaxValue* value, NewSyntaxParser& p) {
    return p.nextToken(*value);
}

void korscriptOlderror(NewSyntaxParser& p, const char* message) {
    p.syntaxError(message);
}

constexpr int op(Opcode opcode) {
    return static_cast<int>(opcode);
}

} // namespace

#define ABORT_UNLESS(ok) do { if (!(ok)) YYABORT; } while (0)
#define LOOKAHEAD_READ (yychar != KORSCRIPTOLDEMPTY)
}

%destructor { NewSyntaxParser::discard($$); } NUMBER STRING

%token NUMBER 257 STRING 258 NAME 259 FUNCTION 260 CONSTANT 261 ASSIGN 262 DIV 263 MOD 264
%token RANGE 265 AND 266 OR 267 NOT 268 LOCAL 269 IF 270 THEN 271 ELSE 272 ELSEIF 273 END 274
%token FROM 275 UNTIL 276 WAITUNTIL 277 STOPUNTIL 278 PRIO 279 PRINT 280 RESULT 281
%token CURRENT 282 DO 283 LOOP 284 IS 285 ROOT 286 SELF 287 BASIS 288 RETURN 289 BOOLEAN 290
%token INTEGER 291 REAL 292 STRINGTYPE 293 TIME 294 LENGTH 295 WEIGHT 296 SPEED 297
%token ACCELERATION 298 DATE 299 DATETIME 300 OBJECT 301 LIST 302 QUEUE 303 STACK 304
%token TABLE 305 ANY 306 INSPECT 307 WHEN 308 LE 309 GE 310 NE 311 FEQ 312 FGE 313 FLE 314
%token VOID 315 FORGET 316 CREATE 317 BYREF 318 WAIT 319 ROOTFOLDER 320 REPEAT 321 WHILE 322
%token FOR 323 TO 324 DOWNTO 325 NEXT 326 EXITLOOP 327 PLACEHOLDER 328 REF 331

%left OR
%left AND
%nonassoc '=' NE '<' '>' LE GE FEQ FLE FGE
%left '+' '-'
%left '*' '/' DIV MOD
%precedence UMINUS NOT

%expect 0
%start method

%%

method
    : head IS bodyStart localSection DO statements END ';' { p.finishMethod(); }
    ;

bodyStart
    : %empty { ABORT_UNLESS(p.beginOldSyntaxBody(yychar, yylval)); }
    ;

head
    : parameters
    | parameters ':' type { ABORT_UNLESS(p.declareResult($3)); }
    ;

parameters
    : %empty
    | '(' ')'
    | '(' paramDecls ')'
    | '(' paramDecls ';' ')'
    ;

paramDecls
    : paramDecl
    | paramDecls ';' paramDecl
    ;

paramDecl
    : paramNames ':' type { ABORT_UNLESS(p.declareParameters(false, $3, nullptr, false)); }
    | BYREF paramNames ':' type { ABORT_UNLESS(p.declareParameters(true, $4, nullptr, false)); }
    ;

paramNames
    : NAME { ABORT_UNLESS(p.addParameterName($1, true)); }
    | paramNames ',' NAME { ABORT_UNLESS(p.addParameterName($3, false)); }
    ;

localSection
    : optionalLocal
    | optionalLocal localDecls
    | optionalLocal localDecls ';'
    ;

optionalLocal
    : %empty
    | LOCAL
    ;

localDecls
    : localDecl
    | localDecls ';' localDecl
    ;

localDecl
    : localNames ':' type { ABORT_UNLESS(p.declareLocals(&$3, nullptr, $$)); }
    ;

localNames
    : NAME { ABORT_UNLESS(p.addLocalName($1, true)); }
    | localNames ',' NAME { ABORT_UNLESS(p.addLocalName($3, false)); }
    ;

type
    : basicType
    | basicType '[' bracketSpec ']' { $$ = $1; ABORT_UNLESS(p.arrayOrColumns($$, $3)); }
    ;

basicType
    : BOOLEAN { $$ = {}; $$.type = 11; }
    | INTEGER { $$ = {}; $$.type = 0; }
    | REAL { $$ = {}; $$.type = 1; }
    | STRINGTYPE { $$ = {}; $$.type = 12; }
    | TIME { $$ = {}; $$.type = 5; }
    | LENGTH { $$ = {}; $$.type = 2; }
    | WEIGHT { $$ = {}; $$.type = 3; }
    | SPEED { $$ = {}; $$.type = 4; }
    | ACCELERATION { $$ = {}; $$.type = 6; }
    | DATE { $$ = {}; $$.type = 8; }
    | DATETIME { $$ = {}; $$.type = 9; }
    | OBJECT { $$ = {}; $$.type = 13; }
    | LIST { $$ = {}; $$.type = 17; $$.subKind = 7; }
    | QUEUE { $$ = {}; $$.type = 17; $$.subKind = 9; }
    | STACK { $$ = {}; $$.type = 17; $$.subKind = 8; }
    | TABLE { $$ = {}; $$.type = 17; $$.subKind = 6; }
    | ANY { $$ = {}; $$.type = 29; }
    ;

bracketSpec
    : %empty { $$ = {}; }
    | columnTypes
    | dimensions
    ;

columnTypes
    : basicType { $$ = {}; p.addColumnType($$, $1); }
    | columnTypes ',' basicType { $$ = $1; p.addColumnType($$, $3); }
    ;

dimensions
    : NUMBER { $$ = {}; ABORT_UNLESS(p.addDimension($$, $1)); }
    | dimensions ',' NUMBER { $$ = $1; ABORT_UNLESS(p.addDimension($$, $3)); }
    ;

statements
    : statementStart statement
    | statements ';' statementStart statement
    ;

statementStart
    : %empty { p.statementStart(LOOKAHEAD_READ); }
    ;

statement
    : %empty { $$ = {}; }
    | plainStatement { $$ = $1; p.startStatement($$); }
    | PRINT { ABORT_UNLESS(p.print(0, $$)); p.startStatement($$); }
    | PRINT printArgs
        { ABORT_UNLESS(p.print($2.count, $$)); $$.first = $2.first; p.startStatement($$); }
    | RETURN { ABORT_UNLESS(p.returnStatement(nullptr, $$)); p.startStatement($$); }
    | RETURN expr { ABORT_UNLESS(p.returnStatement(&$2, $$)); p.startStatement($$); }
    ;

/* Inside an inspect branch print and return take operands only: a conditional expression
   there could not be told from the next branch's "when". */
branchStatements
    : statementStart branchStatement
    | branchStatements ';' statementStart branchStatement
    ;

branchStatement
    : %empty { $$ = {}; }
    | plainStatement { $$ = $1; p.startStatement($$); }
    | PRINT { ABORT_UNLESS(p.print(0, $$)); p.startStatement($$); }
    | PRINT printOperands
        { ABORT_UNLESS(p.print($2.count, $$)); $$.first = $2.first; p.startStatement($$); }
    | RETURN { ABORT_UNLESS(p.returnStatement(nullptr, $$)); p.startStatement($$); }
    | RETURN operand { ABORT_UNLESS(p.returnStatement(&$2, $$)); p.startStatement($$); }
    ;

printArgs
    : expr { $$ = $1; $$.count = 1; }
    | printArgs ',' expr { $$ = $1; $$.count++; }
    ;

printOperands
    : operand { $$ = $1; $$.count = 1; }
    | printOperands ',' operand { $$ = $1; $$.count++; }
    ;

plainStatement
    : operand { $$ = $1; ABORT_UNLESS(p.operandStatement($$)); }
    | designator ASSIGN expr { ABORT_UNLESS(p.assignment($1, op(Opcode::Assign), $3, $$)); }
    | LOCAL localNames ':' type { ABORT_UNLESS(p.declareLocals(&$4, nullptr, $$)); }
    | LOCAL localNames ':' type ASSIGN expr { ABORT_UNLESS(p.declareLocals(&$4, &$6, $$)); }
    | LOCAL localNames ASSIGN expr { ABORT_UNLESS(p.declareLocals(nullptr, &$4, $$)); }
    | ifStatement
    | loopStatement
    | EXITLOOP { ABORT_UNLESS(p.loopJump(false, nullptr, $$)); }
    | EXITLOOP NUMBER { ABORT_UNLESS(p.loopJump(false, &$2, $$)); }
    | waitKeyword { ABORT_UNLESS(p.waitUntilStart($1.count != 0, $$)); } expr
        { ABORT_UNLESS(p.waitUntilCondition($3)); } PRIO { p.waitUntilPriority(); } expr
        { $$ = $2; p.waitUntilEnd(true, $$); }
    | WAIT expr { ABORT_UNLESS(p.waitFor($2, $$)); }
    | inspectStatement
    | FORGET NAME { ABORT_UNLESS(p.forgetLocal($2, $$)); }
    ;

ifStatement
    : IF expr THEN { ABORT_UNLESS(p.ifCondition($2, true)); } statements elsifParts elsePart END
        { p.endIf($$, $2); }
    ;

elsifParts
    : %empty
    | elsifParts ELSEIF { p.ifBranchEnd(); } expr THEN
        { ABORT_UNLESS(p.ifCondition($4, false)); } statements
    ;

elsePart
    : %empty
    | ELSE { p.elseBranch(); } statements
    ;

/* from: the first statements run once, then the loop tests its condition before each pass
   and leaves when it is true. */
loopStatement
    : FROM statements UNTIL { p.whileStart($$); } expr LOOP
        { ABORT_UNLESS(p.whileCondition($5, true)); } statements END { $$ = $4; p.whileEnd(); }
    | REPEAT { p.repeatStart($$); } statements UNTIL { p.repeatUntil(); } expr
        { $$ = $2; ABORT_UNLESS(p.repeatEnd($6)); }
    | WHILE { p.whileStart($$); } expr LOOP { ABORT_UNLESS(p.whileCondition($3, false)); }
      statements END { $$ = $2; p.whileEnd(); }
    | FOR forCounter ASSIGN expr toOrDownto
        { ABORT_UNLESS(p.forStart($2.count != 0, $5.count != 0, $4)); }
      expr { ABORT_UNLESS(p.forLimitValue($7)); } LOOP { p.forLimit(); } statements NEXT
        { $$ = $4; p.forEnd(); }
    ;

forCounter
    : NAME { ABORT_UNLESS(p.forCounter(false, $1)); $$ = {}; $$.count = 0; }
    | LOCAL NAME { ABORT_UNLESS(p.forCounter(true, $2)); $$ = {}; $$.count = 1; }
    ;

toOrDownto
    : TO { $$ = {}; $$.count = 0; }
    | DOWNTO { $$ = {}; $$.count = 1; }
    ;

waitKeyword
    : WAITUNTIL { $$ = {}; $$.count = 0; }
    | STOPUNTIL { $$ = {}; $$.count = 1; }
    ;

inspectStatement
    : INSPECT expr { p.switchStart(); } whenBranches inspectElse END
        { ABORT_UNLESS(p.switchEnd($$, $2)); }
    ;

whenBranches
    : %empty
    | whenBranches whenBranch
    ;

whenBranch
    : WHEN { p.caseStart(); } caseLabels THEN { p.caseBody(); } branchStatements { p.caseEnd(); }
    ;

caseLabels
    : caseLabel
    | caseLabels ',' caseLabel
    ;

caseLabel
    : NUMBER { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | '-' NUMBER { ABORT_UNLESS(p.addCaseLabel($2, true)); }
    | STRING { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | CONSTANT { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | designator { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    ;

inspectElse
    : %empty
    | ELSE { p.switchElse(); } statements
    ;

expr
    : operand
    | WHEN expr THEN { ABORT_UNLESS(p.whenCondition($2)); } expr ELSE { p.whenElse($5); } expr
        { ABORT_UNLESS(p.whenEnd($2, $8, $$)); }
    ;

/* A parenthesised designator is a primary, which call suffixes may follow; parentheses around
   anything else hold an operation. */
operand
    : designator { ABORT_UNLESS(p.readDesignator($1, $$)); }
    | operation
    ;

operation
    : NUMBER { $$ = $1; p.literal($$, 1); }
    | STRING { $$ = $1; p.literal($$, 0); }
    | CONSTANT { $$ = $1; p.constantSymbol($$); }
    | VOID { $$ = {}; $$.literalClass = 2; }
    | '-' operand %prec UMINUS { ABORT_UNLESS(p.negate($2, $$)); }
    | NOT operand { ABORT_UNLESS(p.unary($2, op(Opcode::Not), $$)); }
    | operand '+' operand { ABORT_UNLESS(p.binary($1, op(Opcode::Add), $3, $$)); }
    | operand '-' operand { ABORT_UNLESS(p.binary($1, op(Opcode::Subtract), $3, $$)); }
    | operand '*' operand { ABORT_UNLESS(p.binary($1, op(Opcode::Multiply), $3, $$)); }
    | operand '/' operand { ABORT_UNLESS(p.binary($1, op(Opcode::Divide), $3, $$)); }
    | operand DIV operand { ABORT_UNLESS(p.binary($1, op(Opcode::IntegerDivide), $3, $$)); }
    | operand MOD operand { ABORT_UNLESS(p.binary($1, op(Opcode::Modulo), $3, $$)); }
    | operand AND { p.shortCircuitStart(true, $1); } operand
        { ABORT_UNLESS(p.shortCircuitEnd(true, $1, $4, $$)); }
    | operand OR { p.shortCircuitStart(false, $1); } operand
        { ABORT_UNLESS(p.shortCircuitEnd(false, $1, $4, $$)); }
    | operand '<' operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Less), $3, $$)); }
    | operand LE operand { ABORT_UNLESS(p.comparison($1, op(Opcode::LessOrEqual), $3, $$)); }
    | operand '>' operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Greater), $3, $$)); }
    | operand GE operand { ABORT_UNLESS(p.comparison($1, op(Opcode::GreaterOrEqual), $3, $$)); }
    | operand NE operand { ABORT_UNLESS(p.comparison($1, op(Opcode::NotEqual), $3, $$)); }
    | operand '=' operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Equal), $3, $$)); }
    | operand FEQ operand { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyEqual), $3, $$)); }
    | operand FLE operand
        { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyLessOrEqual), $3, $$)); }
    | operand FGE operand
        { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyGreaterOrEqual), $3, $$)); }
    | '(' operation ')' { p.parentheses($2, $$); }
    | '(' WHEN expr THEN { ABORT_UNLESS(p.whenCondition($3)); } expr ELSE { p.whenElse($6); } expr ')'
        { ABORT_UNLESS(p.whenEnd($3, $9, $$)); p.parentheses($$, $$); }
    ;

designator
    : path
    | path '.' VOID { ABORT_UNLESS(p.designatorSuffix($1, VOID, 0, $$)); }
    | path '.' FORGET { ABORT_UNLESS(p.designatorSuffix($1, FORGET, 0, $$)); }
    | path '.' CREATE { ABORT_UNLESS(p.designatorSuffix($1, CREATE, 0, $$)); }
    | path '.' CREATE '(' args ')' { ABORT_UNLESS(p.designatorSuffix($1, CREATE, $5.count, $$)); }
    ;

path
    : primary
    | path '.' NAME { ABORT_UNLESS(p.memberName($1, $3, $$)); } callSuffix
        { $$ = $4; p.suffixOnAccess($$, $5); }
    | path '.' '~' { p.memberLocation($1, $$); }
    ;

primary
    : FUNCTION { ABORT_UNLESS(p.function($1, nullptr, false, $$)); }
    | FUNCTION '(' ')' { ABORT_UNLESS(p.function($1, nullptr, true, $$)); }
    | FUNCTION '(' functionArgs ')' { ABORT_UNLESS(p.function($1, &$3, true, $$)); }
    | NAME { ABORT_UNLESS(p.name($1, $$)); } callSuffix { $$ = $2; p.suffixOnAccess($$, $3); }
    | '.' NAME { ABORT_UNLESS(p.rootName($2, $$)); } callSuffix
        { $$ = $3; p.suffixOnAccess($$, $4); }
    | objectKeyword { ABORT_UNLESS(p.keyword($1.count, $$)); } indexes
        { $$ = $2; p.suffixOnAccess($$, $3); }
    | '~' { ABORT_UNLESS(p.keyword('~', $$)); }
    | RESULT { ABORT_UNLESS(p.resultVariable($$)); } indexes
        { $$ = $2; p.suffixOnAccess($$, $3); }
    | index indexes { ABORT_UNLESS(p.implicitIndex($1, $$)); p.suffixOnAccess($$, $2); }
    | '(' designator ')' parenthesizedSuffix
        {
            $$ = $2;
            if ($4.callsExecute) {
                $$.access = $4.access;
                $$.patch = $4.patch;
                $$.callsExecute = true;
            }
            p.suffixOnAccess($$, $4);
            $$.hasList = $4.hasList;
            $$.parenthesized = true;
        }
    | REF '(' NAME ')' { ABORT_UNLESS(p.referenceOrVariable($3, $$)); }
    | REF '(' '.' NAME ')'
        { ABORT_UNLESS(p.referenceName($4, op(Opcode::NameInTopFolder), $$)); }
    | REF '(' path '.' NAME ')' { ABORT_UNLESS(p.memberReference($3, $5, $$)); }
    ;

objectKeyword
    : SELF { $$ = {}; $$.count = SELF; }
    | BASIS { $$ = {}; $$.count = BASIS; }
    | CURRENT { $$ = {}; $$.count = CURRENT; }
    | ROOT { $$ = {}; $$.count = ROOT; }
    | ROOTFOLDER { $$ = {}; $$.count = ROOTFOLDER; }
    | '@' { $$ = {}; $$.count = '@'; }
    | '?' { $$ = {}; $$.count = '?'; }
    ;

functionArgs
    : expr { p.argument($1, $$); $$.count = 1; }
    | functionArgs ',' expr { NewSyntaxValue arg; p.argument($3, arg); $$ = $1; $$.count++; }
    ;

callSuffix
    : %empty { $$ = {}; }
    | '(' ')' { $$ = {}; }
    | '(' { ABORT_UNLESS(p.argumentListStart($$)); } args ')'
        { $$ = $2; p.argumentListEnd($$, $3.count); }
    | ':' NUMBER { ABORT_UNLESS(p.classIndex($2, $$)); }
    | callSuffix index { $$ = $1; p.attachSuffix($$, $2); }
    ;

/* "(path)(arguments)" calls the method there: path.execute(arguments). */
parenthesizedSuffix
    : %empty { $$ = {}; }
    | executeMember '(' ')' { $$ = $1; }
    | executeMember '(' { ABORT_UNLESS(p.argumentListStart($$)); } args ')'
        {
            $$ = $3;
            p.argumentListEnd($$, $4.count);
            $$.access = $1.access;
            $$.callsExecute = true;
        }
    | ':' NUMBER { ABORT_UNLESS(p.classIndex($2, $$)); }
    | parenthesizedSuffix index { $$ = $1; p.attachSuffix($$, $2); }
    ;

executeMember
    : %empty
        {
            NewSyntaxValue path;
            NewSyntaxValue execute;
            execute.token.text = "execute";
            ABORT_UNLESS(p.memberName(path, execute, $$));
            $$.callsExecute = true;
        }
    ;

indexes
    : %empty { $$ = {}; }
    | indexes index { $$ = $1; p.attachSuffix($$, $2); }
    ;

index
    : '[' { ABORT_UNLESS(p.indexListStart($$)); } args ']'
        { $$ = $2; ABORT_UNLESS(p.indexListEnd($$, $3.count)); }
    ;

args
    : arg { $$ = $1; $$.count = 1; }
    | args ',' arg { $$ = $1; $$.count++; }
    ;

arg
    : expr { p.argument($1, $$); }
    | '#' expr { ABORT_UNLESS(p.positional($2, $$)); }
    | bound { ABORT_UNLESS(p.range($1, nullptr, $$)); }
    | bound RANGE bound { ABORT_UNLESS(p.range($1, &$3, $$)); }
    ;

/* A backquoted bracket pair is the old spelling of the braces. */
bound
    : '{' boundItem '}' { $$ = $2; $$.count = 1; }
    | '{' boundItem ',' boundItem '}' { $$ = $2; $$.count = 2; }
    | '`' '[' boundItem ']' { $$ = $3; $$.count = 1; }
    | '`' '[' boundItem ',' boundItem ']' { $$ = $3; $$.count = 2; }
    ;

boundItem
    : expr { p.argument($1, $$); }
    | '#' expr { ABORT_UNLESS(p.positional($2, $$)); }
    | '*' { p.wildcard($$); }
    ;

%%

std::int32_t NewSyntaxParser::parseOldSyntax() {
    return korscriptOldparse(*this) == 0 ? 0 : 1;
}
