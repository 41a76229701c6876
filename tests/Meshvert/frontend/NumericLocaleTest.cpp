// Numbers under a locale that writes a decimal comma: the guard that switches to "C" and back,
// the configuration read under it, and the locale-independent readers and stream formats.
#include "Meshvert/frontend/NumericLocale.h"

#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestLocales.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

// glibc keeps the locale search path that LOCPATH gives setlocale and never frees it.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name and leaves out leaks whose call stack
    // matches the pattern.
    return "leak:__argz_add_sep\n";
}

namespace meshvert::test {
namespace {

const std::string commaLocale = "comma_XX.UTF-8";
const std::string commaSource = KORVANT_FIXTURES "/locales/comma-decimal.locale";

// snprintf follows LC_NUMERIC, so the text shows which locale is in force: "1,5" or "1.5".
std::string printed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class CommaDecimal : public testing::Test {
protected:
    // GTEST_SKIP and the ASSERT macros only leave the function they stand in. Used in SetUp, they
    // also keep the test body from running.
    void SetUp() override {
        if (!TestLocales::get().build(commaLocale, commaSource, "UTF-8"))
            GTEST_SKIP() << "localedef cannot build the comma-decimal locale here";
        // With a null name setlocale only reports the current locale. The text it returns may be
        // overwritten by the next call, so it is copied first.
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_NE(std::setlocale(LC_NUMERIC, commaLocale.c_str()), nullptr);
        // Makes sure that the locale really writes a comma. Otherwise the tests below would pass
        // without testing anything.
        ASSERT_EQ(printed(1.5), "1,5");
    }
    void TearDown() override {
        // TearDown also runs after a skip. The name is then still empty, and there is nothing to
        // restore.
        if (!saved_.empty())
            std::setlocale(LC_NUMERIC, saved_.c_str());
    }

private:
    std::string saved_;
};

TEST_F(CommaDecimal, GuardSwitchesToCAndBackAlsoOnAnException) {
    {
        const NumericLocaleGuard guard;
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_EQ(printed(1.5), "1.5");
    }
    // The guard ended with the block above, so the comma locale has to be back here.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), commaLocale);
    try {
        const NumericLocaleGuard guard;
        // Leaving the try block destroys the guard before the handler runs.
        throw std::logic_error("leaves the scope");
    } catch (const std::logic_error&) {
    }
    EXPECT_EQ(printed(1.5), "1,5");
}

TEST_F(CommaDecimal, GuardRefusesANameItCannotKeep) {
    // 70 letters and ".UTF-8" make 76 characters, more than the guard can keep for switching back.
    const std::string longName = std::string(70, 'x') + ".UTF-8";
    ASSERT_TRUE(TestLocales::get().build(longName, commaSource, "UTF-8"));
    ASSERT_NE(std::setlocale(LC_NUMERIC, longName.c_str()), nullptr);
    EXPECT_THROW(NumericLocaleGuard(), std::runtime_error);
    // The refusal comes before any switch, so the locale is still the one set above.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), longName);
}

TEST_F(CommaDecimal, ConfigurationNumbersReadWithAFullStop) {
    TempFolder folder;
    TempFolder::write(
        folder / "t.config",
        "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n"
        "TavrelTranslator { seamSewingTol = 0.25 }\nvrmlConfig { ScaleValue = 0.5 }\n");
    VrmlTranslatorConfig config;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.readConfig((folder / "t.config").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // 0.25 and 0.5 are exact in binary, so they can be compared with ==. A reader that expects a
    // comma would stop at the point and give 0.
    EXPECT_EQ(config.settings().seamSewingTol, 0.25f);
    EXPECT_EQ(config.vrml.scaleSetting.factor, 0.5);
    // The read has to leave the process with the locale it found.
    EXPECT_EQ(printed(1.5), "1,5");
}

TEST_F(CommaDecimal, ClassicStreamAndDecimalReader) {
    std::ostringstream out;
    // Gives the stream the locale of the environment, which applyPrintfFormat has to override for
    // the full stop.
    out.imbue(std::locale(""));
    applyPrintfFormat(out, "%.2f", false);
    out << 2.5;
    EXPECT_EQ(out.str(), "2.50");
    char* end = nullptr;
    EXPECT_EQ(readDecimal("2.5", &end), 2.5);
}

struct DecimalCase {
    const char* text;
    double value;
    // Counted from the start of the text, leading blanks included. It is 0 when no number was
    // found.
    int consumed;
};

// In "  -12.5e2x" the reader takes two blanks and seven characters, 9 in all, and gives -12.5 *
// 100 = -1250. An "e" with no digits after it is taken too, so "1e" ends at 2. A sign or a point
// alone is no number and takes nothing.
TEST(ReadDecimal, ValuesAndWhereTheyEnd) {
    const DecimalCase cases[] = {
        {"  -12.5e2x", -1250.0, 9},
        {".", 0.0, 0},
        {"  +", 0.0, 0},
        {"1e", 1.0, 2},
        {"1E-2", 0.01, 4},
        {"+.5", 0.5, 3},
        {"3.25.5", 3.25, 4},
        {"1234567890123456789012345", 123456789012345678e7, 25},
        {"0.000000000000000000001234", 1.234e-21, 26},
    };
    for (const DecimalCase& c : cases) {
        char* end = nullptr;
        // Allows a difference of a few units in the last place, which long digit strings can
        // bring.
        EXPECT_DOUBLE_EQ(readDecimal(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
    }
    char* end = nullptr;
    const char* huge = "1e9999";
    EXPECT_EQ(readDecimal(huge, &end), std::numeric_limits<double>::infinity());
    // Reading stops after "1e999", with the last 9 left over.
    EXPECT_STREQ(end, "9");
    EXPECT_EQ(readDecimal("1e-9999", &end), 0.0);
}

struct UnsignedCase {
    const char* text;
    // With base 0 the prefix decides: "0x" means 16 and a leading 0 means 8.
    int base;
    std::uint64_t value;
    int consumed;
};

// The largest value is 2^64 - 1, and a number above it gives that value while all its digits are
// still taken. A minus sign negates modulo 2^64, so "-1" gives the largest value. A negative
// number that overflows counts as 2^63 - 1 before it is negated, which gives 2^63 + 1. A first
// character that is no digit of the base takes nothing.
TEST(ReadUnsigned, BasesSignsAndOverflow) {
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    const UnsignedCase cases[] = {
        {"0x1F", 0, 31, 4},
        {"017", 0, 15, 3},
        {"z", 36, 35, 1},
        {" 42 ", 10, 42, 3},
        {"0X10", 16, 16, 4},
        {"101", 2, 5, 3},
        {"18446744073709551615", 10, largest, 20},
        {"18446744073709551610", 10, largest - 5, 20},
        {"18446744073709551616", 10, largest, 20},
        {"-18446744073709551616", 10, (std::uint64_t{1} << 63) + 1, 21},
        {"-1", 10, largest, 2},
        {"x", 10, 0, 0},
        {"8", 8, 0, 0},
    };
    for (const UnsignedCase& c : cases) {
        char* end = nullptr;
        EXPECT_EQ(readUnsigned(c.text, &end, c.base), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.consumed) << c.text;
    }
    char* end = nullptr;
    // Apart from 0, a base must lie between 2 and 36. Null text is refused with the same
    // exception.
    EXPECT_THROW(readUnsigned("1", &end, 1), std::invalid_argument);
    EXPECT_THROW(readUnsigned("1", &end, 37), std::invalid_argument);
    EXPECT_THROW(readUnsigned(nullptr, &end, 10), std::invalid_argument);
}

struct FormatCase {
    const char* format;
    // Says whether an integer will be printed. It changes the result: "#" sets showbase only for
    // integers, and "%.3d" leaves the precision at 6.
    bool integral;
    // Only the flags that the format adds. Those of a new stream are joined to them in the check.
    std::ios_base::fmtflags flags;
    std::streamsize width;
    std::streamsize precision;
    char fill;
};

// "%08.3f" gives width 8, precision 3 and fill '0'. "%5" has no conversion letter, and its width
// is not applied.
TEST(ApplyPrintfFormat, FlagsWidthPrecisionAndFill) {
    using F = std::ios_base;
    const FormatCase cases[] = {
        {"%08.3f", false, F::fixed, 8, 3, '0'},
        {"%-10d", true, F::left, 10, 6, ' '},
        {"%#x", true, F::showbase | F::hex, 0, 6, ' '},
        {"%#x", false, F::hex, 0, 6, ' '},
        {"%.3d", true, F::fmtflags(), 0, 6, ' '},
        {"%g", false, F::scientific, 0, 6, ' '},
        {"%+E", false, F::showpos | F::scientific | F::uppercase, 0, 6, ' '},
        {"%5", false, F::fmtflags(), 0, 6, ' '},
    };
    for (const FormatCase& c : cases) {
        std::ostringstream stream;
        const F::fmtflags before = stream.flags();
        applyPrintfFormat(stream, c.format, c.integral);
        EXPECT_EQ(stream.flags(), before | c.flags) << c.format;
        EXPECT_EQ(stream.width(), c.width) << c.format;
        EXPECT_EQ(stream.precision(), c.precision) << c.format;
        EXPECT_EQ(stream.fill(), c.fill) << c.format;
    }
    std::ostringstream stream;
    stream.flags(std::ios_base::scientific);
    // Without a format the flags are replaced by fixed alone, so the scientific flag set before is
    // gone.
    applyPrintfFormat(stream, nullptr, false);
    EXPECT_EQ(stream.flags(), std::ios_base::fixed);
    // A second point ends the walk before the flags are stored.
    std::ostringstream twoPoints;
    applyPrintfFormat(twoPoints, "%4.2.1f", false);
    // The width was stored when the first point was reached, so it stays although the flags do not
    // change.
    EXPECT_EQ(twoPoints.width(), 4);
    EXPECT_EQ(twoPoints.flags(), std::ostringstream().flags());
}

} // namespace
} // namespace meshvert::test
