// The textured plate and the text dialogs: their checks and messages, the picture on its plate
// sized from the image, the orientation's turn, the name from the file, and the text plate.
#include "Korvant3D/dialogs/DlgPrimText.h"
#include "Korvant3D/dialogs/DlgPrimTextureBox.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantUI/framework/CBaseEdit.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Korvant3D/dialogs/ClosedDialogs.h"
#include "tests/Korvant3D/dialogs/PrimitiveDialogFixture.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/ScopedSetting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texture = DlgPrimTextureBox;

// Adds a picture file and the texture dialog's refusals to the primitive dialog fixture, whose
// helpers run a dialog, type into it and find what was placed.
class PictureDialogsTest : public PrimitiveDialogTest {
protected:
    void SetUp() override {
        PrimitiveDialogTest::SetUp();
        // Both dialogs keep their last input in static storage. Emptying it makes each test start
        // from the initial values, whatever ran before.
        Texture::remembered() = {};
        DlgPrimText::remembered() = {};
        // A picture twice as wide as high.
        picture = folder.filePath("Floor plan.v2.png");
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(picture));
    }
    static void click(PrimitiveDialog& dialog, int id) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog.control(id)), Qt::LeftButton);
    }
    // The cast is unchecked, so the node must be a single triangle strip set. A plate made of
    // several faces is a group and must not be passed here.
    static JtBBox boundsOf(const JtNode* node) {
        return static_cast<const JtTriStripSet*>(node)->mesh().bounds();
    }
    bool said(const char* text) const { return console.output.find(text) != std::string::npos; }
    // Creates with the steps first; the text shown when it was refused, else empty.
    std::string refusal(const std::function<void(Texture&)>& steps) {
        // The result is judged by the console and by what was placed, so traces of an earlier run
        // are removed from both: the old text here, the old graphic next.
        console.output.clear();
        if (Clipboard* waiting = placed())
            waiting->deleteObject();
        run<Texture>([&](Texture& dialog) {
            // The good picture is typed before the steps, so a case can overwrite it with a bad
            // file, and the other cases fail for their own reason alone.
            type(dialog, Texture::imageId, picture);
            steps(dialog);
            create(dialog);
        });
        // An empty result also covers a refusal that said nothing, so tests expecting success
        // check the placed graphic too.
        return placed() ? std::string() : console.output;
    }

    QTemporaryDir folder;
    QString picture;
};

TEST_F(PictureDialogsTest, APlateOfAWidthTakesItsHeightFromThePictureAndItsNameFromTheFile) {
    run<Texture>([this](Texture& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Create Textured Plate");
        EXPECT_FALSE(dialog.edit(Texture::imageId)->text().isEmpty()) << "the program's folder";
        EXPECT_TRUE(dialog.edit(Texture::heightId)->text().isEmpty());
        EXPECT_FALSE(dialog.control(Texture::tileWidthId)->isVisibleTo(&dialog)) << "fitting";
        type(dialog, Texture::imageId, picture);
        // Only the width is entered. The height field stays empty and has to be worked out from
        // the picture.
        type(dialog, Texture::widthId, "2");
        create(dialog);
    });
    JtNode* plate = placedGraphic();
    ASSERT_NE(plate, nullptr);
    // Only the part after the last dot is dropped, so the earlier ".v2" and the space survive.
    EXPECT_EQ(getJtNodeNameUtf8(*plate), "Floor plan.v2");
    const JtBBox box = boundsOf(plate);
    EXPECT_NEAR(box.max[0] - box.min[0], 2, 1e-6);
    // The picture is 40 by 20, so a width of 2 gives a height of 2 * 20 / 40 = 1.
    EXPECT_NEAR(box.max[1] - box.min[1], 1, 1e-6);
    const JtTexImage* texture = findTexImage(*plate);
    ASSERT_NE(texture, nullptr);
    // The texture keeps the pixel size of the file, independent of the plate's size.
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 20);
    EXPECT_EQ(Texture::remembered().imageFile, picture);
}

TEST_F(PictureDialogsTest, EachCheckRefusesWithItsOwnMessageAndCreatesNothing) {
    struct Case {
        const char* what;
        std::function<void(Texture&)> steps;
        const char* message;
    };
    const Case cases[] = {
        {"no plate size",
         [](Texture& dialog) {
             // Both fields have to be unusable, since one valid side is enough. One is empty and
             // the other zero, and neither counts as a size.
             type(dialog, Texture::widthId, "");
             type(dialog, Texture::heightId, "0");
         },
         "Enter at least a valid plate width or height."},
        {"both sides without thickness",
         [](Texture& dialog) { click(dialog, Texture::bothSidesId); },
         "Enter a valid plate thickness."},
        {"tiles without size",
         [](Texture& dialog) {
             auto* tiling = qobject_cast<QAbstractButton*>(dialog.control(Texture::tilingId));
             EXPECT_EQ(tiling->text().toStdString(), "Tiling");
             tiling->click();
             EXPECT_TRUE(
                 qobject_cast<QAbstractButton*>(dialog.control(Texture::tilingId))->isChecked());
             // The tile fields are hidden while the picture is fitted, as the first test checks,
             // and appear once tiling is on.
             EXPECT_TRUE(dialog.control(Texture::tileWidthId)->isVisibleTo(&dialog));
             // Both tile fields are emptied, because one valid tile side would be enough to pass.
             type(dialog, Texture::tileWidthId, "");
             type(dialog, Texture::tileHeightId, "");
         },
         "Enter at least a valid tile width or height."},
        {"a missing file",
         [this](Texture& dialog) {
             type(dialog, Texture::imageId, folder.filePath("missing.png"));
         },
         "No such file or directory"},
        {"no picture in the file",
         [this](Texture& dialog) {
             // The file exists and has a picture's extension, so it passes the check for a missing
             // file and fails only when its content is read.
             const QString text = folder.filePath("note.png");
             QFile file(text);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not a picture");
             file.close();
             type(dialog, Texture::imageId, text);
         },
         "An error occurred during the attempt to open the texture file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with the initial values, so an option switched on by one case cannot
        // carry over into the next.
        Texture::remembered() = {};
        const std::string shown = refusal(c.steps);
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    }
}

TEST_F(PictureDialogsTest, OneSidedPlatesMayBeThinAndFittingIgnoresTheTileSizes) {
    EXPECT_EQ(refusal([](Texture& dialog) {
                  // An empty tile width is refused when tiling is on. Here the picture is fitted,
                  // so the field is not checked, and a one-sided plate needs no thickness either.
                  type(dialog, Texture::tileWidthId, "");
                  type(dialog, Texture::thicknessId, "0");
              }),
              "");
    // Tells a created plate from a silent refusal, since both give an empty text.
    ASSERT_NE(placedGraphic(), nullptr);
    EXPECT_EQ(static_cast<const JtTriStripSet*>(placedGraphic())->mesh().numPrimitives(), 1);
    EXPECT_EQ(refusal([](Texture& dialog) {
                  // Both sides were refused without a thickness in the test above; with 0.1 the
                  // same option goes through.
                  click(dialog, Texture::bothSidesId);
                  type(dialog, Texture::thicknessId, "0.1");
              }),
              "");
    // The kind of node is checked before the unchecked cast below. A one-sided plate is a single
    // strip set, a two-sided one a group of faces.
    ASSERT_TRUE(placedGraphic()->isA(JtGroup::classType()));
    const auto* faces = static_cast<const JtGroup*>(placedGraphic());
    ASSERT_EQ(faces->numChildren(), 6) << "top, bottom and four edges";
    for (int i = 0; i < faces->numChildren(); ++i)
        EXPECT_EQ(static_cast<const JtTriStripSet*>(faces->child(i))->mesh().numPrimitives(), 1);
}

TEST_F(PictureDialogsTest, AWallPlateIsTurnedUpright) {
    run<Texture>([this](Texture& dialog) {
        type(dialog, Texture::imageId, picture);
        qobject_cast<QComboBox*>(dialog.control(Texture::orientationId))->setCurrentIndex(1);
        create(dialog);
    });
    ASSERT_NE(placedGraphic(), nullptr);
    // The plate is built flat with its height along y. Turned for the wall, that direction has to
    // point up along z.
    expectNear(transformed(getNodeTransform(*placedGraphic()), {0, 1, 0}), {0, 0, 1}, 1e-9);
    run<Texture>([this](Texture& dialog) {
        type(dialog, Texture::imageId, picture);
        qobject_cast<QComboBox*>(dialog.control(Texture::orientationId))->setCurrentIndex(2);
        create(dialog);
    });
    const Matrix4d side = getNodeTransform(*placedGraphic());
    // A third of a turn about (1, -1, -1): the width runs along y, the height up.
    expectNear(transformed(side, {1, 0, 0}), {0, -1, 0}, 1e-9);
    // Two axes settle the whole rotation. With x going to -y and y to z, the plate's front
    // direction z goes to (0,-1,0) x (0,0,1) = (-1,0,0).
    expectNear(transformed(side, {0, 1, 0}), {0, 0, 1}, 1e-9);
}

TEST_F(PictureDialogsTest, TheNameIsTheFileNameCutTo259CharactersWithoutItsExtension) {
    EXPECT_EQ(graphicNameOfFile("/pictures/Hall.jpg"), "Hall");
    // Without a dot there is nothing to cut off, and the whole file name is kept.
    EXPECT_EQ(graphicNameOfFile("/pictures/no extension"), "no extension");
    // The name has 250 + 6 + 20 = 276 characters. Its last dot is at index 255, within the first
    // 259, so 255 characters remain.
    const QString longName = QString(250, u'a') + QStringLiteral(".part.") + QString(20, u'b');
    EXPECT_EQ(graphicNameOfFile("/x/" + longName), std::string(250, 'a') + ".part")
        << "cut to 259 first, then the last dot";
}

TEST_F(PictureDialogsTest, TextOfSeveralLinesIsCreatedAndAnEmptyTextIsRefused) {
    run<DlgPrimText>([](DlgPrimText& dialog) {
        // The colour is changed before the refused attempt on purpose: the check below shows that
        // a refusal does not store it.
        dialog.colourButton(DlgPrimText::textColourId)->SetColor(0x0000FF);
        create(dialog);
    });
    EXPECT_TRUE(said("You did not enter any text. Enter the text you want to show."));
    EXPECT_EQ(DlgPrimText::remembered().textColour, 0u) << "colours stay as they were";
    EXPECT_EQ(placed(), nullptr);
    // A lone line break counts as text although it shows nothing. Only a truly empty field is
    // refused.
    for (const char* text : {"Hall 1\nEntrance", "\n"}) {
        SCOPED_TRACE(text);
        run<DlgPrimText>([text](DlgPrimText& dialog) {
            dialog.textEdit()->setPlainText(QString::fromUtf8(text));
            dialog.colourButton(DlgPrimText::textColourId)->SetColor(0x0000FF);
            qobject_cast<QComboBox*>(dialog.control(DlgPrimText::alignmentId))->setCurrentIndex(1);
            create(dialog);
        });
        ASSERT_NE(placedGraphic(), nullptr);
        // The type is checked before the cast, and the board's first child is the one expected to
        // carry the text as a texture.
        ASSERT_TRUE(placedGraphic()->isA(JtGroup::classType())) << "the text on a thin board";
        EXPECT_NE(findTexImage(*static_cast<const JtGroup*>(placedGraphic())->child(0)), nullptr);
    }
    // The same colour that the refused attempt left at 0 is stored now that the text was created.
    EXPECT_EQ(DlgPrimText::remembered().textColour, 0x0000FFu);
    EXPECT_EQ(DlgPrimText::remembered().alignment, 1);
    run<DlgPrimText>([](DlgPrimText& dialog) {
        // A new dialog opens with the last accepted input. The loop ended with the line break, so
        // that is the text found, not "Hall 1".
        EXPECT_EQ(dialog.textEdit()->toPlainText().toStdString(), "\n");
        EXPECT_EQ(dialog.colourButton(DlgPrimText::textColourId)->GetColor(), 0x0000FFu);
    });
}

} // namespace
