// Table editors without their real windows: a recording window stands in for each, so that
// the kernel's layout, painting, input and cell commands run on their own. Message boxes are
// off and the console is recorded; an editor opens as if boxes were on, since no editor opens
// for a batch run. Painting goes into a QImage of the grid's client size.
#pragma once

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/ListInputEvent.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "platform/ui/QtDeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RecordingListWindow final : public ListEditorWindow {
public:
    explicit RecordingListWindow(ObjLink* editor) : link(editor) {}
    ~RecordingListWindow() override { link->forgetIt(); }

    void setTitle(const std::string& text) override { title = text; }
    void setEditText(const std::u16string& text) override { editLine = text; }
    void repaint(const TableViewRect& area) override { repaints.push_back(area); }
    void showCellEditBox(const TableViewRect& area, int, std::uint32_t, std::uint32_t) override {
        editBox = area;
        editBoxShown = true;
    }
    void hideCellEditBox() override { editBoxShown = false; }
    void showChoiceBox(const TableViewRect&, const std::vector<std::u16string>& items,
                       const std::u16string& chosen) override {
        choices = items;
        choice = chosen;
        choiceBoxShown = true;
    }
    void hideChoiceBox() override { choiceBoxShown = false; }
    void setCursorZone(int zone) override { cursorZone = zone; }
    void showComment(const std::u16string& text, bool shown) override {
        comment = text;
        commentShown = shown;
    }
    void setScrollBar(bool vertical, int last, int page, int position) override {
        (vertical ? verticalBar : horizontalBar) = {last, page, position};
    }
    DropEffect dragCells(const std::u16string& text) override {
        dragged = text;
        if (duringDrag)
            duringDrag();
        return dropEffect;
    }
    void activate() override {}
    void release() override { delete this; }

    ObjLink* link;
    std::string title;
    std::u16string editLine;
    std::vector<TableViewRect> repaints;
    TableViewRect editBox;
    bool editBoxShown = false;
    std::vector<std::u16string> choices;
    std::u16string choice;
    bool choiceBoxShown = false;
    int cursorZone = 0;
    std::u16string comment;
    bool commentShown = false;
    struct ScrollBar {
        int last = 0;
        int page = 0;
        int position = 0;
        bool operator==(const ScrollBar&) const = default;
    };
    ScrollBar verticalBar;
    ScrollBar horizontalBar;
    // What a drag shows and what its drop does meanwhile.
    std::u16string dragged;
    std::function<void()> duringDrag;
    DropEffect dropEffect = DropEffect::none;
};

class RecordingListWindows final : public ListEditorWindows {
public:
    ListEditorWindow* open(ObjLink* editor, const NwObj::Rect* place) override {
        places.push_back(place ? std::optional<NwObj::Rect>(*place) : std::nullopt);
        return new RecordingListWindow(editor);
    }
    std::optional<NwObj::Pair> clientExtent() const override { return extent; }

    // Where each window was asked to open.
    std::vector<std::optional<NwObj::Rect>> places;
    std::optional<NwObj::Pair> extent;
};

class TableEditorTest : public BoxesOff {
protected:
    static constexpr int clientWidth = 400;
    static constexpr int clientHeight = 300;
    // Pixels at scale 1: the row-number column is 38 wide and the header band 25 high; a column
    // of 10 units is 80 wide, a row 20 high; the line below a row is its last pixel.
    static constexpr int rowHeader = 38;
    static constexpr int band = 25;
    static constexpr int column = 80;
    static constexpr int rowHeight = 20;

    void SetUp() override {
        BoxesOff::SetUp();
        startListsCore();
        ASSERT_TRUE(UiApplication::ensure());
        TableMetrics::install(nullptr);
        ListEditorWindows::install(&windows);
        ticks = 5000;
        BaseDLL::TickSource::install(testTicks);
    }
    void TearDown() override {
        ListEditor::closeAll();
        BaseDLL::TickSource::install(nullptr);
        ListEditorWindows::install(nullptr);
        TableMetrics::install(nullptr);
        BoxesOff::TearDown();
    }

    // The list's editor on a grid of the client size.
    ListEditor& openEditor(List& list) {
        CommandLineOptions::setNoMessageBox(false);
        ListEditor* editor = ListEditor::open(list);
        CommandLineOptions::setNoMessageBox(true);
        EXPECT_NE(editor, nullptr);
        send(*editor, WindowMessage::size, 0, WindowMessage::pointParam(clientWidth, clientHeight));
        return *editor;
    }

    static RecordingListWindow& windowOf(const ListEditor& editor) {
        return *static_cast<RecordingListWindow*>(editor.window());
    }

    // A grid-view message as the window forwards it.
    static void send(ListEditor& editor, std::uint32_t message, std::uint64_t wParam,
                     std::int64_t lParam) {
        const WindowMessage input{message, wParam, lParam};
        const int kind = ListInput::kindOf(input);
        if (kind >= 0)
            editor.handleEvent({kind, input});
    }
    static void typeCharacter(ListEditor& editor, char16_t character) {
        send(editor, WindowMessage::character, character, 0);
    }
    static void press(ListEditor& editor, int x, int y, std::uint32_t flags = 0) {
        send(editor, WindowMessage::mouseMove, flags, WindowMessage::pointParam(x, y));
        send(editor, WindowMessage::leftButtonDown, flags | WindowMessage::leftButtonFlag,
             WindowMessage::pointParam(x, y));
    }
    static void release(ListEditor& editor, int x, int y) {
        send(editor, WindowMessage::leftButtonUp, 0, WindowMessage::pointParam(x, y));
    }
    static void click(ListEditor& editor, int x, int y, std::uint32_t flags = 0) {
        press(editor, x, y, flags);
        release(editor, x, y);
    }
    static void dragTo(ListEditor& editor, int x, int y) {
        send(editor, WindowMessage::mouseMove, WindowMessage::leftButtonFlag,
             WindowMessage::pointParam(x, y));
    }

    // A clock of the test's own for the tick source.
    static inline std::uint32_t ticks = 0;
    static std::uint32_t testTicks() { return ticks; }
    // The named timer's time has come as far as Qt is concerned.
    static void fireTimer(const char* name) {
        auto* timer = QCoreApplication::instance()->findChild<QTimer*>(name);
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        QMetaObject::invokeMethod(timer, "timeout");
    }
    static bool timerRuns(const char* name) {
        auto* timer = QCoreApplication::instance()->findChild<QTimer*>(name);
        return timer && timer->isActive();
    }

    // The whole grid painted as the window's paint event would.
    static QImage painted(ListEditor& editor) {
        QImage image(clientWidth, clientHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        std::unique_ptr<DeviceContext> context = QtDeviceContext::over(painter);
        editor.paint(context.get(), {});
        context.reset();
        painter.end();
        return image;
    }
    static QColor rgb(int red, int green, int blue) { return QColor(red, green, blue); }
    // Pixels darker than mid grey inside the rectangle: a text's strokes.
    static int darkPixels(const QImage& image, const TableViewRect& area) {
        int dark = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return dark;
    }
    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    RecordingListWindows windows;
};
