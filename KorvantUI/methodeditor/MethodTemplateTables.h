// The statement templates the editor inserts (one per command and syntax) and the core's texts
// that describe their placeholders. Data only.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace MethodTemplates {

struct StatementTemplate {
    const char16_t* text;
    // The head is the text before `headLength`; the tail starts at `tailStart`. Between them
    // stands the body's placeholder, which wrapped lines replace.
    std::size_t headLength;
    std::size_t tailStart;
};

inline constexpr unsigned firstStatementCommand = 34333;
inline constexpr unsigned lastStatementCommand = 34340;

// The template of a command in the syntax; none for a command that inserts none.
KORVANT_UI_API std::optional<StatementTemplate> statementTemplate(unsigned command, bool newSyntax);
// A statement keyword that completion expands into a template: the label names the statement,
// the keyword is its first `length` characters.
struct KeywordTemplate {
    const char16_t* label;
    std::size_t length;
    int templateNumber;
};
KORVANT_UI_API std::span<const KeywordTemplate> keywordTemplates(bool newSyntax);
// The text of a template number: 0 to 7 those of the statement commands in their order, 8 and 9
// "waituntil" and "stopuntil"; empty for any other.
KORVANT_UI_API std::u16string_view completionTemplate(int number, bool newSyntax);

// The number of the core's text that describes a placeholder: the first name of the table that
// begins with the placeholder's name, else the text that asks for any source code.
KORVANT_UI_API int placeholderTextNumber(std::u16string_view name);

} // namespace MethodTemplates
