// The outline of a method text: its collapsible blocks (comments, regions, statement blocks)
// found by the block types of the syntax, nested as the text nests them, each with the text
// shown while it is collapsed. Positions are UTF-16 units of the text.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_UI_API CMethodEditCtrlOutlineParser {
public:
    struct Block {
        std::size_t start; // the opener's first unit
        std::size_t end;   // behind the closer (for the line-end closer, before the line end)
        int type;          // the index of its block type
        std::u16string replacement;
        int depth; // 0 for a block that no other holds
    };

    // Loads the block types of the syntax.
    void setSyntax(bool newSyntax);
    bool newSyntax() const { return newSyntax_; }
    // The blocks of the text, ordered by their start (an outer block before those it holds).
    std::vector<Block> parse(std::u16string_view text) const;

    // The characters that end a word besides white space.
    static bool isDelimiter(char16_t c);

private:
    enum class Kind { complete, opener, closer };
    struct Lexeme {
        Kind kind;
        std::size_t start;
        std::size_t end;
        int type;
    };

    // The next lexeme at or after `from`; false at the end.
    bool nextLexeme(std::u16string_view text, std::size_t& from, Lexeme& found) const;
    class HeaderWords;
    std::u16string replacementOf(std::u16string_view text, const Block& block,
                                 HeaderWords& words) const;

    bool newSyntax_ = true;
};
