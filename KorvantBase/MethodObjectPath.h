// What the method editor reads from the text before a place to complete there: whether the
// place stands in a string or a comment, where blanks end, and the object path with the partly
// typed name behind it. Works on the text alone, positions in UTF-16 units.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KORVANT_BASE_API MethodObjectPath {
public:
    MethodObjectPath(std::u16string_view text, bool newSyntax);

    // Letters, digits, "_", "~", "&", ":", "?", "@" and every character above 127 but the
    // guillemets.
    static bool isPathCharacter(char16_t c);
    // Letters, digits, "_" and every character above 127 but the guillemets.
    static bool isIdentifierCharacter(char16_t c);

    // Exactly one double quote not escaped by a backslash stands between the start of the
    // offset's line and the character before the offset; a line break behind a backslash
    // continues the line, and the text's first character is never looked at.
    bool hasString(int offset) const;
    // The offset lies in a comment; isLineComment tells whether that comment starts with the
    // line comment marker of the syntax ("--", and "//" in the new syntax).
    bool hasComment(int offset, bool* isLineComment = nullptr) const;
    // The comment holding the offset: its first offset and the one behind it.
    bool getCommentRange(int offset, int& start, int& end) const;
    // From the offset the first that holds no white space: forward up to the text's end, or
    // backward at most offset steps.
    int skipBlanks(int offset, bool forward) const;

    // The object path ending at the caret and the name typed behind its last dot (or colon),
    // white space taken out: "." alone for a path from the root folder, empty for none.
    struct Split {
        std::u16string path;
        std::u16string name;
    };
    Split parse(int caret) const;

private:
    struct Comment {
        int start;
        int end;
        bool line;
    };
    const Comment* commentAt(int offset) const;
    // Back over white space from the position; a line break that ends a line comment stops it.
    int skipWhiteBackward(int position, bool blanksOnly) const;
    bool isKeyword(std::u16string_view word) const;

    std::u16string_view text_;
    bool newSyntax_;
    std::vector<Comment> comments_;
};
