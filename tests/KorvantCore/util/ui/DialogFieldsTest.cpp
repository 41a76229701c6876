// The dialog fields as the core reads and fills them: an untouched field keeps the value of the
// object's class, a typed path is stored without the blanks around it, an emptied optional path
// is removed, and plain windows read and show numbers as the dialogs expect.
#include "KorvantCore/util/ui/DialogFields.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ZYQ_String.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/registry/StartedNames.h"
#include "tests/support/ParamName.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>

namespace {

class DialogFieldsTest : public testing::Test {
protected:
    void SetUp() override {
        startNames();
        ASSERT_TRUE(UiApplication::ensure());
        field = std::make_unique<EditChCtrl>();
        inherited->assignText(".Models.Class");
    }
    void TearDown() override { PathVar::destroy(inherited); }

    // The field as the user left it: the text shown, then whether it was changed.
    void show(const char* text, bool changed) {
        field->WriteBoxString(text);
        field->SetChangeFlag(changed);
    }
    static std::string textOf(const PathVar* path) {
        return path ? path->getPath().value_or("(void)") : "(null)";
    }

    std::unique_ptr<EditChCtrl> field;
    PathVar* inherited = PathVar::create();
};

// What a path attribute holds before the dialog is read.
enum class Before { none, own, inheritedValue };

struct PathCase {
    const char* name;
    const char* text;
    bool changed;
    bool withInherited;
    Before before;
    bool answer;
    // The path afterwards: the inherited value itself, or an own value of this text.
    bool takesInherited;
    const char* read;
    // What readBoxOptionalPathVar reads instead, where an empty field removes the value.
    const char* readOptional;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathReadTest : public DialogFieldsTest, public testing::WithParamInterface<PathCase> {
protected:
    PathVar* pathBefore(Before before) {
        switch (before) {
        case Before::own: {
            PathVar* own = PathVar::create();
            own->assignText(".Models.Own");
            return own;
        }
        case Before::inheritedValue:
            return inherited;
        case Before::none:
            break;
        }
        return nullptr;
    }
    void release(PathVar* path) {
        if (path != inherited)
            PathVar::destroy(path);
    }
};

TEST_P(PathReadTest, ReadBoxPathVarKeepsTheClassValueOfAnUntouchedField) {
    const PathCase& c = GetParam();
    show(c.text, c.changed);
    PathVar* path = pathBefore(c.before);
    PathVar* const before = path;
    EXPECT_EQ(DialogFields::readBoxPathVar(*field, path, c.before == Before::own,
                                           c.withInherited ? inherited : nullptr),
              c.answer);
    if (c.takesInherited) {
        EXPECT_EQ(path, inherited);
    } else {
        ASSERT_NE(path, nullptr);
        EXPECT_NE(path, inherited) << "the class's value is never written over";
        if (c.before == Before::own) {
            EXPECT_EQ(path, before) << "the own value is read in place";
        }
        EXPECT_EQ(textOf(path), c.read);
    }
    EXPECT_EQ(textOf(inherited), ".Models.Class");
    release(path);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PathReadTest,
    testing::Values(PathCase{"UntouchedOwnGivesWayToTheClass", ".Models.Typed", false, true,
                             Before::own, false, true, "", ""},
                    PathCase{"UntouchedWithoutOwnTakesTheClass", ".Models.Typed", false, true,
                             Before::none, false, true, "", ""},
                    PathCase{"ChangedOwnIsReadInPlace", ".Models.Typed", true, true, Before::own,
                             true, false, ".Models.Typed", ".Models.Typed"},
                    PathCase{"ChangedInheritedGetsAnOwnValue", ".Models.Typed", true, true,
                             Before::inheritedValue, true, false, ".Models.Typed", ".Models.Typed"},
                    PathCase{"NoClassValueReadsAnUntouchedField", ".Models.Typed", false, false,
                             Before::none, true, false, ".Models.Typed", ".Models.Typed"},
                    PathCase{"BlanksAroundAreDropped", " \t.Models.Typed  ", true, false,
                             Before::own, true, false, ".Models.Typed", ".Models.Typed"},
                    PathCase{"AnEmptyFieldIsAVoidPath", "  ", true, false, Before::own, true, false,
                             "(void)", "(null)"},
                    PathCase{"ARelativeName", "Drain", true, false, Before::none, true, false,
                             "Drain", "Drain"}),
    ParamName<&PathCase::name>());

TEST_P(PathReadTest, ReadBoxOptionalPathVarReadsAsReadBoxPathVarUnlessTheFieldIsEmpty) {
    const PathCase& c = GetParam();
    show(c.text, c.changed);
    PathVar* path = pathBefore(c.before);
    PathVar* attribute = c.withInherited ? inherited : nullptr;
    EXPECT_EQ(
        DialogFields::readBoxOptionalPathVar(*field, path, c.before == Before::own, &attribute),
        c.answer);
    if (c.takesInherited)
        EXPECT_EQ(path, inherited);
    else
        EXPECT_EQ(textOf(path), c.readOptional);
    EXPECT_EQ(textOf(inherited), ".Models.Class");
    release(path);
}

TEST_F(DialogFieldsTest, AnEmptiedOptionalPathRemovesTheOwnValue) {
    for (bool withInherited : {false, true}) {
        SCOPED_TRACE(withInherited ? "with a class value" : "without a class value");
        show(" \t ", true);
        PathVar* path = PathVar::create();
        path->assignText(".Models.Own");
        PathVar* attribute = withInherited ? inherited : nullptr;
        EXPECT_TRUE(DialogFields::readBoxOptionalPathVar(*field, path, true, &attribute));
        EXPECT_EQ(path, nullptr);

        path = inherited;
        EXPECT_TRUE(DialogFields::readBoxOptionalPathVar(*field, path, false, &attribute));
        EXPECT_EQ(path, nullptr) << "a value not owned is left alone";
        EXPECT_EQ(textOf(inherited), ".Models.Class");
    }
}

TEST_F(DialogFieldsTest, AnOptionalPathWithoutClassValueReadsTheUntouchedField) {
    show(".Models.Typed", false);
    PathVar* path = nullptr;
    PathVar* noAttribute = nullptr;
    EXPECT_TRUE(DialogFields::readBoxOptionalPathVar(*field, path, false, &noAttribute));
    EXPECT_EQ(textOf(path), ".Models.Typed");
    PathVar::destroy(path);
    path = nullptr;
    EXPECT_TRUE(DialogFields::readBoxOptionalPathVar(*field, path, false, nullptr));
    EXPECT_EQ(textOf(path), ".Models.Typed");
    PathVar::destroy(path);
}

TEST_F(DialogFieldsTest, ReadBoxPathVarAlwaysReadsTheFieldWhateverTheFlag) {
    for (bool changed : {false, true}) {
        show("  .Models.Typed ", changed);
        PathVar path;
        path.assignText(".Models.Old");
        DialogFields::readBoxPathVarAlways(*field, path);
        EXPECT_EQ(textOf(&path), ".Models.Typed");
    }
}

TEST_F(DialogFieldsTest, WriteBoxPathVarSetsTheFlagAndShowsThePath) {
    for (bool changed : {false, true}) {
        field->WriteBoxString("before");
        DialogFields::writeBoxPathVar(*field, changed, inherited);
        EXPECT_EQ(field->GetEditFieldUtf8(), ".Models.Class");
        EXPECT_EQ(field->GetChangeFlag(), changed);
        DialogFields::writeBoxPathVar(*field, changed, nullptr);
        EXPECT_EQ(field->GetEditFieldUtf8(), "") << "no path";
        EXPECT_EQ(field->GetChangeFlag(), changed);
    }
}

TEST_F(DialogFieldsTest, AnInheritedStringIsSharedWhileTheFieldIsUntouched) {
    const ZYQ_String classText("Class");
    const std::u16string classWide = u"Class";
    struct Case {
        const char* name;
        bool changed;
        bool withInherited;
        bool answer;
        const char* read;
    };
    const Case cases[] = {
        {"untouched", false, true, false, "Class"},
        {"changed", true, true, true, " Typed "},
        {"no class value", false, false, true, " Typed "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(" Typed ", c.changed);
        ZYQ_String value("before");
        EXPECT_EQ(DialogFields::readBoxInheritedString(*field, value,
                                                       c.withInherited ? &classText : nullptr),
                  c.answer);
        EXPECT_STREQ(value.getText(), c.read);
        if (!c.answer) {
            EXPECT_EQ(value.getText(), classText.getText()) << "shared, not copied";
        }
        std::u16string wide = u"before";
        EXPECT_EQ(DialogFields::readBoxInheritedWideString(*field, wide,
                                                           c.withInherited ? &classWide : nullptr),
                  c.answer);
        EXPECT_EQ(wide, c.answer ? u" Typed " : u"Class");
    }
}

struct IntCase {
    const char* name;
    std::string text;
    int read;
};

void PrintTo(const IntCase& c, std::ostream* out) {
    *out << c.name;
}

class IntReadTest : public DialogFieldsTest, public testing::WithParamInterface<IntCase> {};

TEST_P(IntReadTest, ReadBoxIntReadsTheNumberTheTextStartsWith) {
    const IntCase& c = GetParam();
    QLineEdit edit;
    edit.setMaxLength(32767);
    edit.setText(QString::fromStdString(c.text));
    EXPECT_EQ(DialogFields::readBoxInt(edit), c.read);
    QLabel label(QString::fromStdString(c.text));
    EXPECT_EQ(DialogFields::readBoxInt(label), c.read) << "any window's text";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, IntReadTest,
    testing::Values(IntCase{"Digits", "42", 42}, IntCase{"TrailingLetters", "12abc", 12},
                    IntCase{"Empty", "", 0}, IntCase{"NoNumber", "abc", 0},
                    IntCase{"BlanksAndSign", "  -7 units", -7}, IntCase{"Plus", "+5", 5},
                    IntCase{"Fraction", "3.9", 3}, IntCase{"Largest", "2147483647", INT_MAX},
                    IntCase{"Smallest", "-2147483648", INT_MIN},
                    IntCase{"AboveTheRange", "99999999999999999999", INT_MAX},
                    IntCase{"BelowTheRange", "-99999999999", INT_MIN},
                    // Only the first 348 characters count: the 2 behind them is cut off.
                    IntCase{"LongestText", std::string(347, '0') + "12", 1}),
    ParamName<&IntCase::name>());

TEST_F(DialogFieldsTest, WriteBoxPercentShowsTwoDecimalsAndTheSign) {
    struct Case {
        double percent;
        const char* shown;
    };
    const Case cases[] = {
        {12.5, "12.50%"}, {100, "100.00%"}, {0, "0.00%"}, {-3.456, "-3.46%"}, {0.004, "0.00%"},
    };
    QLabel label;
    for (const Case& c : cases) {
        DialogFields::writeBoxPercent(label, c.percent);
        EXPECT_EQ(label.text().toStdString(), c.shown);
    }
    DialogFields::writeBoxPercent(label, 1e300);
    EXPECT_EQ(label.text().size(), 305) << "a huge share is shown whole";
    EXPECT_TRUE(label.text().endsWith(".00%"));
}

TEST_F(DialogFieldsTest, WriteBoxTimeShowsTheTimeExactlyOrInItsFormat) {
    PhysTime::setTimeScale(24, 60, 60, 1);
    struct Case {
        double seconds;
        bool exact;
        const char* shown;
    };
    const Case cases[] = {
        {3600, true, "1:00:00"}, {3600, false, "1:00:00.0000"},
        {65.5, true, "1:05.5"},  {65.5, false, "1:05.5000"},
        {0, true, "0"},          {0, false, "0.0000"},
        {-90, true, "-1:30"},
    };
    QLabel label;
    for (const Case& c : cases) {
        DialogFields::writeBoxTimeSeconds(label, c.seconds, c.exact);
        EXPECT_EQ(label.text().toStdString(), c.shown) << c.seconds;
        label.clear();
        DialogFields::writeBoxTime(label, PhysTime(c.seconds), c.exact);
        EXPECT_EQ(label.text().toStdString(), c.shown) << c.seconds;
    }
}

// Characters beyond the first plane cross whole: a cell is not cut into 16-bit pieces.
TEST_F(DialogFieldsTest, AGridCellsTextIsReadAsUtf8) {
    CGridCtrl grid(2, 3);
    grid.SetItemText(1, 2, L"Gr\u00F6\u00DFe \U0001D11E");
    EXPECT_STREQ(DialogFields::gridCellTextUtf8(grid, 1, 2), "Gr\u00F6\u00DFe \U0001D11E");
    EXPECT_STREQ(DialogFields::gridCellTextUtf8(grid, 0, 0), "") << "an empty cell";
}

} // namespace
