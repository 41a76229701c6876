#include "KorvantCore/reports/ReportTranslator.h"

#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum BlockKind : std::uint8_t {
    noBlock = 0,
    orderedItem = 1,
    unorderedItem = 2,
    orderedLevel = 3,
    unorderedLevel = 4,
    quote = 5,
};

constexpr std::array<const char*, 6> closingTexts = {
    "", "</li>\n</ol>\n", "</li>\n</ul>\n", "</ol>\n", "</ul>\n", "</blockquote>\n",
};

constexpr std::size_t maxArguments = 14;
constexpr std::size_t maxExpressionBytes = 4083;
constexpr std::size_t maxNameExpressionBytes = 784;
constexpr std::size_t maxArgumentsWithOwnPath = 13;
constexpr std::size_t valueTextLimit = 8000;
constexpr std::size_t numberTextLimit = 40;
constexpr int maxFixedDecimals = 17;
constexpr int maxRoundedDecimals = 15;
// Message numbers end here; larger values are texts.
constexpr std::uint32_t lastMessageNumber = 65000;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool closesEmphasis(char c) {
    return isControl(c) || c == ' ' || std::strchr("!\"'),.:;?", c) != nullptr;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The number a format argument holds after its leading zeros and blanks; -1 without one.
int numberIn(std::string_view format) {
    int number = -1;
    for (char c : format) {
        if (!isDigit(c)) {
            if (number >= 0)
                break;
            continue;
        }
        number = std::min((number < 0 ? 0 : number) * 10 + (c - '0'), 1000);
    }
    return number;
}

bool isUnitNumber(std::uint8_t kind) {
    using T = TransientObject;
    return kind == T::kindReal || kind == T::kindLength || kind == T::kindWeight ||
           kind == T::kindSpeed || kind == T::kindTime || kind == T::kindAcceleration;
}

std::string textFormOf(const TransientObject& value, std::size_t limit) {
    std::string text;
    value.printOn(text);
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

// The objects derived from the object, and theirs, in order. A visit may delete the object
// it is given: that one stays until its visit and those below it have ended, and the next one
// then takes its place in the list.
template <typename Visit> void forEachDerivative(NwObj& of, const Visit& visit) {
    for (std::int32_t i = 0; i < of.derivativeCount();) {
        NwObj* derived = of.derivativeAt(i);
        if (derived) {
            const KeptInUse kept(*derived);
            visit(*derived);
            if (!derived->hasFlag(NwObj::flagDeleted))
                forEachDerivative(*derived, visit);
        }
        if (i < of.derivativeCount() && of.derivativeAt(i) == derived)
            ++i;
    }
}

std::string pathOf(const NwObj& object) {
    return object.getPath().value_or(object.getName() ? object.getName() : "");
}

} // namespace

struct ReportTranslator::LineState {
    bool atStart = true;
    int indentation = 1;
    int spaces = 0;
};

struct ReportTranslator::Directive {
    char kind = 0;
    bool objectMode = false;
    std::string head;
    std::vector<std::string> arguments;
    std::size_t resume = 0;
};

ReportTranslator::ReportTranslator(HtmlTextBuffer& content, HtmlTextBuffer& contents)
    : content_(content), contents_(contents) {}

void ReportTranslator::translate(NwHtmlReportEX& report) {
    // A description that saves, shows or refreshes its own report would start it again.
    if (report.isBeingTranslated())
        return writeError(containsItselfMessage);
    // A directive's method may delete the report: it goes once its translation has ended.
    const KeptInUse kept(report);
    NwHtmlReportEX* outerReport = report_;
    const std::string_view outerText = text_;
    const std::size_t outerAt = at_;
    const char outerPrevious = previous_;
    if (!outerReport)
        tocLevels_ = report.tocLevels();
    report.beginTranslation();
    report_ = &report;
    // A copy: a directive's method may change the content while it is read.
    const std::string text = report.contentForTranslation();
    translateText(std::string_view(text.c_str()));
    report.endTranslation();
    report_ = outerReport;
    text_ = outerText;
    at_ = outerAt;
    previous_ = outerPrevious;
}

void ReportTranslator::translateText(std::string_view text) {
    text_ = text;
    at_ = 0;
    previous_ = '\n';
    stopped_ = false;
    LineState line;
    while (at_ < text_.size() && !stopped_) {
        if (line.atStart && handleLineStart(line))
            continue;
        handleCharacter(line);
    }
    stopped_ = false;
    if (headingLevel_ != 0)
        closeHeading();
    else
        closeCentred();
    closeBlocksAbove(baseDepth_);
}

bool ReportTranslator::handleLineStart(LineState& line) {
    const char c = text_[at_];
    if (c == '\n') {
        emptyLine(line);
        return true;
    }
    if (c == '\t') {
        ++line.indentation;
    } else if (c == ' ' || isControl(c)) {
        if (++line.spaces == 4) {
            ++line.indentation;
            line.spaces = 0;
        }
    } else {
        return false;
    }
    ++at_;
    if (line.indentation == 8) {
        // Seven steps: the rest of the line is plain text.
        line.indentation = 0;
        line.atStart = false;
    }
    return true;
}

void ReportTranslator::emptyLine(LineState& line) {
    if (depth_ > baseDepth_) {
        removeTrailingSpaceAndBreak();
        closeBlocksAbove(baseDepth_);
    } else {
        content_.append("<br>");
    }
    while (at_ < text_.size() && text_[at_] == '\n')
        ++at_;
    line = LineState();
    previous_ = '\n';
}

void ReportTranslator::handleCharacter(LineState& line) {
    const char c = text_[at_];
    const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    switch (c) {
    case '"':
    case '&':
        ordinaryText(line, {});
        content_.appendLiteral(std::string_view(&c, 1));
        previous_ = ';';
        ++at_;
        return;
    case '#':
        if (line.atStart)
            return heading(line);
        break;
    case '*':
        return emphasis(line);
    case '-':
        if (next == '-')
            return commentOrRule(line);
        break;
    case '<':
        if (!rawHtml(line))
            stopped_ = true;
        return;
    case '>':
        if (line.atStart)
            return quoteOrCentre(line);
        content_.append("&gt;");
        previous_ = ';';
        ++at_;
        return;
    case '[':
        if (next != '\0' && next != ']' && !isDigit(next))
            return directive(line);
        break;
    case '\\':
        return escape(line);
    case '\n':
        return lineEnd(line);
    default:
        break;
    }
    if (isDigit(c) && line.atStart) {
        std::size_t end = at_;
        while (end < text_.size() && isDigit(text_[end]))
            ++end;
        if (end + 1 < text_.size() && text_[end] == '.' && isBlank(text_[end + 1])) {
            listItemAt(line, true, end + 2 - at_);
            return;
        }
    }
    if (text_.compare(at_, 3, "\xE2\x86\xA1") == 0 && headingLevel_ == 0) {
        content_.append("<p style=\"page-break-after: always\"></p>\n");
        at_ += 3;
        if (at_ + 1 < text_.size() && text_[at_] == '\n') {
            ++at_;
            line = LineState();
            previous_ = '\n';
        }
        return;
    }
    if (!line.atStart && (isBlank(c) || isControl(c))) {
        content_.append(std::string_view(&c, 1));
        previous_ = c;
        ++at_;
        return;
    }
    ordinaryText(line, std::string_view(&c, 1));
    ++at_;
}

void ReportTranslator::ordinaryText(LineState& line, std::string_view text) {
    if (line.atStart) {
        for (int i = 1; i < line.indentation; ++i)
            content_.append("&emsp;");
        line.atStart = false;
    }
    if (text.empty())
        return;
    content_.append(text);
    previous_ = text.back();
}

void ReportTranslator::lineEnd(LineState& line) {
    ++at_;
    if (headingLevel_ != 0) {
        closeHeading();
    } else {
        content_.append(centred_ ? "</div>" : "<br>");
        centred_ = false;
        content_.append("\n");
    }
    line = LineState();
    previous_ = '\n';
}

void ReportTranslator::heading(LineState& line) {
    if (content_.endsWith("<br>")) {
        content_.truncate(content_.size() - 4);
    } else if (content_.endsWith("<br>\n")) {
        content_.truncate(content_.size() - 5);
        content_.append("\n");
    }
    closeCentred();
    if (depth_ > 0) {
        baseDepth_ = 0;
        if (!content_.empty() && isWhiteSpace(content_.text().back()))
            content_.truncate(content_.size() - 1);
        closeBlocksAbove(0);
    }
    std::size_t marks = 0;
    while (at_ < text_.size() && text_[at_] == '#') {
        ++marks;
        ++at_;
    }
    while (at_ < text_.size() && isBlank(text_[at_]))
        ++at_;
    int level = headingOffset_ + static_cast<int>(std::min<std::size_t>(marks, 64));
    ++headingCounter_;
    headingInToc_ = level <= tocLevels_;
    if (headingInToc_)
        tocEntry(level);
    else
        level = std::min(level, 6);
    content_.append("<h").appendDecimal(level).append(" id=\"headLine");
    content_.appendDecimal(headingCounter_).append("\">");
    headingTextStart_ = content_.size();
    headingLevel_ = level;
    line.atStart = false;
    previous_ = ' ';
}

void ReportTranslator::closeHeading() {
    while (at_ < text_.size() && text_[at_] == '\n')
        ++at_;
    if (headingInToc_) {
        contents_.append(std::string_view(content_.text()).substr(headingTextStart_));
        contents_.append("</a>");
    }
    content_.append("</h").appendDecimal(headingLevel_).append(">\n");
    headingLevel_ = 0;
    headingInToc_ = false;
}

void ReportTranslator::tocEntry(int level) {
    if (level == tocLevel_) {
        if ((level & tocOpenLevels_) != 0)
            contents_.append("</li>\n");
    } else {
        if (tocOpenLevels_ == 0)
            contents_.append("<li>");
        if (tocLevel_ < level) {
            contents_.append("<ul class=\"toc").appendDecimal(level).append("\">");
        } else {
            contents_.append("</li>\n</ul>\n").append("</li>\n");
            for (int between = tocLevel_ - 1; between > level; --between)
                contents_.append("</ul>\n").append("</li>\n");
        }
    }
    tocOpenLevels_ |= level;
    tocLevel_ = level;
    contents_.append("<li>").append("<a target=\"_self\" href=\"#headLine");
    contents_.appendDecimal(headingCounter_).append("\">");
}

bool ReportTranslator::listItemAt(LineState& line, bool ordered, std::size_t markerLength) {
    closeCentred();
    const int level = std::clamp(line.indentation + baseDepth_, 1, maxDepth);
    const std::uint8_t itemKind = ordered ? orderedItem : unorderedItem;
    const char* open = ordered ? "<ol>\n" : "<ul>\n";
    if (level > depth_) {
        if (content_.endsWith("<br>\n")) {
            content_.truncate(content_.size() - 5);
            content_.append("\n");
        }
        for (int between = depth_ + 1; between < level; ++between) {
            blockKinds_[static_cast<std::size_t>(between)] =
                ordered ? orderedLevel : unorderedLevel;
            content_.append(open);
        }
        blockKinds_[static_cast<std::size_t>(level)] = itemKind;
        depth_ = level;
        content_.append(open).append("<li>");
    } else {
        removeTrailingSpaceAndBreak();
        closeBlocksAbove(level);
        if (blockKinds_[static_cast<std::size_t>(level)] == itemKind) {
            content_.append("</li>\n<li>");
        } else {
            closeBlocksAbove(level - 1);
            blockKinds_[static_cast<std::size_t>(level)] = itemKind;
            depth_ = level;
            content_.append(open).append("<li>");
        }
    }
    at_ += markerLength;
    line.atStart = false;
    previous_ = ' ';
    return true;
}

void ReportTranslator::emphasis(LineState& line) {
    std::size_t run = 0;
    while (run < 3 && at_ + run < text_.size() && text_[at_ + run] == '*')
        ++run;
    const char after = at_ + run < text_.size() ? text_[at_ + run] : '\0';
    const bool spaceBefore = line.atStart || isWhiteSpace(previous_);
    const int n = static_cast<int>(run);
    const std::string_view asterisks = std::string_view("***").substr(0, run);
    if (closesEmphasis(after) && !spaceBefore) {
        if (emphasis_ < n)
            return ordinaryText(line, asterisks), void(at_ += run);
        emphasis_ -= n;
        content_.append(n == 1   ? (emphasis_ == 1 ? "</b><i>" : "</i>")
                        : n == 2 ? "</b>"
                                 : "</b></i>");
    } else if (closesEmphasis(after)) {
        if (line.atStart && n == 1 && isBlank(after)) {
            listItemAt(line, false, 2);
            return;
        }
        return ordinaryText(line, asterisks), void(at_ += run);
    } else {
        if (!spaceBefore)
            return ordinaryText(line, asterisks), void(at_ += run);
        emphasis_ += n;
        content_.append(n == 1 ? (emphasis_ == 2 ? "</i><b>" : "<i>") : n == 2 ? "<b>" : "<i><b>");
    }
    at_ += run;
    line.atStart = false;
    if (emphasis_ > 3)
        writeError(tooManyAsterisksMessage);
}

void ReportTranslator::commentOrRule(LineState& line) {
    const std::size_t lineEndAt = std::min(text_.find('\n', at_), text_.size());
    if (!line.atStart) {
        // The line feed still ends the line.
        at_ = lineEndAt;
        return;
    }
    std::size_t dashes = at_;
    while (dashes < lineEndAt && text_[dashes] == '-')
        ++dashes;
    const bool rule = line.spaces == 0 && dashes == lineEndAt && dashes - at_ >= 3;
    at_ = std::min(lineEndAt + 1, text_.size());
    line = LineState();
    previous_ = '\n';
    if (rule) {
        if (content_.endsWith("<br>\n"))
            content_.truncate(content_.size() - 5);
        content_.append("\n<hr>\n");
        return;
    }
    if (content_.endsWith("<br>\n<br>"))
        while (at_ < text_.size() && text_[at_] == '\n')
            ++at_;
}

bool ReportTranslator::rawHtml(LineState& line) {
    const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    if (next == '<') {
        std::size_t close = text_.find(">>", at_ + 2);
        if (close == std::string_view::npos) {
            writeError(syntaxErrorMessage);
            return false;
        }
        while (close + 2 < text_.size() && text_[close + 2] == '>')
            ++close;
        content_.append(text_.substr(at_ + 2, close - at_ - 2));
        at_ = close + 2;
        previous_ = '>';
        return true;
    }
    line.atStart = false;
    if (next != '\0' && next != ' ' && !isControl(next)) {
        const std::size_t close = text_.find('>', at_ + 1);
        const std::size_t lineEndAt = text_.find('\n', at_ + 1);
        if (close != std::string_view::npos && close < lineEndAt) {
            content_.append(text_.substr(at_, close + 1 - at_));
            at_ = close + 1;
            previous_ = '>';
            return true;
        }
    }
    content_.append("&lt;");
    previous_ = ';';
    ++at_;
    return true;
}

void ReportTranslator::quoteOrCentre(LineState& line) {
    line.atStart = false;
    if (at_ + 1 < text_.size() && text_[at_ + 1] == '<') {
        content_.append("<div style=\"text-align:center\">");
        centred_ = true;
        at_ += 2;
        if (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        previous_ = ' ';
        return;
    }
    std::size_t marks = 0;
    while (at_ + marks < text_.size() && text_[at_ + marks] == '>')
        ++marks;
    if (at_ + marks >= text_.size() || !isBlank(text_[at_ + marks])) {
        content_.append("&gt;");
        previous_ = ';';
        ++at_;
        return;
    }
    const int level =
        std::clamp(line.indentation + static_cast<int>(std::min<std::size_t>(marks, maxDepth)) - 1 +
                       baseDepth_,
                   1, maxDepth);
    if (level > depth_) {
        for (int open = depth_ + 1; open <= level; ++open) {
            blockKinds_[static_cast<std::size_t>(open)] = quote;
            content_.append("<blockquote>");
        }
        depth_ = level;
    } else {
        if (depth_ != level) {
            content_.truncate(content_.size() - 1);
            closeBlocksAbove(level);
        }
        if (blockKinds_[static_cast<std::size_t>(level)] != quote) {
            closeBlocksAbove(level - 1);
            blockKinds_[static_cast<std::size_t>(level)] = quote;
            depth_ = level;
            content_.append("<blockquote>");
        }
    }
    at_ += marks + 1;
    previous_ = ' ';
}

void ReportTranslator::escape(LineState& line) {
    const char next = at_ + 1 < text_.size() ? text_[at_ + 1] : '\0';
    if (next != '\0' && std::strchr("#*-.[\\]", next)) {
        ordinaryText(line, std::string_view(&text_[at_ + 1], 1));
        at_ += 2;
        return;
    }
    if (next == '<' || next == '>') {
        ordinaryText(line, {});
        content_.appendLiteral(std::string_view(&text_[at_ + 1], 1));
        previous_ = ';';
        at_ += 2;
        return;
    }
    ordinaryText(line, "\\");
    ++at_;
}

void ReportTranslator::removeTrailingBreak() {
    if (content_.endsWith("<br>"))
        content_.truncate(content_.size() - 4);
}

void ReportTranslator::removeTrailingSpaceAndBreak() {
    if (!content_.empty() && isWhiteSpace(content_.text().back()))
        content_.truncate(content_.size() - 1);
    removeTrailingBreak();
}

void ReportTranslator::closeBlocksAbove(int level) {
    while (depth_ > level && depth_ > 0) {
        content_.append(closingTexts[blockKinds_[static_cast<std::size_t>(depth_)]]);
        blockKinds_[static_cast<std::size_t>(depth_)] = noBlock;
        --depth_;
    }
}

void ReportTranslator::closeCentred() {
    if (!centred_)
        return;
    content_.append("</div>");
    centred_ = false;
}

void ReportTranslator::directive(LineState& line) {
    line.atStart = false;
    Directive parsed;
    std::uint32_t message = 0;
    if (!parseDirective(at_, parsed, message)) {
        writeError(message);
        // The rest of the description is unusable; its last line feed still ends the line.
        at_ = text_.size() - 1;
        return;
    }
    at_ = parsed.resume;
    runDirective(parsed);
    previous_ = ']';
}

bool ReportTranslator::parseDirective(std::size_t start, Directive& parsed,
                                      std::uint32_t& message) {
    const std::size_t size = text_.size();
    std::size_t at = start + 1;
    if (at < size && text_[at] == '>') {
        parsed.objectMode = true;
        ++at;
    }
    parsed.kind = at < size ? text_[at] : '\0';
    while (at < size && isBlank(text_[at]))
        ++at;
    const std::size_t headStart = at;
    int nesting = 0;
    for (; at < size; ++at) {
        const char c = text_[at];
        if (nesting == 0 && (c == ',' || c == ']'))
            break;
        if (c == '(' || c == '[')
            ++nesting;
        else if ((c == ')' || c == ']') && nesting > 0)
            --nesting;
    }
    if (at >= size) {
        message = missingBracketMessage;
        return false;
    }
    parsed.head = trimmed(text_.substr(headStart, at - headStart));
    while (text_[at] == ',') {
        ++at;
        while (at < size && isWhiteSpace(text_[at]))
            ++at;
        // Commas after the last argument stay inside it.
        const bool last = parsed.arguments.size() + 1 == maxArguments;
        const auto endsArgument = [&](char c) { return c == ']' || (!last && c == ','); };
        if (at < size && text_[at] == '"') {
            std::size_t quote = at + 1;
            for (;;) {
                quote = text_.find('"', quote);
                if (quote == std::string_view::npos) {
                    message = endOfLineInStringMessage;
                    return false;
                }
                std::size_t after = quote + 1;
                while (after < size && isWhiteSpace(text_[after]))
                    ++after;
                if (after >= size) {
                    message = endOfLineInStringMessage;
                    return false;
                }
                if (endsArgument(text_[after])) {
                    parsed.arguments.emplace_back(text_.substr(at + 1, quote - at - 1));
                    at = after;
                    break;
                }
                ++quote;
            }
            continue;
        }
        std::size_t end = at;
        while (end < size && !endsArgument(text_[end]))
            ++end;
        if (end >= size) {
            message = missingBracketMessage;
            return false;
        }
        parsed.arguments.emplace_back(trimmed(text_.substr(at, end - at)));
        at = end;
    }
    parsed.resume = at + 1;
    return true;
}

void ReportTranslator::runDirective(Directive& parsed) {
    const std::string& head = parsed.head;
    const std::vector<std::string>& arguments = parsed.arguments;
    objectMode_ = parsed.objectMode;
    switch (parsed.kind) {
    case '=':
        if (arguments.size() > 1)
            return writeError(tooManyParametersMessage);
        if (head.size() - 1 >= maxExpressionBytes)
            return writeError(stringTooLongMessage);
        return writeExpression(head.substr(1), arguments);
    case '!':
        return writeIcon(parsed);
    case '@':
        if (head != "@" && !head.starts_with("@."))
            return writeError(syntaxErrorMessage);
        if (!currentObject_)
            return writeErrorWith(noSuchObjectMessage, "void");
        if (head == "@") {
            // A name may hold what HTML reads as markup.
            content_.appendLiteral(pathOf(*currentObject_));
            return;
        }
        return writeAttribute(*currentObject_, head.substr(2), arguments);
    default:
        break;
    }
    if (sameText(head, "current")) {
        NwObj* location = locationOfReport();
        if (!location)
            return writeErrorWith(noSuchObjectMessage, head);
        return includeObject(*location, arguments);
    }
    if (head.ends_with('*')) {
        const std::string path = head.substr(0, head.size() - 1);
        NwObj* of = resolve(path);
        if (!of)
            return writeErrorWith(noSuchObjectMessage, path);
        return includeDerivedObjects(*of, arguments);
    }
    // Method calls with arguments and table cells are what the method language reads there.
    if (head.find_first_of("([") != std::string::npos)
        return writeExpression(head, arguments);
    std::string path = head;
    std::string member;
    if (const std::size_t dot = path.rfind('.');
        dot != std::string::npos && path.find(':', dot) == std::string::npos) {
        member = path.substr(dot + 1);
        path.resize(dot);
    }
    NwObj* object = path.empty() ? NwObjFolder::rootFolder() : resolve(path);
    if (!object)
        return writeErrorWith(noSuchObjectMessage, path.empty() ? head : path);
    if (member.empty())
        return includeObject(*object, arguments);
    if (const ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::find(member.c_str()))
        if (NwObj* child = object->findChild(name))
            return includeObject(*child, arguments);
    writeAttribute(*object, member, arguments);
}

void ReportTranslator::includeObject(NwObj& object, const std::vector<std::string>& arguments) {
    if (object.isKindOf(NwHtmlReportEX::Class()))
        return includeReport(static_cast<NwHtmlReportEX&>(object), arguments);
    if (object.isKindOf(Method::Class())) {
        // A method's contribution is its result.
        const std::string path = pathOf(object);
        return writeExpression(path, arguments);
    }
    TransientObject asValue;
    asValue.setObject(&object);
    if (List* list = HtmlReportPages::referencedList(asValue)) {
        // A block that holds a table contributes it.
        HtmlReportPages::appendTable(content_, *list);
        return;
    }
    content_.appendLiteral(pathOf(object));
}

void ReportTranslator::includeReport(NwHtmlReportEX& report,
                                     const std::vector<std::string>& arguments) {
    if (headingLevel_ != 0)
        return writeError(syntaxErrorMessage);
    if (report.isBeingTranslated())
        return writeError(containsItselfMessage);
    if (arguments.size() > 2)
        return writeError(tooManyParametersMessage);
    int offset = 0;
    NwObj* object = nullptr;
    bool isClass = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.starts_with('#')) {
            offset += static_cast<int>(argument.find_first_not_of('#') == std::string::npos
                                           ? argument.size()
                                           : argument.find_first_not_of('#'));
            continue;
        }
        if (argument == "@")
            continue;
        std::string path = argument;
        const bool names = path.ends_with('*');
        if (names)
            path.pop_back();
        NwObj* named = resolve(path);
        if (!named) {
            const std::string missing =
                ResMessage::loadUtf8With1(noSuchObjectMessage, MsgArg::fromString(argument.c_str()))
                    .formatUtf8();
            return writeErrorText(
                ResMessage::loadUtf8With3(
                    invalidParameterMessage, MsgArg::fromInt(static_cast<std::int32_t>(i + 1)),
                    MsgArg::fromString(report.getName()), MsgArg::fromString(missing.c_str()))
                    .formatUtf8());
        }
        object = named;
        isClass = names;
    }
    NwObj* const outerObject = currentObject_;
    const int outerOffset = headingOffset_;
    const int outerBase = baseDepth_;
    headingOffset_ += offset;
    baseDepth_ = std::min(baseDepth_ + depth_, maxDepth - 1);
    if (isClass) {
        const KeptInUse kept(*object);
        forEachDerivative(*object, [&](NwObj& derived) {
            if (!liesInLocation(derived))
                return;
            if (headingLevel_ != 0) {
                writeError(syntaxErrorMessage);
            } else if (report.isBeingTranslated()) {
                writeError(containsItselfMessage);
            } else {
                currentObject_ = &derived;
                translate(report);
                content_.append(" ");
            }
        });
    } else {
        if (object)
            currentObject_ = object;
        translate(report);
    }
    currentObject_ = outerObject;
    headingOffset_ = outerOffset;
    baseDepth_ = outerBase;
}

void ReportTranslator::includeDerivedObjects(NwObj& of, const std::vector<std::string>& arguments) {
    const bool ownPathFirst =
        !arguments.empty() &&
        (arguments[0].starts_with('*') || (!arguments[0].empty() && isDigit(arguments[0][0]))) &&
        arguments.size() <= maxArgumentsWithOwnPath;
    std::unique_ptr<Formula> nameFormula;
    if (!arguments.empty() && arguments[0].starts_with('=')) {
        if (arguments[0].size() - 1 >= maxNameExpressionBytes)
            return writeError(stringTooLongMessage);
        nameFormula =
            std::make_unique<Formula>(arguments[0].substr(1).c_str(), TransientObject::kindString);
        nameFormula->compile();
        if (!nameFormula->isCompiled())
            return writeError(syntaxErrorMessage);
    }
    bool first = true;
    const KeptInUse kept(of);
    forEachDerivative(of, [&](NwObj& derived) {
        if (&derived == report_ || !liesInLocation(derived))
            return;
        if (!first)
            content_.append("<br>\n");
        first = false;
        std::vector<std::string> given = arguments;
        if (ownPathFirst) {
            given.insert(given.begin(), pathOf(derived));
        } else if (nameFormula) {
            const TransientObject* name =
                Formula::evaluate(*nameFormula, locationOfReport(), report_, &derived);
            if (name && name->getKind() == TransientObject::kindString) {
                given[0] = name->getString() ? name->getString() : "";
            } else {
                if (!Formula::lastEvaluationError().empty())
                    writeErrorText(Formula::lastEvaluationError());
                given[0] = " ";
            }
        }
        includeObject(derived, given);
    });
}

void ReportTranslator::writeExpression(const std::string& expression,
                                       const std::vector<std::string>& arguments) {
    Formula formula(expression.c_str(), TransientObject::kindNone);
    formula.compile();
    if (!formula.isCompiled())
        return writeError(syntaxErrorMessage);
    const TransientObject* value =
        Formula::evaluate(formula, locationOfReport(), report_, currentObject_);
    if (!value) {
        if (!Formula::lastEvaluationError().empty())
            return writeErrorText(Formula::lastEvaluationError());
        return writeError(cannotEvaluateMessage);
    }
    writeValue(*value, arguments);
}

void ReportTranslator::writeAttribute(NwObj& object, const std::string& name,
                                      const std::vector<std::string>& arguments) {
    const ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(name.c_str());
    TransientObject value;
    if (entry)
        Observer::readAttribute(object, entry, value);
    if (!entry || value.getKind() == TransientObject::kindError)
        return writeErrorWith(unknownIdentifierMessage, name);
    writeValue(value, arguments);
}

void ReportTranslator::writeValue(const TransientObject& value,
                                  const std::vector<std::string>& arguments) {
    const std::uint8_t kind = value.getKind();
    const std::string format = arguments.empty() ? std::string() : arguments[0];
    if (isUnitNumber(kind) && !format.empty()) {
        const int decimals = numberIn(format);
        if (format.front() == '0' && kind != TransientObject::kindTime) {
            char text[numberTextLimit * 8];
            std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, maxFixedDecimals),
                          value.numericValue());
            content_.append(std::string_view(text).substr(0, numberTextLimit));
            return;
        }
        if (decimals >= 0 && decimals <= maxRoundedDecimals) {
            const double scale = std::pow(10.0, decimals);
            const double scaled = value.numericValue() * scale;
            const double rounded =
                (scaled >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5)) / scale;
            TransientObject shown;
            shown.setNumber(static_cast<TransientObject::Kind>(kind),
                            std::isfinite(rounded) ? rounded : value.numericValue());
            content_.appendLiteral(textFormOf(shown, numberTextLimit));
            return;
        }
    }
    switch (kind) {
    case TransientObject::kindString: {
        const std::string_view text = value.getString() ? value.getString() : "";
        if (text.size() >= 4 && text.starts_with("<<") && text.ends_with(">>"))
            content_.append(text.substr(2, text.size() - 4));
        else
            content_.appendEscaped(text);
        return;
    }
    case TransientObject::kindError:
        return writeErrorText(value.getString() ? value.getString() : "");
    case TransientObject::kindList:
    case TransientObject::kindListVar:
        if (List* list = HtmlReportPages::referencedList(value))
            return HtmlReportPages::appendTable(content_, *list);
        break;
    case TransientObject::kindObject:
    case TransientObject::kindPathVar:
    case TransientObject::kindAccess: {
        NwObj* object = value.getObjectIfObject();
        if (object && objectMode_)
            return includeObject(*object, arguments);
        return writeObjectName(object, textFormOf(value, valueTextLimit));
    }
    default:
        break;
    }
    content_.appendLiteral(textFormOf(value, valueTextLimit));
}

void ReportTranslator::writeObjectName(NwObj* object, const std::string& text) {
    const bool linked = object && HtmlTextBuffer::linksEnabled();
    if (linked)
        content_.appendDialogLinkStart(pathOf(*object), true);
    content_.appendLiteral(text);
    if (linked)
        content_.append("</a>");
}

void ReportTranslator::writeIcon(const Directive& parsed) {
    const std::string path = parsed.head.substr(1);
    NwObj* object = sameText(trimmed(path), "current") ? locationOfReport() : resolve(path);
    if (!object)
        return writeErrorWith(noSuchObjectMessage, path);
    // Icons are not embedded into pages yet.
    writeError(notSupportedMessage);
}

NwObj* ReportTranslator::resolve(std::string_view path) const {
    const std::string text(trimmed(path));
    if (text.empty())
        return nullptr;
    if (sameText(text, "current"))
        return locationOfReport();
    PathVar value;
    value.assignText(text.c_str());
    if (value.isVoid())
        return nullptr;
    if (NwObj* linked = value.linkedObject())
        return linked;
    TolvaneObject* target = value.resolveTarget(locationOfReport(), report_);
    return dynamic_cast<NwObj*>(target);
}

NwObj* ReportTranslator::locationOfReport() const {
    return report_ ? report_->location() : nullptr;
}

bool ReportTranslator::liesInLocation(const NwObj& object) const {
    const NwObj* location = locationOfReport();
    for (const NwObj* at = object.location(); at; at = at->location()) {
        if (at == location)
            return true;
        if (at->isKindOf(NwObjFolder::Class()))
            return false;
    }
    return false;
}

void ReportTranslator::writeError(std::uint32_t message) {
    if (message > lastMessageNumber)
        return;
    writeErrorText(loadResourceStringUtf8(message));
}

void ReportTranslator::writeErrorWith(std::uint32_t message, const std::string& argument) {
    writeErrorText(
        ResMessage::loadUtf8With1(message, MsgArg::fromString(argument.c_str())).formatUtf8());
}

void ReportTranslator::writeErrorText(std::string_view text) {
    if (!errorSeen_) {
        UiApplication::beep();
        errorSeen_ = true;
    }
    content_.append("<span style=\"color: white; background-color: red\">&nbsp;");
    content_.appendLiteral(text);
    content_.append("&nbsp;</span>");
}
