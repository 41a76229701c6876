/*
 * Rewrites a method's old-syntax text as default-syntax text in one pass, copying what needs no
 * change. The main loop hands each token to a handler that reads source_ at next_, moves next_ on
 * and appends to out_; at a line feed, the start of the next line may be pulled up into the line
 * before. Which rewrite applies depends on section_, which leads from the header and its
 * parameters through the declarations to the body. Comment positions are indexes into out_, so an
 * insertion ahead of them must shift or drop them. The functions at the end connect the converter
 * to a method's core, whose declarations steer some rewrites.
 */
#include "KorvantCore/methods/OldSyntaxConverter.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Symbol.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word: "ü" is the bytes C3 BC. The
// cast is needed because a plain char may be signed.
bool isOldWordByte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '_' || byte >= 0x80;
}

bool isOldDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isOldBlank(char c) {
    return c == ' ' || c == '\t';
}

// Members whose values are arrays, in both languages: their index brackets stay.
constexpr const char* arrayValuedMembers[] = {
    "administeredExporters",
    "verwalteteExporter",
    "getExportersForService",
    "holeExporterFürDienst",
    "Dienste",
    "Services",
    "ZugeordneteSchutzkreise",
    "AssignedLockoutZones",
    "Coordinate3D",
    "Koordinate3D",
    "Objects",
    "Objekte",
    "ExitStrategyPercentageValues",
    "AusgangsStrategieProzentwerte",
    "ExitStrategySequence",
    "AusgangsStrategieReihenfolge",
    "AxesOrigin",
    "AchsenUrsprung",
    "SupportedServices",
    "UnterstützteDienste",
    "Trigger",
    "Items",
    "Einträge",
    "Representation",
    "Darstellung",
    "GraphicGroupNames",
    "Grafikgruppennamen",
    "getGraphicPosition",
    "holeGrafikposition",
    "getGraphicRotation",
    "holeGrafikdrehung",
    "getGraphicScale",
    "holeGrafikskalierung",
    "BoundingBoxMin",
    "BegrenzungsquaderMin",
    "BoundingBoxMax",
    "BegrenzungsquaderMax",
    "BoundingBoxCenter",
    "Begrenzungsquadermitte",
    "BoundingBoxSize",
    "Begrenzungsquadergröße",
    "Position",
    "BackgroundBrightness",
    "Hintergrundhelligkeit",
    "StatesPosition",
    "Zustandsposition",
    "PointCloudPosition",
    "Punktwolkenposition",
    "ExtPolycurve",
    "ExtPolykurve",
    "ExtSpline",
    "concatenateRotations",
    "verketteDrehungen",
    "generateEllipse",
    "erzeugeEllipse",
    "generateRectangle",
    "erzeugeRechteck",
    "generateHollowEllipse",
    "erzeugeHohleEllipse",
    "generateHollowRectangle",
    "erzeugeHohlesRechteck",
};

// A keyword ends at a delimiter: any byte below "0", or one of ":;<=>".
bool isOldDelimiter(char c) {
    // Line feeds, quotes, brackets "(" and ")", "." and "/" are below "0"; "[", "]" and "~" are
    // not, so word takes a keyword directly followed by one of those as a plain name.
    return static_cast<unsigned char>(c) < '0' || c == ':' || c == ';' || c == '<' || c == '=' ||
           c == '>';
}

// The keyword is given in lower case.
bool isWord(std::string_view word, const char* keyword) {
    std::size_t length = std::strlen(keyword);
    if (word.size() != length)
        return false;
    // Setting bit 0x20 folds ASCII capitals, "T" (0x54) to "t" (0x74), which is why the keyword
    // must be given in small letters.
    for (std::size_t i = 0; i < length; ++i)
        if ((word[i] | 0x20) != keyword[i])
            return false;
    return true;
}

bool isArrayValuedMember(std::string_view name) {
    std::string text(name);
    for (const char* member : arrayValuedMembers)
        if (compareNamesNoCase(member, text.c_str()) == 0)
            return true;
    return false;
}

} // namespace

std::string OldSyntaxConverter::convert(std::string_view source) {
    source_ = source;
    next_ = 0;
    // The leading line feed is a sentinel: loops that walk back to the start of the output line
    // stop at it, so sizes are compared with 1 instead of 0. The return cuts it off. Section,
    // flags and stacks are not reset here, so each text needs a fresh converter.
    out_.assign(1, '\n');
    out_.reserve(source.size() * 2 + 1);
    while (!atEnd(next_)) {
        char c = source_[next_];
        char c1 = at(next_ + 1);
        bool blockComment = c == '/' && c1 == '*';
        bool lineComment = c == '-' && c1 == '-';
        bool code = !isOldBlank(c) && c != '\n' && !blockComment && !lineComment;
        // Both states reach only over words, blanks, line feeds and block comments. After "if a"
        // the line feed still finds conditionMode_ set; after "if a > b" the ">" has cleared it.
        if (isOldDelimiter(c) && !isOldBlank(c) && c != '\n' && !blockComment)
            conditionMode_ = clauseEnded_ = false;
        if (code)
            codeBeforeToken_ = lastSourceCode_;
        if (c == '"')
            copyString();
        else if (lineComment)
            copyLineComment();
        else if (blockComment)
            copyBlockComment();
        else if (c == '\n')
            lineFeed();
        else if (isOldWordByte(c))
            word();
        else
            punctuation();
        if (code && !isOldBlank(source_[next_ - 1]) && source_[next_ - 1] != '\n')
            lastSourceCode_ = source_[next_ - 1];
    }
    finish();
    return out_.substr(1);
}

std::size_t OldSyntaxConverter::skipBlanks(std::size_t from) const {
    while (isOldBlank(at(from)))
        ++from;
    return from;
}

// True when only blanks and block comments stand before the line feed, a "--" comment or the end
// of the text. An unclosed block comment counts as reaching the end.
bool OldSyntaxConverter::lineEndsAfter(std::size_t from) const {
    for (;;) {
        from = skipBlanks(from);
        if (atEnd(from) || at(from) == '\n' || (at(from) == '-' && at(from + 1) == '-'))
            return true;
        if (at(from) != '/' || at(from + 1) != '*')
            return false;
        std::size_t close = source_.find("*/", from + 2);
        if (close == std::string_view::npos)
            return true;
        from = close + 2;
    }
}

bool OldSyntaxConverter::outputLineIsBlank() const {
    for (std::size_t i = out_.size(); out_[i - 1] != '\n'; --i)
        if (!isOldBlank(out_[i - 1]))
            return false;
    return true;
}

void OldSyntaxConverter::trimOutputBlanks() {
    while (out_.size() > 1 && isOldBlank(out_.back()))
        out_.pop_back();
}

char OldSyntaxConverter::lastOutputCode() const {
    std::size_t end = trailingComment_ != std::string::npos ? trailingComment_ : out_.size();
    while (end > 1 && isOldBlank(out_[end - 1]))
        --end;
    return out_[end - 1];
}

void OldSyntaxConverter::copyString() {
    std::size_t start = next_++;
    // A backslash takes the next character with it, so the inner quote of "a\"b" doesn't end the
    // string. An unclosed string stops before the line feed.
    while (!atEnd(next_) && at(next_) != '"' && at(next_) != '\n')
        next_ += at(next_) == '\\' && !atEnd(next_ + 1) ? 2 : 1;
    if (at(next_) == '"')
        ++next_;
    out_.append(source_.substr(start, next_ - start));
}

void OldSyntaxConverter::copyLineComment() {
    std::size_t end = source_.find('\n', next_);
    if (end == std::string_view::npos)
        end = source_.size();
    trailingComment_ = out_.size();
    out_.append(source_.substr(next_, end - next_));
    next_ = end;
}

void OldSyntaxConverter::copyBlockComment() {
    std::size_t close = source_.find("*/", next_ + 2);
    std::size_t end = close == std::string_view::npos ? source_.size() : close + 2;
    out_.append(source_.substr(next_, end - next_));
    next_ = end;
}

void OldSyntaxConverter::closeComment(std::size_t comment) {
    if (comment >= out_.size())
        return;
    out_[comment] = '/';
    out_[comment + 1] = '*';
    out_ += " */";
}

// The index just behind the last code of the line before, where a moved operator goes. If
// comment-only lines followed, the search starts at the code line's own comment or, without one,
// at the line feed in commentLines_.
std::size_t OldSyntaxConverter::previousCodeEnd() const {
    std::size_t end = trailingComment_ != std::string::npos ? trailingComment_ : out_.size();
    if (commentLines_ != std::string::npos)
        end = previousLineComment_ != std::string::npos ? previousLineComment_ : commentLines_;
    while (end > 1 && isOldBlank(out_[end - 1]))
        --end;
    return end;
}

// Code now follows the previous code line on its own line: its comment and those of the
// comment-only lines after it become block comments, their line feeds blanks.
void OldSyntaxConverter::closeCommentsOfJoinedLines() {
    if (commentLines_ == std::string::npos) {
        closeComment(trailingComment_);
        return;
    }
    std::string commentOnlyLines = out_.substr(commentLines_);
    out_.resize(commentLines_);
    closeComment(previousLineComment_);
    std::string_view rest = commentOnlyLines;
    while (!rest.empty()) {
        rest.remove_prefix(1);
        std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, lineEnd);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        out_ += ' ';
        std::size_t comment = out_.size();
        out_.append(line);
        closeComment(comment);
        rest.remove_prefix(lineEnd);
    }
}

// A line that continues the expression of the line before, as the old syntax allowed. Before
// the first code line, with at most comments written, there is nothing to continue.
bool OldSyntaxConverter::joinsPreviousLine(std::size_t lineStart) {
    if (previousCodeEnd() <= 1)
        return false;
    char c = at(lineStart);
    char c1 = at(lineStart + 1);
    if ((c == '+' || c == '-') && c1 != '-') {
        closeCommentsOfJoinedLines();
        trimOutputBlanks();
        out_ += ' ';
        next_ = lineStart;
        trailingComment_ = commentLines_ = std::string::npos;
        return true;
    }
    // A statement that ended with ";" takes no argument list from the next line.
    if (c == '(' && section_ == Section::body && !clauseEnded_ && lastSourceCode_ != ';') {
        // The previous line's code must end in a letter, not in the word "then".
        std::size_t code = previousCodeEnd();
        char last = static_cast<char>(out_[code - 1] | 0x20);
        // The byte before the four letters must not belong to a word, so a name such as
        // "strengthen" doesn't count as "then". With code at 5 or more that byte exists, if only
        // as the sentinel.
        bool afterThen = code >= 5 && isWord(std::string_view(out_).substr(code - 4, 4), "then") &&
                         !isOldWordByte(out_[code - 5]);
        if (last < 'a' || last > 'z' || afterThen)
            return false;
        closeCommentsOfJoinedLines();
        next_ = lineStart;
        trailingComment_ = commentLines_ = std::string::npos;
        return true;
    }
    std::size_t length = 0;
    bool closing = c == ')' && section_ == Section::body;
    if (closing) {
        // With an operator that directly follows it.
        std::size_t after = skipBlanks(lineStart + 1);
        // strchr also finds the terminating zero, so a zero byte is ruled out separately. A "-"
        // that begins "--" starts a comment.
        bool operatorFollows = std::strchr("+-*/<=>", at(after)) && at(after) != '\0' &&
                               !(at(after) == '-' && at(after + 1) == '-');
        length = operatorFollows ? after + 1 - lineStart : 1;
    } else if (c == '*' || (c == '/' && c1 != '*') || c == '<' || c == '>' || c == '=' ||
               (c == ',' && section_ == Section::body))
        length = (c1 == '=' || (c == '/' && c1 == '/')) ? 2 : 1;
    else if (c == '\\' && c1 == '\\')
        length = 2;
    else if (std::string_view word = source_.substr(lineStart, 3);
             (isWord(word.substr(0, 2), "or") && isOldDelimiter(at(lineStart + 2))) ||
             (isWord(word, "and") && isOldDelimiter(at(lineStart + 3))))
        length = isWord(word.substr(0, 2), "or") ? 2 : 3;
    if (length == 0)
        return false;
    // The operator goes to the end of the previous line's code, before its comment.
    std::string moved(source_.substr(lineStart, length));
    // The moved text bypasses punctuation, so the operators respelled there are respelled here
    // too.
    if (moved == "//")
        moved = "div";
    else if (moved == "\\\\")
        moved = "mod";
    else if (moved == "==")
        moved = "~=";
    // Here the line feed stays, so the comment can remain a "--" comment: "a -- note" followed by
    // "* b" becomes "a * -- note" and "b". The insertion shifts the comment, so its index is
    // dropped below.
    out_.insert(previousCodeEnd(), closing ? moved : " " + moved);
    out_ += '\n';
    out_.append(source_.substr(next_ + 1, lineStart - next_ - 1));
    next_ = skipBlanks(lineStart + length);
    trailingComment_ = commentLines_ = std::string::npos;
    return true;
}

void OldSyntaxConverter::lineFeed() {
    // A comment-only line keeps the comment of the code line before it pending.
    std::size_t commentLine = trailingComment_;
    // Walks back to see whether only blanks stand before the comment. If so, commentLines_ keeps
    // the line feed before the first such line, and previousLineComment_ still refers to the last
    // code line.
    while (commentLine != std::string::npos && isOldBlank(out_[commentLine - 1]))
        --commentLine;
    if (commentLine != std::string::npos && out_[commentLine - 1] == '\n') {
        if (commentLines_ == std::string::npos)
            commentLines_ = commentLine - 1;
    } else {
        commentLines_ = std::string::npos;
        previousLineComment_ = trailingComment_;
    }
    std::size_t lineStart = skipBlanks(next_ + 1);
    // Comes before closeInsert: when the statement goes on in the next line, a pending insert call
    // must stay open until the real end. Within parameters, and after an "if" with no delimiter
    // since, lines are not joined.
    if (!conditionMode_ && section_ != Section::parameters && joinsPreviousLine(lineStart))
        return;
    closeInsert();
    out_ += '\n';
    ++next_;
    if (dropTabAfterLineFeed_ && at(next_) == '\t')
        ++next_;
    dropTabAfterLineFeed_ = false;
    trailingComment_ = std::string::npos;
}

// "is" and "do" go; so does their line when nothing was written since the start or the
// previous one, else their line feed stays.
void OldSyntaxConverter::dropHeaderLine() {
    next_ = skipBlanks(next_);
    if (at(next_) == '\n') {
        if (wroteInHeader_) {
            dropTabAfterLineFeed_ = true;
        } else {
            while (out_.back() != '\n')
                out_.pop_back();
            ++next_;
        }
    } else if (wroteInHeader_ && !atEnd(next_)) {
        // Code on the same line gets a line of its own: "(a: integer) do x := 1" becomes "param a:
        // integer" and "x := 1".
        trimOutputBlanks();
        out_ += '\n';
    }
    wroteInHeader_ = false;
}

// "var" becomes "v__" and "param" becomes "par__", so the length stays. The header sets a flag
// with it, by which bodyWord respells later uses to match the declaration. The text needs at least
// two characters.
void OldSyntaxConverter::respelled(std::string_view text) {
    std::string copy(text);
    copy[copy.size() - 2] = '_';
    copy[copy.size() - 1] = '_';
    out_ += copy;
}

bool OldSyntaxConverter::headerWord(std::string_view text) {
    if (isWord(text, "is") || isWord(text, "do")) {
        trimOutputBlanks();
        dropHeaderLine();
        section_ = isWord(text, "is") ? Section::declarations : Section::body;
        declarationStart_ = section_ == Section::declarations;
        return true;
    }
    if (isWord(text, "local")) {
        next_ = skipBlanks(next_);
        return true;
    }
    // Comes before the respelling, so a first variable named "var" gives "var v__". Each ";" in
    // the declarations sets declarationStart_ again for the next name.
    if (section_ == Section::declarations && declarationStart_) {
        out_ += "var ";
        declarationStart_ = false;
    }
    wroteInHeader_ = true;
    if (isWord(text, "param") || isWord(text, "var")) {
        (isWord(text, "var") ? respellVar_ : respellParam_) = true;
        respelled(text);
        return true;
    }
    return false;
}

void OldSyntaxConverter::dropWhenAtLineEdge(std::string_view text) {
    // Until the next delimiter, a "(" that opens the following line starts a statement. Without
    // the flag, "while ready loop" followed by "(a.b)(1)" would be joined to "while
    // ready(a.b)(1)".
    clauseEnded_ = true;
    if (lineEndsAfter(next_)) {
        trimOutputBlanks();
        return;
    }
    if (outputLineIsBlank()) {
        next_ = skipBlanks(next_);
        return;
    }
    out_.append(text);
}

bool OldSyntaxConverter::isLocalName(std::string_view name) const {
    if (!core_ || !core_->declarations())
        return false;
    std::string text(name);
    return core_->parameters().find(text.c_str()) || core_->locals().find(text.c_str());
}

bool OldSyntaxConverter::isBuiltinFunction(std::string_view name) const {
    std::string text(name);
    const Symbol* symbol = FuncSymbolTable::builtins().find(text.c_str());
    return symbol && symbol->isFunction();
}

// ref(d): the parentheses go, a member of a path is referred to with "&".
void OldSyntaxConverter::reference() {
    std::size_t open = skipBlanks(next_);
    std::size_t close = source_.find(')', open);
    if (at(open) != '(' || close == std::string_view::npos) {
        out_ += "ref";
        return;
    }
    std::string argument(source_.substr(open + 1, close - open - 1));
    while (!argument.empty() && isOldBlank(argument.back()))
        argument.pop_back();
    argument.erase(0, argument.find_first_not_of(" \t"));
    next_ = close + 1;
    bool keeps = argument == "?" || argument == "@" || isWord(argument, "self") ||
                 (!argument.empty() && argument.back() == ']') ||
                 (argument.size() >= 2 && argument.back() == '~' &&
                  static_cast<unsigned char>(argument[argument.size() - 2]) < '/');
    if (!keeps && argument.ends_with("()"))
        argument.replace(argument.size() - 2, 2, "  ");
    std::string_view name = argument;
    while (!name.empty() && isOldBlank(name.back()))
        name.remove_suffix(1);
    if (!keeps && name.find('.') == std::string_view::npos &&
        (isWord(name, "childno") || isBuiltinFunction(name) || isLocalName(name)))
        keeps = true;
    // "ref(a.b)" becomes "a.&b" and "ref(x)" becomes "&x", but plain "x" when x is a known
    // parameter, local or built-in function.
    if (!keeps) {
        std::size_t dot = argument.rfind('.');
        argument.insert(dot == std::string::npos ? 0 : dot + 1, "&");
    }
    out_ += argument;
}

void OldSyntaxConverter::bodyWord(std::string_view text) {
    bool inInspect = inspectDepth_ > 0;
    if (isWord(text, "then")) {
        // A "then" belongs first to an open case, next to a "when" kept in an expression, and
        // otherwise ends a condition. In a case, "when 1 then a := 2" becomes "case 1;    a := 2".
        if (caseWhenOpen_) {
            caseWhenOpen_ = false;
            if (lineEndsAfter(next_)) {
                trimOutputBlanks();
            } else if (outputLineIsBlank()) {
                next_ = skipBlanks(next_);
            } else {
                trimOutputBlanks();
                out_ += ";   ";
            }
        } else if (keptWhens_ > 0) {
            --keptWhens_;
            out_.append(text);
        } else {
            dropWhenAtLineEdge(text);
        }
        return;
    }
    if (isWord(text, "loop")) {
        // Closes the bracket that "until" opened: "from i := 1 until i > 9 loop" becomes "i :=
        // 1;while not (i > 9)", with ";" and ")" replacing the blanks before "until" and "loop".
        if (fromLoopsAwaitingLoop_ > 0) {
            --fromLoopsAwaitingLoop_;
            if (isOldBlank(out_.back()))
                out_.back() = ')';
            else
                out_ += ')';
        }
        dropWhenAtLineEdge(text);
        return;
    }
    if (isWord(text, "from")) {
        // The stack tells "until" which loop it belongs to: for an innermost "from" it becomes
        // "while not (", for an innermost "repeat" it stays. Inside an inspect, "from" counts as a
        // block so that its "end" isn't taken for the inspect's.
        untilLoops_.push_back('f');
        caseBlocks_ += inInspect ? 1 : 0;
        next_ = skipBlanks(next_);
        return;
    }
    if (isWord(text, "repeat"))
        untilLoops_.push_back('r');
    if (isWord(text, "until") && !untilLoops_.empty()) {
        bool from = untilLoops_.back() == 'f';
        untilLoops_.pop_back();
        if (from) {
            if (!outputLineIsBlank()) {
                if (isOldBlank(out_.back()))
                    out_.back() = ';';
                else
                    out_ += ';';
            }
            out_ += "while not (";
            next_ = skipBlanks(next_);
            ++fromLoopsAwaitingLoop_;
            return;
        }
    }
    if (isWord(text, "inspect")) {
        // The outer block count is stored at the depth before the increment and fetched from the
        // same place after the decrement at "end". The remainder keeps the index between 0 and 7.
        savedCaseBlocks_[static_cast<std::size_t>(inspectDepth_ % 8)] = caseBlocks_;
        ++inspectDepth_;
        caseBlocks_ = 0;
        out_ += "switch";
        return;
    }
    if (isWord(text, "when")) {
        // A "when" opens a case only with no inner block open. After "(" or "=", as in "x := when
        // a then b", it belongs to an expression; it is kept, and keptWhens_ makes its "then" stay
        // as well.
        char before = lastOutputCode();
        bool opensCase = inInspect && caseBlocks_ == 0 && before != '(' && before != '=';
        if (opensCase) {
            caseWhenOpen_ = true;
            out_ += "case";
        } else {
            ++keptWhens_;
            out_.append(text);
        }
        return;
    }
    if (isWord(text, "if") || isWord(text, "elseif"))
        conditionMode_ = true;
    if (inInspect && (isWord(text, "if") || isWord(text, "for") || isWord(text, "while")))
        ++caseBlocks_;
    // With no inner block open, "end" closes the inspect itself. For "inspect", "if", "end", "end"
    // the count goes 0, 1, 0, and the second "end" lowers inspectDepth_.
    if (isWord(text, "end") || isWord(text, "next")) {
        if (inInspect && caseBlocks_ > 0) {
            --caseBlocks_;
        } else if (inInspect && isWord(text, "end")) {
            --inspectDepth_;
            caseBlocks_ = savedCaseBlocks_[static_cast<std::size_t>(inspectDepth_ % 8)];
        }
        if (isWord(text, "end"))
            lastEnd_ = out_.size();
    }
    if (isWord(text, "local")) {
        out_ += "var";
        return;
    }
    if (isWord(text, "prio") && outputLineIsBlank()) {
        while (out_.size() > 1 && (isOldBlank(out_.back()) || out_.back() == '\n'))
            out_.pop_back();
        // The comments of that line and of the comment-only lines after it end before the
        // moved word.
        if (commentLines_ != std::string::npos)
            closeCommentsOfJoinedLines();
        else
            closeComment(previousLineComment_);
        out_ += " prio";
        return;
    }
    // "execute" and "executeSilent" both become "executeSilentOld". An "execute" after a "." stays
    // as it is.
    if ((isWord(text, "execute") && codeBeforeToken_ != '.') || isWord(text, "executesilent")) {
        out_.append(text);
        out_ += isWord(text, "execute") ? "SilentOld" : "Old";
        return;
    }
    if (isWord(text, "ref") && at(skipBlanks(next_)) == '(') {
        reference();
        return;
    }
    if ((isWord(text, "var") && respellVar_) ||
        (isWord(text, "param") && (respellParam_ || isLocalName("param")))) {
        respelled(text);
        return;
    }
    out_.append(text);
}

void OldSyntaxConverter::word() {
    std::size_t start = next_;
    while (isOldWordByte(at(next_)))
        ++next_;
    std::string_view text = source_.substr(start, next_ - start);
    // A number, or a word without a delimiter behind it, is no keyword and is copied. Such a word
    // can still be the first name of a declaration, so "var " is put before it here as well as in
    // headerWord.
    if (isOldDigit(text[0]) || !isOldDelimiter(at(next_))) {
        out_.append(text);
        if (section_ == Section::declarations && !isOldDigit(text[0]) && declarationStart_) {
            out_.insert(out_.size() - text.size(), "var ");
            declarationStart_ = false;
        }
        return;
    }
    if (section_ != Section::body) {
        if (!headerWord(text))
            out_.append(text);
        return;
    }
    bodyWord(text);
}

void OldSyntaxConverter::punctuation() {
    char c = source_[next_];
    char c1 = at(next_ + 1);
    ++next_;
    if (section_ == Section::header && c == '(') {
        // "()" leaves nothing in the output; "(a: integer; b: real)" becomes "param a: integer, b:
        // real". The look-ahead below keeps a ";" right before the ")" from leaving a trailing
        // ",".
        std::size_t close = skipBlanks(next_);
        if (at(close) == ')') {
            next_ = close + 1;
            return;
        }
        out_ += "param ";
        section_ = Section::parameters;
        wroteInHeader_ = true;
        return;
    }
    if (section_ == Section::parameters && (c == ';' || c == ')')) {
        std::size_t after = next_;
        for (;;) {
            after = skipBlanks(after);
            if (at(after) == '\n') {
                ++after;
            } else if (at(after) == '-' && at(after + 1) == '-') {
                std::size_t end = source_.find('\n', after);
                after = end == std::string_view::npos ? source_.size() : end;
            } else {
                break;
            }
        }
        if (c == ';' && at(after) != ')')
            out_ += ',';
        else if (c == ')')
            section_ = Section::header;
        return;
    }
    if (section_ == Section::header && c == ':') {
        out_ += "->";
        return;
    }
    if (c == ';' && section_ != Section::parameters) {
        // The insert is closed first so that its ")" lands before the ";". At the end of a line
        // the ";" is dropped and the line feed remains.
        closeInsert();
        declarationStart_ = section_ == Section::declarations;
        if (!lineEndsAfter(next_))
            out_ += ';';
        return;
    }
    if (section_ != Section::body) {
        out_ += c;
        return;
    }
    if ((c == '/' && c1 == '/') || (c == '\\' && c1 == '\\')) {
        ++next_;
        if (!isOldBlank(out_.back()))
            out_ += ' ';
        out_ += c == '/' ? "div" : "mod";
        if (!isOldBlank(at(next_)))
            out_ += ' ';
        return;
    }
    if (c == '=' && c1 == '=') {
        ++next_;
        out_ += "~=";
        return;
    }
    // The blank keeps a "~" apart from a following "=", since "~=" in the output is what "=="
    // becomes. Only the "~" is consumed; the "=" is read as the next token.
    if (c == '~' && c1 == '=') {
        out_ += "~ ";
        return;
    }
    if (c == '`' && c1 == '[') {
        bool comma = false;
        if (std::size_t close = matchingBracket(next_ + 1, comma); close != std::string_view::npos)
            braceCloses_.push_back(close);
        ++next_;
        out_ += '{';
        return;
    }
    if (c == '[' && rewritesIndex())
        return;
    // Positions are those of the source, and next_ is already past the bracket, hence the 1.
    // Brackets nest, so the top of each stack is enough.
    if (c == ']' && !indexCloses_.empty() && indexCloses_.back().position == next_ - 1) {
        closeIndex();
        return;
    }
    if (c == ']' && !braceCloses_.empty() && braceCloses_.back() == next_ - 1) {
        braceCloses_.pop_back();
        out_ += '}';
        return;
    }
    if (c == '(' && callsPath())
        return;
    if (c == '(' && source_.substr(next_, 5) == "self)") {
        next_ += 5;
        out_ += "self.execute";
        return;
    }
    out_ += c;
}

// Searches from just inside a bracket to its "]", skipping strings and comments. "(" and "[" share
// one depth: in "[f(a, b)]" the comma is at depth 1 and ignored, in "[1, 2]" it is at depth 0 and
// sets topLevelComma. The result is npos when the bracket isn't closed.
std::size_t OldSyntaxConverter::matchingBracket(std::size_t from, bool& topLevelComma) const {
    std::int32_t depth = 0;
    topLevelComma = false;
    for (std::size_t i = from; !atEnd(i); ++i) {
        char d = source_[i];
        if (d == '"') {
            for (++i; !atEnd(i) && source_[i] != '"' && source_[i] != '\n'; ++i)
                i += source_[i] == '\\' ? 1 : 0;
        } else if (d == '-' && at(i + 1) == '-') {
            while (!atEnd(i + 1) && source_[i + 1] != '\n')
                ++i;
        } else if (d == '/' && at(i + 1) == '*') {
            std::size_t close = source_.find("*/", i + 2);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            i = close + 1;
        } else if (d == '[' || d == '(') {
            ++depth;
        } else if (d == ')') {
            --depth;
        } else if (d == ',' && depth == 0) {
            topLevelComma = true;
        } else if (d == ']' && depth-- == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The index of a list: x[i] := v becomes x.insert(i, v), a read x[i] becomes x.remove(i). An
// index with two parts, a variable that holds no list and a member whose value is an array keep
// their brackets.
bool OldSyntaxConverter::rewritesIndex() {
    // The path is read back from the output, where it was just written. The view points into out_,
    // so it must not be used after insertOrRemove has appended.
    std::size_t pathStart = out_.size();
    while (pathStart > 1 && (isOldWordByte(out_[pathStart - 1]) || out_[pathStart - 1] == '.' ||
                             out_[pathStart - 1] == '~'))
        --pathStart;
    std::string_view path(out_.data() + pathStart, out_.size() - pathStart);
    bool topLevelComma = false;
    std::size_t close = matchingBracket(next_, topLevelComma);
    if (path.empty() || isOldDigit(path[0]) || close == std::string_view::npos || topLevelComma)
        return false;
    std::size_t dot = path.rfind('.');
    std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (dot == std::string_view::npos && core_) {
        std::string name(path);
        const TypeSpec* variable =
            core_->declarations() ? core_->parameters().find(name.c_str()) : nullptr;
        if (!variable && core_->declarations())
            variable = core_->locals().find(name.c_str());
        if (!variable && isWord(path, "result"))
            variable = core_->resultType();
        // A declared variable is decided by its kind alone; the table of array-valued members is
        // asked only for other paths.
        if (variable)
            return variable->kind == TransientObject::kindListVar && insertOrRemove(close);
    }
    return !isArrayValuedMember(last) && insertOrRemove(close);
}

// Writes just the call's opening and notes the "]", because the main loop still has to convert the
// index in between. The result is always true, so that callers can chain it behind their test.
bool OldSyntaxConverter::insertOrRemove(std::size_t close) {
    std::size_t after = skipBlanks(close + 1);
    bool insert = at(after) == ':' && at(after + 1) == '=';
    out_ += insert ? ".insert(" : ".remove(";
    indexCloses_.push_back({close, insert});
    return true;
}

void OldSyntaxConverter::closeIndex() {
    IndexClose index = indexCloses_.back();
    indexCloses_.pop_back();
    if (!index.insert) {
        out_ += ')';
        return;
    }
    // The 2 steps over the ":=" that insertOrRemove saw. What follows becomes the second argument:
    // "x[i] := v" gives "x.insert(i, v)", with the ")" coming from closeInsert at the end of the
    // statement.
    next_ = skipBlanks(next_) + 2;
    out_ += ',';
    ++openInserts_;
}

void OldSyntaxConverter::closeInsert() {
    for (; openInserts_ > 0; --openInserts_) {
        std::size_t place = trailingComment_ != std::string::npos ? trailingComment_ : out_.size();
        while (place > 1 && isOldBlank(out_[place - 1]))
            --place;
        out_.insert(place, ")");
        // The line's comment moves with the text after it.
        if (trailingComment_ != std::string::npos) {
            ++trailingComment_;
            previousLineComment_ = trailingComment_;
        }
    }
}

// A parenthesised path that starts a statement and is followed by "(" or ";" calls the method
// there.
bool OldSyntaxConverter::callsPath() {
    if (!outputLineIsBlank() && lastOutputCode() != ';')
        return false;
    std::size_t close = next_;
    while (isOldWordByte(at(close)) || at(close) == '.' || at(close) == '~')
        ++close;
    // One blank may stand between the brackets. "(a.b)(1)" becomes "a.b.execute(1)"; brackets
    // holding anything but word characters, "." and "~" are left alone.
    std::size_t after = close + 1 + (at(close + 1) == ' ' ? 1 : 0);
    if (close == next_ || isOldDigit(at(next_)) || at(close) != ')' ||
        (at(after) != '(' && at(after) != ';'))
        return false;
    out_.append(source_.substr(next_, close - next_));
    out_ += ".execute";
    next_ = close + 1;
    return true;
}

void OldSyntaxConverter::finish() {
    closeInsert();
    // Takes out the three letters of the last "end" noted by bodyWord. This comes before the
    // trimming, so that blanks and line feeds ahead of a final "end" go too.
    if (lastEnd_ != std::string::npos)
        out_.erase(lastEnd_, 3);
    while (out_.size() > 1 && (isOldBlank(out_.back()) || out_.back() == '\n'))
        out_.pop_back();
}

std::string convertToDefaultSyntax(MethodCore& core, const char* source) {
    // The declarations decide between a list index and an array index and between "&x" and "x", so
    // they should exist before the conversion. With a nonzero activeCount nothing is compiled, and
    // the converter uses the declarations there are.
    if (!core.isCompiled() && core.activeCount() == 0)
        core.compileFull();
    return OldSyntaxConverter(&core).convert(source ? source : "");
}

std::u16string convertTextToDefaultSyntax(MethodCore& core, const std::u16string& text) {
    // The converter works on bytes, so the text goes through UTF-8 and back.
    return BaseDLL::toUnicodeString(
        convertToDefaultSyntax(core, BaseDLL::toUtf8String(text).c_str()).c_str());
}

void convertCoreToDefaultSyntax(MethodCore& core) {
    core.clearAllBreakpoints();
    // The text is converted while the core is still marked as old syntax, since the conversion may
    // compile it. The mark changes before the new text is set, so the two agree when setSource
    // runs.
    std::string converted = convertToDefaultSyntax(core, core.source());
    core.setOldSyntax(false);
    core.setSource(converted.c_str());
}

bool convertLibraryToNewSyntax(MethodCore& core, const NwObj& libraryFolder) {
    if (!core.ownsSource() || !core.isOldSyntax() || core.isEncrypted())
        return false;
    // Walks from the owner up to the library folder, which is not tested itself. A folder on the
    // way with a non-empty lock text stops the conversion before anything is changed.
    for (NwObj* at = &core.owner(); at && at != &libraryFolder; at = at->location())
        if (at->isKindOf(&NwObjFolder::myXQHRuntimeClass)) {
            const auto& lock = static_cast<NwObjFolder*>(at)->lockText();
            if (lock && !lock->empty())
                return false;
        }
    convertCoreToDefaultSyntax(core);
    return true;
}
