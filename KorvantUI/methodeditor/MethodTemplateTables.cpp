/*
 * Holds the statement templates of both syntaxes as constant tables and looks them up by command,
 * by template number or by placeholder name. Completion numbers run through the command templates
 * first and then through the rows only completion uses, so the order of both tables is part of the
 * interface. The keyword lists refer to templates by these same numbers.
 */
#include "KorvantUI/methodeditor/MethodTemplateTables.h"

#include <iterator>

namespace MethodTemplates {

namespace {

struct StatementRow {
    // The two numbers count UTF-16 units, each guillemet being one. In the first row "if
    // «condition»\n" takes 15 units and the 13 of «then_branch» end at 28, where the tail begins
    // with the line end.
    StatementTemplate newSyntax;
    // Here the line end behind the body's placeholder lies between head and tail too: the first
    // row has its head up to 20, the placeholder up to 33 and the tail from 34. Any change of
    // wording has to move both numbers.
    StatementTemplate oldSyntax;
};

// In the order of the commands, from the first.
constexpr StatementRow statementRows[] = {
    {{u"if «condition»\n«then_branch»\nend\n", 15, 28},
     {u"if «condition» then\n«then_branch»\nend;\n", 20, 34}},
    {{u"if «condition»\n«then_branch»\nelse\n«else_branch»\nend\n", 15, 28},
     {u"if «condition» then\n«then_branch»\nelse\n«else_branch»\nend;\n", 20, 34}},
    {{u"if «condition»\n«then_branch»\nelseif «condition»\n«elseif_branch»\nend\n", 15, 28},
     {u"if «condition» then\n«then_branch»\nelseif «condition» then\n«elseif_branch»\nend;\n", 20,
      34}},
    {{u"switch «expression»\ncase «value_list»\n«statements»\ncase «value_list»\n«statements»\n"
      u"end\n",
      38, 50},
     {u"inspect «expression»\nwhen «value_list» then\n«statements»\nwhen «value_list» then\n"
      u"«statements»\nend;\n",
      44, 57}},
    {{u"switch «expression»\ncase «value_list»\n«statements»\ncase «value_list»\n«statements»\n"
      u"else\n«statements_else»\nend\n",
      38, 50},
     {u"inspect «expression»\nwhen «value_list» then\n«statements»\nwhen «value_list» then\n"
      u"«statements»\nelse\n«statements_else»\nend;\n",
      44, 57}},
    {{u"while «loop_condition»\n«loop_statements»\nend\n", 23, 40},
     {u"while «loop_condition» loop\n«loop_statements»\nend;\n", 28, 46}},
    {{u"repeat\n«loop_statements»\nuntil «exit_condition»\n", 7, 24},
     {u"repeat\n«loop_statements»\nuntil «exit_condition»;\n", 7, 25}},
    {{u"for var «loop_variable» := «start_value» to «end_value»\n«loop_statements»\nnext\n", 56,
      73},
     {u"for local «loop_variable» := «start_value» to «end_value» loop\n«loop_statements»\n"
      u"next;\n",
      63, 81}},
};
// Commands index the table directly, so a command added without a row stops the build. The order
// of the rows is not checked.
static_assert(std::size(statementRows) == lastStatementCommand - firstStatementCommand + 1);

struct PlaceholderRow {
    std::u16string_view name;
    int textNumber;
};

// The first match wins, so the order matters: "statements" must stand before "statements_else",
// which begins with it and would otherwise answer for it.
constexpr PlaceholderRow placeholderRows[] = {
    {u"condition", 9233},       {u"then_branch", 9234},        {u"else_branch", 9235},
    {u"expression", 9236},      {u"value_list", 9237},         {u"statements", 9238},
    {u"statements_else", 9239}, {u"loop_statements", 9240},    {u"loop_condition", 9241},
    {u"exit_condition", 9242},  {u"loop_variable", 9243},      {u"start_value", 9244},
    {u"end_value", 9245},       {u"watched_expression", 9014}, {u"priority", 9015},
    {u"error_to_catch", 8497},  {u"Fehlermeldung", 8497},      {u"result_value", 8498},
    {u"Rückgabewert", 8498},
};
// Used for a name that begins no row, such as "elseif_branch" from the third statement template.
constexpr int anySourceTextNumber = 8491;

// Completion expands a statement's keyword; the keyword is the label's start.
constexpr KeywordTemplate newSyntaxKeywords[] = {
    {u"if \u2026 end", 2, 0},
    {u"for \u2026 next", 3, 7},
    {u"while \u2026 end", 5, 5},
    {u"repeat \u2026 until ", 6, 6},
    {u"switch \u2026 case \u2026 else \u2026 end", 6, 4},
    {u"waituntil \u2026 prio \u2026", 9, 8},
    {u"stopuntil \u2026 prio \u2026", 9, 9},
};
// Both lists give the same template numbers in the same order; only labels and keyword lengths
// differ, as "inspect" with 7 for "switch" with 6.
constexpr KeywordTemplate oldSyntaxKeywords[] = {
    {u"if \u2026 then \u2026", 2, 0},
    {u"for \u2026 next", 3, 7},
    {u"while \u2026 loop \u2026", 5, 5},
    {u"repeat \u2026 until \u2026", 6, 6},
    {u"inspect \u2026 when \u2026 else \u2026", 7, 4},
    {u"waituntil \u2026 prio \u2026", 9, 8},
    {u"stopuntil \u2026 prio \u2026", 9, 9},
};

// The templates only completion inserts, after those of the commands.
struct CompletionRow {
    std::u16string_view newSyntax;
    std::u16string_view oldSyntax;
};
constexpr CompletionRow completionRows[] = {
    {u"waituntil \u00ABwatched_expression\u00BB prio \u00ABpriority\u00BB",
     u"waituntil \u00ABwatched_expression\u00BB prio \u00ABpriority\u00BB;"},
    {u"stopuntil \u00ABwatched_expression\u00BB prio \u00ABpriority\u00BB",
     u"stopuntil \u00ABwatched_expression\u00BB prio \u00ABpriority\u00BB;"},
};
// Comes to 8, the number of the first completion row.
constexpr int commandTemplates = lastStatementCommand - firstStatementCommand + 1;

} // namespace

std::optional<StatementTemplate> statementTemplate(unsigned command, bool newSyntax) {
    if (command < firstStatementCommand || command > lastStatementCommand)
        return std::nullopt;
    const StatementRow& row = statementRows[command - firstStatementCommand];
    return newSyntax ? row.newSyntax : row.oldSyntax;
}

std::span<const KeywordTemplate> keywordTemplates(bool newSyntax) {
    if (newSyntax)
        return newSyntaxKeywords;
    return oldSyntaxKeywords;
}

std::u16string_view completionTemplate(int number, bool newSyntax) {
    // With 8 command templates and 2 completion rows, 9 is the last valid number.
    if (number < 0 || number >= commandTemplates + static_cast<int>(std::size(completionRows)))
        return {};
    // The range checks keep the command within the table, so the optional holds a value here.
    if (number < commandTemplates)
        return statementTemplate(firstStatementCommand + static_cast<unsigned>(number), newSyntax)
            ->text;
    const CompletionRow& row = completionRows[number - commandTemplates];
    return newSyntax ? row.newSyntax : row.oldSyntax;
}

int placeholderTextNumber(std::u16string_view name) {
    // The row's name has to begin with the given name, not the reverse: "loop_s" finds
    // "loop_statements". An empty name matches the first row.
    for (const PlaceholderRow& row : placeholderRows)
        if (row.name.starts_with(name))
            return row.textNumber;
    return anySourceTextNumber;
}

} // namespace MethodTemplates
