// Replacing every match of a search text in a method's source, the text taken literally or as a
// regular expression, and the method compiled again afterwards.
#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TextPattern.h"
#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t invalidPatternMessage = 8522;
// The reasons of a pattern that does not compile, numbered as TextPattern::Failure from 1.
constexpr std::uint32_t firstFailureMessage = 9610;
constexpr std::uint32_t changedOutsideEditorQuestion = 8809;

std::u16string patternFor(const FindReplaceValues& values) {
    std::u16string pattern =
        values.regularExpression ? values.find : TextPattern::literal(values.find);
    BaseDLL::PerlToECMAScript(pattern.data());
    if (!values.regularExpression && values.wholeWord) {
        if (!pattern.starts_with(u"\\b"))
            pattern.insert(0, u"\\b");
        if (!pattern.ends_with(u"\\b"))
            pattern += u"\\b";
    }
    return pattern;
}

void reportInvalidPattern(TextPattern::Failure failure) {
    const std::uint32_t reason = TextPattern::messageFor(failure, firstFailureMessage);
    ResMessage::loadUtf8With1(invalidPatternMessage,
                              MsgArg::fromString(loadResourceStringUtf8(reason)))
        .showErrorUtf8();
}

} // namespace

int MethodCore::replaceInMethod(const FindReplaceValues& values, bool& compileFailed) {
    if (!ownsSource() || isEncrypted())
        return 0;
    const TextPattern pattern(patternFor(values), !values.matchCase);
    std::u16string text = BaseDLL::toUnicodeString(source_);
    std::vector<TextPattern::Range> matches;
    if (!pattern.valid())
        reportInvalidPattern(pattern.failure());
    else if (!pattern.findAll(text, matches))
        matches.clear();
    // From the last match to the first, so that the places before stay where they were found.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match)
        text.replace(match->start, match->length, values.replaceBy);
    // Compiled again in every case, as a new source is.
    setSource(BaseDLL::toUtf8String(text).c_str());
    if (hasSyntaxError())
        compileFailed = true;
    if (MethodEdit* editor = findEditor()) {
        const bool reload =
            !editor->isModified() || ResMessage::loadUtf8With1(changedOutsideEditorQuestion,
                                                               MsgArg::fromString(getPathName()))
                                         .askYesNoUtf8();
        if (reload)
            loadIntoEditor(*editor);
    }
    return static_cast<int>(matches.size());
}
