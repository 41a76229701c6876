// Text that reaches a filtered field other than by its keys: where a click lands on the text an
// input method is composing, and the middle-button paste around that text.
#include "KorvantUI/framework/FilteredTextInput.h"

#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

class FilteredTextInputTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

// "abcdef" with the caret after "abc", where an input method composes "XYZW": the field shows
// "abcXYZWdef".
class ComposingField {
public:
    ComposingField() {
        field.resize(400, 30);
        field.setText(QStringLiteral("abcdef"));
        field.show();
        field.setCursorPosition(0);
        origin_ = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field.setCursorPosition(3);
    }
    void Compose() {
        QInputMethodEvent composing(QStringLiteral("XYZW"), {});
        QApplication::sendEvent(&field, &composing);
    }
    // The point at which the shown text's first `count` characters end.
    QPoint After(int count) const {
        return {origin_ + QFontMetrics(field.font())
                              .horizontalAdvance(QStringLiteral("abcXYZWdef").left(count)),
                field.height() / 2};
    }
    QLineEdit field;

private:
    int origin_ = 0;
};

TEST_F(FilteredTextInputTest, AClickIsOnTheComposedTextFromItsStartToItsEnd) {
    ComposingField composing;
    EXPECT_EQ(FilteredTextInput::composingTextAt(composing.field, composing.After(5)), std::nullopt)
        << "nothing composed yet";
    composing.Compose();
    ASSERT_EQ(composing.field.text(), QStringLiteral("abcdef"));
    const struct {
        int shownBefore; // characters of the shown text before the point
        std::optional<int> at;
    } cases[] = {{1, std::nullopt}, {3, 0}, {5, 2}, {7, 4}, {8, std::nullopt}, {10, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(
            FilteredTextInput::composingTextAt(composing.field, composing.After(c.shownBefore)),
            c.at)
            << c.shownBefore;
}

// A middle click on the composed text is the input method's, wherever the system keeps a
// selection or not; elsewhere it pastes the selection where there is one.
TEST_F(FilteredTextInputTest, AMiddleClickOnTheComposedTextPastesNothing) {
    const bool selectionKept = QGuiApplication::clipboard()->supportsSelection();
    const struct {
        int shownBefore;
        bool taken;
        bool pastes;
    } cases[] = {{5, true, false}, {1, selectionKept, selectionKept}};
    for (const auto& c : cases) {
        ComposingField composing;
        composing.Compose();
        const QPoint point = composing.After(c.shownBefore);
        const QMouseEvent release(QEvent::MouseButtonRelease, point,
                                  composing.field.mapToGlobal(point), Qt::MiddleButton,
                                  Qt::NoButton, Qt::NoModifier);
        bool pasted = false;
        EXPECT_EQ(FilteredTextInput::pasteSelection(composing.field, release,
                                                    [&](const QString&) { pasted = true; }),
                  c.taken)
            << c.shownBefore;
        EXPECT_EQ(pasted, c.pastes) << c.shownBefore;
    }
}

} // namespace
