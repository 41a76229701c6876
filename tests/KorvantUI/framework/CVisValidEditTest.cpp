// The validating field: the result code of a text in each set, the colours of the codes, the
// keys it refuses or turns into others, and what it tells its dialog.
#include "KorvantUI/framework/CVisValidEdit.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedSetting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A QApplication has to exist before a widget is built. Asserting it in SetUp makes gtest skip the
// test body when that fails.
class CVisValidEditTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

// One text with the code expected for it. The two switches come last and default to off, so a row
// names them just when it needs them: a single trailing true accepts the comma, false and true
// turn on range checking.
struct CodeCase {
    ValidSyntax::Set set;
    const char* text;
    ValidSyntax::Code code;
    bool acceptComma = false;
    bool rangeChecking = false;
};

TEST_F(CVisValidEditTest, EachTextGivesTheCodeOfItsSet) {
    // Incomplete marks a text that further typing can still make valid, as "1e" becomes "1e5";
    // "12a" can't be mended that way and is invalid. The range rows sit on both sides of 32 bits:
    // 4294967295 is the largest value that fits, octal 37777777777 is the same number, and octal
    // 40000000000 is one more.
    const std::vector<CodeCase> cases = {
        {ValidSyntax::floatingPoint, "1e", ValidSyntax::incomplete},
        {ValidSyntax::floatingPoint, "1e5", ValidSyntax::valid},
        {ValidSyntax::floatingPoint, "-.", ValidSyntax::valid},
        {ValidSyntax::floatingPoint, ".", ValidSyntax::incomplete},
        {ValidSyntax::floatingPoint, "1,5", ValidSyntax::invalid},
        {ValidSyntax::floatingPoint, "1,5", ValidSyntax::valid, true},
        {ValidSyntax::signedDecimal, "+", ValidSyntax::incomplete},
        {ValidSyntax::signedDecimal, "1-2", ValidSyntax::invalid},
        {ValidSyntax::unsignedDecimal, "4294967296", ValidSyntax::outOfRange, false, true},
        {ValidSyntax::unsignedDecimal, "4294967295", ValidSyntax::valid, false, true},
        {ValidSyntax::octal, "37777777777", ValidSyntax::valid, false, true},
        {ValidSyntax::octal, "40000000000", ValidSyntax::outOfRange, false, true},
        {ValidSyntax::unsignedDecimal, "12a", ValidSyntax::invalid},
        {ValidSyntax::letters, "Größe", ValidSyntax::valid},
        {ValidSyntax::letters, "x1", ValidSyntax::invalid},
    };
    for (const CodeCase& c : cases) {
        CVisValidEdit field;
        // The set comes first because changing it switches range checking off; in the other order
        // the range rows would come out as valid.
        field.SetValidCharSet(c.set);
        field.SetAcceptCommaAsPoint(c.acceptComma);
        field.SetEnableRangeChecking(c.rangeChecking);
        // The literals are UTF-8, so they are decoded as such; otherwise the two non-ASCII letters
        // of "Größe" could arrive as other characters and fail the letters set.
        field.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(field.resultCode(), c.code) << "set " << c.set << " text " << c.text;
    }
}

TEST_F(CVisValidEditTest, ChangingTheSetSwitchesRangeCheckingOff) {
    CVisValidEdit field;
    // Deliberately the wrong way round for a caller who wants the check: the request is lost at
    // the next line, and 4294967296, one past 32 bits, counts as valid.
    field.SetEnableRangeChecking(1);
    field.SetValidCharSet(ValidSyntax::unsignedDecimal);
    field.setText("4294967296");
    EXPECT_EQ(field.resultCode(), ValidSyntax::valid);
}

TEST_F(CVisValidEditTest, TheCodesShowInTheirColours) {
    CVisValidEdit field;
    field.SetValidCharSet(ValidSyntax::floatingPoint);
    struct Case {
        const char* text;
        QColor colour;
    };
    // Invalid has a red ground, and incomplete shares its yellow with outOfRange. The loop reads
    // the colours from the field's palette, the lines after it from the static lookup, so the two
    // must agree.
    for (const Case& c : {Case{"1x", QColor(252, 132, 132)}, Case{"1e", QColor(255, 255, 128)}}) {
        field.setText(c.text);
        EXPECT_EQ(field.palette().color(QPalette::Base), c.colour) << c.text;
    }
    EXPECT_EQ(CVisValidEdit::GetBrushColour(ValidSyntax::invalid), QColor(252, 132, 132));
    EXPECT_EQ(CVisValidEdit::GetBrushColour(ValidSyntax::outOfRange), QColor(255, 255, 128));
}

// A colour scheme, a text typed under it and the text colour expected then. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct SchemeCase {
    const char* name;
    QColor window;
    QColor windowText;
    const char* typed;
    QColor text;
};

// gtest finds this by argument lookup and prints the name in its messages; without it the struct
// would show as raw bytes.
void PrintTo(const SchemeCase& c, std::ostream* out) {
    *out << c.name;
}

class ContrastSchemeTest : public CVisValidEditTest,
                           public testing::WithParamInterface<SchemeCase> {
protected:
    // The application palette is shared by the whole process, so a scheme left behind would change
    // the colours that later tests see.
    void TearDown() override { QApplication::setPalette(kept); }

    QPalette kept = QApplication::palette();
};

TEST_P(ContrastSchemeTest, TheTextReadsOnTheValidationColour) {
    const SchemeCase& c = GetParam();
    // Base and Text get the same pair as Window and WindowText, so the field's own ground is part
    // of the scheme too. The palette is set before the field is built, which therefore starts out
    // under it. On the black scheme "1" keeps white text on black, while "1x" needs black text on
    // the light red.
    QPalette scheme = kept;
    scheme.setColor(QPalette::Window, c.window);
    scheme.setColor(QPalette::WindowText, c.windowText);
    scheme.setColor(QPalette::Base, c.window);
    scheme.setColor(QPalette::Text, c.windowText);
    QApplication::setPalette(scheme);
    CVisValidEdit field;
    field.SetValidCharSet(ValidSyntax::floatingPoint);
    field.setText(c.typed);
    EXPECT_EQ(field.palette().color(QPalette::Text), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ContrastSchemeTest,
    testing::Values(SchemeCase{"BlackSchemeInvalid", Qt::black, Qt::white, "1x", Qt::black},
                    SchemeCase{"BlackSchemeIncomplete", Qt::black, Qt::white, "1e", Qt::black},
                    SchemeCase{"BlackSchemeValid", Qt::black, Qt::white, "1", Qt::white},
                    SchemeCase{"WhiteSchemeInvalid", Qt::white, Qt::black, "1x", Qt::black},
                    // An ordinary theme keeps its text colour on every ground.
                    SchemeCase{"SoftThemeInvalid", QColor(40, 40, 40), QColor(230, 230, 230), "1x",
                               QColor(230, 230, 230)}),
    ParamName<&SchemeCase::name>());

TEST_F(CVisValidEditTest, TypedKeysAreFilteredByTheSet) {
    struct Case {
        ValidSyntax::Set set;
        const char* typed;
        const char* text;
    };
    // Each key is judged against the text before it. In "-1e-2-" the first minus is refused, the
    // one after "e" is taken as the exponent's sign, and the last is refused again, leaving
    // "1e-2".
    const std::vector<Case> cases = {
        {ValidSyntax::floatingPoint, "1,5", "1.5"}, // a comma the set refuses becomes a point
        {ValidSyntax::unsignedDecimal, "1a2", "12"},
        {ValidSyntax::nonNegativeFloat, "-1e-2-", "1e-2"}, // a sign only after the exponent
    };
    for (const Case& c : cases) {
        CVisValidEdit field;
        field.SetValidCharSet(c.set);
        // Keys pass the filter, whereas setText stores a text as it is and merely rates it: there
        // "1,5" stays whole and counts as invalid, here it turns into "1.5".
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.text) << c.typed;
    }
}

TEST_F(CVisValidEditTest, EachChangeTellsItsOwnIdAndCodeByValue) {
    CVisValidEdit field;
    // Both signals carry the control id, so it has to be set before the first change.
    DialogTemplates::setControlId(field, 1234);
    field.SetValidCharSet(ValidSyntax::floatingPoint);
    std::vector<std::pair<int, int>> changes;
    std::vector<std::pair<int, int>> validities;
    QObject::connect(&field, &CVisValidEdit::changed,
                     [&changes](int id, int code) { changes.emplace_back(id, code); });
    QObject::connect(&field, &CVisValidEdit::validityChanged,
                     [&validities](int id, int valid) { validities.emplace_back(id, valid); });
    // Two changes give two changed notices but one validityChanged: "1e" is incomplete and brings
    // none, "1e5" makes the field valid and brings {1234, 1}.
    field.setText("1e");
    field.setText("1e5");
    // The first notice still says what it said when it came.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1234, ValidSyntax::incomplete},
                                                         {1234, ValidSyntax::valid}}));
    EXPECT_EQ(validities, (std::vector<std::pair<int, int>>{{1234, 1}}));
}

TEST_F(CVisValidEditTest, RadixTextsReadAndWriteTheirValues) {
    struct Case {
        ValidSyntax::Set set;
        unsigned long long value;
        const char* text;
    };
    // Each value goes out as text and comes back through the same set. Hexadecimal is written in
    // small letters and without a prefix, and the last row is the largest value of 32 unsigned
    // bits.
    for (const Case& c : {Case{ValidSyntax::hexadecimal, 255, "ff"},
                          Case{ValidSyntax::octal, 8, "10"}, Case{ValidSyntax::binary, 5, "101"},
                          Case{ValidSyntax::unsignedDecimal, 4294967295ULL, "4294967295"}}) {
        CVisValidEdit field;
        field.SetValidCharSet(c.set);
        EXPECT_TRUE(field.SetWindowValue(c.value)) << c.text;
        EXPECT_EQ(field.text(), c.text);
        unsigned long long read = 0;
        EXPECT_EQ(field.GetWindowValue(read), 1) << c.text;
        EXPECT_EQ(read, c.value) << c.text;
    }
}

// Signed whole numbers read to the ends of 64 bits; beyond them, and a 32-bit reader beyond
// its own range, read nothing and leave the variable alone.
TEST_F(CVisValidEditTest, SignedNumbersBeyond64BitsReadNothing) {
    // A marker no row holds as its real value. It doubles as the expected result where nothing may
    // be read, so a reader that clears or half fills the variable is caught.
    constexpr long long untouched = 17;
    struct Case {
        const char* text;
        long long value; // untouched: nothing read
        int readAsInt;
    };
    // The negative end reaches one further than the positive one, so the text ending in 808 reads
    // with a minus and fails without it. 18446744073709551615 is the largest unsigned 64-bit
    // value; read as unsigned and then converted, it would wrongly come out as -1.
    for (const Case& c :
         {Case{"-9223372036854775808", std::numeric_limits<long long>::min(), 0},
          Case{"9223372036854775807", std::numeric_limits<long long>::max(), 0},
          Case{"-9223372036854775809", untouched, 0}, Case{"9223372036854775808", untouched, 0},
          Case{"18446744073709551615", untouched, 0}, Case{"-42", -42, 1}}) {
        CVisValidEdit field;
        field.SetValidCharSet(ValidSyntax::signedDecimal);
        field.setText(c.text);
        long long value = untouched;
        EXPECT_EQ(field.GetWindowValue(value), c.value == untouched ? 0 : 1) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // The argument's type picks the reader. Of these texts just -42 fits an int, so the 64-bit
        // ends that read above must give 0 here.
        int narrow = 0;
        EXPECT_EQ(field.GetWindowValue(narrow), c.readAsInt) << c.text;
    }
}

TEST_F(CVisValidEditTest, AFloatTooLargeForAnIntegerReadsNothing) {
    CVisValidEdit field;
    field.SetValidCharSet(ValidSyntax::floatingPoint);
    // The text is valid for its set, but 3000000000 lies above 2147483647, the largest 32-bit int.
    // The reader has to report 0 and leave 17 in place instead of converting.
    field.setText("3e9");
    int value = 17;
    EXPECT_EQ(field.GetWindowValue(value), 0);
    EXPECT_EQ(value, 17);
}

TEST_F(CVisValidEditTest, ALengthShowsInTheModelsLengthUnit) {
    struct Case {
        double metresPerUnit;
        double metres;
        const char* text;
    };
    // The text is the length in metres divided by the metres per unit: 250 m in units of 1000 m
    // shows 0.25. A third has no finite decimal form and is cut to 15 digits.
    for (const Case& c : {Case{1, 2.5, "2.5"}, Case{0.001, 1.23456, "1234.56"},
                          Case{1000, 250, "0.25"}, Case{1, 1.0 / 3, "0.333333333333333"}}) {
        // The factor is static and is read when the length is written, so it must be in place
        // before setLengthValue.
        const ScopedSetting unit(PhysLength::calcPropFactor, c.metresPerUnit);
        CVisValidEdit field;
        field.setLengthValue(c.metres);
        EXPECT_EQ(field.text(), c.text) << c.metres << " m in units of " << c.metresPerUnit;
    }
}

TEST_F(CVisValidEditTest, AMarkedFieldShowsInvalidOnlyWithoutFocus) {
    QWidget window;
    CBaseEdit field(&window);
    CBaseEdit other(&window);
    window.show();
    field.SetInvalid(true);
    // The mark is set first and the focus given to the neighbour afterwards, so the field is
    // looked at without focus. Its window has to be showing by then, as a hidden widget can't hold
    // the focus.
    other.setFocus();
    EXPECT_EQ(field.palette().color(QPalette::Base), QColor(252, 132, 132));
    // Code and colour part ways here: the code is outOfRange, yet the ground is the red of invalid
    // and not the yellow that outOfRange has elsewhere.
    EXPECT_EQ(field.resultCode(), ValidSyntax::outOfRange);
}

TEST_F(CVisValidEditTest, ADropReplacesTheTextUnlessItHasALineBreak) {
    struct Case {
        const char* dropped;
        bool accepted;
        const char* text;
    };
    for (const Case& c : {Case{"dropped", true, "dropped"}, Case{"two\nlines", false, "old"}}) {
        CBaseEdit field;
        // The old text tells replacing from inserting: a drop that inserted would leave both words
        // in the field.
        field.setText("old");
        QMimeData data;
        data.setText(c.dropped);
        // A drop goes to a widget that accepted the drag's entry, so this event must come first.
        // The text with a line break is already turned down at this stage, and "old" survives.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.dropped;
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
        EXPECT_EQ(field.text(), c.text) << c.dropped;
    }
}

// Triggers the paste command of the field's own menu.
void triggerPaste(CBaseEdit& field) {
    // createMenu hands the menu to its caller, so it is held here and freed on each way out. The
    // item is found by its command number, which doesn't depend on the label's language.
    std::unique_ptr<QMenu> menu(field.createMenu());
    for (QAction* item : menu->actions())
        if (item->property("korvantCommand").toInt() == CVisValidEdit::pasteCommand) {
            item->trigger();
            return;
        }
    // Reported as a failure, because a missing item would otherwise leave the field unchanged and
    // show up merely as a wrong text.
    ADD_FAILURE() << "no paste command";
}

// Triggers Paste of the usual edit menu, which the field shows with its own menu off.
void triggerUsualPaste(CBaseEdit& field) {
    // This stays off after the call, so a field passed in here no longer offers its own menu.
    field.SetContextInfo(0);
    std::unique_ptr<QMenu> menu(field.createMenu());
    if (QAction* item = usualPasteItem(*menu))
        item->trigger();
    else
        ADD_FAILURE() << "no paste in the usual menu";
}

// Pasting by the keys, either menu or a middle click, committing by an input method and
// dropping put the text in as if it were typed.
TEST_F(CVisValidEditTest, PastedAndDroppedTextIsFilteredAsTyped) {
    struct Case {
        ValidSyntax::Set set;
        const char* given;
        const char* text;
    };
    // Characters are dropped one by one and the rest is kept: "-5" gives "5" rather than being
    // refused as a whole.
    const Case cases[] = {
        {ValidSyntax::nonNegativeFloat, "-5", "5"},
        {ValidSyntax::unsignedDecimal, "1a2", "12"},
        {ValidSyntax::floatingPoint, "1,5", "1.5"},
    };
    using Way = void (*)(CBaseEdit&, const char*);
    // A named way of getting a text into a field. The ways are plain function pointers, so their
    // lambdas can't capture and receive all they need as arguments.
    struct WayOfPasting {
        const char* name;
        Way put;
    };
    const WayOfPasting ways[] = {
        {"keys",
         [](CBaseEdit& field, const char* given) {
             // The clipboard is shared by the whole process, so each way that pastes fills it
             // first and doesn't rely on what an earlier one left.
             QApplication::clipboard()->setText(given);
             QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"own menu",
         [](CBaseEdit& field, const char* given) {
             QApplication::clipboard()->setText(given);
             triggerPaste(field);
         }},
        {"usual menu",
         [](CBaseEdit& field, const char* given) {
             QApplication::clipboard()->setText(given);
             triggerUsualPaste(field);
         }},
        {"input method",
         [](CBaseEdit& field, const char* given) {
             QInputMethodEvent committed;
             committed.setCommitString(QString::fromUtf8(given));
             QApplication::sendEvent(&field, &committed);
         }},
        // Offscreen there is no primary selection; a middle click hands its text on so.
        {"middle click", [](CBaseEdit& field,
                            const char* given) { field.insertAsTyped(QString::fromUtf8(given)); }},
        {"drop",
         [](CBaseEdit& field, const char* given) {
             // A drop replaces what is there, so starting from "old" must end in the same text as
             // the other ways reach from an empty field.
             field.setText("old");
             QMimeData data;
             data.setText(given);
             QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(&field, &enter);
             QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&field, &drop);
         }},
    };
    for (const Case& c : cases)
        for (const WayOfPasting& way : ways) {
            // A new field for each pairing, since most ways add to the text and the menu helper
            // changes the field's settings.
            CBaseEdit field;
            field.SetValidCharSet(c.set);
            way.put(field, c.given);
            EXPECT_EQ(field.text(), c.text) << c.given << " by " << way.name;
        }
}

// With its checks off the field pastes as a plain field does: a step of its own to undo, the
// typing before it kept.
TEST_F(CVisValidEditTest, UndoAfterAnUncheckedPasteTakesBackOnlyThePaste) {
    using Way = void (*)(CBaseEdit&);
    struct WayOfPasting {
        const char* name;
        Way paste;
    };
    const WayOfPasting ways[] = {
        {"keys", [](CBaseEdit& field) { QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier); }},
        {"usual menu", [](CBaseEdit& field) { triggerUsualPaste(field); }},
    };
    for (const WayOfPasting& way : ways) {
        CBaseEdit field;
        field.SetValidCharSet(ValidSyntax::unsignedDecimal);
        // Off before the typing, for "ab" and "x-" are characters that unsignedDecimal would
        // refuse.
        field.SetDisableValidation(1);
        QTest::keyClicks(&field, "ab");
        QApplication::clipboard()->setText(QStringLiteral("x-1"));
        way.paste(field);
        EXPECT_EQ(field.text(), QStringLiteral("abx-1")) << way.name;
        // One undo must lead back to "ab". Were the paste merged with the typing the field would
        // be empty; were it put in letter by letter, part of it would remain.
        field.undo();
        EXPECT_EQ(field.text(), QStringLiteral("ab")) << way.name;
    }
}

// A commit that replaces text before the caret, or ends a composition, takes the text it
// replaces out and puts in only what the set takes.
TEST_F(CVisValidEditTest, AnInputMethodsCommitReplacesItsTextThroughTheSet) {
    CVisValidEdit field;
    field.SetValidCharSet(ValidSyntax::unsignedDecimal);
    field.setText(QStringLiteral("12"));
    QInputMethodEvent replacing;
    // The commit replaces one character starting one before the caret. The caret stands after
    // "12", so "2" goes, "9" comes in and "x" is refused, which makes "19".
    replacing.setCommitString(QStringLiteral("9x"), -1, 1);
    QApplication::sendEvent(&field, &replacing);
    EXPECT_EQ(field.text(), QStringLiteral("19"));

    QInputMethodEvent composing(QStringLiteral("3"), {});
    QApplication::sendEvent(&field, &composing);
    EXPECT_EQ(field.text(), QStringLiteral("19")) << "composed text is not the field's yet";
    QInputMethodEvent ending;
    // Ends the composition begun above. The composed "3" was never part of the text, so the commit
    // adds it once, and "y" is refused: "193".
    ending.setCommitString(QStringLiteral("3y"));
    QApplication::sendEvent(&field, &ending);
    EXPECT_EQ(field.text(), QStringLiteral("193"));
}

// The commands of the field's own menu in order, each with whether it is enabled.
std::vector<std::pair<int, bool>> menuCommands(CVisValidEdit& field) {
    std::unique_ptr<QMenu> menu(field.createMenu());
    // Numbers and states are copied out, because the actions are destroyed with the menu on
    // return.
    std::vector<std::pair<int, bool>> commands;
    for (QAction* item : menu->actions())
        if (!item->isSeparator())
            commands.emplace_back(item->property("korvantCommand").toInt(), item->isEnabled());
    return commands;
}

TEST_F(CVisValidEditTest, TheMenuExplainsTheSyntaxAndEditsWhatIsSelected) {
    CVisValidEdit field;
    field.SetValidCharSet(ValidSyntax::unsignedDecimal);
    field.setText(QStringLiteral("12"));
    // With nothing selected, cut, copy and delete must be off. Undo is off as well, since setText
    // clears the undo history.
    field.deselect();
    using Commands = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(menuCommands(field), (Commands{{CVisValidEdit::showValidSyntaxCommand, true},
                                             {CVisValidEdit::undoCommand, false},
                                             {CVisValidEdit::cutCommand, false},
                                             {CVisValidEdit::copyCommand, false},
                                             {CVisValidEdit::pasteCommand, true},
                                             {CVisValidEdit::deleteCommand, false},
                                             {CVisValidEdit::selectAllCommand, true}}));
    field.selectAll();
    Commands selected = menuCommands(field);
    // Guards the indexes below, which follow the order listed above: 2 is cut, 3 is copy and 5 is
    // delete.
    ASSERT_EQ(selected.size(), 7u);
    EXPECT_TRUE(selected[2].second && selected[3].second && selected[5].second);

    field.SetContextInfo(0);
    for (const auto& [command, enabled] : menuCommands(field))
        EXPECT_NE(command, CVisValidEdit::showValidSyntaxCommand) << "the usual edit menu";
}

// A field closed while its menu shows, by its own menu or the usual one, takes the menu with it,
// and the menu is not deleted a second time when its loop returns.
TEST_F(CVisValidEditTest, AFieldDeletedWhileItsMenuShowsIsDeletedOnce) {
    for (const int ownMenu : {1, 0}) {
        auto* field = new CVisValidEdit;
        field->SetContextInfo(ownMenu);
        // Turns null when the field is destroyed, so it can be asked afterwards, when the raw
        // pointer must no longer be used.
        const QPointer<CVisValidEdit> alive(field);
        bool menuShown = false;
        // The timer is set before the menu opens and fires inside the menu's own event loop, which
        // is the moment under test. The flag records that a popup really was up; without it the
        // test would also pass if the field were deleted with no menu showing.
        QTimer::singleShot(0, field, [field, &menuShown] {
            menuShown = QApplication::activePopupWidget() != nullptr;
            delete field;
        });
        QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(2, 2), QPoint(2, 2));
        // Doesn't return until the menu's loop ends, by which time the field is gone.
        QApplication::sendEvent(field, &opened);
        EXPECT_TRUE(menuShown) << ownMenu;
        EXPECT_TRUE(alive.isNull()) << ownMenu;
        // Does nothing once the field has been deleted; it frees the field if the timer never ran.
        delete alive.data();
    }
}

} // namespace
