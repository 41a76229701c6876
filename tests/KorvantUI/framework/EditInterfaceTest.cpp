// Typed reads and writes of a field through the edit interface: clamping and wrapping of
// integers, digits of reals, values kept while the field still shows them, and the rules for
// negative times and unlimited speeds.
#include "KorvantUI/framework/EditInterface.h"

#include "tests/support/RecordingFacade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A field that only keeps its text and change flag.
class TextField : public EditInterface {
public:
    bool GetChangeFlag() override { return changed; }
    void SetChangeFlag(bool flag) override { changed = flag; }
    std::u16string GetEditField() override { return text; }
    void SetEditField(const char16_t* replacement) override { text = replacement; }
    void SelectEditField() override {}
    void SetEnableEditWindow(int) override {}
    int GetEditWindowEnabled() override { return 1; }

    std::u16string text;
    bool changed = true;
};

std::string bitsOf(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

struct ReadCase {
    const char* name;
    std::u16string field;
    std::function<std::string(TextField&)> read;
    std::string expected;
    std::vector<long long> messages; // the core's messages shown
};

class EditInterfaceTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        EditInterface::setSpeedUnit(1, 1);
    }

    RecordingFacade facade{false};
};

TEST_F(EditInterfaceTest, FieldTextsReadAsTheirTypesWithClampsWrapsAndKeptValues) {
    constexpr double seventeenDigits = 0.12345678901234567;
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.15g", seventeenDigits);
    std::u16string shownText(shown, shown + std::strlen(shown));
    std::u16string changedDigit = shownText;
    changedDigit.back() = changedDigit.back() == u'9' ? u'8' : u'9';

    const std::vector<ReadCase> cases = {
        {"short above",
         u"40000",
         [](TextField& f) {
             short v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "32767",
         {}},
        {"short below",
         u"-40000",
         [](TextField& f) {
             short v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "-32768",
         {}},
        {"unsigned short negative",
         u"-1",
         [](TextField& f) {
             unsigned short v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "65535",
         {}},
        {"unsigned short above",
         u"70000",
         [](TextField& f) {
             unsigned short v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "65535",
         {}},
        {"unsigned above",
         u"5000000000",
         [](TextField& f) {
             unsigned v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "4294967295",
         {}},
        {"unsigned wraps",
         u"-5",
         [](TextField& f) {
             unsigned v = 0;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "4294967291",
         {}},
        {"int beyond its range saturates",
         u"4294967296",
         [](TextField& f) {
             int v = 7;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "2147483647",
         {}},
        {"int beyond its range below saturates",
         u"-4294967297",
         [](TextField& f) {
             int v = 7;
             f.ReadChBoxNumber2(v, nullptr);
             return std::to_string(v);
         },
         "-2147483648",
         {}},
        {"int at its range end is read",
         u"-2147483648",
         [](TextField& f) {
             int v = 7;
             f.ReadBoxNumber(v);
             return std::to_string(v);
         },
         "-2147483648",
         {}},
        {"int read directly beyond its range gives the nearest int",
         u"4294967296",
         [](TextField& f) { return std::to_string(f.ReadBoxInt()); },
         "2147483647",
         {}},
        {"17 digits kept while shown",
         shownText,
         [](TextField& f) {
             double v = seventeenDigits;
             f.ReadBoxDouble(v);
             return bitsOf(v);
         },
         bitsOf(seventeenDigits),
         {}},
        {"17 digits, one changed, parsed",
         changedDigit,
         [](TextField& f) {
             double v = seventeenDigits;
             f.ReadBoxDouble(v);
             return bitsOf(v);
         },
         bitsOf(
             std::strtod(std::string(changedDigit.begin(), changedDigit.end()).c_str(), nullptr)),
         {}},
        {"negative time",
         u"-5",
         [](TextField& f) {
             double v = 7;
             f.ReadBoxTime(v);
             return std::to_string(v);
         },
         std::to_string(0.0),
         {EditInterface::timeNegativeMessage}},
        {"speed -1 unlimited",
         u"-1",
         [](TextField& f) {
             double v = 3;
             f.ReadChBoxSpeedOrMinus1_2(v, nullptr);
             return std::to_string(v);
         },
         std::to_string(std::numeric_limits<double>::infinity()),
         {}},
        {"negative speed",
         u"-3",
         [](TextField& f) {
             double v = 3;
             f.ReadChBoxSpeedOrMinus1_2(v, nullptr);
             return std::to_string(v);
         },
         std::to_string(0.0),
         {EditInterface::speedNegativeMessage}},
        {"inherited stands without change flag",
         u"12",
         [](TextField& f) {
             f.changed = false;
             int v = 0, inherited = 5;
             bool own = f.ReadChBoxNumber2(v, &inherited);
             return std::to_string(v) + (own ? " own" : " inherited");
         },
         "5 inherited",
         {}},
    };
    for (const ReadCase& c : cases) {
        TextField field;
        field.text = c.field;
        facade.clearCalls();
        EXPECT_EQ(c.read(field), c.expected) << c.name;
        std::vector<long long> messages;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "DisplayNwMessage")
                messages.push_back(call.code);
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

TEST_F(EditInterfaceTest, ValuesAreWrittenInTheirTexts) {
    struct WriteCase {
        const char* name;
        std::function<void(TextField&)> write;
        std::u16string text;
    };
    const std::vector<WriteCase> cases = {
        {"a third", [](TextField& f) { f.WriteBoxNumber(1.0 / 3.0); }, u"0.333333333333333"},
        {"float tenth", [](TextField& f) { f.WriteBoxNumber(0.1f); }, u"0.1"},
        {"unlimited speed",
         [](TextField& f) {
             f.WriteChBoxSpeedOrMinus1(std::numeric_limits<double>::infinity(), true);
         },
         u"-1"},
        {"short", [](TextField& f) { f.WriteBoxNumber(static_cast<short>(-12)); }, u"-12"},
        {"null text", [](TextField& f) { f.WriteBoxString(static_cast<const char16_t*>(nullptr)); },
         u""},
    };
    for (const WriteCase& c : cases) {
        TextField field;
        field.text = u"old";
        c.write(field);
        EXPECT_EQ(field.text, c.text) << c.name;
    }
}

} // namespace
