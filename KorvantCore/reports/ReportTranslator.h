// Turns the description of an extended report into HTML: the body into the page's content
// buffer, the headings also into its table of contents. The description is a model's text and
// may be anything: every construct it gets wrong shows as a red error span in the page, and
// the translation always comes to its end. Reports that include other reports translate them
// into the same buffers, nested inside the including list or quote.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class HtmlTextBuffer;
class NwHtmlReportEX;
class NwObj;
class TransientObject;

class KORVANT_CORE_API ReportTranslator {
public:
    static constexpr std::uint32_t endOfLineInStringMessage = 8273;
    static constexpr std::uint32_t notSupportedMessage = 8785;
    static constexpr std::uint32_t cannotEvaluateMessage = 8856;
    static constexpr std::uint32_t invalidArgumentMessage = 8866;
    static constexpr std::uint32_t stringTooLongMessage = 8902;
    static constexpr std::uint32_t syntaxErrorMessage = 8908;
    static constexpr std::uint32_t invalidParameterMessage = 9029;
    static constexpr std::uint32_t unknownIdentifierMessage = 9174;
    static constexpr std::uint32_t tooManyAsterisksMessage = 9680;
    static constexpr std::uint32_t missingBracketMessage = 9681;
    static constexpr std::uint32_t tooManyParametersMessage = 9682;
    static constexpr std::uint32_t containsItselfMessage = 9685;
    static constexpr std::uint32_t noSuchObjectMessage = 9687;
    // Blocks open at once; deeper lists and quotes stay at the deepest level.
    static constexpr int maxDepth = 7;

    // `contents` already holds the start of the table of contents.
    ReportTranslator(HtmlTextBuffer& content, HtmlTextBuffer& contents);

    // Translates the report's description, which becomes the current report for its paths.
    void translate(NwHtmlReportEX& report);
    // The level of the last table-of-contents entry and whether any was made.
    int tocLevel() const { return tocLevel_; }
    bool madeTocEntry() const { return tocOpenLevels_ != 0; }
    bool errorSeen() const { return errorSeen_; }

private:
    struct Directive;
    struct LineState;

    // The description of the current report from the position on.
    void translateText(std::string_view text);
    bool handleLineStart(LineState& line);
    void handleCharacter(LineState& line);
    void emptyLine(LineState& line);
    void lineEnd(LineState& line);
    void ordinaryText(LineState& line, std::string_view text);
    void heading(LineState& line);
    void closeHeading();
    void tocEntry(int level);
    bool listItemAt(LineState& line, bool ordered, std::size_t markerLength);
    void emphasis(LineState& line);
    void commentOrRule(LineState& line);
    // False when a raw block has no end: the rest of the description is not written.
    bool rawHtml(LineState& line);
    void quoteOrCentre(LineState& line);
    void escape(LineState& line);
    void directive(LineState& line);

    bool parseDirective(std::size_t start, Directive& parsed, std::uint32_t& message);
    void runDirective(Directive& parsed);
    void includeObject(NwObj& object, const std::vector<std::string>& arguments);
    void includeReport(NwHtmlReportEX& report, const std::vector<std::string>& arguments);
    void includeDerivedObjects(NwObj& of, const std::vector<std::string>& arguments);
    void writeExpression(const std::string& expression, const std::vector<std::string>& arguments);
    void writeAttribute(NwObj& object, const std::string& name,
                        const std::vector<std::string>& arguments);
    void writeValue(const TransientObject& value, const std::vector<std::string>& arguments);
    void writeObjectName(NwObj* object, const std::string& text);
    void writeIcon(const Directive& parsed);
    void writeCell(const Directive& parsed);

    NwObj* resolve(std::string_view path) const;
    NwObj* locationOfReport() const;
    bool liesInLocation(const NwObj& object) const;

    void writeError(std::uint32_t message);
    void writeErrorWith(std::uint32_t message, const std::string& argument);
    void writeErrorText(std::string_view text);

    void removeTrailingBreak();
    void removeTrailingSpaceAndBreak();
    void closeBlocksAbove(int level);
    void closeCentred();

    HtmlTextBuffer& content_;
    HtmlTextBuffer& contents_;
    NwHtmlReportEX* report_ = nullptr;
    NwObj* currentObject_ = nullptr;
    std::string_view text_;
    std::size_t at_ = 0;
    // The character before the one being read, as emphasis and lists see it.
    char previous_ = '\n';
    bool objectMode_ = false;
    int tocLevels_ = 0;
    int headingLevel_ = 0;
    bool headingInToc_ = false;
    int headingOffset_ = 0;
    int headingCounter_ = 0;
    std::size_t headingTextStart_ = 0;
    int tocLevel_ = 1;
    int tocOpenLevels_ = 0;
    std::array<std::uint8_t, maxDepth + 1> blockKinds_{};
    int depth_ = 0;
    int baseDepth_ = 0;
    int emphasis_ = 0;
    bool centred_ = false;
    bool errorSeen_ = false;
    bool stopped_ = false;
};
