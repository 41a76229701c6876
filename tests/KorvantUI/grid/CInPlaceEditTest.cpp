// Editing a cell in place: what starts the editor, what it shows, how its end stores the text
// or leaves it, and what the owner is told on the way.
#include "KorvantUI/grid/CInPlaceEdit.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using InPlaceEditTest = GridWindowTest;

// A grid whose cell (1, 1) reads "xyz" and has the focus, sorted by its column and not modified,
// its owner recording from then on.
struct EditedGrid {
    std::unique_ptr<CGridCtrl> grid = MakeGrid(5, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    EditedGrid() {
        grid->SetItemText(1, 1, L"xyz");
        grid->SetItemState(1, 1, 0);
        grid->SetModified(false);
        grid->SetSortColumn(1);
        grid->SetOwner(&owner);
        grid->SetFocusCell({1, 1});
        owner.received.clear();
    }
    bool Modified() const { return grid->GetItemState(1, 1) & GridState::Modified; }
};

TEST_F(InPlaceEditTest, AnEditEndsStoredRefusedOrUnchangedAsTheOwnerSays) {
    constexpr int K = GridNotify::KeyDown, B = GridNotify::BeginLabelEdit,
                  C = GridNotify::InPlaceEditChanged, F = GridNotify::KillFocus,
                  E = GridNotify::EndInPlaceEdit, L = GridNotify::EndLabelEdit,
                  U = GridNotify::EndInPlaceEditUnchanged;
    const struct {
        const char* what;
        Qt::Key start;
        const char* typed;
        Qt::Key end;
        std::map<int, int> replies;
        const wchar_t* text;
        bool modified;
        std::vector<int> codes;
    } cases[] = {
        {"typed text replaces the old",
         Qt::Key_A,
         "bc",
         Qt::Key_Return,
         {},
         L"abc",
         true,
         {K, B, C, C, C, F, E, L}},
        {"escape puts the old text back",
         Qt::Key_A,
         "bc",
         Qt::Key_Escape,
         {},
         L"xyz",
         false,
         {K, B, C, C, C, F}},
        {"the owner refuses the new text",
         Qt::Key_A,
         "",
         Qt::Key_Return,
         {{L, -1}},
         L"xyz",
         false,
         {K, B, C, F, E, L}},
        {"backspace takes the last character off",
         Qt::Key_Backspace,
         "",
         Qt::Key_Return,
         {},
         L"xy",
         true,
         {K, B, C, F, E, L}},
        {"the same text", Qt::Key_F2, "", Qt::Key_Return, {}, L"xyz", false, {K, B, F, E, U}},
        {"the same text, no word of it wanted",
         Qt::Key_F2,
         "",
         Qt::Key_Return,
         {{E, -1}},
         L"xyz",
         false,
         {K, B, F, E}},
        {"the owner refuses the edit",
         Qt::Key_F2,
         "",
         Qt::Key_unknown,
         {{B, -1}},
         L"xyz",
         false,
         {K, B}},
    };
    for (const auto& c : cases) {
        EditedGrid edited;
        edited.owner.replies = c.replies;
        QTest::keyClick(edited.grid.get(), c.start);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_EQ(editor != nullptr, c.end != Qt::Key_unknown) << c.what;
        if (editor) {
            QTest::keyClicks(editor, c.typed);
            QTest::keyPress(editor, c.end);
        }
        EXPECT_EQ(edited.grid->GetItemText(1, 1), c.text) << c.what;
        EXPECT_EQ(edited.Modified(), c.modified) << c.what;
        EXPECT_EQ(edited.grid->GetModified(), c.modified) << c.what;
        EXPECT_EQ(edited.grid->GetSortColumn(), c.modified ? -1 : 1)
            << c.what << ": only a stored change drops the sort order";
        EXPECT_EQ(edited.owner.Codes(), c.codes) << c.what;
        EXPECT_EQ(edited.grid->GetFocusCell(), (CCellID{1, 1})) << c.what;
        EXPECT_EQ(edited.grid->GetInPlaceEdit(), nullptr) << c.what;
    }
}

// The field's own keys report each change they make to the text, and only a change.
TEST_F(InPlaceEditTest, TheEditorsOwnKeysReportTheChangesTheyMake) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool reported;
    } keys[] = {
        {Qt::Key_A, kCtrl, QStringLiteral("xyz"), false},
        {Qt::Key_X, kCtrl, QString(), true},
        {Qt::Key_Z, kCtrl, QStringLiteral("xyz"), true},
        {Qt::Key_Home, kNone, QStringLiteral("xyz"), false},
        {Qt::Key_Delete, kNone, QStringLiteral("yz"), true},
        {Qt::Key_Backspace, kNone, QStringLiteral("yz"), false},
    };
    EditedGrid edited;
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
    ASSERT_NE(editor, nullptr);
    for (const auto& key : keys) {
        edited.owner.received.clear();
        QTest::keyClick(editor, key.key, key.modifiers);
        EXPECT_EQ(editor->text(), key.text) << key.key;
        const std::vector<int> codes = edited.owner.Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), GridNotify::InPlaceEditChanged),
                  key.reported ? 1 : 0)
            << key.key;
    }
}

// A key that ends an edit is the editor's before a shortcut of its window on the same key; a
// key the editor does nothing with, or one held with Alt alone, is left to the shortcut.
TEST_F(InPlaceEditTest, TheKeysThatEndAnEditAreTheEditorsBeforeTheWindowsShortcuts) {
    const struct {
        const char* what;
        Qt::Key start; // F2 starts as a click does: the arrows then stay in the field
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ends;
    } cases[] = {
        {"escape", Qt::Key_A, Qt::Key_Escape, kNone, true},
        {"return", Qt::Key_A, Qt::Key_Return, kNone, true},
        {"enter", Qt::Key_A, Qt::Key_Enter, kNone, true},
        {"tab", Qt::Key_A, Qt::Key_Tab, kNone, true},
        {"down after typing", Qt::Key_A, Qt::Key_Down, kNone, true},
        {"page up after typing", Qt::Key_A, Qt::Key_PageUp, kNone, true},
        {"ctrl up after F2", Qt::Key_F2, Qt::Key_Up, kCtrl, true},
        {"up after F2", Qt::Key_F2, Qt::Key_Up, kNone, false},
        {"F5", Qt::Key_A, Qt::Key_F5, kNone, false},
        {"alt down after typing", Qt::Key_A, Qt::Key_Down, Qt::AltModifier, false},
    };
    for (const auto& c : cases) {
        EditedGrid edited;
        edited.grid->SetFocusCell({2, 1});
        QAction shortcut(edited.grid.get());
        shortcut.setShortcut(QKeySequence(c.modifiers | c.key));
        edited.grid->addAction(&shortcut);
        bool shortcutRan = false;
        QObject::connect(&shortcut, &QAction::triggered, [&] { shortcutRan = true; });
        QApplication::setActiveWindow(edited.grid.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(edited.grid.get()));
        QTest::keyClick(edited.grid.get(), c.start);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << c.what;
        ASSERT_TRUE(editor->hasFocus()) << c.what;
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(shortcutRan, !c.ends) << c.what;
        EXPECT_EQ(edited.grid->GetInPlaceEdit() != editor, c.ends) << c.what;
    }
}

// A character held with Alt alone goes nowhere while a cell is edited: the editor neither types
// it nor lets the window's mnemonic on it run. Alt with any other key is left to the window.
TEST_F(InPlaceEditTest, TheEditorSwallowsACharacterHeldWithAltAlone) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool swallowed;
    } keys[] = {
        {Qt::Key_G, Qt::AltModifier, true},     {Qt::Key_G, Qt::AltModifier | kShift, true},
        {Qt::Key_5, Qt::AltModifier, true},     {Qt::Key_F5, Qt::AltModifier, false},
        {Qt::Key_Down, Qt::AltModifier, false},
    };
    for (const auto& key : keys) {
        EditedGrid edited;
        QAction mnemonic(edited.grid.get());
        mnemonic.setShortcut(QKeySequence(key.modifiers | key.key));
        edited.grid->addAction(&mnemonic);
        bool mnemonicRan = false;
        QObject::connect(&mnemonic, &QAction::triggered, [&] { mnemonicRan = true; });
        QApplication::setActiveWindow(edited.grid.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(edited.grid.get()));
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << key.key;
        ASSERT_TRUE(editor->hasFocus()) << key.key;
        QTest::keyClick(editor, key.key, key.modifiers);
        EXPECT_EQ(mnemonicRan, !key.swallowed) << key.key << " " << key.modifiers;
        EXPECT_EQ(edited.grid->GetInPlaceEdit(), editor) << key.key << " " << key.modifiers;
        EXPECT_EQ(editor->text(), QStringLiteral("xyz")) << key.key << " " << key.modifiers;
    }
}

// The keys of an open edit are the editor's alone: one it does nothing with does not reach the
// grid behind it, to be reported to the owner as the grid's key or to move its focus cell.
TEST_F(InPlaceEditTest, AKeyTheEditorDoesNothingWithDoesNotReachTheGrid) {
    const Qt::Key keys[] = {Qt::Key_Control, Qt::Key_Shift, Qt::Key_F3, Qt::Key_Down,
                            Qt::Key_PageDown};
    for (const Qt::Key key : keys) {
        EditedGrid edited;
        // As a click does, F2 starts an edit that the arrow keys do not end.
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << key;
        edited.owner.received.clear();
        QTest::keyClick(editor, key);
        EXPECT_EQ(edited.owner.Codes(), std::vector<int>{}) << key;
        EXPECT_EQ(edited.grid->GetFocusCell(), (CCellID{1, 1})) << key;
        EXPECT_EQ(edited.grid->GetInPlaceEdit(), editor) << key;
        EXPECT_EQ(editor->text(), QStringLiteral("xyz")) << key;
    }
}

// A key held with Alt alone is the window's even where it would end the edit: the edit stays open
// with its text, and the grid's focus cell stays. With Ctrl too the key ends the edit.
TEST_F(InPlaceEditTest, AKeyHeldWithAltAloneDoesNotEndTheEdit) {
    constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
    const struct {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        bool ends;
    } keys[] = {
        {Qt::Key_Down, "", kAlt, false},          {Qt::Key_Right, "", kAlt, false},
        {Qt::Key_PageDown, "", kAlt, false},      {Qt::Key_Return, "\r", kAlt, false},
        {Qt::Key_Tab, "\t", kAlt, false},         {Qt::Key_Escape, "\x1b", kAlt, false},
        {Qt::Key_Down, "", kAlt | kShift, false}, {Qt::Key_Down, "", kAlt | kCtrl, true},
    };
    for (const auto& key : keys) {
        EditedGrid edited;
        // Typing starts an edit that the arrow keys end.
        QTest::keyClick(edited.grid.get(), Qt::Key_A);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << key.key;
        // The key alone, without the presses of its modifier keys.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key.key, key.modifiers, QString::fromLatin1(key.text));
            QApplication::sendEvent(editor, &event);
        }
        EXPECT_EQ(edited.grid->GetInPlaceEdit() != editor, key.ends)
            << key.key << " " << key.modifiers;
        EXPECT_EQ(edited.grid->GetFocusCell(), (CCellID{key.ends ? 2 : 1, 1}))
            << key.key << " " << key.modifiers;
        if (!key.ends) {
            EXPECT_EQ(editor->text(), QStringLiteral("a")) << key.key << " " << key.modifiers;
        }
    }
}

// Cells that go or move under an open edit end it first: what was typed is stored in the cell it
// was typed into while that is still there, and never lands in a cell that took its place. An
// edit of a cell that stays stays open.
TEST_F(InPlaceEditTest, AnEditEndsStoredBeforeItsCellGoesOrMoves) {
    using Change = void (*)(CGridCtrl&);
    const struct {
        const char* what;
        Change change;
        bool ends;
        const wchar_t* texts; // of column 1 from row 1, with the edit then ended by Return
    } cases[] = {
        {"its row goes", [](CGridCtrl& grid) { grid.SetRowCount(3); }, true, L"|8|7|"},
        {"its row goes and an empty one comes",
         [](CGridCtrl& grid) {
             grid.SetRowCount(3);
             grid.SetRowCount(5);
         },
         true, L"|8|7|||"},
        {"its column goes and an empty one comes",
         [](CGridCtrl& grid) {
             grid.SetColumnCount(1);
             grid.SetColumnCount(3);
         },
         true, L"|||||"},
        {"the rows are sorted", [](CGridCtrl& grid) { grid.SortItems(1, true); }, true,
         L"|5|7|8|n|"},
        {"the cell is replaced by another type",
         [](CGridCtrl& grid) { grid.SetCellType(3, 1, CGridCell::GetThisClass()); }, true,
         L"|8|7|n|5|"},
        {"the grid turns virtual", [](CGridCtrl& grid) { grid.SetVirtualMode(true); }, true,
         L"|||||"},
        {"a row further down goes", [](CGridCtrl& grid) { grid.SetRowCount(4); }, false,
         L"|8|7|n|"},
        {"a column further right goes", [](CGridCtrl& grid) { grid.SetColumnCount(2); }, false,
         L"|8|7|n|5|"},
    };
    for (const auto& c : cases) {
        EditedGrid edited;
        for (int row = 1; row < 5; ++row)
            edited.grid->SetItemText(row, 1, std::to_wstring(9 - row).c_str());
        edited.grid->SetFocusCell({3, 1});
        QTest::keyClick(edited.grid.get(), Qt::Key_N);
        ASSERT_NE(edited.grid->GetInPlaceEdit(), nullptr) << c.what;
        c.change(*edited.grid);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        EXPECT_EQ(editor == nullptr, c.ends) << c.what;
        if (editor)
            QTest::keyClick(editor, Qt::Key_Return);
        std::wstring texts = L"|";
        for (int row = 1; row < edited.grid->GetRowCount(); ++row)
            texts += edited.grid->GetItemText(row, 1) + L"|";
        EXPECT_EQ(texts, c.texts) << c.what;
    }
}

TEST_F(InPlaceEditTest, AfterEscapeTheNextEditOfTheCellIsStored) {
    EditedGrid edited;
    QTest::keyClick(edited.grid.get(), Qt::Key_A);
    QTest::keyPress(edited.grid->GetInPlaceEdit(), Qt::Key_Escape);
    QTest::keyClick(edited.grid.get(), Qt::Key_B);
    ASSERT_NE(edited.grid->GetInPlaceEdit(), nullptr);
    QTest::keyPress(edited.grid->GetInPlaceEdit(), Qt::Key_Return);
    EXPECT_EQ(edited.grid->GetItemText(1, 1), L"b");
}

TEST_F(InPlaceEditTest, TabStoresTheTextAndEditsTheNextCellWithItsTextSelected) {
    EditedGrid edited;
    edited.grid->SetItemText(1, 2, L"two");
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    QTest::keyClicks(edited.grid->GetInPlaceEdit(), "!");
    QTest::keyPress(edited.grid->GetInPlaceEdit(), Qt::Key_Tab);
    EXPECT_EQ(edited.grid->GetItemText(1, 1), L"xyz!");
    EXPECT_EQ(edited.grid->GetFocusCell(), (CCellID{1, 2}));
    CInPlaceEdit* next = edited.grid->GetInPlaceEdit();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), QStringLiteral("two"));
    EXPECT_EQ(next->selectedText(), QStringLiteral("two"));
}

// In a window that hands out the focus, the editor a leaving key opens in the next cell keeps the
// focus and stays open for typing.
TEST_F(InPlaceEditTest, InAnActiveWindowTheNextCellsEditorStaysOpenWithTheFocus) {
    const struct {
        Qt::Key key;
        CCellID focus;
    } keys[] = {{Qt::Key_Tab, {1, 2}}, {Qt::Key_Down, {2, 1}}, {Qt::Key_Right, {1, 2}}};
    for (const auto& key : keys) {
        EditedGrid edited;
        edited.grid->SetItemText(1, 2, L"next");
        edited.grid->SetItemText(2, 1, L"next");
        QApplication::setActiveWindow(edited.grid.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(edited.grid.get()));
        QTest::keyClick(edited.grid.get(), Qt::Key_A);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << key.key;
        QTest::keyClick(editor, key.key);
        EXPECT_EQ(edited.grid->GetItemText(1, 1), L"a") << key.key;
        EXPECT_EQ(edited.grid->GetFocusCell(), key.focus) << key.key;
        CInPlaceEdit* next = edited.grid->GetInPlaceEdit();
        ASSERT_NE(next, nullptr) << key.key;
        EXPECT_TRUE(next->hasFocus()) << key.key;
        QTest::keyClicks(next, "b");
        QTest::keyClick(next, Qt::Key_Return);
        EXPECT_EQ(edited.grid->GetItemText(key.focus.row, key.focus.col), L"b") << key.key;
    }
}

// As on the grid, a Tab with Ctrl is the window's: a tab widget around the grid turns its page,
// and the edit ends there, stored, without moving the focus cell. Tab alone goes to the next cell.
TEST_F(InPlaceEditTest, CtrlTabInAnEditTurnsThePageAndTabMovesToTheNextCell) {
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
        CCellID focus;
        bool editsNext;
    } cases[] = {
        {"tab", Qt::Key_Tab, kNone, 0, {2, 2}, true},
        {"ctrl tab", Qt::Key_Tab, kCtrl, 1, {2, 1}, false},
        {"ctrl shift tab", Qt::Key_Backtab, kCtrl | kShift, 2, {2, 1}, false},
    };
    for (const auto& c : cases) {
        QTabWidget tabs;
        auto* grid = new CGridCtrl(5, 4, 1, 1);
        tabs.addTab(grid, QStringLiteral("grid"));
        tabs.addTab(new QLineEdit, QStringLiteral("second"));
        tabs.addTab(new QLineEdit, QStringLiteral("third"));
        grid->SetFocusCell({2, 1});
        tabs.show();
        QApplication::setActiveWindow(&tabs);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A);
        CInPlaceEdit* editor = grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << c.what;
        QTest::keyClick(editor, c.key, c.modifiers);
        EXPECT_EQ(tabs.currentIndex(), c.page) << c.what;
        EXPECT_EQ(grid->GetItemText(2, 1), L"a") << c.what;
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << c.what;
        EXPECT_EQ(grid->GetInPlaceEdit() != nullptr, c.editsNext) << c.what;
    }
}

TEST_F(InPlaceEditTest, APresetTextIsShownOnceAndEscapeKeepsTheCellsOwn) {
    EditedGrid edited;
    edited.grid->SetEditText(L"abc");
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    ASSERT_NE(edited.grid->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(edited.grid->GetInPlaceEdit()->text(), QStringLiteral("abc"));
    QTest::keyPress(edited.grid->GetInPlaceEdit(), Qt::Key_Escape);
    EXPECT_EQ(edited.grid->GetItemText(1, 1), L"xyz");
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    ASSERT_NE(edited.grid->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(edited.grid->GetInPlaceEdit()->text(), QStringLiteral("xyz"));
}

TEST_F(InPlaceEditTest, TheEditorTakesOnlyTheCellsCharacterSet) {
    EditedGrid edited;
    edited.grid->SetItemText(1, 1, L"");
    edited.grid->SetItemCharset(1, 1, 1);
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    ASSERT_NE(edited.grid->GetInPlaceEdit(), nullptr);
    QTest::keyClicks(edited.grid->GetInPlaceEdit(), "x,5");
    EXPECT_EQ(edited.grid->GetInPlaceEdit()->text(), QStringLiteral(".5"));
}

// A character typed with AltGr, which comes held with Ctrl and Alt, is typed as any other: the
// cell's character set decides whether it goes in, and a change is reported.
TEST_F(InPlaceEditTest, ACharacterTypedWithAltGrKeepsToTheCellsCharacterSet) {
    const struct {
        std::uint8_t charSet;
        Qt::Key key;
        const char* typed;
        const char* shown;
    } cases[] = {
        {1, Qt::Key_Q, "@", ""},      {1, Qt::Key_E, "€", ""},  {3, Qt::Key_Q, "@", ""},
        {1, Qt::Key_Comma, ",", "."}, {0, Qt::Key_Q, "@", "@"}, {0, Qt::Key_E, "€", "€"},
    };
    for (const auto& c : cases) {
        EditedGrid edited;
        edited.grid->SetItemText(1, 1, L"");
        edited.grid->SetItemCharset(1, 1, c.charSet);
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << c.typed;
        edited.owner.received.clear();
        QTest::sendKeyEvent(QTest::Click, editor, c.key, QString::fromUtf8(c.typed),
                            kCtrl | Qt::AltModifier);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(editor->text(), shown) << int(c.charSet) << " " << c.typed;
        const std::vector<int> changes =
            shown.isEmpty() ? std::vector<int>{} : std::vector<int>{GridNotify::InPlaceEditChanged};
        EXPECT_EQ(edited.owner.Codes(), changes) << int(c.charSet) << " " << c.typed;
    }
}

// Pasted or committed text goes through the cell's character set as if typed: what typing would
// drop is left out, the rest goes in over the selection, and the owner hears of the change once.
TEST_F(InPlaceEditTest, PastedTextKeepsOnlyWhatTheCellsCharacterSetTakes) {
    const struct {
        std::uint8_t charSet;
        const char* pasted;
        const char* shown;
    } cases[] = {
        {0, "x,y", "x,y"},      {1, "x1,5y", "1.5"},      {2, "-1,5", "-15"},
        {3, "12-3,4 ", "1234"}, {4, "1:30,5h", "1:30.5"}, {6, "-1e-5-", "1e-5"},
        {1, "1\t2\n", "12"},
    };
    using Way = void (*)(CInPlaceEdit&, const QString&);
    const struct {
        const char* name;
        Way put;
    } ways[] = {
        {"paste key",
         [](CInPlaceEdit& editor, const QString& text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"input method",
         [](CInPlaceEdit& editor, const QString& text) {
             QInputMethodEvent committed;
             committed.setCommitString(text);
             QApplication::sendEvent(&editor, &committed);
         }},
        // Offscreen there is no primary selection; a middle click hands its text on so.
        {"middle click",
         [](CInPlaceEdit& editor, const QString& text) { editor.PasteAsTyped(text); }},
    };
    for (const auto& way : ways)
        for (const auto& c : cases) {
            EditedGrid edited;
            edited.grid->SetItemCharset(1, 1, c.charSet);
            QTest::keyClick(edited.grid.get(), Qt::Key_F2);
            CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
            ASSERT_NE(editor, nullptr) << c.pasted;
            editor->selectAll();
            edited.owner.received.clear();
            way.put(*editor, QString::fromUtf8(c.pasted));
            EXPECT_EQ(editor->text(), QString::fromUtf8(c.shown))
                << int(c.charSet) << " " << c.pasted << " by " << way.name;
            EXPECT_EQ(edited.owner.Codes(), std::vector<int>{GridNotify::InPlaceEditChanged})
                << c.pasted << " by " << way.name;
            QTest::keyPress(editor, Qt::Key_Return);
            EXPECT_EQ(edited.grid->GetItemText(1, 1), QString::fromUtf8(c.shown).toStdWString())
                << c.pasted << " by " << way.name;
        }
}

// A paste into a cell of every character is a step of its own to undo, as the field's own paste
// is; the typing before it stays.
TEST_F(InPlaceEditTest, UndoAfterAPasteIntoACellOfEveryCharacterTakesBackOnlyThePaste) {
    using Way = void (*)(CGridCtrl&, CInPlaceEdit&);
    const struct {
        const char* name;
        Way paste;
    } ways[] = {
        {"paste key",
         [](CGridCtrl&, CInPlaceEdit& editor) {
             QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
         }},
        {"the grid's paste command", [](CGridCtrl& grid, CInPlaceEdit&) { grid.OnEditPaste(); }},
    };
    for (const auto& way : ways) {
        EditedGrid edited;
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
        ASSERT_NE(editor, nullptr) << way.name;
        QTest::keyClicks(editor, "ab");
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        edited.owner.received.clear();
        way.paste(*edited.grid, *editor);
        EXPECT_EQ(editor->text(), QStringLiteral("xyzab12")) << way.name;
        const std::vector<int> codes = edited.owner.Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), GridNotify::InPlaceEditChanged), 1)
            << way.name;
        editor->undo();
        EXPECT_EQ(editor->text(), QStringLiteral("xyzab")) << way.name;
    }
}

// The editor's context menu takes the focus while it shows; the edit stays open under it, and
// the menu's Paste keeps to the cell's character set as the Paste key does.
TEST_F(InPlaceEditTest, TheEditorsMenuPastesIntoTheOpenEditThroughTheCharacterSet) {
    EditedGrid edited;
    edited.grid->SetItemCharset(1, 1, 1);
    // Only a window that is active hands out the focus the menu takes.
    QApplication::setActiveWindow(edited.grid.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(edited.grid.get()));
    QTest::keyClick(edited.grid.get(), Qt::Key_F2);
    CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("x1,5y"));
    bool pasteFound = false;
    // The menu runs its own loop: choose Paste there as the user would.
    QTimer::singleShot(0, [&pasteFound] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = menu ? usualPasteItem(*menu) : nullptr;
        pasteFound = paste != nullptr;
        if (!menu)
            return;
        if (paste)
            menu->setActiveAction(paste);
        QTest::keyClick(menu, paste ? Qt::Key_Return : Qt::Key_Escape);
    });
    QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(2, 2),
                             editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(editor, &opened);
    ASSERT_TRUE(pasteFound);
    ASSERT_EQ(edited.grid->GetInPlaceEdit(), editor) << "the edit is still open";
    EXPECT_EQ(editor->text(), QStringLiteral("1.5"));
    QTest::keyPress(editor, Qt::Key_Return);
    EXPECT_EQ(edited.grid->GetItemText(1, 1), L"1.5");
}

// Closed with the focus gone elsewhere in the window, the menu leaves the edit ended there.
TEST_F(InPlaceEditTest, AMenuThatLeavesTheFocusElsewhereEndsTheEdit) {
    EditedGrid edited;
    QApplication::setActiveWindow(edited.grid.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(edited.grid.get()));
    QTest::keyClick(edited.grid.get(), Qt::Key_A);
    CInPlaceEdit* editor = edited.grid->GetInPlaceEdit();
    ASSERT_NE(editor, nullptr);
    CGridCtrl* grid = edited.grid.get();
    QTimer::singleShot(0, [grid] {
        grid->setFocus();
        if (QWidget* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    QContextMenuEvent opened(QContextMenuEvent::Keyboard, QPoint(2, 2),
                             editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(editor, &opened);
    EXPECT_EQ(edited.grid->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(edited.grid->GetItemText(1, 1), L"a");
}

TEST_F(InPlaceEditTest, AReadOnlyCellOrGridOpensNoEditor) {
    for (bool readOnlyCell : {true, false}) {
        EditedGrid edited;
        if (readOnlyCell)
            edited.grid->GetCell(1, 1)->SetReadOnly();
        else
            edited.grid->SetEditable(false);
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        EXPECT_EQ(edited.grid->GetInPlaceEdit(), nullptr);
        EXPECT_EQ(edited.owner.Codes(), std::vector<int>{GridNotify::KeyDown});
    }
}

TEST_F(InPlaceEditTest, F2InAnObjectColumnOpensWhatTheCellNamesInsteadOfEditingIt) {
    const struct {
        const char* what;
        std::uint8_t columnType;
        bool opened;
    } cases[] = {
        {"an object column", VantrixAPI::objectColumnType, true},
        {"a text column", 4, false},
        {"an integer column", 2, false},
    };
    for (const auto& c : cases) {
        RecordingFacade facade;
        facade.installInLibrary();
        facade.columnType = c.columnType;
        OLObject list;
        ObjLink* link = list.getObjLink();
        link->newReference();
        EditedGrid edited;
        edited.grid->setListObjLink(link);
        edited.grid->SetFocusCell({2, 1});
        facade.clearCalls();
        QTest::keyClick(edited.grid.get(), Qt::Key_F2);
        std::vector<RecordingFacade::Call> expected = {{"GetColumnDataType", link, 1}};
        if (c.opened)
            expected.push_back({"ListDblClick", link, 2 * 1000 + 1});
        EXPECT_EQ(facade.calls(), expected) << c.what;
        EXPECT_EQ(edited.grid->GetInPlaceEdit() == nullptr, c.opened) << c.what;
        edited.grid.reset();
        link->forgetIt();
    }
}

} // namespace
