/*
 * Checks the scene file's writer and reader against each other, against saved files and against
 * broken input. Scenes are built in memory, written to bytes, read back and compared as bytes, as
 * a text description or object by object. Files that the writer would not produce are made by
 * patching good bytes at known offsets or by laying out groups by hand. In the file an object
 * names others by index and may name just those before it, so children come first and the root
 * last. The scene builders are also tied to saved fixtures, so changing such a scene or the layout
 * calls for new fixtures.
 */
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtFileFormat.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtFileWriter.h"
#include "platform/jt/JtFog.h"
#include "platform/jt/JtPartition.h"
#include "platform/jt/JtRangeLOD.h"
#include "platform/jt/JtShaderEffects.h"
#include "tests/platform/jt/JtSceneText.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

// The name is an ordinary property: a string atom stored under the toolkit's name key.
void name(JtPropBase& object, const char* text) {
    object.addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(JtString(text))));
}

// An assembly with two parts whose strip sets share one material, and an instance of the first.
JtRef<JtAssemblyNode> sharedScene() {
    JtRef<JtAssemblyNode> root(new JtAssemblyNode);
    name(*root, "root");
    root->setUnits(5);
    // One material object is made outside the loop and appended to both strip sets.
    // SharedObjectsStayShared and stateByte depend on this sharing.
    JtRef<JtMaterial> paint(new JtMaterial);
    paint->setDiffuseColor({0.5f, 0.25f, 0, 1});
    for (const char* partName : {"left", "right"}) {
        JtRef<JtPartNode> part(new JtPartNode);
        name(*part, partName);
        JtRef<JtTriStripSet> set(new JtTriStripSet);
        // The lock is held in a variable because the mesh calls below take it as proof of write
        // access. It lasts until the end of the loop's pass.
        auto writing = set->mesh().lockWrite();
        // Gives the vertices (0, 0, 3), (1, 2, 3) and (0, 0, 3), with x also used as the first
        // texture coordinate.
        for (float x : {0.0f, 1.0f, 0.0f})
            set->mesh().addVertex(writing, {{x, x * 2, 3}, {0, 0, 1}, 0x00102030, {x, 1}});
        const std::int32_t strip[] = {0, 1, 2};
        set->mesh().addPrimitive(writing, strip);
        set->appendAttribute(paint);
        part->addShape(set, 0);
        root->appendChild(part);
    }
    JtRef<JtInstanceNode> instance(new JtInstanceNode);
    instance->setOriginal(root->child(0));
    root->appendChild(instance);
    return root;
}

// The expectation does not stop the caller, since a function that returns a value cannot use
// gtest's ASSERT macros. After a failed write the caller goes on with whatever bytes there are,
// and the writer's reason is in the report.
std::string bytesOf(const JtNode& root, std::vector<std::int32_t> options = {}) {
    std::string bytes, error;
    EXPECT_TRUE(JtFileWriter::writeBytes(root, options, bytes, error)) << error;
    return bytes;
}

TEST(JtFile, WriteReadWriteGivesTheSameBytes) {
    const std::string first = bytesOf(*sharedScene(), {38, 15});
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(first, read, error)) << error;
    EXPECT_EQ(read.options, (std::vector<std::int32_t>{38, 15}));
    EXPECT_EQ(bytesOf(*read.root, read.options), first);
    // The scene is built a second time here, so the description has to depend on the scene's
    // content and not on the addresses of its objects.
    EXPECT_EQ(JtSceneText::describe(*read.root), JtSceneText::describe(*sharedScene()));
}

// Options, force flag and defined fields of attributes come back as they were stored: a
// material that defines its diffuse colour alone stays incomplete.
TEST(JtFile, AttributesKeepTheirOptionsForceFlagAndDefinedFields) {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtMaterial> paint(new JtMaterial);
    // Setting the diffuse colour marks that one field as defined, so the mask read back must be
    // the single bit of DiffuseField.
    paint->setDiffuseColor({0.5f, 0.25f, 0, 1});
    paint->setForceFlag(true);
    paint->setOption(JtAttribute::Option::First, true);
    // An option explicitly set to false is stored too; options() is compared as a whole, so a
    // reader that lost it or mixed it up with another would show.
    paint->setOption(JtAttribute::Option::Second, false);
    JtRef<JtXform> layer(new JtXform);
    layer->setOption(JtAttribute::Option::Third, true);
    ASSERT_TRUE(root->appendAttribute(paint));
    ASSERT_TRUE(root->appendAttribute(layer));
    const std::string first = bytesOf(*root);
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(first, read, error)) << error;
    // The count is asserted before the two attributes are fetched by index, as a missing one would
    // leave nothing to refer to.
    ASSERT_EQ(read.root->numAttributes(), 2);
    const JtAttribute& readPaint = *read.root->attribute(0);
    const JtAttribute& readLayer = *read.root->attribute(1);
    EXPECT_EQ(readPaint.fieldMask(), 1u << JtMaterial::DiffuseField);
    EXPECT_FALSE(readPaint.isComplete());
    EXPECT_TRUE(readPaint.forceFlag());
    EXPECT_EQ(readPaint.options(), paint->options());
    EXPECT_FALSE(readLayer.forceFlag());
    EXPECT_EQ(readLayer.options(), layer->options());
    EXPECT_EQ(bytesOf(*read.root), first);
}

TEST(JtFile, APartitionIsReadBackWithItsVersionAndUnits) {
    JtRef<JtPartition> partition(new JtPartition);
    name(*partition, "root");
    // The partition has units 3 while the assembly inside it has 5, so taking the units from the
    // wrong node would be noticed.
    partition->setUnits(3);
    partition->setPartitionVersion({9, 5});
    partition->appendChild(sharedScene());
    const std::string first = bytesOf(*partition);
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(first, read, error)) << error;
    // The exact class is asserted first because the static_cast below does no check of its own.
    ASSERT_EQ(read.root->type(), JtPartition::classType());
    const auto& back = static_cast<const JtPartition&>(*read.root);
    EXPECT_EQ(back.version(), (JtPartition::Version{9, 5}));
    EXPECT_EQ(back.units(), 3);
    EXPECT_EQ(JtSceneText::describe(back), JtSceneText::describe(*partition));
    EXPECT_EQ(bytesOf(back), first);
}

TEST(JtFile, AnInstanceOfTwoChildrenIsRefused) {
    JtRef<JtGroup> pair(new JtGroup);
    pair->appendChild(JtRef<JtNode>(new JtGroup));
    pair->appendChild(JtRef<JtNode>(new JtGroup));
    std::string bytes = bytesOf(*pair);
    // The root comes last: its kind, no props, mask, no attributes, two children, root index.
    const std::size_t rootKind = bytes.size() - (1 + 4 + 4 + 4 + 4 + 2 * 4 + 4);
    ASSERT_EQ(bytes[rootKind], static_cast<char>(Jt::file::Kind::Group));
    // A group and an instance are told apart by this byte, so the patched file presents an
    // instance that has two children.
    bytes[rootKind] = static_cast<char>(Jt::file::Kind::InstanceGroup);
    JtFileContents read;
    std::string error;
    EXPECT_FALSE(JtFileReader::readBytes(bytes, read, error));
    EXPECT_NE(error.find("child"), std::string::npos) << error;
}

TEST(JtFile, SavedFilesReadAndWriteBackUnchanged) {
    // A scene the converter wrote (an assembly with lights, parts of every shape kind, a
    // texture and an instance) and the shared scene above, saved in the present version: the
    // layout must not drift. The same scenes saved in the older versions (the first without the
    // attributes' state, the second without the lights' placement, the third without the
    // textures' settings) read as they were and are written in the present one.
    const std::filesystem::path folder = std::filesystem::path(KORVANT_FIXTURES) / "jtfile";
    for (const char* name : {"plant", "shared"}) {
        // The file in the present version is the yardstick for all four inputs. It is also the
        // first input itself, which shows that reading and writing it changes nothing; the older
        // ones must come out with the same bytes.
        const std::string saved = TempFolder::read(folder / (std::string(name) + "-v4.jt"));
        ASSERT_FALSE(saved.empty()) << name;
        for (const char* older : {"-v4.jt", "-v3.jt", ".jt", "-v1.jt"}) {
            const std::string file = name + std::string(older);
            JtFileContents read;
            std::string error;
            ASSERT_TRUE(JtFileReader::readBytes(TempFolder::read(folder / file), read, error))
                << file << ": " << error;
            EXPECT_EQ(bytesOf(*read.root, read.options), saved) << file;
        }
    }
}

// Lights of a light set in each coordinate system, drawing attributes, a cube map with a blend
// colour and levels of detail.
JtRef<JtGroup> placedLightsScene() {
    // This scene has fixtures of its own in the present version and in the one before, and the
    // tests compare with both. An edit here has to be matched by new fixtures.
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtLightSet> lights(new JtLightSet);
    JtRef<JtInfiniteLight> headLight(new JtInfiniteLight);
    headLight->setCoordSystem(JT_COORDSYS_VPCS);
    headLight->setAuxVector({0.5f, -2, 8});
    JtRef<JtPointLight> spot(new JtPointLight);
    spot->setCoordSystem(JT_COORDSYS_MCS);
    spot->setSpreadAngle(30);
    spot->setSpotExponent(12);
    lights->addLight(headLight);
    lights->addLight(spot);
    root->appendAttribute(lights);
    JtRef<JtDrawStyle> style(new JtDrawStyle);
    style->setFlag(JtDrawStyle::s_uSeparateSpecularFlag, true);
    JtRef<JtFog> fog(new JtFog);
    fog->setColor({0.25f, 0.5f, 0.75f, 1});
    JtRef<JtShaderEffects> effects(new JtShaderEffects);
    effects->setFirstParameter(1.5f);
    effects->setSecondParameter(-3);
    root->appendAttribute(style);
    root->appendAttribute(fog);
    root->appendAttribute(effects);
    JtRef<JtTexImage> sky(new JtTexImage);
    sky->setSize(2, 1);
    sky->setTextureType(JtTexImage::texTypeCubeMap);
    sky->setBlendColor({1, 0.5f, 0, 1});
    // A cube map has six faces; at 2 by 1 pixels and three bytes a pixel that makes 36 bytes. The
    // values run in steps of 7 up to 35 * 7 = 245, so they all fit a byte and differ, and a face
    // out of place would show.
    std::vector<std::uint8_t> faces(6 * 2 * 3);
    for (std::size_t i = 0; i < faces.size(); ++i)
        faces[i] = static_cast<std::uint8_t>(i * 7);
    sky->setPixels(faces);
    root->appendAttribute(sky);
    JtRef<JtRangeLOD> lod(new JtRangeLOD);
    // Two limits go with the two children added below.
    lod->setRanges({10, 100});
    lod->appendChild(JtRef<JtNode>(new JtPartNode));
    lod->appendChild(JtRef<JtNode>(new JtPartNode));
    root->appendChild(lod);
    return root;
}

TEST(JtFile, LightsKeepTheirPlacementAndImagesTheirTypeAndAttributesOfDrawingReadBack) {
    const std::string first = bytesOf(*placedLightsScene());
    const std::filesystem::path folder = std::filesystem::path(KORVANT_FIXTURES) / "jtfile";
    // The comparison with a saved file pins the layout. Reading back alone would still succeed if
    // writer and reader changed in the same way.
    EXPECT_EQ(first, TempFolder::read(folder / "placed-lights-v4.jt"));
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(first, read, error)) << error;
    EXPECT_EQ(bytesOf(*read.root), first);
    EXPECT_EQ(JtSceneText::describe(*read.root), JtSceneText::describe(*placedLightsScene()));

    // Attributes come back in the order in which they were appended: lights, style, fog, effects,
    // image. Count and class are asserted ahead of the casts, since a static_cast to the wrong
    // class would be undefined.
    ASSERT_EQ(read.root->numAttributes(), 5);
    ASSERT_EQ(read.root->attribute(0)->type(), JtLightSet::classType());
    const auto& lights = static_cast<const JtLightSet&>(*read.root->attribute(0));
    ASSERT_EQ(lights.numLights(), 2);
    EXPECT_EQ(lights.light(0)->coordSystem(), JT_COORDSYS_VPCS);
    EXPECT_EQ(lights.light(0)->auxVector(), (JtLight::AuxVector{0.5f, -2, 8}));
    ASSERT_EQ(lights.light(1)->type(), JtPointLight::classType());
    // The spot light was added second, so index 1 also shows that the order within the light set
    // is kept.
    const auto& spot = static_cast<const JtPointLight&>(*lights.light(1));
    EXPECT_EQ(spot.coordSystem(), JT_COORDSYS_MCS);
    EXPECT_EQ(spot.spotExponent(), 12);
    ASSERT_EQ(read.root->attribute(1)->type(), JtDrawStyle::classType());
    EXPECT_EQ(static_cast<const JtDrawStyle&>(*read.root->attribute(1)).flags(),
              JtDrawStyle::s_uSeparateSpecularFlag);
    ASSERT_EQ(read.root->attribute(2)->type(), JtFog::classType());
    EXPECT_EQ(static_cast<const JtFog&>(*read.root->attribute(2)).color(),
              (JtFog::Color{0.25f, 0.5f, 0.75f, 1}));
    ASSERT_EQ(read.root->attribute(3)->type(), JtShaderEffects::classType());
    const auto& effects = static_cast<const JtShaderEffects&>(*read.root->attribute(3));
    EXPECT_EQ(effects.firstParameter(), 1.5f);
    EXPECT_EQ(effects.secondParameter(), -3);
    ASSERT_EQ(read.root->attribute(4)->type(), JtTexImage::classType());
    const auto& sky = static_cast<const JtTexImage&>(*read.root->attribute(4));
    EXPECT_EQ(sky.getTextureType(), JtTexImage::texTypeCubeMap);
    EXPECT_EQ(sky.blendColor(), (JtTexImage::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(sky.pixels().size(), 36u);
    ASSERT_EQ(read.root->type(), JtGroup::classType());
    const auto* lod = static_cast<const JtGroup&>(*read.root).child(0);
    ASSERT_EQ(lod->type(), JtRangeLOD::classType());
    EXPECT_EQ(static_cast<const JtRangeLOD&>(*lod).ranges(), (std::vector<float>{10, 100}));
}

// A board's texture with settings of its own beside one with the toolkit's defaults.
JtRef<JtGroup> texturedScene() {
    JtRef<JtGroup> root(new JtGroup);
    JtRef<JtTexImage> board(new JtTexImage);
    // Format and size are set before the pixels, which they determine: 4 by 2 pixels of four bytes
    // make 32 bytes. The values fall from 200 in steps of 3 to 200 - 31 * 3 = 107 and so stay
    // within a byte.
    board->setPixelFormat(JtTexImage::PixelFormat::Rgba);
    board->setSize(4, 2);
    std::vector<std::uint8_t> pixels(4 * 2 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(200 - i * 3);
    board->setPixels(pixels);
    // The levels are made from the pixels, so this has to follow setPixels. Halving 4 by 2 gives 2
    // by 1 and then 1 by 1, which makes the three levels expected later.
    board->buildMipmaps();
    board->setFilters(JtTexImage::filterNearest, JtTexImage::filterLinearMipmapLinear);
    board->setBlendType(JtTexImage::blendDecal);
    board->setShareMode(JtTexImage::ShareMode::shared);
    board->setKeepsTexture(true);
    root->appendAttribute(board);
    JtRef<JtGroup> plate(new JtGroup);
    JtRef<JtTexImage> compressed(new JtTexImage);
    compressed->setSize(1, 1);
    // One pixel of three bytes, in the image's default format. Filters and blend type are left
    // alone too, so that the test sees defaults stored beside chosen values.
    compressed->setPixels(std::vector<std::uint8_t>{9, 8, 7});
    compressed->setCompressed(true);
    compressed->setShareMode(JtTexImage::ShareMode::replaced);
    plate->appendAttribute(compressed);
    root->appendChild(plate);
    return root;
}

// The settings gathered into one value, so that a single comparison covers them and a new member
// joins it by itself through the defaulted operator. The values are given by position: the two
// filters share a type, as do the two flags, so swapping them would compile.
struct TextureSettings {
    JtTexFilterType magnification;
    JtTexFilterType minification;
    JtTexBlendType blendType;
    JtTexImage::ShareMode shareMode;
    bool compressed;
    bool keepsTexture;
    int levels;
    bool operator==(const TextureSettings&) const = default;
};

TextureSettings settingsOf(const JtAttribute* attribute) {
    // The cast also gives null for a null attribute. The function then records a failure and
    // returns zeroed settings, so a wrong attribute fails the test without being dereferenced.
    const auto* image = dynamic_cast<const JtTexImage*>(attribute);
    EXPECT_NE(image, nullptr);
    if (!image)
        return {};
    return {image->magnificationFilter(),
            image->minificationFilter(),
            image->blendType(),
            image->shareMode(),
            image->compressed(),
            image->keepsTexture(),
            image->numLevels()};
}

TEST(JtFile, TexturesKeepTheirFiltersBlendingKeepingAndMipLevels) {
    const JtRef<JtGroup> scene = texturedScene();
    const std::string first = bytesOf(*scene);
    const std::filesystem::path folder = std::filesystem::path(KORVANT_FIXTURES) / "jtfile";
    EXPECT_EQ(first, TempFolder::read(folder / "textured-v4.jt"));
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(first, read, error)) << error;
    EXPECT_EQ(bytesOf(*read.root), first);
    ASSERT_EQ(read.root->numAttributes(), 1);
    // The board's values are those set in texturedScene: not compressed, kept, and three levels
    // counting the full image.
    EXPECT_EQ(
        settingsOf(read.root->attribute(0)),
        (TextureSettings{JtTexImage::filterNearest, JtTexImage::filterLinearMipmapLinear,
                         JtTexImage::blendDecal, JtTexImage::ShareMode::shared, false, true, 3}));
    const auto& board = static_cast<const JtTexImage&>(*read.root->attribute(0));
    // The count of levels says nothing about their content, so the image is also compared with the
    // one that was written.
    EXPECT_TRUE(board.sameImage(static_cast<const JtTexImage&>(*scene->attribute(0))))
        << "the mip levels are those of the pixels";
    const JtNode* plate = static_cast<const JtGroup&>(*read.root).child(0);
    ASSERT_EQ(plate->numAttributes(), 1);
    // Compression and share mode were set on this image. The linear filters, the modulating blend,
    // the unkept texture and the single level are the toolkit's defaults.
    EXPECT_EQ(settingsOf(plate->attribute(0)),
              (TextureSettings{JtTexImage::filterLinear, JtTexImage::filterLinear,
                               JtTexImage::blendModulate, JtTexImage::ShareMode::replaced, true,
                               false, 1}));
}

TEST(JtFile, TexturesOfOlderFilesTakeTheToolkitsDefaults) {
    const std::filesystem::path folder = std::filesystem::path(KORVANT_FIXTURES) / "jtfile";
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(
        JtFileReader::readBytes(TempFolder::read(folder / "placed-lights-v3.jt"), read, error))
        << error;
    // The older file has no texture settings, so what the reader fills in must equal what a newly
    // made image holds. The scene then has the same description and, at the end of the test, the
    // same bytes in the present version.
    EXPECT_EQ(JtSceneText::describe(*read.root), JtSceneText::describe(*placedLightsScene()));
    ASSERT_EQ(read.root->numAttributes(), 5);
    EXPECT_EQ(settingsOf(read.root->attribute(4)),
              (TextureSettings{JtTexImage::filterLinear, JtTexImage::filterLinear,
                               JtTexImage::blendModulate, JtTexImage::ShareMode::unshared, false,
                               false, 1}));
    EXPECT_EQ(bytesOf(*read.root), bytesOf(*placedLightsScene()));
}

TEST(JtFile, TextureSettingsTheToolkitRefusesAreNotRead) {
    // One image; its settings are the seven bytes before the count of its pixel bytes.
    const auto imageFile = [](bool withPixels) {
        JtRef<JtGroup> root(new JtGroup);
        JtRef<JtTexImage> image(new JtTexImage);
        image->setSize(1, 1);
        if (withPixels)
            image->setPixels(std::vector<std::uint8_t>{0xA1, 0xB2, 0xC3});
        root->appendAttribute(image);
        return bytesOf(*root);
    };
    const std::string good = imageFile(true);
    const std::size_t pixelsAt = good.find("\xA1\xB2\xC3");
    ASSERT_NE(pixelsAt, std::string::npos);
    // The pixels are preceded by their count of four bytes and that by the seven settings, so the
    // settings start 11 bytes before the marker. Their order is magnification, minification, blend
    // type, share mode, compression, keeping, mip levels.
    const std::size_t settingsAt = pixelsAt - 4 - 7;
    // The bytes are taken by value, so the good file is not altered by a patch. The at() call
    // throws if an offset lies outside, where plain indexing would write there.
    const auto patched = [](std::string bytes, std::size_t at, std::uint8_t value) {
        bytes.at(at) = static_cast<char>(value);
        return bytes;
    };
    // Without pixels everything before their count keeps its place.
    const std::string empty = imageFile(false);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"mip filter for magnification", patched(good, settingsAt, 3), "texture settings"},
        {"unknown minification filter", patched(good, settingsAt + 1, 7), "texture settings"},
        {"no blend type", patched(good, settingsAt + 2, 0), "texture settings"},
        {"unknown share mode", patched(good, settingsAt + 3, 4), "texture settings"},
        {"compression neither on nor off", patched(good, settingsAt + 4, 2), "texture settings"},
        {"kept neither on nor off", patched(good, settingsAt + 5, 2), "texture settings"},
        {"mip levels neither on nor off", patched(good, settingsAt + 6, 2), "texture settings"},
        {"mip levels without pixels", patched(empty, settingsAt + 6, 1), "image mip levels"},
    };
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(good, read, error)) << error;
    // The flag for mip levels is valid for an image of one pixel, which has just its own level.
    // The last case sets the same byte in the file without pixels, where there is nothing to make
    // levels from.
    ASSERT_TRUE(JtFileReader::readBytes(patched(good, settingsAt + 6, 1), read, error)) << error;
    EXPECT_EQ(static_cast<const JtTexImage&>(*read.root->attribute(0)).numLevels(), 1)
        << "a single pixel has no levels below it";
    for (const Case& k : cases) {
        EXPECT_FALSE(JtFileReader::readBytes(k.bytes, read, error)) << k.what;
        EXPECT_NE(error.find(std::string("invalid ") + k.reason), std::string::npos)
            << k.what << ": " << error;
    }
}

TEST(JtFile, LightsOfOlderFilesAreWorldLightsWithoutASpotExponent) {
    // The converter's plant in the second version holds both kinds of light.
    const std::filesystem::path folder = std::filesystem::path(KORVANT_FIXTURES) / "jtfile";
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(TempFolder::read(folder / "plant.jt"), read, error))
        << error;
    // Counted so that the test cannot pass on a plant without lights, in which case the loop would
    // check nothing.
    int lights = 0;
    for (int i = 0; i < read.root->numAttributes(); ++i) {
        const auto* light = dynamic_cast<const JtLight*>(read.root->attribute(i));
        if (!light)
            continue;
        ++lights;
        EXPECT_EQ(light->coordSystem(), JT_COORDSYS_WCS);
        EXPECT_EQ(light->auxVector(), (JtLight::AuxVector{0, 0, 0}));
        if (const auto* point = dynamic_cast<const JtPointLight*>(light)) {
            EXPECT_EQ(point->spotExponent(), 0);
        }
    }
    EXPECT_GT(lights, 0);
}

TEST(JtFile, SharedObjectsStayShared) {
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(bytesOf(*sharedScene()), read, error)) << error;
    const auto& root = static_cast<const JtAssemblyNode&>(*read.root);
    const auto& left = static_cast<const JtPartNode&>(*root.child(0));
    const auto& right = static_cast<const JtPartNode&>(*root.child(1));
    // Compares addresses, not contents: two equal copies of the material would fail. The next line
    // asks the same of the instance, whose original must be the very part that is the root's first
    // child.
    EXPECT_EQ(left.shape(0).shape->attribute(0), right.shape(0).shape->attribute(0));
    EXPECT_EQ(static_cast<const JtInstanceNode&>(*root.child(2)).original(), &left);
}

// The file of the shared scene with one byte of its material's state replaced, counted from
// the force flag (-1: the options byte; 1 to 4: the field mask's bytes, lowest first). The
// force flag is found where the file of the scene with a forced material differs.
std::string stateByte(const std::string& good, int fromForce, char value) {
    // The scene is built again and differs from the good one in the flag alone. Because both strip
    // sets share the material, the change through the first part reaches the single copy in the
    // file.
    JtRef<JtAssemblyNode> forced = sharedScene();
    auto& part = static_cast<JtPartNode&>(*forced->child(0));
    part.shape(0).shape->attribute(0)->setForceFlag(true);
    const std::string other = bytesOf(*forced);
    EXPECT_EQ(other.size(), good.size());
    // Both files have the same length, so the flag is the first position where they differ. If
    // none is found, force ends at the size of the file, and at() below throws for an offset of 0
    // or more.
    std::size_t force = 0;
    while (force < good.size() && good[force] == other[force])
        ++force;
    EXPECT_LT(force, good.size()) << "the force flag is not written";
    std::string bytes = good;
    // An offset of -1 is converted to the largest size_t and the sum wraps round to force - 1, the
    // options byte just before the flag.
    bytes.at(force + fromForce) = value;
    return bytes;
}

TEST(JtFile, BrokenFilesAreRefusedWithAReason) {
    const std::string good = bytesOf(*sharedScene());
    // Writes four bytes in the machine's own order, so the patch relies on that being the order of
    // the file. The caller has to keep the offset at least four bytes from the end.
    const auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + at, &value, sizeof value);
        return bytes;
    };
    // Magic (11 bytes), version, option count (no options), object count.
    const std::size_t versionAt = 11, objectCountAt = 19;
    // Kept in a variable because the case holds a bare pointer to its text, which must outlive the
    // loop.
    const std::string newerVersion = "version " + std::to_string(Jt::file::version + 1);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The expected reasons differ by fault, so a file refused at the wrong check fails the test.
    // The last case sets the top byte of the mask to 0x80, which is bit 31.
    const Case cases[] = {
        {"empty", "", "ends early"},
        {"wrong magic", "KORVANT-JX\n" + good.substr(11), "wrong magic"},
        {"other version", patched(versionAt, Jt::file::version + 1), newerVersion.c_str()},
        {"huge object count", patched(objectCountAt, 0xFFFFFFF0u), "exceeds"},
        {"root beyond the objects", patched(good.size() - 4, 9999), "comes later"},
        {"bytes after the end", good + "x", "follow the end"},
        {"unknown kind", good.substr(0, 23) + '\x63' + good.substr(24), "unknown object kind"},
        // The material's state: its options byte, force flag and field mask.
        {"a force flag of 2", stateByte(good, 0, 2), "attribute state"},
        {"unknown option bits", stateByte(good, -1, 0x0A), "attribute state"},
        {"mask bits past the fields", stateByte(good, 4, 0x80), "attribute state"},
    };
    for (const Case& k : cases) {
        JtFileContents read;
        std::string error;
        EXPECT_FALSE(JtFileReader::readBytes(k.bytes, read, error)) << k.what;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
        // A refused file must leave no half-built scene with the caller.
        EXPECT_FALSE(read.root) << k.what;
    }
}

TEST(JtFile, AnotherVersionIsToldApartFromOtherFaults) {
    const std::string good = bytesOf(*sharedScene());
    const std::size_t versionAt = 11;
    const auto withVersion = [&](std::uint32_t version) {
        std::string bytes = good;
        std::memcpy(bytes.data() + versionAt, &version, sizeof version);
        return bytes;
    };
    // The last case has a valid version and lacks its final byte. It must give code 0, so callers
    // can tell a file of another version from a damaged one.
    const std::pair<std::string, std::int32_t> cases[] = {
        {withVersion(0), JtFileReader::versionTooOld},
        {withVersion(Jt::file::version + 1), JtFileReader::versionTooNew},
        {good.substr(0, good.size() - 1), 0},
    };
    for (const auto& [bytes, expected] : cases) {
        JtFileContents read;
        std::string error;
        // Starts at a value that is none of the expected results, so a reader that left the code
        // untouched would be noticed.
        std::int32_t code = -1;
        EXPECT_FALSE(JtFileReader::readBytes(bytes, read, error, code));
        EXPECT_EQ(code, expected) << error;
    }
    JtFileContents read;
    std::string error;
    std::int32_t code = -1;
    EXPECT_TRUE(JtFileReader::readBytes(good, read, error, code));
    EXPECT_EQ(code, 0);
    // The number is written out here and not taken from the format's constant, so a new file
    // version requires a deliberate change of this line.
    EXPECT_EQ(JtFileReader::supportedVersion(), (std::pair{4, 0}));
}

TEST(JtFile, EveryCutOfAFileIsRefused) {
    const std::string good = bytesOf(*sharedScene());
    // Runs from the empty file to one byte short of the whole, so it covers a break inside each
    // field and between fields.
    for (std::size_t length = 0; length < good.size(); ++length) {
        JtFileContents read;
        std::string error;
        EXPECT_FALSE(JtFileReader::readBytes(good.substr(0, length), read, error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(JtFile, AReferenceToALaterObjectOrOfTheWrongKindIsRefused) {
    // A group whose one child is the group itself: object 0 naming object 0.
    std::string bytes(Jt::file::magic);
    const auto put = [&](std::uint32_t value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Header of a file with no options and one object.
    put(Jt::file::version);
    put(0);
    put(1);
    bytes += static_cast<char>(Jt::file::Kind::Group);
    put(0);          // properties
    put(0xFFFFFFFF); // mask
    put(0);          // attributes
    put(1);          // children
    // The child's index, which is the group's own. Naming just earlier objects is what rules out
    // loops in a file, so an object may not name itself either. The value after it is the root
    // index.
    put(0);
    put(0);
    JtFileContents read;
    std::string error;
    EXPECT_FALSE(JtFileReader::readBytes(bytes, read, error));
    EXPECT_NE(error.find("comes later"), std::string::npos) << error;
}

// A file of plain groups, each naming its children by index; the last group is the root.
std::string groupFile(const std::vector<std::vector<std::uint32_t>>& groups) {
    std::string bytes(Jt::file::magic);
    const auto put = [&](std::uint32_t value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    put(Jt::file::version);
    put(0);
    put(static_cast<std::uint32_t>(groups.size()));
    for (const auto& children : groups) {
        bytes += static_cast<char>(Jt::file::Kind::Group);
        put(0);          // properties
        put(0xFFFFFFFF); // mask
        put(0);          // attributes
        put(static_cast<std::uint32_t>(children.size()));
        for (std::uint32_t child : children)
            put(child);
    }
    put(static_cast<std::uint32_t>(groups.size() - 1));
    return bytes;
}

// Each group holds the one before it twice.
std::string doubledChain(std::uint32_t levels) {
    // Three levels give {}, {0, 0}, {1, 1}. The file grows by one group a level while the unfolded
    // scene doubles.
    std::vector<std::vector<std::uint32_t>> groups{{}};
    for (std::uint32_t i = 1; i < levels; ++i)
        groups.push_back({i - 1, i - 1});
    return groupFile(groups);
}

// Two groups a level, each holding both of the level below: the root unfolds into about
// 2^(levels + 1) groups.
std::string braidedChains(std::uint32_t levels) {
    // Two levels give {}, {}, {0, 1}, {0, 1} and the root {2, 3}. No group names one child twice,
    // so such a file passes that check and tests the bound on the unfolded size.
    std::vector<std::vector<std::uint32_t>> groups{{}, {}};
    for (std::uint32_t i = 1; i < levels; ++i)
        for (int side = 0; side < 2; ++side)
            groups.push_back({2 * i - 2, 2 * i - 1});
    groups.push_back({static_cast<std::uint32_t>(groups.size() - 2),
                      static_cast<std::uint32_t>(groups.size() - 1)});
    return groupFile(groups);
}

TEST(JtFile, ASceneThatUnfoldsTooFarIsRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // A chain of 24 levels has 49 groups in the file but unfolds into 2^25 - 1 = 33554431, beyond
    // the limit of 2^24 = 16777216. The 16 levels read further down unfold into 131071.
    const Case cases[] = {
        {"a child twice", groupFile({{}, {0, 0}}), "twice"},
        {"a thousand levels, each the one below twice", doubledChain(1000), "twice"},
        {"braided chains", braidedChains(24), "unfolds into more than 16777216"},
    };
    for (const Case& k : cases) {
        JtFileContents read;
        std::string error;
        EXPECT_FALSE(JtFileReader::readBytes(k.bytes, read, error)) << k.what;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
    }
    // Sharing below the limit is kept.
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(braidedChains(16), read, error)) << error;
    const auto& root = static_cast<const JtGroup&>(*read.root);
    // The two groups below the root must hold the same child object, not equal copies of it.
    EXPECT_EQ(static_cast<const JtGroup&>(*root.child(0)).child(0),
              static_cast<const JtGroup&>(*root.child(1)).child(0));
}

// A chain of groups in memory, the root first.
JtRef<JtGroup> groupChain(int levels) {
    JtRef<JtGroup> root(new JtGroup);
    // A plain pointer is enough to walk down, because each group is kept alive by the one that
    // holds it and the first by root.
    JtGroup* inner = root.get();
    for (int i = 1; i < levels; ++i) {
        JtRef<JtGroup> child(new JtGroup);
        inner->appendChild(child);
        inner = child.get();
    }
    return root;
}

TEST(JtFile, ASceneNestedTooDeeplyIsRefused) {
    // The file names the innermost group first: object 0 is empty, object 1 holds 0, and so on up
    // to the root.
    const auto chainFile = [](std::uint32_t levels) {
        std::vector<std::vector<std::uint32_t>> groups{{}};
        for (std::uint32_t i = 1; i < levels; ++i)
            groups.push_back({i - 1});
        return groupFile(groups);
    };
    JtFileContents read;
    std::string error;
    EXPECT_FALSE(JtFileReader::readBytes(chainFile(1001), read, error));
    EXPECT_NE(error.find("deeper than 1000"), std::string::npos) << error;
    EXPECT_TRUE(JtFileReader::readBytes(chainFile(1000), read, error)) << error;
    // At exactly the limit the writer must also accept the scene. The equal bytes show that it
    // puts a child ahead of its holder, although groupChain builds from the root down.
    EXPECT_EQ(bytesOf(*groupChain(1000)), chainFile(1000));
}

TEST(JtFile, TheWriterRefusesWhatTheReaderWould) {
    JtRef<JtGroup> longName(new JtGroup);
    // The limit counts UTF-16 units, so the name is built as a u16string one unit too long.
    longName->addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(JtString(
                                            std::u16string(Jt::file::maxTextUnits + 1, u'x')))));
    // Two groups a level, each holding both of the level below.
    JtRef<JtGroup> braided(new JtGroup);
    // The same shape as braidedChains(24), built in memory: the first pair and 23 more make 24
    // levels below the root.
    std::vector<JtRef<JtGroup>> below{new JtGroup, new JtGroup};
    for (int level = 1; level < 24; ++level) {
        std::vector<JtRef<JtGroup>> above{new JtGroup, new JtGroup};
        for (const auto& holder : above)
            for (const auto& held : below)
                holder->appendChild(held);
        // Dropping the references to the lower pair is fine, as the groups above hold them.
        below = above;
    }
    for (const auto& held : below)
        braided->appendChild(held);
    JtRef<JtGroup> doubled(new JtGroup);
    JtRef<JtGroup> twice(new JtGroup);
    doubled->appendChild(twice);
    // The group in memory can hold one child twice, so it falls to the writer to refuse it.
    doubled->appendChild(twice);
    struct Case {
        const char* what;
        JtRef<JtNode> root;
        std::vector<std::int32_t> options;
        const char* reason;
    };
    // The limits appear as digits in the expected reasons but partly as constants in the inputs;
    // changing a limit means changing both.
    const Case cases[] = {
        {"too many options", sharedScene(), std::vector<std::int32_t>(Jt::file::maxOptions + 1),
         "more than 4096 options"},
        {"a text too long", longName, {}, "longer than 1048576"},
        {"nested too deeply", groupChain(1001), {}, "deeper than 1000"},
        {"unfolding too far", braided, {}, "unfolds into more than 16777216"},
        {"a child twice", doubled, {}, "one child twice"},
    };
    TempFolder folder;
    const std::string path = (folder / "scene.jt").string();
    for (const Case& k : cases) {
        std::string bytes, error;
        EXPECT_FALSE(JtFileWriter::writeBytes(*k.root, k.options, bytes, error)) << k.what;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
        EXPECT_FALSE(JtFileWriter::writeFile(*k.root, k.options, path, error)) << k.what;
        // Writing to a file must fail without creating the target or leaving anything else in the
        // folder.
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << k.what;
    }
    // Up to the limits a file is written and read back.
    std::string bytes, error;
    JtFileContents read;
    ASSERT_TRUE(
        JtFileWriter::writeBytes(*sharedScene(), std::vector<std::int32_t>(4096), bytes, error))
        << error;
    EXPECT_TRUE(JtFileReader::readBytes(bytes, read, error)) << error;
}

// An attribute class of an application: the file has no place for it.
class UnlistedAttribute : public JtAttribute {
    JT_DECLARE_TYPE
public:
    UnlistedAttribute() = default;
    JtRef<JtBase> _virtualClone() const override { return new UnlistedAttribute(*this); }
};

// The name given here is what the writer's error is searched for, so that a user learns which
// class stood in the way.
const JtType* UnlistedAttribute::classType() {
    static const JtType type(
        JtTypeId::fromGuid(0x5A5A0002, 0x4321, 0x8765, {2, 3, 5, 7, 11, 13, 17, 19}),
        "UnlistedAttribute", JtAttribute::classType(), sizeof(UnlistedAttribute),
        Jt::createDefault<UnlistedAttribute>);
    return &type;
}

TEST(JtFile, WriterRefusesWhatTheFileCannotHold) {
    std::string bytes, error;
    JtRef<JtAssemblyNode> root(new JtAssemblyNode);
    root->appendAttribute(JtRef<JtAttribute>(new UnlistedAttribute));
    EXPECT_FALSE(JtFileWriter::writeBytes(*root, {}, bytes, error));
    EXPECT_NE(error.find("UnlistedAttribute"), std::string::npos) << error;

    // An assembly cannot come to hold an instance of itself, so no loop reaches the writer.
    JtRef<JtAssemblyNode> looped(new JtAssemblyNode);
    JtRef<JtInstanceNode> instance(new JtInstanceNode);
    ASSERT_TRUE(instance->setOriginal(looped));
    // The instance already refers to looped, so adding it would close a circle and appendChild
    // returns false. The assembly stays without children and can still be written.
    EXPECT_FALSE(looped->appendChild(instance));
    EXPECT_TRUE(JtFileWriter::writeBytes(*looped, {}, bytes, error)) << error;
}

TEST(JtFile, AFileThatCannotBeWrittenIsReportedAndNotLeftBehind) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(
        JtFileWriter::writeFile(*sharedScene(), {}, (folder / "no/such.jt").string(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    const std::string path = (folder / "scene.jt").string();
    {
        // A disk that is full after a few bytes.
        FileSizeLimit full(16);
        EXPECT_FALSE(JtFileWriter::writeFile(*sharedScene(), {}, path, error));
    }
    // A position of 0 means that the message starts with this text, path included.
    EXPECT_EQ(error.find("cannot write " + path), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // A file written before stays whole when writing over it fails.
    TempFolder::write(path, "earlier scene");
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(JtFileWriter::writeFile(*sharedScene(), {}, path, error));
    }
    EXPECT_EQ(TempFolder::read(path), "earlier scene");
    std::filesystem::remove(path);
    ASSERT_TRUE(JtFileWriter::writeFile(*sharedScene(), {}, path, error)) << error;
    JtFileContents read;
    ASSERT_TRUE(JtFileReader::readFile(path, read, error)) << error;
    EXPECT_FALSE(JtFileReader::readFile((folder / "absent.jt").string(), read, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(JtFile, OnlyARegularFileOfBoundedSizeIsRead) {
    TempFolder folder;
    // A pipe nobody writes to would hold the reading up for ever.
    const std::string pipe = (folder / "pipe.jt").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Sparse: it takes no room on the disk.
    const std::string huge = (folder / "huge.jt").string();
    // The file has to exist before it can be resized. One byte over the limit of 1073741824 is
    // enough to be refused.
    TempFolder::write(huge, "");
    std::filesystem::resize_file(huge, Jt::file::maxFileBytes + 1);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {pipe, "not a regular file"},
        {folder.path().string(), "not a regular file"},
        {huge, "larger than 1073741824 bytes"},
    };
    for (const Case& k : cases) {
        JtFileContents read;
        std::string error;
        EXPECT_FALSE(JtFileReader::readFile(k.path, read, error)) << k.path;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.path << ": " << error;
        EXPECT_FALSE(read.root) << k.path;
    }
}

TEST(JtFileDeathTest, RunningOutOfMemoryIsAFailureNotAnEscape) {
    // A million empty groups: 17 bytes each in the file, far more in memory.
    const std::string bytes = groupFile(std::vector<std::vector<std::uint32_t>>(1000000));
    TempFolder folder;
    const std::string path = (folder / "groups.jt").string();
    TempFolder::write(path, bytes);
    // This runs in the child process of the death test, so the restriction on allocations ends
    // with that process and does not touch the other tests.
    const auto refusedForMemory = [&] {
        FailingAllocation::refuseAbove(1 << 20);
        JtFileContents read;
        std::string fromBytes, fromFile;
        // The second read is tried once the first has been refused. If neither is taken, both have
        // run and both must name memory as the reason.
        const bool taken = JtFileReader::readBytes(bytes, read, fromBytes) ||
                           JtFileReader::readFile(path, read, fromFile);
        return !taken && fromBytes.find("memory") != std::string::npos &&
               fromFile.find("memory") != std::string::npos;
    };
    // _Exit ends the child at once, without destructors of static objects. An exception that got
    // out of the reader would end it with another status, and the expectation would fail.
    EXPECT_EXIT(std::_Exit(refusedForMemory() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(JtFile, WritingThroughALinkReplacesTheFileItNames) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "sub");
    TempFolder::write(folder / "sub/kept.jt", "earlier scene");
    // The link's text is relative and is resolved from the folder the link lies in, not from the
    // working directory. The second link points to a file that does not exist yet and that writing
    // must create.
    std::filesystem::create_symlink("sub/kept.jt", folder / "link.jt");
    std::filesystem::create_symlink("sub/new.jt", folder / "dangling.jt");
    struct Case {
        const char* written;
        const char* link;
        const char* target;
    };
    const Case cases[] = {
        {"link.jt", "sub/kept.jt", "sub/kept.jt"},
        {"dangling.jt", "sub/new.jt", "sub/new.jt"},
    };
    const std::string expected = bytesOf(*sharedScene());
    for (const Case& k : cases) {
        std::string error;
        ASSERT_TRUE(
            JtFileWriter::writeFile(*sharedScene(), {}, (folder / k.written).string(), error))
            << error;
        // Replacing a file by renaming onto the given path would turn the link into a regular
        // file. The link must survive with its text unchanged and the new bytes must be in the
        // file it names.
        ASSERT_TRUE(std::filesystem::is_symlink(folder / k.written)) << k.written;
        EXPECT_EQ(std::filesystem::read_symlink(folder / k.written), k.link);
        EXPECT_EQ(TempFolder::read(folder / k.target), expected) << k.written;
    }
    // Just kept.jt and new.jt may be there, which shows that no temporary file stays behind beside
    // the targets.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sub"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(JtFile, WritingOverAFileKeepsItsPermissions) {
    TempFolder folder;
    const std::filesystem::path path = folder / "kept.jt";
    TempFolder::write(path, "earlier scene");
    using std::filesystem::perms;
    // The modes are 0600 and 0666. A newly created file gets neither by chance: 0600 is narrower
    // than usual, and a common umask would take the write permission of others away from 0666. The
    // old file's mode therefore has to be carried over to the one that replaces it.
    for (const perms mode : {perms::owner_read | perms::owner_write,
                             perms::owner_read | perms::owner_write | perms::group_read |
                                 perms::group_write | perms::others_read | perms::others_write}) {
        std::filesystem::permissions(path, mode);
        std::string error;
        ASSERT_TRUE(JtFileWriter::writeFile(*sharedScene(), {}, path.string(), error)) << error;
        EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
    }
}

// Every occurrence of the value's bytes replaced by the other value's.
template <class T> std::string replaced(std::string bytes, T value, T by) {
    const std::string from(reinterpret_cast<const char*>(&value), sizeof value);
    const std::string to(reinterpret_cast<const char*>(&by), sizeof by);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
        bytes.replace(at, from.size(), to);
    return bytes;
}

TEST(JtFile, NonFiniteVerticesAndTransformsAreNeitherWrittenNorRead) {
    // A part whose one strip and transform carry the values given.
    const auto part = [](float position, float normal, float uv, double shift) {
        JtRef<JtPartNode> part(new JtPartNode);
        JtRef<JtTriStripSet> set(new JtTriStripSet);
        auto writing = set->mesh().lockWrite();
        for (float x : {0.0f, 1.0f, 2.0f})
            set->mesh().addVertex(writing, {{x, 0, position}, {0, normal, 1}, 0, {uv, 0}});
        const std::int32_t strip[] = {0, 1, 2};
        set->mesh().addPrimitive(writing, strip);
        part->addShape(set, 0);
        // The identity matrix with the shift in element 12.
        const JtXform::Matrix::Elements matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, shift, 0, 0, 1};
        part->appendAttribute(JtRef<JtAttribute>(new JtXform(JtXform::Matrix(matrix))));
        return part;
    };
    // The values are chosen to occur nowhere else in the scene, unlike 0 or 1, so that replacing
    // their bytes hits the intended field.
    const float position = 1234.5f, normal = 0.75f, uv = 0.375f;
    const double shift = 4321.25;
    const std::string good = bytesOf(*part(position, normal, uv, shift));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        JtRef<JtNode> scene;
        std::string bytes;
        const char* reason;
    };
    // Each case pairs a scene for the writer with a patched file for the reader, as the writer
    // refuses to produce such a file. The transform is in double precision, hence the casts.
    const Case cases[] = {
        {"position", part(nan, normal, uv, shift), replaced(good, position, nan), "vertex"},
        {"normal", part(position, inf, uv, shift), replaced(good, normal, inf), "vertex"},
        {"uv", part(position, normal, -inf, shift), replaced(good, uv, -inf), "vertex"},
        {"transform", part(position, normal, uv, double(inf)), replaced(good, shift, double(nan)),
         "transform matrix"},
    };
    for (const Case& k : cases) {
        std::string bytes, error;
        EXPECT_FALSE(JtFileWriter::writeBytes(*k.scene, {}, bytes, error)) << k.what;
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.what << ": " << error;
        // Makes sure that the value was found and replaced; otherwise the reader would be given
        // the good file.
        EXPECT_NE(k.bytes, good) << k.what;
        JtFileContents read;
        EXPECT_FALSE(JtFileReader::readBytes(k.bytes, read, error)) << k.what;
        EXPECT_NE(error.find(std::string("invalid ") + k.reason), std::string::npos)
            << k.what << ": " << error;
    }
}

TEST(JtFile, LightsImagesAndViewsHoldFiniteRealsOnly) {
    // Each real of the attributes at its own value, so its bytes can be found in the file.
    constexpr int fields = 11;
    // The index into r is also the index into reasons below: r[0] is the image's centre and r[10]
    // the view's aspect. A new field has to be added at the same place in both.
    auto part = [](std::array<float, fields> r) {
        JtRef<JtPartNode> part(new JtPartNode);
        JtRef<JtTexImage> image(new JtTexImage);
        image->setCenter({r[0], 0});
        image->setTranslation({0, r[1]});
        image->setRotation(r[2]);
        image->setScale({r[3], 1});
        part->appendAttribute(JtRef<JtAttribute>(image));
        JtRef<JtPointLight> light(new JtPointLight);
        light->setPosition({0, 0, r[4]});
        part->appendAttribute(JtRef<JtAttribute>(light));
        JtRef<JtPmiAttribute> pmi(new JtPmiAttribute);
        JtPmiModelView view;
        view.direction = {0, r[5], -1, 1};
        view.eye = {r[6], 0, 0};
        view.target = {0, 0, r[7]};
        view.extent = {0, r[8], 0};
        view.scale = r[9];
        view.aspect = r[10];
        pmi->addModelView(view);
        part->appendAttribute(JtRef<JtAttribute>(pmi));
        return part;
    };
    std::array<float, fields> values;
    for (int i = 0; i < fields; ++i)
        values[i] = 1111.125f + 17.5f * i;
    const std::string good = bytesOf(*part(values));
    const char* reasons[fields] = {"image centre", "image translation", "image rotation",
                                   "image scale",  "light position",    "view direction",
                                   "view eye",     "view target",       "view extent",
                                   "view scale",   "view aspect"};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < fields; ++i) {
        // Odd indices get a NaN and even ones minus infinity, so both sorts of non-finite value
        // are tried without doubling the cases.
        const float bad = i % 2 ? nan : -inf;
        std::array<float, fields> badValues = values;
        badValues[i] = bad;
        std::string bytes, error;
        EXPECT_FALSE(JtFileWriter::writeBytes(*part(badValues), {}, bytes, error)) << reasons[i];
        EXPECT_NE(error.find(reasons[i]), std::string::npos) << reasons[i] << ": " << error;
        const std::string badBytes = replaced(good, values[i], bad);
        EXPECT_NE(badBytes, good) << reasons[i];
        JtFileContents read;
        EXPECT_FALSE(JtFileReader::readBytes(badBytes, read, error)) << reasons[i];
        EXPECT_NE(error.find(std::string("invalid ") + reasons[i]), std::string::npos)
            << reasons[i] << ": " << error;
    }
}

TEST(JtFile, AnObjectWithManyPropertiesIsReadWhole) {
    // So many keys that looking each up among all before it would take many minutes.
    constexpr int count = 300000;
    JtRef<JtGroup> root(new JtGroup);
    for (int i = 0; i < count; ++i) {
        char key[16];
        // Three letters and seven digits make 10 characters, which fit the buffer with their end
        // mark. The number makes the keys distinct.
        std::snprintf(key, sizeof key, "key%07d", i);
        ASSERT_TRUE(root->addProp(JtRef<JtStringPropAtom>(new JtStringPropAtom(JtString(key))),
                                  JtRef<JtPropAtom>(new JtInt32PropAtom(i))));
    }
    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readBytes(bytesOf(*root), read, error)) << error;
    ASSERT_EQ(read.root->numProps(), count);
    // First, middle and last property: the order must be kept, and the value must be the number
    // its key was made from, such as 150000 for the middle one.
    for (int i : {0, count / 2, count - 1}) {
        const auto& [key, value] = read.root->prop(i);
        EXPECT_EQ(key->value(), root->prop(i).first->value()) << i;
        EXPECT_EQ(static_cast<const JtInt32PropAtom&>(*value).value(), i) << i;
        // Looking the key up must lead to the same atom as going by index, so the lookup by key
        // works on an object that was read from a file.
        EXPECT_EQ(read.root->propValue(key.get()), value.get()) << i;
    }
}

} // namespace
