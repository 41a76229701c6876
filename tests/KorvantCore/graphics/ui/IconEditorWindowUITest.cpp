// The icon editor's window as the core opens it for a real object: drawn on with the mouse,
// applied and discarded, its buttons and command states, a refused command's message.
#include "KorvantCore/graphics/ui/IconEditorWindowUI.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/ui/DragDropMime.h"
#include "KorvantCore/graphics/AniStructClipboard.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/graphics/ui/CAniPntWnd.h"
#include "KorvantCore/graphics/ui/COverviewWnd.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantUI/framework/CIconEditorCanvas.h"
#include "KorvantUI/framework/CIconEditorDlg.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CIconEditorGrid.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/tooldialogs/CInheritanceAnimationDialog.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A test starts with an icon object whose second icon is plain green and current, and with an MDI
// area for the editor to open in. The editor is one global instance, so a test leaves its state to
// TearDown, which closes it.
class IconEditorWindowUITest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_NE(IconEditorWindow::installed(), nullptr) << "installed with the core's windows";
        // The child windows live in the main window's MDI area.
        DialogIF::setShellServices(VantrixAPI::Vantrix()->mainFrame());
        // The main window has to be known to the shell services before this line asks them for it.
        // The area is its child, and it is sized here so that the editor has room to lay out its
        // surfaces.
        QWidget* main = DialogIF::shellServices()->mainWindow();
        area = new QMdiArea(main);
        area->resize(900, 700);
        main->resize(900, 700);
        main->show();
        station = new TestIcon("Station");
        root->adopt(station, false);
        // The width and height are the defaults of a new icon, 40 x 40, and the bitmap is made to
        // match them.
        IconTable::Icon added;
        added.name.assign("waiting");
        auto pixels = IconBitmap::create(added.width, added.height);
        // Colour values hold red in the lowest byte, so 0x00FF00 is green either way, but 0x0000FF
        // below is red and 0xFF0000 blue.
        pixels->fill(0x00FF00);
        added.bitmap = std::move(pixels);
        station->addIcon(added);
        // Index 1 is the added icon, the default one being index 0. The editor counts from one and
        // shows it as 2/2.
        station->setIcon(1);
    }
    void TearDown() override {
        // The editor is closed while its object and the area still exist, and processing the
        // events lets its windows be deleted. Only then do the area, the shell services and the
        // base fixture go, in the reverse order of SetUp.
        ImgEditor::global().close(false);
        QApplication::processEvents();
        delete area;
        DialogIF::setShellServices(nullptr);
        FrameTest::TearDown();
    }
    // Null while the editor is closed. A reopened editor may have another window, so tests ask
    // again after opening instead of keeping an old pointer.
    CIconEditorFrame* editorWindow() const {
        return static_cast<IconEditorWindowUI*>(IconEditorWindow::installed())->frame();
    }
    // A canvas point in the middle of the pixel.
    static QPoint at(int x, int y) {
        // At the zoom of 7 pixel (2, 3) lies at (2 * 7 + 3, 3 * 7 + 3) = (17, 24). The middle
        // keeps clear of the grid lines, which run along the multiples of the zoom. The zoom is
        // read at each call, so it follows a change.
        const int zoom = ImgEditor::global().zoom();
        return {x * zoom + zoom / 2, y * zoom + zoom / 2};
    }
    // Reads the icon stored in the object and not the copy being edited, which is how the tests
    // tell drawn from applied.
    std::uint32_t objectPixel(int x, int y) const {
        return station->icons().at(1).bitmap->pixel(x, y);
    }

    QMdiArea* area = nullptr;
    TestIcon* station = nullptr;
};

TEST_F(IconEditorWindowUITest, OpensOnTheObjectAndDrawingAppliedChangesItsIcon) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    ASSERT_NE(window, nullptr);
    CIconEditorDlg& dialog = window->dialog();
    EXPECT_EQ(dialog.nameField().text(), "waiting");
    EXPECT_EQ(dialog.numberText().text(), "Number: 2/2");
    EXPECT_TRUE(dialog.currentBox().isChecked());
    // Forty cells of seven pixels and one more for the line that closes the grid at the right and
    // at the bottom.
    EXPECT_EQ(dialog.grid().size(), QSize(40 * 7 + 1, 40 * 7 + 1));
    EXPECT_EQ(window->frameTitle().toStdString(), station->getPath().value_or(""));

    ImgEditor::global().setDrawingColor(0x0000FF);
    // A freehand stroke from pixel 2 to pixel 6 in row 3. A single move event carries it over the
    // distance, so the pixels in between have to be filled in by the editor; the loop below checks
    // the five of them.
    QTest::mousePress(&dialog.grid(), Qt::LeftButton, {}, at(2, 3));
    QTest::mouseMove(&dialog.grid(), at(6, 3));
    QTest::mouseRelease(&dialog.grid(), Qt::LeftButton, {}, at(6, 3));
    EXPECT_EQ(objectPixel(4, 3), 0x00FF00u) << "not before apply";
    // Apply copies the edited icon into the object, where the pixels were still green a line
    // before.
    EXPECT_TRUE(window->onCommand(ImgEditor::cmdApply, false));
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(objectPixel(x, 3), 0x0000FFu) << x;

    // The canvas shows the stroke: the cell of pixel (4, 3) in red.
    QImage shown(dialog.grid().size(), QImage::Format_RGB32);
    dialog.grid().render(&shown);
    EXPECT_EQ(shown.pixelColor(at(4, 3)), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(at(10, 10)), QColor(0, 255, 0));
}

TEST_F(IconEditorWindowUITest, TheCanvasClosesItsGridAtTheRightAndBottomEdges) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorDlg& dialog = editorWindow()->dialog();
    // A dark pixel in the bottom right corner; the others are light.
    ImgEditor::global().setDrawingColor(0x000000);
    QTest::mouseClick(&dialog.grid(), Qt::LeftButton, {}, at(39, 39));
    QImage shown(dialog.grid().size(), QImage::Format_RGB32);
    dialog.grid().render(&shown);
    // 280 is the last column and row of the 281 pixel wide canvas, the line after the fortieth
    // cell.
    const int edge = 40 * 7;
    const QColor black(0, 0, 0);
    const QColor light(0xE5, 0xE5, 0xE5);
    // A point on a grid line and the colour expected there. The line is black beside light pixels
    // and light beside the one dark pixel, so it stays visible on both. The last case, at 280 - 7
    // = 273, is an inner line for comparison.
    struct Case {
        QPoint point;
        QColor color;
    };
    const Case cases[] = {
        {{edge, at(0, 5).y()}, black},     {{at(5, 0).x(), edge}, black},
        {{edge, at(0, 39).y()}, light},    {{at(39, 0).x(), edge}, light},
        {{edge - 7, at(0, 5).y()}, black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown.pixelColor(c.point), c.color) << c.point.x() << ", " << c.point.y();
}

// A colour value (red lowest) as the screen shows it.
QColor shownColor(std::uint32_t color) {
    // 0x0000FF gives QColor(255, 0, 0), and 0xFF0000 gives QColor(0, 0, 255).
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Draws the widget into an image of its own size, so image points are widget points and the checks
// do not depend on what is on the screen.
QImage rendered(QWidget& widget) {
    QImage shown(widget.size(), QImage::Format_RGB32);
    widget.render(&shown);
    return shown;
}

TEST_F(IconEditorWindowUITest, TheSurfacesShowTheIconThePaletteAndTheCurrentColours) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorDlg& dialog = editorWindow()->dialog();
    // Two columns of ten cells, 20 pixels a cell, which gives 40 x 200. The points used for
    // palette entries below follow from this.
    EXPECT_EQ(dialog.surface(CIconEditorCanvas::paletteKind).geometry(), QRect(4, 70, 40, 200));
    const QImage preview = rendered(dialog.surface(CIconEditorCanvas::previewKind));
    EXPECT_EQ(preview.pixelColor(39, 39), QColor(0, 255, 0));
    const QImage palette = rendered(dialog.surface(CIconEditorCanvas::paletteKind));
    const auto& builtIn = IconEditorPalette::builtInColors();
    // Entries run down the first column and then down the second: entry 19 is column 19 / 10 = 1,
    // row 19 % 10 = 9, with its middle at (30, 190). The four chosen are the ends of both columns.
    for (int entry : {0, 9, 10, 19})
        EXPECT_EQ(palette.pixelColor(entry / 10 * 20 + 10, entry % 10 * 20 + 10),
                  shownColor(builtIn[entry]))
            << entry;
    EXPECT_EQ(palette.pixelColor(20, 5), QColor(0, 0, 0)) << "the cells are framed";
    EXPECT_EQ(rendered(dialog.surface(CIconEditorCanvas::transparencyKind)).pixelColor(20, 10),
              shownColor(ImgEditor::transparentColor));

    // A right click on entry 3 makes it the background colour, shown behind the drawing colour.
    QTest::mouseClick(&dialog.surface(CIconEditorCanvas::paletteKind), Qt::RightButton, {},
                      QPoint(10, 3 * 20 + 10));
    EXPECT_EQ(ImgEditor::global().backgroundColor(), builtIn[3]);
    // Lets the repaint that the colour change asked for take place before the surface is drawn
    // into an image.
    QApplication::processEvents();
    const QImage colors = rendered(dialog.surface(CIconEditorCanvas::colorsKind));
    // The two colours overlap on this surface: (34, 30) lies where the background colour shows
    // past the drawing colour, and (10, 10) on the drawing colour, still black.
    EXPECT_EQ(colors.pixelColor(34, 30), shownColor(builtIn[3]));
    EXPECT_EQ(colors.pixelColor(10, 10), shownColor(ImgEditor::black));
}

TEST_F(IconEditorWindowUITest, TheAnimationModeShowsThePictureWithoutGridAndItsPoints) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    window->onCommand(ImgEditor::cmdAnimationMode, false);
    // In animation mode a click sets an animation point and leaves the pixels alone, so the
    // picture stays green around it.
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(3, 4));
    ASSERT_EQ(ImgEditor::global().image().structures.size(), 1u);
    // A class shows a white grid on its picture, another object only a grey edge.
    const QColor green(0, 255, 0);
    const QColor white(255, 255, 255);
    const QColor grey(0xE5, 0xE5, 0xE5);
    // What is expected on the inner line at x = 70 and on the closing lines at 280, for a class
    // and for another object.
    struct Case {
        bool isClass;
        QColor line, bottomEdge;
    };
    for (const Case& c : {Case{true, white, white}, Case{false, green, grey}}) {
        // The same open editor is drawn twice. The change of the object shows in the next drawing
        // without opening it again.
        station->setClass(c.isClass);
        const QImage shown = rendered(window->dialog().grid());
        EXPECT_EQ(shown.pixelColor(3 * 7 + 1, 4 * 7 + 1), QColor(0, 0, 255)) << "the point";
        // (73, 73) is the middle of cell (10, 10) and shows the picture; (70, 73) lies on the line
        // to the left of that cell.
        EXPECT_EQ(shown.pixelColor(73, 73), green) << c.isClass;
        EXPECT_EQ(shown.pixelColor(70, 73), c.line) << c.isClass;
        EXPECT_EQ(shown.pixelColor(100, 280), c.bottomEdge) << c.isClass;
        EXPECT_EQ(shown.pixelColor(280, 100), c.bottomEdge) << c.isClass;
    }
}

TEST_F(IconEditorWindowUITest, ACopiedIconIsPastedBackAndAnEmptyClipboardIsRefused) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    ImgEditor::global().setDrawingColor(0x0000FF);
    // One red pixel on green makes the copied icon recognisable, so the paste can be told from a
    // plain fill.
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(5, 6));
    window->onCommand(ImgEditor::cmdCopyIcon, false);
    window->onCommand(ImgEditor::cmdDeleteAll, false);
    // Deleting everything leaves white, so both colours checked after the paste must have come
    // from the clipboard.
    ASSERT_EQ(ImgEditor::global().image().bitmap->pixel(5, 6), ImgEditor::white);
    window->onCommand(ImgEditor::cmdPasteIcon, false);
    const TolvaneImage& image = ImgEditor::global().image();
    EXPECT_EQ(image.bitmap->pixel(5, 6), 0x0000FFu);
    EXPECT_EQ(image.bitmap->pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(image.width, 40);

    QApplication::clipboard()->clear();
    window->onCommand(ImgEditor::cmdPasteIcon, false);
    EXPECT_NE(console.output.find("The format of the clipboard contents is not supported."),
              std::string::npos);
    // The refused paste left the icon of the last one in place.
    EXPECT_EQ(image.bitmap->pixel(5, 6), 0x0000FFu);
}

TEST_F(IconEditorWindowUITest, MovingOverTheCanvasShowsThePixelInTheInformationText) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorDlg& dialog = editorWindow()->dialog();
    // Built by hand so that it surely carries no pressed button: a move with one held could draw.
    QMouseEvent move(QEvent::MouseMove, at(4, 7), dialog.grid().mapToGlobal(at(4, 7)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog.grid(), &move);
    // Pixels are counted from one for the user, so (4, 7) is shown as (5, 8).
    EXPECT_EQ(dialog.infoText().text(), "(5, 8)");
}

TEST_F(IconEditorWindowUITest, TheRibbonsTabsSwitchTheModeAndDisabledToolsStayUnchosen) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    window->categoryChosen(CIconEditorFrame::animationCategory);
    EXPECT_TRUE(ImgEditor::global().flags() & ImgEditor::animationMode);
    // The line tool is no animation tool.
    window->onCommand(34288, false);
    // The window and the core each hold the chosen tool. Both are checked, since a refused tool
    // must not change one of them and leave the other behind.
    EXPECT_EQ(window->tool(), ImgEditor::animationPoint);
    EXPECT_EQ(ImgEditor::global().tool(), ImgEditor::animationPoint);
    window->categoryChosen(CIconEditorFrame::editCategory);
    EXPECT_FALSE(ImgEditor::global().flags() & ImgEditor::animationMode);
    // The same command that was refused in animation mode is taken now that the edit category has
    // put the editor back into draw mode.
    window->onCommand(34288, false);
    EXPECT_EQ(ImgEditor::global().tool(), ImgEditor::line);
    window->categoryChosen(CIconEditorFrame::generalCategory);
    EXPECT_EQ(ImgEditor::global().tool(), CIconEditorFrame::generalTool);
    EXPECT_EQ(window->dialog().grid().cursor().shape(), Qt::CrossCursor);
}

TEST_F(IconEditorWindowUITest, ReplaceColorShowsCheckedUntilThePaletteGivesTheColour) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    // The drawing colour is the one to be replaced, so it is set to the green that fills the icon.
    ImgEditor::global().setDrawingColor(0x00FF00);
    EXPECT_FALSE(window->commandState(CIconEditorFrame::replaceColorCommand).checked);
    // The command by itself changes no pixel. It waits, shown as checked, for the next palette
    // click to name the new colour.
    window->onCommand(CIconEditorFrame::replaceColorCommand, false);
    EXPECT_TRUE(window->commandState(CIconEditorFrame::replaceColorCommand).checked);
    // (30, 190) is column 1, row 9 of the palette, which is entry 19.
    QTest::mouseClick(&window->dialog().surface(CIconEditorCanvas::paletteKind), Qt::LeftButton, {},
                      QPoint(30, 190));
    EXPECT_FALSE(window->commandState(CIconEditorFrame::replaceColorCommand).checked);
    // Entry 19 is black: the green of the icon became black, the object's icon waits.
    EXPECT_EQ(ImgEditor::global().image().bitmap->pixel(0, 0), ImgEditor::black);
    EXPECT_EQ(objectPixel(0, 0), 0x00FF00u);
}

TEST_F(IconEditorWindowUITest, AFillDiscardedOnTheWayToTheNextIconKeepsTheObjectsIcon) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorDlg& dialog = editorWindow()->dialog();
    // Command 34293 chooses the fill tool.
    editorWindow()->onCommand(34293, false);
    EXPECT_EQ(editorWindow()->tool(), ImgEditor::fillArea);
    EXPECT_EQ(ImgEditor::global().tool(), ImgEditor::fillArea) << "the core draws with it";
    // The press alone fills the area and marks the icon as changed; no move or release is needed.
    QTest::mousePress(&dialog.grid(), Qt::LeftButton, {}, at(0, 0));
    EXPECT_TRUE(ImgEditor::global().isChanged());
    // Boxes off answer No to the question: discarded.
    QTest::mouseClick(&dialog.nextButton(), Qt::LeftButton);
    // The second of two icons was open, so going on to the next one wraps round to index 0.
    EXPECT_EQ(ImgEditor::global().index(), 0);
    EXPECT_EQ(dialog.numberText().text(), "Number: 1/2");
    EXPECT_EQ(objectPixel(0, 0), 0x00FF00u);
    // Index 0 is not the icon the object uses; that is still index 1.
    EXPECT_FALSE(dialog.currentBox().isChecked());
}

TEST_F(IconEditorWindowUITest, ARefusedCommandShowsItsMessage) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    // The current icon cannot be deleted.
    EXPECT_TRUE(editorWindow()->onCommand(ImgEditor::cmdDeleteIcon, false));
    EXPECT_NE(console.output.find("Cannot cut an icon that is in use."), std::string::npos);
    // The command returned true because it was handled, not because it succeeded. The number of
    // icons shows that nothing was deleted.
    EXPECT_EQ(station->icons().count(), 2);
}

TEST_F(IconEditorWindowUITest, CommandStatesFollowTheStateWord) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    // 34287 is the freehand tool and 34274 the animation point. Each is enabled in its own mode,
    // so the pair changes places when the mode does.
    EXPECT_TRUE(window->commandState(34287).enabled) << "freehand in draw mode";
    EXPECT_FALSE(window->commandState(34274).enabled) << "animation point in draw mode";
    window->onCommand(ImgEditor::cmdAnimationMode, false);
    EXPECT_TRUE(window->stateWord() & CIconEditorFrame::animationMode);
    EXPECT_FALSE(window->commandState(34287).enabled);
    EXPECT_TRUE(window->commandState(34274).enabled);
    EXPECT_TRUE(window->commandState(34274).checked) << "the tool animation mode selects";
    EXPECT_FALSE(window->commandState(34316).enabled) << "no origin to edit";
    // Three steps from 7 lead to 10, the largest zoom, where zooming in is disabled. The canvas is
    // then 40 * 10 + 1 = 401 pixels wide.
    window->onCommand(ImgEditor::cmdZoomIn, false);
    window->onCommand(ImgEditor::cmdZoomIn, false);
    window->onCommand(ImgEditor::cmdZoomIn, false);
    EXPECT_FALSE(window->commandState(ImgEditor::cmdZoomIn).enabled);
    EXPECT_EQ(window->dialog().grid().width(), 40 * 10 + 1);
}

TEST_F(IconEditorWindowUITest, ACheckedCurrentBoxStaysCheckedAndTheNameIsCutAt119Bytes) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorDlg& dialog = editorWindow()->dialog();
    // A click would clear an ordinary check box. Here it stays ticked, as an object keeps one icon
    // current and another is chosen by ticking the box there.
    QTest::mouseClick(&dialog.currentBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.currentBox().isChecked());
    EXPECT_EQ(station->icons().current(), 1);
    dialog.nameField().setText(QString(200, 'a'));
    // The limit is in bytes, which for plain letters is the same as characters: 119 of the 200 are
    // left.
    EXPECT_EQ(dialog.getIconName().size(), 119u);
    // Two bytes a character: the cut falls before the 60th.
    dialog.nameField().setText(QString(100, QChar(0x00E4)));
    // 59 characters take 118 bytes and a 60th would need 120, so the name ends one byte short of
    // the limit and no character is split.
    EXPECT_EQ(dialog.getIconName().size(), 118u);
}

TEST_F(IconEditorWindowUITest, ClosingTheWindowClosesTheEditorAndTheMethodReopensIt) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    editorWindow()->close();
    // Closing goes through the event queue, so the window is not gone until the events have been
    // processed.
    QApplication::processEvents();
    EXPECT_FALSE(ImgEditor::global().isOpen());
    EXPECT_EQ(editorWindow(), nullptr);
    // Reopens the editor from a script, where the object's path takes the place of the pointer.
    const Answer opened = evaluate("-> any\n.Station.openImg\nreturn true");
    EXPECT_EQ(opened.error, "");
    EXPECT_TRUE(ImgEditor::global().isOpen());
    ASSERT_NE(editorWindow(), nullptr);
    // The false goes to the same kind of parameter as in TearDown, and the script gets the success
    // back as true.
    const Answer closed = evaluate("-> any\nreturn .Station.closeImg(false)");
    EXPECT_EQ(closed.error, "");
    EXPECT_EQ(closed.text, "true");
    EXPECT_FALSE(ImgEditor::global().isOpen());
}

TEST_F(IconEditorWindowUITest, OpeningTheOpenEditorAgainBringsItsWindowToTheTop) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    // A second child window is activated first, as a lone editor window would be on top anyway and
    // the test would show nothing.
    QMdiSubWindow* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    ASSERT_NE(area->activeSubWindow(), editorWindow());
    ASSERT_TRUE(ImgEditor::global().open(*station, true));
    // currentSubWindow() also answers while the main window is not the active one on the desktop,
    // when activeSubWindow() may give null.
    EXPECT_EQ(area->currentSubWindow(), editorWindow());
}

TEST_F(IconEditorWindowUITest, EditIconsOpensTheEditorOnTheSelectedObject) {
    Network* plant = frame(root, "Plant");
    TestNode* machine = node(plant, "Machine");
    // The command takes no object as an argument; it goes by this flag on the objects in the
    // frame.
    machine->setFlag(NwObj::flagSelected, true);
    // The frame forwards the command from its own window to the selected objects.
    ASSERT_TRUE(plant->open());
    ASSERT_NE(plant->windowRecord(), nullptr);
    EXPECT_TRUE(plant->onNetworkCommand(34178, false, false, false));
    ASSERT_TRUE(ImgEditor::global().isOpen());
    // The editor opened on the selected station and not on the frame whose window received the
    // command.
    EXPECT_EQ(ImgEditor::global().object(), machine);
    EXPECT_NE(editorWindow(), nullptr);
}

} // namespace

namespace {

using Points = std::vector<AniObject::Point>;

// The pointer moves over the widget with no button held.
void moveOver(QWidget& widget, QPoint at) {
    // An event sent by hand, as there must be no button held: the rubber band and the placing of
    // an area follow the bare pointer.
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// The content dragged onto the widget and dropped there.
void dropOn(QWidget& widget, const QMimeData& content) {
    // A fixed point near the corner is enough, because the tests look at what was dropped and not
    // at where.
    const QPoint at(3, 3);
    QDragEnterEvent enter(at, Qt::CopyAction, &content, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &enter);
    // A drop follows only on an accepted enter event, as in a real drag, so a refusal ends the
    // helper here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &content, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &drop);
}

// The editor on a frame with one station in it, in animation mode.
class IconEditorFrameWindowTest : public IconEditorWindowUITest {
protected:
    void SetUp() override {
        IconEditorWindowUITest::SetUp();
        plant = frame(root, "Plant");
        machine = node(plant, "Machine");
        // The icon is copied, given one animation point and stored again under the same index. The
        // current icon of the machine then has structure 0 for others to link to.
        IconTable::Icon icon = machine->icons().at(machine->icons().current());
        icon.structures.emplace_back(Points{{2, 2}});
        machine->storeIcon(machine->icons().current(), icon);
        // The frame is edited and not the machine. A frame takes lines and links to the objects
        // inside it, which the tests built on this need.
        ASSERT_TRUE(ImgEditor::global().open(*plant, false));
        window = editorWindow();
        ASSERT_NE(window, nullptr);
        window->onCommand(ImgEditor::cmdAnimationMode, false);
    }
    // Goes through the window member, which is good as long as the editor stays open on the frame.
    // After opening another object the tests fetch the window anew.
    CIconEditorGrid& grid() const { return window->dialog().grid(); }
    // The raw bytes of the structures on the clipboard, or nothing if the clipboard holds no such
    // format. The bytes are compared as a block, without reading them.
    std::optional<std::vector<std::uint8_t>> clipboardStructures() const {
        const QByteArray block =
            QApplication::clipboard()->mimeData()->data(AniStructClipboard::formatName);
        // data() gives an empty array for a format that is not there.
        if (block.isEmpty())
            return std::nullopt;
        return std::vector<std::uint8_t>(block.begin(), block.end());
    }

    Network* plant = nullptr;
    TestNode* machine = nullptr;
    CIconEditorFrame* window = nullptr;
};

TEST_F(IconEditorFrameWindowTest, ClicksOnTheCanvasDrawAnAnimationLineAndItsRubberBand) {
    // The animation line tool, chosen in the window.
    window->onCommand(34275, false);
    ASSERT_EQ(ImgEditor::global().tool(), ImgEditor::animationLine);
    // The first click starts the line and the second ends it, so the structure list is checked
    // after the second one.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(3, 3));
    moveOver(grid(), at(12, 3));
    // The rubber band runs from the first point to the pointer, red as a frame's new line.
    EXPECT_EQ(rendered(grid()).pixelColor(at(8, 3)), QColor(255, 0, 0));
    // A point three rows below the line, to show that the red is the line and not the whole
    // canvas.
    EXPECT_NE(rendered(grid()).pixelColor(at(8, 6)), QColor(255, 0, 0));
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(12, 3));
    const TolvaneImage& image = ImgEditor::global().image();
    ASSERT_EQ(image.structures.size(), 1u);
    // The points are pixels of the icon and do not depend on the zoom.
    EXPECT_EQ(image.structures[0].points(), (Points{{3, 3}, {12, 3}}));
    // A frame's unlinked line is drawn red.
    EXPECT_EQ(rendered(grid()).pixelColor(at(8, 3)), QColor(255, 0, 0));
}

TEST_F(IconEditorFrameWindowTest, ACopiedIconsStructuresComeBackWithThePictureAndCopyTheSame) {
    // Builds an icon with something of each kind: a point, a line, a link from the point to the
    // machine and a reference position. A paste that loses one of them would make the second copy
    // differ.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
    window->onCommand(34275, false);
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(1, 1));
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(9, 1));
    // 34296 is the link tool. The click at the point starts a link, which then waits for an
    // object.
    window->onCommand(34296, false);
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
    ASSERT_TRUE(ImgEditor::global().isLinking());
    // Stands in for a click on the machine in its frame and links to its structure 0, the point
    // added in SetUp.
    ImgEditor::global().linkClicked(machine, 0, 0);
    window->onCommand(34295, false);
    window->onCommand(ImgEditor::cmdDrawMode, false);
    window->onCommand(34295, false);
    // The click with command 34295 chosen in draw mode sets the reference position; refX is 6
    // after the paste because of it.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(6, 7));

    window->onCommand(ImgEditor::cmdCopyIcon, false);
    const std::optional<std::vector<std::uint8_t>> first = clipboardStructures();
    ASSERT_TRUE(first);
    // Pasted into a new icon, then copied again: the same block.
    window->onCommand(ImgEditor::cmdNewIcon, false);
    // Makes sure that the structures found after the paste came from the clipboard.
    ASSERT_TRUE(ImgEditor::global().image().structures.empty());
    window->onCommand(ImgEditor::cmdPasteIcon, false);
    const TolvaneImage& image = ImgEditor::global().image();
    ASSERT_EQ(image.structures.size(), 2u);
    EXPECT_EQ(image.structures[0].link(), machine);
    EXPECT_EQ(image.structures[1].points(), (Points{{1, 1}, {9, 1}}));
    EXPECT_EQ(image.refX, 6);
    window->onCommand(ImgEditor::cmdCopyIcon, false);
    // Byte for byte the same, so reading the block and writing it again keeps the structures,
    // their order and the link.
    EXPECT_EQ(clipboardStructures(), first);
}

TEST_F(IconEditorWindowUITest, PastedStructuresTheObjectTakesNoLinesOfAreDropped) {
    Network* plant = frame(root, "Plant");
    ASSERT_TRUE(ImgEditor::global().open(*plant, false));
    CIconEditorFrame* window = editorWindow();
    window->onCommand(ImgEditor::cmdAnimationMode, false);
    // A point and a line are copied from the frame, of which the station will accept the point
    // alone.
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(4, 4));
    window->onCommand(34275, false);
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(1, 1));
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(5, 1));
    window->onCommand(ImgEditor::cmdCopyIcon, false);

    // The station takes points only; its own structures beyond those pasted go.
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    // Fetched again, as the editor was opened on another object.
    window = editorWindow();
    window->onCommand(ImgEditor::cmdAnimationMode, false);
    // Three points against the two structures on the clipboard, so one lies beyond those pasted.
    for (int x : {10, 12, 14})
        QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(x, 10));
    window->onCommand(ImgEditor::cmdPasteIcon, false);
    const TolvaneImage& image = ImgEditor::global().image();
    // One is left of everything: the pasted point replaced the first, the pasted line was dropped,
    // and the station's other points went too.
    ASSERT_EQ(image.structures.size(), 1u);
    EXPECT_EQ(image.structures[0].points(), (Points{{4, 4}}));
}

TEST_F(IconEditorWindowUITest, APastedAreaIsPlacedByAClickAndOneLargerThanTheIconIsRefused) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    // Smaller than the icon and of unequal sides, so that swapped width and height would show in
    // the pixels checked below.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(QColor(255, 0, 0));
    QApplication::clipboard()->setImage(small);
    window->onCommand(ImgEditor::cmdPasteArea, false);
    ASSERT_TRUE(ImgEditor::global().isPlacing());
    moveOver(window->dialog().grid(), at(10, 20));
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(10, 20));
    const TolvaneImage& image = ImgEditor::global().image();
    // The click put the upper left corner at (10, 20). Three by two pixels cover x 10 to 12 and y
    // 20 to 21, so (12, 21) is the last red pixel and (13, 21) is green.
    EXPECT_EQ(image.bitmap->pixel(12, 21), 0x0000FFu);
    EXPECT_EQ(image.bitmap->pixel(13, 21), 0x00FF00u);
    // The area can be placed more than once; a right click ends it.
    QTest::mouseClick(&window->dialog().grid(), Qt::RightButton, {}, at(0, 0));
    EXPECT_FALSE(ImgEditor::global().isPlacing());

    // One pixel wider than the icon while the height fits, so one side being too large is enough
    // for the refusal.
    QApplication::clipboard()->setImage(QImage(41, 10, QImage::Format_RGB32));
    window->onCommand(ImgEditor::cmdPasteArea, false);
    EXPECT_FALSE(ImgEditor::global().isPlacing());
    EXPECT_NE(console.output.find("The clipboard image is larger than the actual icon"),
              std::string::npos);
}

TEST_F(IconEditorFrameWindowTest, TheTipOverAStructureTellsHowTheFrameLinksIt) {
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
    // Sent directly, without waiting for the pointer to rest as long as a tip needs to appear.
    QHelpEvent help(QEvent::ToolTip, at(4, 5), grid().mapToGlobal(at(4, 5)));
    QApplication::sendEvent(&grid(), &help);
    EXPECT_EQ(QToolTip::text(), "Animation point: not linked");
}

TEST_F(IconEditorFrameWindowTest, AnObjectDroppedOnTheCanvasIsEditedAndAFileBecomesThePicture) {
    CDragDropData dragged;
    dragged.setObjects({machine});
    // The object travels in the form that a drag from a frame would give it; the unique_ptr keeps
    // it until the drop is done.
    std::unique_ptr<QMimeData> objects = DragDropMime::toMime(dragged);
    dropOn(grid(), *objects);
    EXPECT_EQ(ImgEditor::global().object(), machine);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(file));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    // The first drop opened the editor on the machine, so the canvas is fetched again.
    dropOn(editorWindow()->dialog().grid(), files);
    const TolvaneImage& image = ImgEditor::global().image();
    EXPECT_EQ(image.width, 12);
    // Blue in the picture is 0xFF0000 here, since colour values keep red in the lowest byte.
    EXPECT_EQ(image.bitmap->pixel(5, 5), 0xFF0000u);
    EXPECT_TRUE(ImgEditor::global().isChanged());
    // The canvas follows the new size of the icon: 12 * 7 + 1 = 85 by 8 * 7 + 1 = 57.
    EXPECT_EQ(editorWindow()->dialog().grid().size(), QSize(12 * 7 + 1, 8 * 7 + 1));
}

} // namespace

namespace {

// The next file dialog takes the file; message boxes and dialogs show meanwhile.
class FileDialogAnswer {
public:
    // Has to be built before the command that opens the dialog, as that command blocks. The timer
    // then fires in the dialog's own event loop. The path is captured by value because the
    // constructor has returned by then.
    explicit FileDialogAnswer(const QString& file) {
        CommandLineOptions::setNoMessageBox(false);
        QTimer::singleShot(0, [file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no file dialog shows";
            dialog->selectFile(file);
            // QFileDialog declares accept() as protected, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    // Puts the setting back to true, the state the tests run in, without looking at what it was
    // before.
    ~FileDialogAnswer() { CommandLineOptions::setNoMessageBox(true); }
};

TEST_F(IconEditorWindowUITest, APictureFileChosenBecomesTheIconAndTheIconGoesToAFile) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage blue(10, 6, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(picture));
    {
        // The inner block ends right after the command, which switches the dialogs off again
        // before the checks.
        FileDialogAnswer answer(picture);
        window->onCommand(ImgEditor::cmdImportPicture, false);
    }
    const TolvaneImage& image = ImgEditor::global().image();
    ASSERT_EQ(image.width, 10);
    // The last pixel of the 10 x 6 picture, so it was taken in its full size.
    EXPECT_EQ(image.bitmap->pixel(9, 5), 0xFF0000u);
    EXPECT_EQ(window->dialog().grid().size(), QSize(10 * 7 + 1, 6 * 7 + 1));

    ImgEditor::global().setDrawingColor(0x0000FF);
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(2, 3));
    const QString written = folder.filePath(QStringLiteral("written.png"));
    {
        FileDialogAnswer answer(written);
        window->onCommand(ImgEditor::cmdExportPicture, false);
    }
    // Read from the disk by Qt itself, independent of the editor. The drawn pixel is red and its
    // neighbour blue, so the colours kept their order on the way out.
    const QImage read(written);
    ASSERT_EQ(read.size(), QSize(10, 6));
    EXPECT_EQ(read.pixelColor(2, 3), QColor(255, 0, 0));
    EXPECT_EQ(read.pixelColor(3, 3), QColor(0, 0, 255));
}

TEST_F(IconEditorWindowUITest, AnIconChosenStaysTransparentWhereItsCornerHasTheTransparentColour) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    ASSERT_TRUE(ImgEditor::global().image().transparent);
    QTemporaryDir folder;
    // The colour filling the file's icon, corner included, and whether the edited icon is
    // transparent after the import.
    struct Case {
        QColor corner;
        bool transparent;
    };
    // The transparent case has to come first: after the opaque one the icon no longer becomes
    // transparent, and the order reversed would fail.
    for (const Case& c : {Case{QColor(0, 128, 128), true}, Case{QColor(255, 255, 0), false}}) {
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(c.corner);
        // The flag becomes 1 or 0 in the name, so the two cases use different files.
        const QString file = folder.filePath(QStringLiteral("icon%1.png").arg(c.transparent));
        ASSERT_TRUE(icon.save(file));
        {
            FileDialogAnswer answer(file);
            editorWindow()->onCommand(ImgEditor::cmdImportIconResource, false);
        }
        const TolvaneImage& image = ImgEditor::global().image();
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.transparent, c.transparent);
        // Opaque once, it stays so.
        if (!c.transparent)
            break;
    }
}

} // namespace

namespace {

TEST_F(IconEditorWindowUITest, TheOverviewShowsTheIconsAboveTheEditorAndSwitchesToTheOneClicked) {
    ASSERT_TRUE(ImgEditor::global().open(*station, false));
    CIconEditorFrame* window = editorWindow();
    window->onCommand(ImgEditor::cmdOverview, false);
    // The installed window is known to be this class in these tests, and the overview can be
    // reached through it alone.
    auto* ui = static_cast<IconEditorWindowUI*>(IconEditorWindow::installed());
    COverviewWnd* overview = ui->overview();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    EXPECT_EQ(overview->windowTitle().toStdString(), station->getPath().value_or(""));
    // The overview opens as wide as the editor window it belongs to.
    EXPECT_EQ(overview->width(), window->width());
    // A second Overview keeps the one window.
    window->onCommand(ImgEditor::cmdOverview, false);
    EXPECT_EQ(ui->overview(), overview);

    overview->resize(200, 60);
    // The new width decides how many icons fit in a row, so the resize is delivered before
    // drawing.
    QApplication::processEvents();
    const QImage shown = rendered(*overview);
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 0)) << "the default icon";
    // Icons stand side by side, 40 pixels each: x = 5 falls in icon 0 and x = 45 in icon 1.
    EXPECT_EQ(shown.pixelColor(45, 5), QColor(0, 255, 0)) << "the station's second icon";
    QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(ImgEditor::global().index(), 0);
    EXPECT_EQ(window->dialog().numberText().text(), "Number: 1/2");

    // The bar scrolls by rows: one row down shows nothing more at this width.
    overview->resize(50, 60);
    // At a width of 50 one icon fits in a row, so the second icon is row 1 and one step down
    // brings it to the top. The same point (5, 5) that was black is green then.
    overview->scrollBar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ImgEditor::global().overview().firstRow(), 1);
    EXPECT_EQ(rendered(*overview).pixelColor(5, 5), QColor(0, 255, 0));
    overview->scrollBar().triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ImgEditor::global().overview().firstRow(), 0);

    // The overview closes with the editor.
    ImgEditor::global().close(false);
    // The window is deleted through the event queue, so the pointer is checked after the events.
    QApplication::processEvents();
    EXPECT_EQ(ui->overview(), nullptr);
}

} // namespace

namespace {

TEST_F(IconEditorFrameWindowTest, OpenLocationShowsTheObjectSelectedInItsFrame) {
    ASSERT_TRUE(ImgEditor::global().open(*machine, false));
    // The frame is selected beforehand to show that the command makes its own selection instead of
    // relying on what is selected.
    plant->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(editorWindow()->onCommand(ImgEditor::cmdOpenLocation, false));
    EXPECT_NE(plant->windowRecord(), nullptr) << "the frame's window is open";
    EXPECT_TRUE(machine->hasFlag(NwObj::flagSelected));
}

} // namespace

namespace {

// Modal dialogs show while it lives.
struct DialogsShown {
    // The tests run with dialogs switched off. This switches them on for a scope and back to off
    // at its end, even if the scope is left early.
    DialogsShown() { CommandLineOptions::setNoMessageBox(false); }
    ~DialogsShown() { CommandLineOptions::setNoMessageBox(true); }
};

TEST_F(IconEditorWindowUITest, TheInheritanceDialogShowsTheStructuresAndItsTicksApply) {
    Network* plant = frame(root, "Plant");
    TestNode* machine = node(plant, "Machine");
    // A copy of the frame's icon gets a point linked to the machine and a line without a link. It
    // has to be stored before the frame is derived, so that Hall inherits the structures.
    IconTable::Icon icon = plant->icons().at(0);
    icon.structures.emplace_back(Points{{2, 2}});
    icon.structures.back().setLink(machine, 0);
    icon.structures.emplace_back(Points{{1, 1}, {5, 1}});
    plant->storeIcon(0, icon);
    Network* hall = copy(plant, NwObj::modeDerive, root, "Hall");
    // The machine that Hall got in place of the one in Plant. An inherited link has to lead here.
    NwObj* hallMachine = derivedIn(hall, machine);
    ASSERT_TRUE(ImgEditor::global().open(*hall, false));
    using Dialog = CInheritanceAnimationDialog;
    // A failed ASSERT leaves only the lambda it stands in, and the lambda may not run at all. This
    // flag tells the test that the dialog was really there.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        // The dialog is a child of the editor window and is looked up by its type.
        auto* dialog = editorWindow()->findChild<Dialog*>();
        ASSERT_NE(dialog, nullptr);
        shown = true;
        CGridCtrl& grid = dialog->getGrid();
        // One heading row and the two structures.
        EXPECT_EQ(grid.GetRowCount(), 3);
        EXPECT_EQ(grid.GetColumnCount(), 3) << "a frame's links";
        // Points are shown counted from one, so the line from (1, 1) to (5, 1) reads (2,2) (6,2).
        EXPECT_EQ(grid.GetCell(2, Dialog::pointsColumn)->GetText(), L"(2,2) (6,2)");
        // Null for a cell that is no tick box, which is why one cell is checked with ASSERT before
        // the ticks are set.
        auto check = [&](int row, int column) {
            return dynamic_cast<CGridCellCheck*>(grid.GetCell(row, column));
        };
        ASSERT_NE(check(1, Dialog::pointsColumn), nullptr);
        check(1, Dialog::pointsColumn)->SetCheck(true);
        check(1, Dialog::linkColumn)->SetCheck(true);
        // Gives up the line while the point above keeps both its place and its link, so the two
        // rows end differently.
        check(2, Dialog::pointsColumn)->SetCheck(false);
        QTest::mouseClick(&dialog->applyButton(), Qt::LeftButton);
        // Apply fills the table again, and the cell is read anew for that reason. The link index
        // is also counted from one: structure 0 is Machine[1].
        EXPECT_EQ(grid.GetCell(1, Dialog::linkColumn)->GetText(), L"Machine[1]") << "filled anew";
        // Ends the dialog's event loop; without it onCommand below would not return.
        QTest::mouseClick(&dialog->okButton(), Qt::LeftButton);
    });
    {
        DialogsShown dialogs;
        editorWindow()->onCommand(ImgEditor::cmdInheritStructures, false);
    }
    ASSERT_TRUE(shown);
    const TolvaneImage& image = ImgEditor::global().image();
    // Of the two structures the ticked point is still inherited and the line is not.
    EXPECT_EQ(image.numInherited, 1);
    EXPECT_EQ(image.structures[0].link(), hallMachine);
}

} // namespace

namespace {

// A robot beside the station whose icon has two animation points, at (3, 3) and (30, 10).
class IconEditorPointWindowTest : public IconEditorFrameWindowTest {
protected:
    void SetUp() override {
        // Opens the editor on the frame in animation mode first, as the clicks below draw into
        // that icon.
        IconEditorFrameWindowTest::SetUp();
        robot = node(plant, "Robot");
        IconTable::Icon icon = robot->icons().at(robot->icons().current());
        // The order gives the indexes that links refer to: (3, 3) is structure 0 and (30, 10)
        // structure 1.
        icon.structures.emplace_back(Points{{3, 3}});
        icon.structures.emplace_back(Points{{30, 10}});
        robot->storeIcon(robot->icons().current(), icon);
        // A structure of the frame's icon chosen with the link tool.
        QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
        window->onCommand(34296, false);
        QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
        ASSERT_TRUE(ImgEditor::global().isLinking());
    }
    // Null when no choice is pending. The window exists from the click on the robot until a point
    // is taken or the link is given up.
    CAniPntWnd* pointWindow() const {
        return static_cast<IconEditorWindowUI*>(IconEditorWindow::installed())->animationPoints();
    }
    TestNode* robot = nullptr;
};

TEST_F(IconEditorPointWindowTest, TheRobotsPointsShowInAWindowWhereTheClickedOneIsLinked) {
    // The machine with its single point is linked at once by such a call. The robot has two, so a
    // window opens in which to choose.
    ImgEditor::global().linkClicked(robot, 0, 0);
    CAniPntWnd* points = pointWindow();
    ASSERT_NE(points, nullptr);
    EXPECT_TRUE(points->isVisible());
    EXPECT_EQ(points->windowTitle().toStdString(), robot->getPath().value_or(""));
    // The 40 x 40 icon five times, centred on the screen.
    EXPECT_EQ(points->size(), QSize(200, 200));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(points->geometry().center(), screen.center());
    const QImage shown = rendered(*points);
    // Five screen pixels for one icon pixel: (30, 10) has its middle at (152, 52).
    EXPECT_EQ(shown.pixelColor(30 * 5 + 2, 10 * 5 + 2), QColor(0, 0, 255)) << "a point, blue";
    EXPECT_EQ(shown.pixelColor(20 * 5, 20 * 5), QColor(0, 0, 0)) << "the black icon";

    // Two pixels off the point in both directions, at (28, 12). The click takes structure 1 near
    // it and not structure 0 at (3, 3), so it need not hit exactly.
    QTest::mouseClick(points, Qt::LeftButton, {}, QPoint(28 * 5, 12 * 5));
    // The window closes itself in its own click and is deleted through the event queue.
    QApplication::processEvents();
    EXPECT_EQ(pointWindow(), nullptr) << "gone after the click";
    EXPECT_FALSE(ImgEditor::global().isLinking());
    const TolvaneImage& image = ImgEditor::global().image();
    ASSERT_EQ(image.structures.size(), 1u);
    EXPECT_EQ(image.structures[0].link(), robot);
    // The index belongs to the robot's structures and tells which of its points the link goes to.
    EXPECT_EQ(image.structures[0].linkIndex(), 1);
}

TEST_F(IconEditorPointWindowTest, ARightClickInThePointWindowOrClosingTheEditorGivesTheLinkUp) {
    ImgEditor::global().linkClicked(robot, 0, 0);
    ASSERT_NE(pointWindow(), nullptr);
    // Right on the point, so it is the button that gives the link up and not a missed click.
    QTest::mouseClick(pointWindow(), Qt::RightButton, {}, QPoint(30 * 5, 10 * 5));
    QApplication::processEvents();
    EXPECT_EQ(pointWindow(), nullptr);
    EXPECT_FALSE(ImgEditor::global().isLinking());
    EXPECT_EQ(ImgEditor::global().image().structures[0].link(), nullptr);

    // The link tool is still chosen, so one click at the structure starts a new link after the one
    // given up.
    QTest::mouseClick(&grid(), Qt::LeftButton, {}, at(4, 5));
    ImgEditor::global().linkClicked(robot, 0, 0);
    // A plain pointer could not tell that the window was deleted; this one becomes null when it
    // is.
    QPointer<CAniPntWnd> points = pointWindow();
    ASSERT_NE(points, nullptr);
    ImgEditor::global().close(false);
    QApplication::processEvents();
    EXPECT_TRUE(points.isNull()) << "the window goes with the editor";
}

TEST_F(IconEditorPointWindowTest, ClosingThePointWindowGivesTheLinkUp) {
    ImgEditor::global().linkClicked(robot, 0, 0);
    QPointer<CAniPntWnd> points = pointWindow();
    ASSERT_NE(points, nullptr);
    points->close();
    QApplication::processEvents();
    EXPECT_TRUE(points.isNull());
    EXPECT_EQ(pointWindow(), nullptr);
    EXPECT_FALSE(ImgEditor::global().isLinking());
    // The picker lets go of the robot too, so no object is left waiting for a choice that cannot
    // come any more.
    EXPECT_EQ(ImgEditor::global().picker().object(), nullptr);
    EXPECT_EQ(ImgEditor::global().image().structures[0].link(), nullptr);
}

TEST_F(IconEditorWindowUITest, AnIconExportedToAnIconFileComesBackWithItsStructures) {
    Network* plant = frame(root, "Plant");
    ASSERT_TRUE(ImgEditor::global().open(*plant, false));
    CIconEditorFrame* window = editorWindow();
    ImgEditor::global().setDrawingColor(0x0000FF);
    // Drawn before the switch to animation mode, where clicks set structures and no pixels. The
    // file has to carry both.
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(2, 3));
    window->onCommand(ImgEditor::cmdAnimationMode, false);
    window->onCommand(34275, false);
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(1, 1));
    QTest::mouseClick(&window->dialog().grid(), Qt::LeftButton, {}, at(9, 1));
    QTemporaryDir folder;
    // A name without one before its extension is given one.
    {
        FileDialogAnswer answer(folder.filePath(QStringLiteral(".icn")));
        window->onCommand(ImgEditor::cmdExportPicture, false);
    }
    const QString written = folder.filePath(QStringLiteral("NoName.icn"));
    ASSERT_TRUE(QFileInfo::exists(written));

    // Empties the editor, so that the pixel and the line found below can only have come from the
    // file.
    window->onCommand(ImgEditor::cmdNewIcon, false);
    ASSERT_TRUE(ImgEditor::global().image().structures.empty());
    {
        FileDialogAnswer answer(written);
        // The same import command that reads pictures takes the icon file, and this one brings
        // structures along with the pixels.
        window->onCommand(ImgEditor::cmdImportPicture, false);
    }
    const TolvaneImage& image = ImgEditor::global().image();
    EXPECT_EQ(image.bitmap->pixel(2, 3), 0x0000FFu);
    ASSERT_EQ(image.structures.size(), 1u);
    EXPECT_EQ(image.structures[0].points(), (Points{{1, 1}, {9, 1}}));
    // The import changes the icon being edited and not the object, so it still waits to be
    // applied.
    EXPECT_TRUE(ImgEditor::global().isChanged());
}

} // namespace
