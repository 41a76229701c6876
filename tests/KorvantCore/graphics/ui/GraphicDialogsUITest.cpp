// The vector-graphics windows as the editor opens them: the graphic settings dialog confirmed,
// cancelled and applied, and the question for the layer to delete.
#include "KorvantCore/graphics/ui/GraphicDialogsUI.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/NwRectGraphic.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/ui/CPolyCurveSegments.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/objectdialogs/CNwGraphicDisplay.h"
#include "tests/KorvantCore/frames/FrameFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The least a poly node needs so that a test can create one: the constructor passes its arguments
// on, and cloneObject makes a further SegmentsNode with this one as its template.
class SegmentsNode : public NwPolyNode {
public:
    SegmentsNode(SegmentsNode* templateObject, int mode) : NwPolyNode(templateObject, mode) {}
    NwObj* cloneObject(int mode) override { return new SegmentsNode(this, mode); }
};

// The segments table is not modal, so it cannot be found as the active modal widget and is
// searched for among the top-level windows. Hidden tables are passed over, so null means that none
// is on screen.
CPolyCurveSegments* shownSegmentsTable() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* table = dynamic_cast<CPolyCurveSegments*>(window); table && table->isVisible())
            return table;
    return nullptr;
}

class GraphicDialogsUITest : public FrameTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it brings up the core that installs the dialogs. A
        // failed ASSERT in SetUp keeps the test body from running with a null pointer.
        FrameTest::SetUp();
        ASSERT_NE(GraphicDialogs::installed(), nullptr) << "installed with the core's windows";
    }
    // Runs the work on the settings dialog once it shows.
    static void whenSettingsShow(std::function<void(CNwGraphicDisplay&)> work) {
        // The timer fires in the event loop that the dialog runs, so this has to be called before
        // editAttributes, which blocks until the dialog closes. The work is moved into the closure
        // because this function has returned by then.
        QTimer::singleShot(0, [work = std::move(work)] {
            auto* dialog = dynamic_cast<CNwGraphicDisplay*>(QApplication::activeModalWidget());
            // The dialog may show without being the active modal widget, so a visible one among
            // the top-level windows is taken as well.
            if (!dialog)
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* shown = dynamic_cast<CNwGraphicDisplay*>(window);
                        shown && shown->isVisible())
                        dialog = shown;
            ASSERT_NE(dialog, nullptr);
            work(*dialog);
        });
    }
    static void typeLayer(CNwGraphicDisplay& dialog, const char* layer) {
        auto* field = dynamic_cast<QLineEdit*>(dialog.control(CNwGraphicDisplay::layerId));
        ASSERT_NE(field, nullptr);
        // The field already shows the present layer. Without the selection the typed keys would be
        // added to it, and 7 typed over 1 could become 17 or 71.
        field->selectAll();
        QTest::keyClicks(field, layer);
    }
    // Takes the id of the button: the tests use 1 to confirm, 2 to cancel and applyId to apply.
    static void press(CNwGraphicDisplay& dialog, int id) {
        auto* button = dynamic_cast<QPushButton*>(dialog.control(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(GraphicDialogsUITest, OkGivesTheTypedValuesAndCancelNone) {
    GraphicAttributes values;
    values.kind = NwGraphicBase::kindLine;
    values.layer = 1;
    values.weight = 2;
    whenSettingsShow([](CNwGraphicDisplay& dialog) {
        typeLayer(dialog, "7");
        press(dialog, 1);
    });
    ASSERT_TRUE(GraphicDialogs::installed()->editAttributes(values, false));
    EXPECT_EQ(values.layer, 7);
    // The weight was not edited and comes back as it went in, so OK writes the typed layer without
    // disturbing the other values.
    EXPECT_EQ(values.weight, 2);

    // Starts from the 7 accepted before. The typed 9 is dropped with the dialog, and
    // editAttributes tells so by returning false.
    whenSettingsShow([](CNwGraphicDisplay& dialog) {
        typeLayer(dialog, "9");
        press(dialog, 2);
    });
    EXPECT_FALSE(GraphicDialogs::installed()->editAttributes(values, false));
    EXPECT_EQ(values.layer, 7) << "Cancel leaves the values";
}

TEST_F(GraphicDialogsUITest, ApplyChangesTheSelectedGraphicsAtOnce) {
    Network* plant = frame(root, "Plant");
    auto made = std::make_unique<NwRectGraphic>(10, 10, 40, 20, 0);
    // Kept because addGraphic takes over the unique_ptr; the selection needs the plain pointer
    // afterwards.
    NwRectGraphic* rect = made.get();
    plant->addGraphic(std::move(made), 0, 0);
    plant->setGraphicsEditing(true);
    GraphicEditor& editor = GraphicEditor::instance();
    editor.selection().add(rect);
    GraphicAttributes values = rect->getAttributes();
    // No layer has this value, so it shows up in the check below if the work on the dialog never
    // ran.
    int layerAfterApply = -1;
    // Capturing locals by reference works because editAttributes returns only after the dialog has
    // closed, while they still exist.
    whenSettingsShow([&](CNwGraphicDisplay& dialog) {
        typeLayer(dialog, "3");
        press(dialog, CNwGraphicDisplay::applyId);
        // Read while the dialog is still open, which is what separates Apply from OK.
        layerAfterApply = plant->graphics()->firstElement()->layer();
        press(dialog, 2);
    });
    EXPECT_FALSE(GraphicDialogs::installed()->editAttributes(values, false));
    EXPECT_EQ(layerAfterApply, 3) << "Apply reached the editor before the dialog closed";
    // Cancel after Apply does not take the applied layer back, although editAttributes returned
    // false.
    EXPECT_EQ(plant->graphics()->firstElement()->layer(), 3);
    // The graphic editor is a single instance that outlives the test, so editing is ended here and
    // not carried into the next one.
    plant->setGraphicsEditing(false);
}

TEST_F(GraphicDialogsUITest, TheLayerIsAskedWithItsPreset) {
    QString title;
    QString label;
    QString preset;
    // Queued before askLayer, which blocks in its own event loop. The texts are copied out in
    // there, as the question no longer exists when askLayer returns.
    QTimer::singleShot(0, [&] {
        auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(question, nullptr);
        title = question->windowTitle();
        label = question->labelText();
        preset = question->textValue();
        question->adjustSize();
        QImage image(question->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        question->render(&image);
        // QImage::save does not create folders, so the directory is made first. The picture is for
        // looking at; no check depends on it.
        QDir().mkpath("/tmp/vecdlg");
        image.save("/tmp/vecdlg/delete-layer.png");
        question->setTextValue("4");
        question->accept();
    });
    const std::optional<std::u16string> typed = GraphicDialogs::installed()->askLayer(u"2");
    EXPECT_EQ(title, "Enter the Number of the Layer");
    EXPECT_EQ(label, "Layer");
    EXPECT_EQ(preset, "2");
    EXPECT_EQ(typed, std::optional<std::u16string>(u"4"));

    QTimer::singleShot(0, [] {
        if (auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
            question->reject();
    });
    // A rejected question gives no value at all, which a caller can tell from a layer left empty.
    EXPECT_EQ(GraphicDialogs::installed()->askLayer(u""), std::nullopt);
}

TEST_F(GraphicDialogsUITest, EditSegmentsOpensTheTableWhoseOkGivesTheObjectItsSegments) {
    SegmentsNode node(nullptr, NwObj::modeNewClass);
    node.setCurveActive(true);
    // A start record of zeros and a straight of length 4, which makes three rows together with the
    // headings. Row 2 is the straight.
    node.setSegments(PolycurveData({{}, {0, 0, 4, 0}}));
    ObjCommand command;
    command.kind = NwPolyNode::editSegmentsCommand;
    // Returns with the table still open, so the test goes on without a timer and works on the
    // window directly.
    node.executeCommand(command);
    CPolyCurveSegments* table = shownSegmentsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->grid().IsEditable());
    ASSERT_EQ(table->grid().GetRowCount(), 3);
    table->grid().OnEndEditCell(2, PolyCurveSegmentRows::lengthColumn, L"6");
    table->accept();
    // The closed table is deleted later by an event, and no event loop runs here to deliver it.
    // Sending the deferred deletions by hand makes the window go before the next check.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownSegmentsTable(), nullptr);
    ASSERT_EQ(node.curve()->segments()->count(), 2);
    EXPECT_EQ((*node.curve()->segments())[1], (PolycurveSegment{0, 0, 6, 0}));
}

TEST_F(GraphicDialogsUITest, ATableOpenOnADeletedObjectHandsNothingBack) {
    // On the heap, since destroyNow() below ends the object's life; the pointer must not be used
    // after that call.
    auto* node = new SegmentsNode(nullptr, NwObj::modeNewClass);
    node->setCurveActive(true);
    ObjCommand command;
    command.kind = NwPolyNode::editSegmentsCommand;
    node->executeCommand(command);
    CPolyCurveSegments* table = shownSegmentsTable();
    ASSERT_NE(table, nullptr);
    node->destroyNow();
    // The table outlives the object it was opened for. Editing and confirming it must still work
    // and close the window, with nobody left to take the segments.
    table->grid().OnEndEditCell(2, PolyCurveSegmentRows::lengthColumn, L"6");
    table->accept();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownSegmentsTable(), nullptr);
}

} // namespace
