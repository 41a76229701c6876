// Pictures on quads and plates: the reduction of large pictures, plate and tile sizes from the
// picture's proportion, the shapes of each kind of plate and the texture kept in a slot.
#include "Korvant3D/scene/PictureGraphics.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/Korvant3D/scene/MeshExpectations.h"
#include "tests/Korvant3D/scene/PrimitiveExpectations.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cast is unchecked, so the node must be a shape; for a plate made of several parts, pass a
// child of the group.
const JtTopoMesh& meshOf(const JtNode* node) {
    return static_cast<const JtTriStripSet*>(node)->mesh();
}

// The bounds come from the mesh alone. A translation set on the node is not included, so parts
// that are moved into place need partTranslation() as well.
DCoordinate3d low(const JtNode* node) {
    const JtBBox box = meshOf(node).bounds();
    return {box.min[0], box.min[1], box.min[2]};
}

DCoordinate3d high(const JtNode* node) {
    const JtBBox box = meshOf(node).bounds();
    return {box.max[0], box.max[1], box.max[2]};
}

QImage filled(int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each test writes its pictures into a temporary folder of its own, which is removed together with
// the fixture.
class PictureFiles : public ::testing::Test {
protected:
    // The file is named after its size, so a second call with the same size within a test writes
    // to the same file.
    QString saved(int width, int height) {
        const QString path = folder.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
        EXPECT_TRUE(filled(width, height, Qt::blue).save(path));
        return path;
    }
    QTemporaryDir folder;
};

TEST(PictureReduction, ALongerSideBeyond2048Becomes2048AndTheOtherFollowsTruncated) {
    struct Case {
        QSize size;
        bool squaresToo;
        QSize reduced;
    };
    // For 3000 x 100 the shorter side is 100 * 2048 / 3000 = 68.27, truncated to 68. For 5000 x 1
    // it would be 0.41 and so 0, but a side never falls below 1. A side of exactly 2048 is left
    // alone, and squares are reduced only when the flag asks for it.
    const Case cases[] = {
        {{3000, 100}, true, {2048, 68}},    {{4000, 1000}, false, {2048, 512}},
        {{1000, 4000}, false, {512, 2048}}, {{3000, 3000}, false, {3000, 3000}},
        {{3000, 3000}, true, {2048, 2048}}, {{2048, 100}, true, {2048, 100}},
        {{5000, 1}, false, {2048, 1}},
    };
    for (const Case& c : cases) {
        const double proportion = static_cast<double>(c.size.height()) / c.size.width();
        EXPECT_EQ(reducedPictureSize(c.size, proportion, c.squaresToo), c.reduced)
            << c.size.width() << " x " << c.size.height();
    }
}

TEST_F(PictureFiles, APlateMeasureOf0FollowsFromThePictureAndTheTileSetsTheRepeats) {
    // 200 x 100 on a plate (0, 2) is 4 by 2; tiles (1, 0) are 1 by 0.5, 4 of them each way.
    const JtRef<JtNode> plate = createImageGraphicFromFile(saved(200, 100), 0, 2, 0, false, 1, 0);
    ASSERT_TRUE(plate);
    ASSERT_FALSE(plate->isA(JtGroup::classType())) << "a thickness of 0 is one quad";
    const JtTopoMesh& mesh = meshOf(plate.get());
    ASSERT_EQ(mesh.numPrimitives(), 1);
    // The plate is centred on the origin, so a width of 4 runs from -2 to 2 and a height of 2 from
    // -1 to 1.
    expectNear(low(plate.get()), {-2, -1, 0}, 1e-7);
    expectNear(high(plate.get()), {2, 1, 0}, 1e-7);
    // Vertex 3 is the corner with the highest texture coordinates, which are the numbers of
    // repeats: 4 / 1 across and 2 / 0.5 up.
    EXPECT_EQ(mesh.vertex(3).uv, (std::array<float, 2>{4, 4}));
    const JtTexImage* texture = findTexImage(*plate);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 200);
    EXPECT_EQ(texture->height(), 100);
}

TEST_F(PictureFiles, LargePicturesAreReducedBeforeTheyBecomeTexturesSquaresAreNot) {
    // The first picture loses size in the proportion 4 to 1, while the square one is beyond 2048
    // on both sides and still keeps its 3000 pixels.
    for (const auto& [width, height, texturedWidth, texturedHeight] :
         {std::array<int, 4>{4000, 1000, 2048, 512}, std::array<int, 4>{3000, 3000, 3000, 3000}}) {
        const JtRef<JtNode> plate =
            createImageGraphicFromFile(saved(width, height), 1, 0, 0, false, 0, 0);
        ASSERT_TRUE(plate);
        const JtTexImage* texture = findTexImage(*plate);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), texturedWidth);
        EXPECT_EQ(texture->height(), texturedHeight);
        EXPECT_EQ(meshOf(plate.get()).vertex(3).uv, (std::array<float, 2>{1, 1}))
            << "without tiles the picture covers the plate once";
    }
}

// Each case ends in an empty reference instead of a plate: a missing file, a file that holds no
// picture, two plate measures of 0, a measure that is not a number, and a null image.
TEST_F(PictureFiles, NoPictureOrNoPlateMeasureGivesNoPlate) {
    EXPECT_FALSE(createImageGraphicFromFile(folder.filePath("missing.png"), 1, 1, 0, false, 0, 0));
    const QString text = folder.filePath("not a picture.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    // Closed before it is read, so that the text is really in the file; the case is meant to fail
    // on the content and not on an empty file.
    file.close();
    EXPECT_FALSE(createImageGraphicFromFile(text, 1, 1, 0, false, 0, 0));
    const QString picture = saved(20, 10);
    // One measure of 0 can be worked out from the other and the picture's proportion, but with
    // both at 0 there is nothing to start from.
    EXPECT_FALSE(createImageGraphicFromFile(picture, 0, 0, 0, false, 1, 1));
    EXPECT_FALSE(createImageGraphicFromFile(picture, 1, NAN, 0, false, 1, 1));
    EXPECT_FALSE(createImageGraphicFromBitmap(nullptr, QImage(), {1, 1, 0}));
}

TEST(PictureGraphics, ADoubleSidedPlateReadsFromBelowAndClosesItsEdgesInThePictureColour) {
    const JtRef<JtNode> node = createImageGraphic(filled(4, 2, Qt::green), JtTexImage::filterLinear,
                                                  nullptr, true, {4, 2, 0.2}, 1, 1, 0x0000FF);
    ASSERT_TRUE(node && node->isA(JtGroup::classType()));
    const auto& group = static_cast<const JtGroup&>(*node);
    ASSERT_EQ(group.numChildren(), 6) << "top, bottom and four sides";
    // The two faces lie half the thickness of 0.2 above and below the origin, at 0.1 and -0.1, and
    // face away from each other.
    expectNear(meshNormal(meshOf(group.child(0)), 0), {0, 0, 1}, 1e-7);
    expectNear(low(group.child(0)), {-2, -1, 0.1}, 1e-7);
    expectNear(meshNormal(meshOf(group.child(1)), 0), {0, 0, -1}, 1e-7);
    expectNear(high(group.child(1)), {2, 1, -0.1}, 1e-7);
    const JtTexImage* texture = findTexImage(*group.child(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(findTexImage(*group.child(1)), texture) << "one texture for both faces";
    // The sides follow the two faces as children 2 to 5, in this order: towards -y, +x, +y and -x.
    const DCoordinate3d outwards[] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int side = 0; side < 4; ++side) {
        const JtNode& face = *group.child(2 + side);
        expectNear(meshNormal(meshOf(&face), 0), outwards[side], 1e-7);
        // The sides carry a plain material in the given colour and no texture. The lowest byte of
        // the colour is red, so 0x0000FF gives a red component of 1.
        const JtMaterial* material = findUserMaterial(face);
        ASSERT_NE(material, nullptr) << "side " << side;
        EXPECT_FLOAT_EQ(material->diffuseColor()[0], 1) << "red from 0x0000FF";
        EXPECT_EQ(findTexImage(face), nullptr);
    }
    const JtRef<JtNode> thin = createImageGraphic(filled(4, 2, Qt::green), JtTexImage::filterLinear,
                                                  nullptr, true, {4, 2, 0}, 1, 1, -1);
    EXPECT_EQ(static_cast<const JtGroup&>(*thin).numChildren(), 2) << "no edges without thickness";
}

// The colour chooses the body beneath a one-sided plate: with -1 the picture lies on top of a box,
// with a colour it lies inside a tray of that colour.
TEST(PictureGraphics, AOneSidedPlateLiesOnABoxOrInsideTheRimOfATrayInThePictureColour) {
    const QImage picture = filled(4, 2, Qt::green);
    const JtRef<JtNode> boxed = createImageGraphic(picture, JtTexImage::filterLinear, nullptr,
                                                   false, {4, 2, 0.2}, 1, 1, -1);
    ASSERT_TRUE(boxed && boxed->isA(JtGroup::classType()));
    const auto& onBox = static_cast<const JtGroup&>(*boxed);
    ASSERT_EQ(onBox.numChildren(), 2);
    EXPECT_NEAR(high(onBox.child(0)).z, 0.1, 1e-7);
    // The box is moved down by half the thickness, which puts its floor at -0.1, level with the
    // lower side of a plate centred on the origin.
    expectNear(partTranslation(*onBox.child(1)), {0, 0, -0.1}, 1e-12);
    EXPECT_EQ(meshOf(onBox.child(1)).numPrimitives(), 5) << "the box graphic: floor and sides";

    const JtRef<JtNode> framed = createImageGraphic(picture, JtTexImage::filterLinear, nullptr,
                                                    false, {4, 2, 0.2}, 1, 1, 0x00FF00);
    const auto& inTray = static_cast<const JtGroup&>(*framed);
    ASSERT_EQ(inTray.numChildren(), 2);
    // The rim is at 0.1, half the thickness, and the picture 0.002 below it.
    EXPECT_NEAR(high(inTray.child(0)).z, 0.098, 1e-7) << "2 mm below the rim";
    const JtNode& tray = *inTray.child(1);
    expectNear(partTranslation(tray), {0, 0, -0.1}, 1e-12);
    EXPECT_EQ(meshOf(&tray).numPrimitives(), 9) << "bottom, four walls and four rims";
    // Measured in the tray's own mesh, which starts from 0; with the translation of -0.1 its rim
    // comes to 0.1.
    expectNear(high(&tray), {2, 1, 0.2}, 1e-7);
    const JtMaterial* material = findUserMaterial(tray);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->diffuseColor()[1], 1);
    EXPECT_FLOAT_EQ(material->diffuseColor()[0], 0);
}

TEST(PictureGraphics, ASlotKeepsItsTextureForTheNextPictureAndLosesItWithoutOne) {
    TextureSlot slot;
    const JtRef<JtNode> first =
        createImageGraphicFromBitmap(&slot, filled(4, 2, Qt::red), {2, 1, 0});
    ASSERT_TRUE(first && slot);
    EXPECT_EQ(findTexImage(*first), slot.get());
    // A plain pointer kept only to compare addresses: the second picture has to go into this very
    // texture and not into a new one.
    const JtTexImage* kept = slot.get();
    const JtRef<JtNode> second =
        createImageGraphicFromBitmap(&slot, filled(8, 8, Qt::blue), {2, 1, 0});
    ASSERT_TRUE(second);
    EXPECT_EQ(slot.get(), kept) << "the same texture takes the new picture";
    EXPECT_EQ(findTexImage(*second), kept);
    // The texture takes the size of the new picture as well, 8 in place of 4.
    EXPECT_EQ(kept->width(), 8);
    EXPECT_EQ(kept->pixels()[2], 255) << "blue, bottom row first";
    // A null image still gives a plate, but one without a texture, and the slot is emptied so that
    // it does not hold on to the last picture.
    const JtRef<JtNode> untextured = createImageGraphic(QImage(), JtTexImage::filterLinear, &slot,
                                                        false, {2, 1, 0}, 1, 1, noPictureColour);
    ASSERT_TRUE(untextured);
    EXPECT_FALSE(slot);
    EXPECT_EQ(findTexImage(*untextured), nullptr);
}

// How the contexts are to keep and sample each kind of picture's texture.
TEST_F(PictureFiles, EachPicturesTextureIsSampledAndKeptAsItsUseWants) {
    // This picture is made without a slot, so its texture belongs to the plate alone; it is
    // compared below with a texture that a slot keeps for later pictures.
    const JtRef<JtNode> plate = createImageGraphicFromFile(saved(8, 4), 2, 0, 0, false, 0, 0);
    ASSERT_TRUE(plate);
    const JtTexImage* own = findTexImage(*plate);
    ASSERT_NE(own, nullptr);
    TextureSlot slot;
    const JtRef<JtNode> first =
        createImageGraphicFromBitmap(&slot, filled(4, 2, Qt::red), {2, 1, 0});
    ASSERT_TRUE(first && slot);
    const JtTexImage* shared = slot.get();
    struct Case {
        const char* use;
        const JtTexImage* texture;
        JtTexFilterType minification;
        JtTexImage::ShareMode share;
        bool compressed;
        bool keepsTexture;
    };
    const Case cases[] = {
        {"a file's picture", own, JtTexImage::filterLinearMipmapLinear,
         JtTexImage::ShareMode::unshared, true, false},
        {"a slot's first picture", shared, JtTexImage::filterLinear, JtTexImage::ShareMode::shared,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        EXPECT_EQ(c.texture->magnificationFilter(), JtTexImage::filterLinear);
        EXPECT_EQ(c.texture->minificationFilter(), c.minification);
        EXPECT_EQ(c.texture->blendType(), JtTexImage::blendDecal);
        EXPECT_EQ(c.texture->shareMode(), c.share);
        EXPECT_EQ(c.texture->compressed(), c.compressed);
        EXPECT_EQ(c.texture->keepsTexture(), c.keepsTexture);
        // Each level halves the one before until one pixel is left: 8, 4, 2, 1 are four levels for
        // the file's picture and 4, 2, 1 are three for the slot's.
        EXPECT_EQ(c.texture->numLevels(), c.texture->width() == 8 ? 4 : 3) << "down to one pixel";
    }
    // The cases above must be checked before this call, because it changes the slot's texture in
    // place: its share mode goes from shared to replaced, and the 8 x 8 picture brings four levels
    // instead of three.
    ASSERT_TRUE(createImageGraphicFromBitmap(&slot, filled(8, 8, Qt::blue), {2, 1, 0}));
    ASSERT_EQ(slot.get(), shared);
    EXPECT_EQ(shared->shareMode(), JtTexImage::ShareMode::replaced);
    EXPECT_TRUE(shared->keepsTexture());
    EXPECT_EQ(shared->numLevels(), 4) << "the new picture's levels";
}

} // namespace
