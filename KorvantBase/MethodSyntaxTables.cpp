/*
 * Holds the method language's words, colours and outline blocks as constant tables and hands them
 * out as spans. The colour groups refer to the word tables above them, so a word is added in one
 * place. The data is static, so the spans stay valid as long as the library is loaded.
 * MethodObjectPath reads the groups to tell keywords from names.
 */
#include "KorvantBase/MethodSyntaxTables.h"

namespace MethodSyntax {

namespace {

// A word added here is also cut off by MethodObjectPath::parse when it stands before a path from
// the root folder. The spelling in capitals does not matter there, as the comparison ignores ASCII
// case.
constexpr Word keywords[] = {
    {"IS", both},          {"DO", both},     {"VAR", newOnly},    {"PARAM", newOnly},
    {"IF", both},          {"THEN", both},   {"ELSE", both},      {"ELSEIF", both},
    {"CASE", newOnly},     {"WHEN", both},   {"SWITCH", newOnly}, {"INSPECT", oldOnly},
    {"FOR", both},         {"TO", both},     {"DOWNTO", both},    {"LOOP", both},
    {"NEXT", both},        {"FROM", both},   {"REPEAT", both},    {"UNTIL", both},
    {"WHILE", both},       {"END", both},    {"STOPUNTIL", both}, {"WAITUNTIL", both},
    {"PRIO", both},        {"BYREF", both},  {"RESULT", both},    {"EXITLOOP", both},
    {"CONTINUE", newOnly}, {"FORGET", both}, {"LOCAL", oldOnly},  {"PRINT", both},
    {"REF", oldOnly},      {"RETURN", both}, {"WAIT", both},
};

constexpr Word dataTypes[] = {
    {"ACCELERATION", both}, {"ANY", both},     {"BOOLEAN", both}, {"DATE", both},
    {"DATETIME", both},     {"INTEGER", both}, {"LENGTH", both},  {"LIST", both},
    {"OBJECT", both},       {"QUEUE", both},   {"REAL", both},    {"SPEED", both},
    {"STACK", both},        {"STRING", both},  {"TABLE", both},   {"TIME", both},
    {"WEIGHT", both},
};

// Their group has kind 2, so parse leaves these words in a path.
constexpr Word anonymousIdentifiers[] = {
    {"BASIS", both},      {"CURRENT", both}, {"ROOT", both},
    {"ROOTFOLDER", both}, {"SELF", both},    {"WAITEXPIRED", newOnly},
};

constexpr Word operators[] = {
    {"AND", both}, {"OR", both}, {"NOT", both}, {"MOD", newOnly}, {"DIV", newOnly}, {"&", newOnly},
};

constexpr Word constants[] = {
    {"FALSE", both},
    {"PI", both},
    {"TRUE", both},
    {"VOID", both},
};

// A group has either words of its own or a number of the core's list, with an empty span.
// MethodObjectPath::isKeyword looks only at groups of kind 1, so changing that number changes what
// counts as a keyword.
constexpr ColorGroup groups[] = {
    {{0, 0, 245}, {80, 105, 225}, 1, 0, keywords},
    {{0, 115, 110}, {85, 122, 112}, 0, 0, dataTypes},
    {{150, 0, 175}, {150, 100, 175}, 2, 0, anonymousIdentifiers},
    {{0, 0, 240}, {80, 105, 220}, 0, 0, operators},
    {{150, 0, 170}, {150, 100, 170}, 0, 0, constants},
    {{0, 105, 255}, {85, 140, 223}, 0, 30, {}},
    {{240, 68, 0}, {221, 102, 72}, 0, 32, {}},
    {{96, 112, 176}, {124, 135, 173}, 0, 31, {}},
};

constexpr Rgb comment{0, 139, 0};
constexpr Rgb inheritedComment{4, 144, 0};

// The three flags are spansLines, comment and lineComment. A null closer goes with lineComment.
// The comment openers here must agree with those the MethodObjectPath constructor tests, including
// "//" for the new syntax alone.
constexpr BlockRow rows[] = {
    {both, u"/*", u"*/", comment, inheritedComment, true, true, false},
    {both, u"--", nullptr, comment, inheritedComment, false, true, true},
    {newOnly, u"//", nullptr, comment, inheritedComment, false, true, true},
    {both, u"\"", u"\"", {139, 37, 0}, {139, 58, 58}, false, false, false},
    {both, u"\u00AB", u"\u00BB", {238, 0, 0}, {205, 85, 85}, false, false, false},
};

// "--<<" stands before "--", its own beginning: a search that takes the first matching opener
// would otherwise see a line comment.
constexpr BlockType newSyntaxTypes[] = {
    {u"--<<", u"-->>", u"<< ? >>", false, false},
    {u"\"", u"\"", u"\" \u2026 \"", false, true},
    {u"--", u"\n", u"-- \u2026", false, true},
    {u"//", u"\n", u"// \u2026", false, true},
    {u"/*", u"*/", u"/* \u2026 */", false, false},
    {u"if", u"end", u"if ? \u2026 end", true, false},
    {u"for", u"next", u"for ? \u2026 next", true, false},
    {u"repeat", u"until", u"repeat ? \u2026 until", true, false},
    {u"while", u"end", u"while ? \u2026 end", true, false},
    {u"switch", u"end", u"switch ? \u2026 end", true, false},
};

// The statement closers carry the semicolon here, unlike those of the new syntax. There is no "//"
// row, as that opens no comment in the old syntax.
constexpr BlockType oldSyntaxTypes[] = {
    {u"--<<", u"-->>", u"<< ? >>", false, false},
    {u"\"", u"\"", u"\" \u2026 \"", false, true},
    {u"--", u"\n", u"-- \u2026", false, true},
    {u"/*", u"*/", u"/* \u2026 */", false, false},
    {u"if", u"end;", u"if ? \u2026 end", true, false},
    {u"for", u"next;", u"for ? \u2026 next", true, false},
    {u"from", u"end;", u"from ? \u2026 end", true, false},
    {u"repeat", u"until;", u"repeat ? \u2026 until", true, false},
    {u"while", u"end;", u"while ? \u2026 end", true, false},
    {u"inspect", u"end;", u"inspect ? \u2026 end", true, false},
};

} // namespace

std::span<const ColorGroup> colorGroups() {
    return groups;
}

std::span<const BlockRow> blockRows() {
    return rows;
}

std::span<const BlockType> blockTypes(bool newSyntax) {
    // Each return takes the length from its own array, so the tables may differ in their number of
    // rows.
    if (newSyntax)
        return newSyntaxTypes;
    return oldSyntaxTypes;
}

} // namespace MethodSyntax
