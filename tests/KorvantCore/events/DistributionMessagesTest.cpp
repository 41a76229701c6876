/*
 * Holds the messages of the random distributions to their texts. One test looks up each listed
 * number in English and in German and asks only for a text that is not empty. The other loads a
 * few texts and compares them character for character, so that a changed blank or quotation mark
 * shows up.
 */
#include "KorvantCore/events/DistributionMessages.h"

#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

namespace msg = DistributionMessages;

namespace {

// A number missing here is not looked up in either language, so a new message needs its entry in
// this list as well.
const int messageNumbers[] = {
    msg::unknownDistribution,       msg::streamNumberNotPositive, msg::betaAlpha1NotPositive,
    msg::betaAlpha2NotPositive,     msg::binomialNNotPositive,    msg::binomialPOutside,
    msg::upperBoundNotAboveLower,   msg::erlangSigmaNotPositive,  msg::gammaAlphaNotPositive,
    msg::gammaBetaNotPositive,      msg::geometricPOutside,       msg::hypGeomMNotPositive,
    msg::hypGeomNOutside,           msg::hypGeomPOutside,         msg::logNormalMuNotPositive,
    msg::logNormalSigmaNotPositive, msg::samplingLimitReached,    msg::negativeTime,
    msg::negExpBetaNotPositive,     msg::normalSigmaNotPositive,  msg::valueOutOfRange,
    msg::argumentOutOfRange,        msg::poissonLambdaOutside,    msg::triangularBNotAboveA,
    msg::triangularCOutside,        msg::uniformStartAboveStop,   msg::weibullAlphaNotPositive,
    msg::weibullBetaNotPositive,
};

} // namespace

TEST(DistributionMessages, EveryNumberHasItsTextInBothLanguages) {
    for (int language : {StringTable::english, StringTable::german}) {
        // The last argument is evaluated before the language changes, so it holds the language to
        // go back to at the end of each round.
        ScopedSetting texts(StringTable::setLanguage, language, StringTable::getLanguage());
        for (int number : messageNumbers) {
            const std::u16string* text = StringTable::find(static_cast<std::uint32_t>(number));
            // This has to end the test, because the next line dereferences the pointer.
            ASSERT_NE(text, nullptr) << number << " in " << language;
            EXPECT_FALSE(text->empty()) << number;
        }
    }
}

// The blanks beside the greater-than signs are no-break spaces; some texts end with a blank.
TEST(DistributionMessages, TextsKeepTheirExactWording) {
    // Placeholders are compared unfilled: samplingLimitReached keeps both of its percent signs.
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {msg::unknownDistribution, "Unknown distribution: %. "},
        {msg::betaAlpha1NotPositive,
         "The argument 'alpha1' of the beta distribution must be\u00a0>\u00a00."},
        {msg::binomialNNotPositive, "The argument 'n' of the binomial distribution must be > 0. "},
        {msg::weibullBetaNotPositive,
         "The argument 'beta' of the Weibull distribution must be\u00a0>\u00a00. "},
        {msg::samplingLimitReached,
         "%:\nThe maximum number of consecutive trials for sampling a random value has been "
         "exceeded: %\nEither increase the maximum number of samples under "
         "\u201cFile\u00a0>\u00a0Model\u00a0Settings\u00a0>\u00a0Simulation\u201c or increase the "
         "bounds of your distribution."},
        {msg::uniformStartAboveStop,
         "With an uniform distribution the lower bound must not exceed the upper bound."},
    };
    // No language is chosen here, so the English wording relies on the language in force when the
    // test starts.
    for (const auto& c : cases)
        EXPECT_STREQ(loadResourceStringUtf8(static_cast<std::uint32_t>(c.number)), c.text)
            << c.number;
}
