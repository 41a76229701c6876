// Rewrites the text of a method in the old syntax in the default syntax, in one pass over the
// UTF-8 text: a textual rewriting with look-ups in the method's declarations, no parse. Words
// and constructs that no rule names are copied, so the conversion never fails; strings and
// comments are copied unchanged.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MethodCore;
class NwObj;

class KORVANT_CORE_API OldSyntaxConverter {
public:
    // The core's declarations tell locals and parameters from other names; none: no look-ups.
    explicit OldSyntaxConverter(const MethodCore* core) : core_(core) {}
    std::string convert(std::string_view source);

private:
    enum class Section { header, parameters, declarations, body };

    void copyString();
    void copyLineComment();
    void copyBlockComment();
    void lineFeed();
    void word();
    void punctuation();
    bool headerWord(std::string_view text);
    void bodyWord(std::string_view text);
    void dropHeaderLine();
    void dropWhenAtLineEdge(std::string_view text);
    void reference();
    std::size_t matchingBracket(std::size_t from, bool& topLevelComma) const;
    bool rewritesIndex();
    bool insertOrRemove(std::size_t close);
    void closeIndex();
    void closeInsert();
    bool callsPath();
    void respelled(std::string_view text);
    bool joinsPreviousLine(std::size_t lineStart);
    // A line comment that code now follows becomes a block comment; npos: none.
    void closeComment(std::size_t comment);
    void closeCommentsOfJoinedLines();
    // Where the code of the previous code line ends, before its comment.
    std::size_t previousCodeEnd() const;
    void finish();

    bool atEnd(std::size_t at) const { return at >= source_.size(); }
    char at(std::size_t position) const { return atEnd(position) ? '\0' : source_[position]; }
    std::size_t skipBlanks(std::size_t from) const;
    // After the position, past blanks and comments: at a line feed or the end.
    bool lineEndsAfter(std::size_t from) const;
    bool outputLineIsBlank() const;
    void trimOutputBlanks();
    char lastOutputCode() const;
    bool isLocalName(std::string_view name) const;
    bool isBuiltinFunction(std::string_view name) const;

    const MethodCore* core_;
    std::string_view source_;
    std::size_t next_ = 0;
    // The first byte is a line feed, so that every look-back finds a line start.
    std::string out_;

    Section section_ = Section::header;
    bool wroteInHeader_ = false;
    bool declarationStart_ = false;
    bool dropTabAfterLineFeed_ = false;
    // After "if" or "elseif", and after a "then" or "loop" that ended its clause, up to the next
    // delimiter: line breaks are not examined for continuation.
    bool conditionMode_ = false;
    bool clauseEnded_ = false;
    // The last source character of code before the current word, past blanks, line breaks and
    // comments: "execute" after a "." is a member call.
    char codeBeforeToken_ = '\n';
    char lastSourceCode_ = '\n';
    std::size_t lastEnd_ = std::string::npos;
    // Where the line comment at the end of the output's last line starts.
    std::size_t trailingComment_ = std::string::npos;
    std::size_t previousLineComment_ = std::string::npos;
    // The line feed before the comment-only lines that follow the last code line; npos: none.
    std::size_t commentLines_ = std::string::npos;
    // inspect: the blocks opened in the current case, saved per enclosing inspect.
    std::int32_t inspectDepth_ = 0;
    std::int32_t caseBlocks_ = 0;
    std::array<std::int32_t, 8> savedCaseBlocks_{};
    bool caseWhenOpen_ = false;
    std::int32_t keptWhens_ = 0;
    // Open "from" and "repeat" loops, innermost last; from loops waiting for their "loop".
    std::vector<char> untilLoops_;
    std::int32_t fromLoopsAwaitingLoop_ = 0;
    bool respellParam_ = false;
    bool respellVar_ = false;
    // Input positions of the "]" that close backquoted bracket lists.
    std::vector<std::size_t> braceCloses_;
    // The "]" of list indexes being rewritten, and the insert calls that the statement's end
    // closes.
    struct IndexClose {
        std::size_t position;
        bool insert;
    };
    std::vector<IndexClose> indexCloses_;
    std::int32_t openInserts_ = 0;
};

// The converted text of an old-syntax source. An uncompiled core that does not run is compiled
// first, so that its declarations are known.
KORVANT_CORE_API std::string convertToDefaultSyntax(MethodCore& core, const char* source);
// The method editor's conversion of the text it shows.
KORVANT_CORE_API std::u16string convertTextToDefaultSyntax(MethodCore& core,
                                                           const std::u16string& text);
// The core's own text converted: its breakpoints go (its lines change), it leaves the old
// syntax and compiles; inheriting cores take the new text and code.
KORVANT_CORE_API void convertCoreToDefaultSyntax(MethodCore& core);
// The conversion of one core of a class library: a core that owns its source, is in the old
// syntax and is not encrypted, unless a folder from its owner up to the library's folder
// (excluded) is locked. True when it was converted.
KORVANT_CORE_API bool convertLibraryToNewSyntax(MethodCore& core, const NwObj& libraryFolder);
