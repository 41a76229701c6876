/*
 * Checks that an error is thrown with its texts and code intact, or held for takeLastError() while
 * errors are kept, and that its report names one class.
 */
#include "platform/jt/JtErrorState.h"

#include <gtest/gtest.h>

namespace {

// Keeps errors for as long as the object lives. The destructor also runs when a failed ASSERT
// leaves the test early; it restores throwing and takes out any error still held, so neither
// reaches the next test.
class KeptErrors {
public:
    KeptErrors() { JtErrorState::setKeepErrors(true); }
    ~KeptErrors() {
        JtErrorState::setKeepErrors(false);
        JtErrorState::takeLastError();
    }
};

} // namespace

TEST(JtErrorState, ARethrownErrorIsRaisedAgainWithItsTexts) {
    const Jt::StdException error("f", "x > 0", 5);
    try {
        JtErrorState::rethrowError(error);
        // Without this the test would pass even if nothing were thrown.
        FAIL() << "nothing was raised";
    } catch (const Jt::StdException& raised) {
        EXPECT_EQ(raised.function(), "f");
        EXPECT_EQ(raised.condition(), "x > 0");
        EXPECT_EQ(raised.code(), 5);
    }
}

TEST(JtErrorState, ARethrownErrorIsKeptWhileTheThreadKeepsErrors) {
    KeptErrors keeping;
    EXPECT_NO_THROW(JtErrorState::rethrowError(Jt::StdException("f", "x > 0", 1)));
    const auto kept = JtErrorState::takeLastError();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->condition(), "x > 0");
    EXPECT_EQ(kept->code(), 1);
}

TEST(JtErrorState, AReportNamesOneClassWhetherOrNotTheFunctionTextHoldsOne) {
    KeptErrors keeping;
    const struct {
        const char* function;
        const char* reported;
    } cases[] = {
        {"setViewParam", "JtWinViewParam::setViewParam"},
        {"JtWinViewParam::setViewParam", "JtWinViewParam::setViewParam"},
        {"JtWinPipeParam::setPipeParam", "JtWinPipeParam::setPipeParam"},
    };
    for (const auto& c : cases) {
        // The class is put in front only when the function text has none: the third case keeps
        // JtWinPipeParam although JtWinViewParam is passed.
        JtErrorState::throwStdError("JtWinViewParam", c.function, "Invalid key", 1);
        const auto kept = JtErrorState::takeLastError();
        ASSERT_TRUE(kept.has_value()) << c.function;
        EXPECT_EQ(kept->function(), c.reported) << c.function;
    }
}
