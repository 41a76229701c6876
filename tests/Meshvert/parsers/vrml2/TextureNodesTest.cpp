/*
 * Feeds VRML2 texture nodes their fields as text and checks the texture images they give. An image
 * texture is driven in a fixed order: the fields and the document path first, then prepare() to
 * find a picture, then applyTo() to build the image and hang it on a part if one is given. A pixel
 * texture has no such search and builds its picture from a header and a list of pixel words. The
 * shape test at the end checks how a texture changes the material and attributes of the emitted
 * part. The tests share a fixture that starts and stops the entity factory around each of them.
 */
#include "Meshvert/parsers/vrml2/CBoxNode.h"
#include "Meshvert/parsers/vrml2/CImageTextureNode.h"
#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/CPixelTextureNode.h"
#include "Meshvert/parsers/vrml2/CShapeNode.h"
#include "Meshvert/parsers/vrml2/CTextureTransformNode.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace meshvert {
namespace {

using F = MshkEntityFactory;

// A picture of 2 by 2 RGB texels, which placed() copies to whatever name a case needs.
const std::filesystem::path kTinyPng = std::filesystem::path(VRML2_FIXTURES) / "tiny.png";

// The cast is to a reference, so a texture backed by another type throws std::bad_cast and fails
// the test instead of giving a null pointer.
JtTexImage& imageOf(MshkTexImage& texture) {
    return dynamic_cast<JtTexImage&>(texture.object());
}

class TextureNodes : public testing::Test {
protected:
    void SetUp() override {
        F::init();
        MshkInfo::setOutput(&errors, &messages);
    }
    void TearDown() override {
        // The streams are members of the fixture and die after TearDown, so MshkInfo has to let go
        // of them here.
        MshkInfo::setOutput(nullptr, nullptr);
        F::fini();
    }

    // A file of the test's folder, made with its folders.
    std::filesystem::path placed(const std::string& name) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        // Without copy options, copy_file throws if the target exists, so a test can place a given
        // name once. The bytes stay PNG even when the name ends in .jpg.
        std::filesystem::copy_file(kTinyPng, path);
        return path;
    }

    TempFolder folder;
    std::ostringstream errors;
    std::ostringstream messages;
};

struct PrepareCase {
    const char* name;
    const char* url;
    // A picture placed under the test's folder first, or none.
    const char* placedFile;
    bool prepared;
};

class ImageTexturePrepare : public TextureNodes, public testing::WithParamInterface<PrepareCase> {};

TEST_P(ImageTexturePrepare, LooksForTheFirstCandidateThatIsThere) {
    const PrepareCase& c = GetParam();
    const std::filesystem::path work = folder / "work";
    std::filesystem::create_directories(work);
    // An empty string has its terminator as first character, which skips the placing for cases
    // that need no picture.
    if (*c.placedFile)
        placed(c.placedFile);
    // Relative names are looked for in the working folder, then beside the document.
    const WorkingFolder working(work);
    CImageTextureNode texture;
    texture.setDocumentPath((folder / "models" / "scene.wrl").string());
    // The field name is in capitals here and in small letters elsewhere; both spellings must reach
    // the same field.
    texture.setField("URL", c.url);
    EXPECT_EQ(texture.prepare(), c.prepared);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, ImageTexturePrepare,
    testing::Values(
        PrepareCase{"besideTheDocument", "\"wood.jpg\"", "models/wood.jpg", true},
        PrepareCase{"inAFolderBesideTheDocument", "\"maps/wood.jpg\"", "models/maps/wood.jpg",
                    true},
        PrepareCase{"inTheWorkingFolder", "\"wood.jpg\"", "work/wood.jpg", true},
        PrepareCase{"inAFolderOfTheWorkingFolder", "\"maps\\wood.jpg\"", "work/maps/wood.jpg",
                    true},
        PrepareCase{"notThere", "\"wood.jpg\"", "", false},
        PrepareCase{"webAddressWithoutLooking", "\"http://nowhere.invalid/a.png\"", "", true},
        // The drive letter names a folder of the working folder here.
        PrepareCase{"fileSchemeWithADrive", "\"file:///C:/tex/a.png\"", "work/C:/tex/a.png", true},
        PrepareCase{"secondCandidate", "\"gone.png\"\"wood.jpg\"", "models/wood.jpg", true},
        PrepareCase{"emptyUrl", "", "", false}),
    [](const testing::TestParamInfo<PrepareCase>& info) { return info.param.name; });

TEST_F(TextureNodes, AnImageTextureReadsItsPictureIntoANamedTextureImageOfThePart) {
    placed("models/maps/tiny.png");
    CImageTextureNode texture;
    texture.setDocumentPath((folder / "models" / "scene.wrl").string());
    texture.setField("url", "\"missing.png\" \"ignored.png\"");
    // Neither name of the first value exists, so a successful prepare() proves that the second
    // value is in effect.
    texture.setField("url", "\"maps/tiny.png\"");
    texture.setField("repeatS", "FALSE");
    auto transform = std::make_unique<CTextureTransformNode>();
    // The blank at the end must not disturb the reading of the two numbers; the translation below
    // has one too.
    transform->setField("CENTER", "0.5 0.25 ");
    transform->setField("rotation", "0.75");
    transform->setField("scale", "2 3");
    transform->setField("translation", "1 -1 ");
    texture.setTextureTransform(std::move(transform));
    MshkHold<MshkPart> part(F::createPart("Crate"));
    ASSERT_TRUE(texture.prepare());
    MshkHold<MshkTexImage> applied = texture.applyTo(part.get());
    ASSERT_TRUE(applied);
    const JtTexImage& image = imageOf(*applied);
    // The node was given no name, so the image is called after the picture file, without its
    // folder.
    EXPECT_EQ(applied->getName().toUtf8(), "tiny.png");
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.pixelFormat(), JtTexImage::PixelFormat::Rgb);
    // The bottom row first: blue, white, then red, green.
    EXPECT_EQ(std::vector<std::uint8_t>(image.pixels().begin(), image.pixels().end()),
              (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}));
    // repeatS was set to FALSE and becomes clamping, while repeatT was left alone and keeps its
    // default of repeating.
    EXPECT_EQ(image.wrapS(), JtTexImage::Wrap::Clamp);
    EXPECT_EQ(image.wrapT(), JtTexImage::Wrap::Repeat);
    EXPECT_EQ(image.center(), (JtTexImage::Pair{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(image.rotation(), 0.75f);
    EXPECT_EQ(image.scale(), (JtTexImage::Pair{2, 3}));
    EXPECT_EQ(image.translation(), (JtTexImage::Pair{1, -1}));
    EXPECT_FALSE(texture.hasAlpha());
    ASSERT_EQ(part->numAttributes(MshkEntity::TEX_IMAGE), 1);
    MshkAttribute* carried = nullptr;
    ASSERT_NE(part->getAttribute(0, MshkEntity::TEX_IMAGE, carried), 0);
    // The part must hold the very object that applyTo() returned, not an equal copy.
    EXPECT_EQ(carried, applied.get());
    // getAttribute() hands out a counted reference into a raw pointer, so it is given back by
    // hand, unlike those kept in MshkHold.
    carried->unref();
}

TEST_F(TextureNodes, AnImageTextureThatReadsNothingStillGivesAnEmptyTextureImage) {
    CImageTextureNode texture;
    texture.setField("url", "\"nothing-here.png\"");
    EXPECT_FALSE(texture.prepare());
    // A null part is accepted: the texture image is made and returned but attached to nothing. The
    // result is not null even after a failed prepare(), so callers must go by what prepare()
    // returned.
    MshkHold<MshkTexImage> applied = texture.applyTo(nullptr);
    ASSERT_TRUE(applied);
    EXPECT_EQ(imageOf(*applied).pixels().size(), 0u);
    EXPECT_EQ(applied->getName().toUtf8(), "");
}

TEST_F(TextureNodes, APixelTextureSizesItsTextureInPowersOfTwoAndKeepsItsAlpha) {
    CPixelTextureNode texture;
    // The height comes first: 5 rows of 3 pixels with 4 components. Each side then grows to a
    // power of two, 3 to 4 and 5 to 8.
    texture.setImageHeader(5, 3, 4);
    std::string pixels;
    for (int i = 0; i < 15; ++i)
        pixels += "0x" + std::to_string(10 + i) + "20304F ";
    texture.setField("image", pixels);
    EXPECT_EQ(texture.textureWidth(), 4);
    EXPECT_EQ(texture.textureHeight(), 8);
    EXPECT_TRUE(texture.hasAlpha());
    texture.setName("Glass");
    MshkHold<MshkTexImage> applied = texture.applyTo(nullptr);
    ASSERT_TRUE(applied);
    const JtTexImage& image = imageOf(*applied);
    EXPECT_EQ(image.pixelFormat(), JtTexImage::PixelFormat::Rgba);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 8);
    // 4 texels by 8 rows by 4 bytes make 128 bytes with no padding between rows. The check stops
    // the test before the pointer below could run past the buffer, as it points at byte 124.
    ASSERT_EQ(image.pixels().size(), 4u * 8 * 4);
    // Texel (3, 7) takes pixel (2, 4), the last one.
    const std::uint8_t* last = image.pixels().data() + (7 * 4 + 3) * 4;
    // Texel 3 of 4 falls on column 3 * 3 / 4 = 2 and row 7 of 8 on row 7 * 5 / 8 = 4, both rounded
    // down. That is pixel 4 * 3 + 2 = 14.
    EXPECT_EQ(std::vector<std::uint8_t>(last, last + 4),
              (std::vector<std::uint8_t>{0x24, 0x20, 0x30, 0x4F}));
    EXPECT_EQ(applied->getName().toUtf8(), "Glass");
}

TEST_F(TextureNodes, APixelTextureWithoutPixelsGivesATextureImageWithoutPixels) {
    CPixelTextureNode texture;
    // The header claims 2^60 pixels, more than a 32-bit count can hold, and one is supplied. The
    // node must end up with size 0 rather than try to reserve that much.
    texture.setImageHeader(1 << 30, 1 << 30, 3);
    texture.setField("image", "0xFF0000");
    EXPECT_EQ(texture.textureWidth(), 0);
    MshkHold<MshkTexImage> applied = texture.applyTo(nullptr);
    ASSERT_TRUE(applied);
    EXPECT_EQ(imageOf(*applied).pixels().size(), 0u);
    EXPECT_EQ(applied->getName().toUtf8(), "");
}

TEST_F(TextureNodes, ClonesCopyWhatEachTextureNeedsAndResetForgetsIt) {
    CPixelTextureNode pixels;
    pixels.setImageHeader(1, 1, 3);
    pixels.setField("image", "0xFF8000");
    // A plain 0 is taken as false, just like the word FALSE.
    pixels.setField("repeatT", "0");
    const auto pixelCopy = pixels.clone();
    auto& pixelClone = static_cast<CPixelTextureNode&>(*pixelCopy);
    EXPECT_FALSE(pixelClone.repeatT());
    // A side of 1 becomes 2, so the single pixel fills 2 by 2 texels.
    EXPECT_EQ(pixelClone.textureWidth(), 2);
    // A copied pixel texture always carries a transform, which moves nothing.
    ASSERT_NE(pixelClone.textureTransform(), nullptr);
    EXPECT_FLOAT_EQ(pixelClone.textureTransform()->scale()[0], 1);
    MshkHold<MshkTexImage> applied = pixelClone.applyTo(nullptr);
    ASSERT_EQ(imageOf(*applied).pixels().size(), 2u * 2 * 3);
    EXPECT_EQ(imageOf(*applied).pixels()[0], 0xFF);

    CImageTextureNode image;
    image.setField("url", "\"a.png\"");
    image.setName("Wood");
    const auto imageCopy = image.clone();
    const auto& imageClone = static_cast<const CImageTextureNode&>(*imageCopy);
    EXPECT_EQ(imageClone.url(), "\"a.png\"");
    EXPECT_EQ(imageClone.name(), "Wood");
    // Unlike the pixel texture, a copied image texture gets no transform when its source had none.
    EXPECT_EQ(imageClone.textureTransform(), nullptr);

    pixels.reset();
    EXPECT_TRUE(pixels.repeatT());
    EXPECT_EQ(pixels.textureWidth(), 0);
    image.reset();
    EXPECT_EQ(image.url(), "");
    EXPECT_EQ(image.name(), CNode::kUnnamed);
}

TEST_F(TextureNodes, ALongUrlIsCutToItsField) {
    CImageTextureNode texture;
    // With both quotes and the extension the value is 2006 characters long.
    texture.setField("url", "\"" + std::string(2000, 'a') + ".png\"");
    EXPECT_EQ(texture.url().size(), CImageTextureNode::kUrlLength);
    EXPECT_FALSE(texture.prepare());
}

TEST_F(TextureNodes, ATexturedShapeIsWhiteAndItsPartCarriesTheTexture) {
    CShapeNode shape;
    shape.setGeometry(std::make_unique<CBoxNode>());
    auto appearance = std::make_unique<CAppearanceNode>();
    auto material = std::make_unique<CMaterialNode>();
    // Red is chosen so that white in the emitted part can come from nothing but the texture's
    // presence.
    material->setField("diffuseColor", "1 0 0");
    appearance->setMaterial(std::move(material));
    auto texture = std::make_unique<CPixelTextureNode>();
    // One component per pixel is enough to make the shape count as textured.
    texture->setImageHeader(1, 1, 1);
    texture->setField("image", "0x80");
    appearance->setTexture(std::move(texture));
    shape.setAppearance(std::move(appearance));
    MshkHold<MshkPart> part = shape.emitShape("", 0);
    ASSERT_TRUE(part);
    EXPECT_TRUE(shape.geometry()->isTextured());
    EXPECT_EQ(part->numAttributes(MshkEntity::TEX_IMAGE), 1);
    MshkMaterial* used = nullptr;
    ASSERT_EQ(part->getMaterial(used), 1);
    // Four floats are compared, so the alpha of 1 is checked along with the white.
    EXPECT_EQ(std::vector<float>(used->getDiffuse(), used->getDiffuse() + 4),
              (std::vector<float>{1, 1, 1, 1}));
    used->unref();

    // A texture whose file is missing leaves the shape in its material's colours.
    auto missing = std::make_unique<CImageTextureNode>();
    missing->setField("url", "\"missing.png\"");
    shape.appearance()->setTexture(std::move(missing));
    // The same shape is emitted again with its geometry still marked as textured from the first
    // time, so this also proves that the mark is taken back.
    MshkHold<MshkPart> plain = shape.emitShape("", 0);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(shape.geometry()->isTextured());
    EXPECT_EQ(plain->numAttributes(MshkEntity::TEX_IMAGE), 0);
}

} // namespace
} // namespace meshvert
