/* The grammar of the method language's default syntax. The actions are operations of
   NewSyntaxParser; the token numbers are fixed by the scanner. There are no error productions:
   the first syntax error ends the parse. */

%define api.pure full
%define api.prefix {korscript}
%define api.value.type {NewSyntaxValue}
%define parse.error simple
%param {NewSyntaxParser& p}

%code top {
// The prefix renames the parser's functions but not its two types; both grammars link into one
// library, so each carries its prefix on them too.
#define yysymbol_kind_t korscriptsymbol_kind_t
#define yyalloc korscriptalloc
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

int korscriptlex(NewSyntaxValue* value, NewSyntaxParser& p) {
    return p.nextToken(*value);
}

void korscripterror(NewSyntaxParser& p, const char* message) {
    p.syntaxError(message);
}

constexpr int op(Opcode opcode) {
    return static_cast<int>(opcode);
}

} // namespace

#define ABORT_UNLESS(ok) do { if (!(ok)) YYABORT; } while (0)
}

%destructor { NewSyntaxParser::discard($$); } NUMBER STRING TIMELIT

%token NUMBER 257 STRING 258 TIMELIT 259 NAME 260 FUNCTION 261 CONSTANT 262 NEWLINE 263
%token ASSIGN 264 DIV 265 MOD 266 RANGE 267 AND 268 OR 269 NOT 270 LOCAL 271 PARAM 272
%token IF 273 THEN 274 ELSE 275 ELSEIF 276 END 277 UNTIL 278 WAITUNTIL 279 STOPUNTIL 280
%token PRIO 281 PRINT 282 RESULT 283 CURRENT 284 ROOT 285 SELF 286 BASIS 287 RETURN 288
%token BOOLEAN 289 INTEGER 290 REAL 291 STRINGTYPE 292 TIME 293 LENGTH 294 WEIGHT 295
%token SPEED 296 ACCELERATION 297 DATE 298 DATETIME 299 OBJECT 300 LIST 301 QUEUE 302
%token STACK 303 TABLE 304 ANY 305 SWITCH 306 WHEN 307 LE 308 GE 309 NE 310 FEQ 311
%token FGE 312 FLE 313 VOID 314 FORGET 315 CREATE 316 BYREF 317 WAIT 318 ROOTFOLDER 319
%token REPEAT 320 WHILE 321 FOR 322 TO 323 DOWNTO 324 NEXT 325 EXITLOOP 326 PLACEHOLDER 327
%token CASE 328 ARROW 329 ADDASSIGN 330 SUBASSIGN 331 MULASSIGN 332 CONTINUE 333 LOOP 334
%token REF 335 WAITEXPIRED 336

%left OR
%left AND
%nonassoc '=' NE '<' '>' LE GE FEQ FLE FGE
%left '+' '-'
%left '*' '/' DIV MOD
%precedence UMINUS NOT

/* One shift/reduce conflict: a type followed by '[' (the head's line feeds are blanks) reads
   as an array type, never as a type followed by a statement that begins with an index list. */
%expect 1
%start method

%%

method
    : head bodyStart body { p.finishMethod(); }
    ;

bodyStart
    : %empty { ABORT_UNLESS(p.beginBody(yychar, yylval)); }
    ;

head
    : %empty
    | ARROW type { ABORT_UNLESS(p.declareResult($2)); }
    | paramDecl
    | paramDecl ARROW type { ABORT_UNLESS(p.declareResult($3)); }
    ;

paramDecl
    : PARAM paramGroup
    | paramDecl ',' paramGroup
    ;

paramGroup
    : paramNames ':' type { ABORT_UNLESS(p.declareParameters(false, $3, nullptr, false)); }
    | paramNames ':' type ASSIGN defaultConst
        { ABORT_UNLESS(p.declareParameters(false, $3, &$5, false)); }
    | paramNames ':' type ASSIGN '+' NUMBER
        { ABORT_UNLESS(p.declareParameters(false, $3, &$6, false)); }
    | paramNames ':' type ASSIGN '-' NUMBER
        { ABORT_UNLESS(p.declareParameters(false, $3, &$6, true)); }
    | BYREF paramNames ':' type { ABORT_UNLESS(p.declareParameters(true, $4, nullptr, false)); }
    | BYREF paramNames ':' type ASSIGN defaultConst
        { ABORT_UNLESS(p.declareParameters(true, $4, &$6, false)); }
    | BYREF paramNames ':' type ASSIGN '+' NUMBER
        { ABORT_UNLESS(p.declareParameters(true, $4, &$7, false)); }
    | BYREF paramNames ':' type ASSIGN '-' NUMBER
        { ABORT_UNLESS(p.declareParameters(true, $4, &$7, true)); }
    ;

paramNames
    : NAME { ABORT_UNLESS(p.addParameterName($1, true)); }
    | paramNames ',' NAME { ABORT_UNLESS(p.addParameterName($3, false)); }
    ;

defaultConst
    : NUMBER
    | TIMELIT
    | STRING
    | CONSTANT
    | VOID { $$ = {}; $$.literalClass = 2; }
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
    | columnTypes ',' nls basicType { $$ = $1; p.addColumnType($$, $4); }
    ;

dimensions
    : NUMBER { $$ = {}; ABORT_UNLESS(p.addDimension($$, $1)); }
    | dimensions ',' NUMBER { $$ = $1; ABORT_UNLESS(p.addDimension($$, $3)); }
    ;

nls
    : %empty
    | nls NEWLINE
    ;

body
    : statement
    | body separator statement
    ;

separator
    : ';'
    | NEWLINE { p.lineMarker(); }
    ;

statement
    : %empty { $$ = {}; }
    | plainStatement { $$ = $1; p.startStatement($$); }
    ;

plainStatement
    : operand { $$ = $1; ABORT_UNLESS(p.operandStatement($$)); }
    | designator ASSIGN nls expr { ABORT_UNLESS(p.assignment($1, op(Opcode::Assign), $4, $$)); }
    | designator ADDASSIGN nls expr
        { ABORT_UNLESS(p.assignment($1, op(Opcode::AddAssign), $4, $$)); }
    | designator SUBASSIGN nls expr
        { ABORT_UNLESS(p.assignment($1, op(Opcode::SubtractAssign), $4, $$)); }
    | designator MULASSIGN nls expr
        { ABORT_UNLESS(p.assignment($1, op(Opcode::MultiplyAssign), $4, $$)); }
    | localDeclaration
    | ifStatement
    | loopStatement
    | PRINT { ABORT_UNLESS(p.print(0, $$)); }
    | PRINT printArgs { ABORT_UNLESS(p.print($2.count, $$)); $$.first = $2.first; }
    | RETURN { ABORT_UNLESS(p.returnStatement(nullptr, $$)); }
    | RETURN expr { ABORT_UNLESS(p.returnStatement(&$2, $$)); }
    | EXITLOOP { ABORT_UNLESS(p.loopJump(false, nullptr, $$)); }
    | EXITLOOP NUMBER { ABORT_UNLESS(p.loopJump(false, &$2, $$)); }
    | CONTINUE { ABORT_UNLESS(p.loopJump(true, nullptr, $$)); }
    | CONTINUE NUMBER { ABORT_UNLESS(p.loopJump(true, &$2, $$)); }
    | waitStatement
    | WAIT expr { ABORT_UNLESS(p.waitFor($2, $$)); }
    | switchStatement
    | FORGET NAME { ABORT_UNLESS(p.forgetLocal($2, $$)); }
    ;

printArgs
    : expr { $$ = $1; $$.count = 1; }
    | printArgs ',' nls expr { $$ = $1; $$.count++; }
    ;

localDeclaration
    : LOCAL localNames ':' type { ABORT_UNLESS(p.declareLocals(&$4, nullptr, $$)); }
    | LOCAL localNames ':' type ASSIGN nls expr
        { ABORT_UNLESS(p.declareLocals(&$4, &$7, $$)); }
    | LOCAL localNames ASSIGN nls expr { ABORT_UNLESS(p.declareLocals(nullptr, &$5, $$)); }
    ;

localNames
    : NAME { ABORT_UNLESS(p.addLocalName($1, true)); }
    | localNames ',' nls NAME { ABORT_UNLESS(p.addLocalName($4, false)); }
    ;

ifStatement
    : IF expr thenSeparator { ABORT_UNLESS(p.ifCondition($2, true)); } body elsifParts elsePart END
        { p.endIf($$, $2); }
    ;

thenSeparator
    : THEN
    | separator
    ;

elsifParts
    : %empty
    | elsifParts ELSEIF { p.ifBranchEnd(); } expr thenSeparator
        { ABORT_UNLESS(p.ifCondition($4, false)); } body
    ;

elsePart
    : %empty
    | ELSE { p.elseBranch(); } body
    ;

loopStatement
    : REPEAT { p.repeatStart($$); } body UNTIL { p.repeatUntil(); } expr
        { $$ = $2; ABORT_UNLESS(p.repeatEnd($6)); }
    | WHILE { p.whileStart($$); } expr loopSeparator { ABORT_UNLESS(p.whileCondition($3, false)); }
      body END { $$ = $2; p.whileEnd(); }
    | FOR forCounter ASSIGN expr toOrDownto
        { ABORT_UNLESS(p.forStart($2.count != 0, $5.count != 0, $4)); }
      expr { ABORT_UNLESS(p.forLimitValue($7)); } loopSeparator { p.forLimit(); } body NEXT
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

loopSeparator
    : LOOP
    | separator
    ;

waitStatement
    : waitKeyword { ABORT_UNLESS(p.waitUntilStart($1.count != 0, $$)); } expr
        { ABORT_UNLESS(p.waitUntilCondition($3)); } priority timeout
        { $$ = $2; p.waitUntilEnd($5.count != 0, $$); }
    ;

waitKeyword
    : WAITUNTIL { $$ = {}; $$.count = 0; }
    | STOPUNTIL { $$ = {}; $$.count = 1; }
    ;

priority
    : %empty { $$ = {}; $$.count = 0; p.waitUntilPriority(); }
    | PRIO { p.waitUntilPriority(); } expr { $$ = {}; $$.count = 1; }
    ;

timeout
    : %empty
    | WAIT NUMBER { ABORT_UNLESS(p.waitUntilTimeout($2)); }
    | WAIT TIMELIT { ABORT_UNLESS(p.waitUntilTimeout($2)); }
    | WAIT NAME { ABORT_UNLESS(p.waitUntilTimeout($2)); }
    ;

switchStatement
    : SWITCH expr switchSeparator { p.switchStart(); } cases switchElse END
        { ABORT_UNLESS(p.switchEnd($$, $2)); }
    ;

switchSeparator
    : ';'
    | newlines
    ;

newlines
    : NEWLINE { p.lineMarker(); }
    | newlines NEWLINE { p.lineMarker(); }
    ;

cases
    : case
    | cases case
    ;

case
    : CASE { p.caseStart(); } caseLabels separator { p.caseBody(); } body { p.caseEnd(); }
    ;

caseLabels
    : caseLabel
    | caseLabels ',' nls caseLabel
    ;

caseLabel
    : NUMBER { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | '-' NUMBER { ABORT_UNLESS(p.addCaseLabel($2, true)); }
    | TIMELIT { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | STRING { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | CONSTANT { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    | designator { ABORT_UNLESS(p.addCaseLabel($1, false)); }
    ;

switchElse
    : %empty
    | ELSE { p.switchElse(); } body
    ;

expr
    : operand
    | WHEN nls expr THEN { ABORT_UNLESS(p.whenCondition($3)); } nls expr nls ELSE
        { p.whenElse($7); } nls expr
        { ABORT_UNLESS(p.whenEnd($3, $12, $$)); }
    ;

operand
    : NUMBER { $$ = $1; p.literal($$, 1); }
    | TIMELIT { $$ = $1; p.literal($$, 1); }
    | STRING { $$ = $1; p.literal($$, 0); }
    | CONSTANT { $$ = $1; p.constantSymbol($$); }
    | VOID { $$ = {}; $$.literalClass = 2; }
    | designator { ABORT_UNLESS(p.readDesignator($1, $$)); }
    | '-' nls operand %prec UMINUS { ABORT_UNLESS(p.negate($3, $$)); }
    | NOT nls operand { ABORT_UNLESS(p.unary($3, op(Opcode::Not), $$)); }
    | operand '+' nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::Add), $4, $$)); }
    | operand '-' nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::Subtract), $4, $$)); }
    | operand '*' nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::Multiply), $4, $$)); }
    | operand '/' nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::Divide), $4, $$)); }
    | operand DIV nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::IntegerDivide), $4, $$)); }
    | operand MOD nls operand { ABORT_UNLESS(p.binary($1, op(Opcode::Modulo), $4, $$)); }
    | operand AND { p.shortCircuitStart(true, $1); } nls operand
        { ABORT_UNLESS(p.shortCircuitEnd(true, $1, $5, $$)); }
    | operand OR { p.shortCircuitStart(false, $1); } nls operand
        { ABORT_UNLESS(p.shortCircuitEnd(false, $1, $5, $$)); }
    | operand '<' nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Less), $4, $$)); }
    | operand LE nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::LessOrEqual), $4, $$)); }
    | operand '>' nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Greater), $4, $$)); }
    | operand GE nls operand
        { ABORT_UNLESS(p.comparison($1, op(Opcode::GreaterOrEqual), $4, $$)); }
    | operand NE nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::NotEqual), $4, $$)); }
    | operand '=' nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::Equal), $4, $$)); }
    | operand FEQ nls operand { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyEqual), $4, $$)); }
    | operand FLE nls operand
        { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyLessOrEqual), $4, $$)); }
    | operand FGE nls operand
        { ABORT_UNLESS(p.comparison($1, op(Opcode::FuzzyGreaterOrEqual), $4, $$)); }
    | '(' expr ')' { p.parentheses($2, $$); }
    ;

designator
    : path
    | path '.' VOID { ABORT_UNLESS(p.designatorSuffix($1, VOID, 0, $$)); }
    | path '.' FORGET { ABORT_UNLESS(p.designatorSuffix($1, FORGET, 0, $$)); }
    | path '.' CREATE { ABORT_UNLESS(p.designatorSuffix($1, CREATE, 0, $$)); }
    | path '.' CREATE '(' nls args ')'
        { ABORT_UNLESS(p.designatorSuffix($1, CREATE, $6.count, $$)); }
    | REF { ABORT_UNLESS(p.refKeyword()); }
    ;

path
    : primary
    | path '.' nls NAME { ABORT_UNLESS(p.memberName($1, $4, $$)); } callSuffix
        { $$ = $5; p.suffixOnAccess($$, $6); }
    | path '.' nls '&' NAME { ABORT_UNLESS(p.memberReference($1, $5, $$)); }
    | path '.' nls '~' { p.memberLocation($1, $$); }
    ;

primary
    : FUNCTION { ABORT_UNLESS(p.function($1, nullptr, false, $$)); }
    | FUNCTION '(' ')' { ABORT_UNLESS(p.function($1, nullptr, true, $$)); }
    | FUNCTION '(' nls functionArgs ')' { ABORT_UNLESS(p.function($1, &$4, true, $$)); }
    | NAME { ABORT_UNLESS(p.name($1, $$)); } callSuffix { $$ = $2; p.suffixOnAccess($$, $3); }
    | '&' NAME { ABORT_UNLESS(p.referenceName($2, op(Opcode::NameInLocation), $$)); }
    | '.' NAME { ABORT_UNLESS(p.rootName($2, $$)); } callSuffix
        { $$ = $3; p.suffixOnAccess($$, $4); }
    | '.' '&' NAME { ABORT_UNLESS(p.referenceName($3, op(Opcode::NameInTopFolder), $$)); }
      callSuffix { $$ = $4; p.suffixOnAccess($$, $5); }
    | objectKeyword { ABORT_UNLESS(p.keyword($1.count, $$)); } indexes
        { $$ = $2; p.suffixOnAccess($$, $3); }
    | '~' { ABORT_UNLESS(p.keyword('~', $$)); }
    | RESULT { ABORT_UNLESS(p.resultVariable($$)); } indexes
        { $$ = $2; p.suffixOnAccess($$, $3); }
    | WAITEXPIRED { ABORT_UNLESS(p.waitExpiredVariable($$)); }
    | index indexes { ABORT_UNLESS(p.implicitIndex($1, $$)); p.suffixOnAccess($$, $2); }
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
    | functionArgs ',' nls expr
        { NewSyntaxValue arg; p.argument($4, arg); $$ = $1; $$.count++; }
    ;

callSuffix
    : %empty { $$ = {}; }
    | '(' ')' { $$ = {}; }
    | '(' nls { ABORT_UNLESS(p.argumentListStart($$)); } args ')'
        { $$ = $3; p.argumentListEnd($$, $4.count); }
    | ':' NUMBER { ABORT_UNLESS(p.classIndex($2, $$)); }
    | callSuffix index { $$ = $1; p.attachSuffix($$, $2); }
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
    | args ',' nls arg { $$ = $1; $$.count++; }
    ;

arg
    : expr { p.argument($1, $$); }
    | '#' expr { ABORT_UNLESS(p.positional($2, $$)); }
    | bound { ABORT_UNLESS(p.range($1, nullptr, $$)); }
    | bound RANGE bound { ABORT_UNLESS(p.range($1, &$3, $$)); }
    ;

bound
    : '{' boundItem '}' { $$ = $2; $$.count = 1; }
    | '{' boundItem ',' boundItem '}' { $$ = $2; $$.count = 2; }
    ;

boundItem
    : expr { p.argument($1, $$); }
    | '#' expr { ABORT_UNLESS(p.positional($2, $$)); }
    | '*' { p.wildcard($$); }
    ;

%%

std::int32_t NewSyntaxParser::parse() {
    return korscriptparse(*this) == 0 ? 0 : 1;
}
