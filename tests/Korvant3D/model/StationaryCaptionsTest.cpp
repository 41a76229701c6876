/*
 * Follows the name and label captions of stationary objects from a settings change to the picture
 * drawn. Showing captions creates the caption group at once, but its texts are made only by
 * updateCaptions on the frame, so the tests change something, update and then look. Pictures are
 * compared with one freshly made from the expected text, and sharing between a class and its heir
 * is seen by comparing geometry pointers.
 */
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/CaptionSettings.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/CaptionDisplay.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtMaterial.h"
#include "platform/jt/JtTexImage.h"
#include "platform/ui/UiApplication.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using CaptionSetting = ObjectSetting<Attr<CaptionSettings>>;

// Changes the switch alone and leaves the other caption settings of the object as they are.
void showCaptions(GraphObject& object, bool on) {
    CaptionSetting(&object, StationaryObject::captionSettingsAttribute)
        .change([on](CaptionSettings& captions) { captions.enabled = on; });
}

KvCaptionGroup* captionsOf(const GraphObject& object) {
    return getCaptionGroup(*object.sceneNode());
}

// Null when the object has no caption group, which is the case while its captions are hidden.
KvCaption* captionOf(const GraphObject& object, int position) {
    const KvCaptionGroup* group = captionsOf(object);
    return group ? captionAt(*group, position) : nullptr;
}

// The caption's picture is the one a caption of the text gets.
bool showsText(const KvCaption* caption, const QString& text) {
    // A caption whose text has not been made yet has no child, and one without a picture of its
    // own has no cache; both count as not showing the text.
    if (!caption || caption->numChildren() != 1 || !caption->textCache())
        return false;
    // Made by the same function and in the same colour as the name caption, so the comparison does
    // not depend on how the text is rendered. Labels are compared this way too, hence in the name
    // colour.
    const JtRef<KvCaption> expected(new KvCaption);
    setCaptionText(*expected, text, nameCaptionColour);
    return expected->textCache()->sameImage(*caption->textCache());
}

// The picture the caption's text geometry draws, its own or another caption's, is the text's.
bool drawsText(const KvCaption* caption, const QString& text) {
    // The board's face, before its border, carries the picture.
    const auto* board = caption && caption->numChildren() == 1
                            ? dynamic_cast<const JtGroup*>(caption->child(0))
                            : nullptr;
    // Looks at the texture in the geometry and not at the caption's cache, since a caption that
    // borrows another's geometry draws a picture that is not in its own cache.
    const JtTexImage* drawn =
        board && board->numChildren() > 0 ? findTexImage(*board->child(0)) : nullptr;
    if (!drawn)
        return false;
    const JtRef<KvCaption> expected(new KvCaption);
    setCaptionText(*expected, text, nameCaptionColour);
    return expected->textCache()->sameImage(*drawn);
}

// Null until the text has been made. Two captions share their text when this gives the same
// pointer for both, so compare it only after ruling out null.
const JtNode* textGeometryOf(const KvCaption* caption) {
    return caption && caption->numChildren() == 1 ? caption->child(0) : nullptr;
}

// A frame of the model holds a press bound to its core object; a press class and its heir, both
// bound, stand beside it.
class StationaryCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        frame = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        press = make("Press", new Network(nullptr, NwObj::modeDerive));
    }
    void TearDown() override {
        // Each object lets go of its core object first, so that neither side is destroyed while
        // still bound to the other.
        for (auto [object, core] : bound)
            object->unbindCoreObject();
        // The objects from make were created under the frame and are not deleted one by one here.
        frame->deleteObject();
        // Derived core objects go before their classes.
        for (auto entry = bound.rbegin(); entry != bound.rend(); ++entry)
            entry->second->destroyNow();
    }

    // Creates an object under the frame and binds it to the core object. TearDown destroys that
    // core object, so a test must not do so itself. A class has to be made before its heirs,
    // because TearDown goes through the list backwards: press, then heir, is destroyed as heir,
    // then press.
    StationaryObject* make(const char* name, NwObj* core, StationaryObject* origin = nullptr) {
        auto* object = GraphObject::create<StationaryObject>(frame, origin, origin ? 0 : 4);
        object->setName(name);
        object->linkCoreObject(core, false);
        bound.emplace_back(object, core);
        return object;
    }
    NwIcon& coreOf(const StationaryObject* object) {
        // The cast is unchecked: the object must be bound, and to a core object that is an NwIcon.
        return static_cast<NwIcon&>(*object->coreObject());
    }

    StationaryObject* frame = nullptr;
    StationaryObject* press = nullptr;
    std::vector<std::pair<StationaryObject*, NwObj*>> bound;
};

TEST_F(StationaryCaptions, ShownCaptionsShowTheNameInTheNameColourAfterTheUpdate) {
    EXPECT_EQ(captionsOf(*press), nullptr);
    showCaptions(*press, true);
    ASSERT_NE(captionsOf(*press), nullptr);
    // The group is there as soon as the setting changes, but the caption stays without text
    // geometry until the update.
    EXPECT_EQ(textGeometryOf(captionOf(*press, nameCaptionPosition)), nullptr) << "made lazily";

    frame->updateCaptions();
    const KvCaption* name = captionOf(*press, nameCaptionPosition);
    EXPECT_TRUE(showsText(name, QStringLiteral("Press")));
    // Child 0 of the board is the face with the picture, child 1 its border. The border carries
    // the colour checked below, where 0x66 / 255 = 0.4.
    const JtMaterial* border =
        findUserMaterial(*static_cast<const JtGroup&>(*textGeometryOf(name)).child(1));
    ASSERT_NE(border, nullptr);
    EXPECT_NEAR(border->diffuseColor()[0], 0x66 / 255.0, 1e-6);
    EXPECT_FALSE(hasLabelCaptions(*captionsOf(*press))) << "the core object has no label";

    showCaptions(*press, false);
    EXPECT_EQ(captionsOf(*press), nullptr);
}

TEST_F(StationaryCaptions, ARenameShowsTheNewNameAtTheNextUpdateFromTheFrame) {
    showCaptions(*press, true);
    frame->updateCaptions();
    press->setName("Lathe");
    // Until the next update the old picture stays, so setName alone does not redraw.
    EXPECT_TRUE(showsText(captionOf(*press, nameCaptionPosition), QStringLiteral("Press")));
    frame->updateCaptions();
    EXPECT_TRUE(showsText(captionOf(*press, nameCaptionPosition), QStringLiteral("Lathe")));
}

TEST_F(StationaryCaptions, AnHeirInheritingNameAndSettingsSharesItsOriginsCaptions) {
    showCaptions(*press, true);
    coreOf(press).setLabel(u"Tool 7", 1);
    // The core object is derived as well, so that the heir inherits the label along with the name.
    auto* coreHeir = press->coreObject()->cloneObject(NwObj::modeDerive);
    StationaryObject* heir = make("Heir", coreHeir, press);
    // Taking away the name that make gave it lets the heir inherit the name of press again.
    heir->setName(nullptr);
    ASSERT_FALSE(heir->hasOwnName());
    ASSERT_NE(captionsOf(*heir), nullptr) << "the inherited settings show captions";

    frame->updateCaptions();
    EXPECT_TRUE(showsText(captionOf(*press, nameCaptionPosition), QStringLiteral("Press")));
    for (int position : {nameCaptionPosition, labelBelowNamePosition, labelInNamePlacePosition}) {
        const JtNode* shared = textGeometryOf(captionOf(*press, position));
        ASSERT_NE(shared, nullptr) << position;
        // The same pointer is expected, not just an equal picture: the heir hangs the geometry of
        // press into its own caption.
        EXPECT_EQ(textGeometryOf(captionOf(*heir, position)), shared) << position;
    }

    // A name of its own is drawn for the heir itself.
    heir->setName("Heir");
    frame->updateCaptions();
    EXPECT_TRUE(showsText(captionOf(*heir, nameCaptionPosition), QStringLiteral("Heir")));
    EXPECT_TRUE(showsText(captionOf(*press, nameCaptionPosition), QStringLiteral("Press")));
}

// An heir that takes its class's name or label as its own, text unchanged, keeps showing it
// when the class changes its own: it no longer shows the class's picture, which the class's
// next text is drawn into.
TEST_F(StationaryCaptions, AnHeirTakingTheInheritedTextAsItsOwnKeepsItWhenTheClassChanges) {
    // The installed API is shared by the whole program, so the one found here is remembered and
    // put back at the end of the test.
    Vantrix3dAPI* const installed = Vantrix3dAPI::installed();
    Vantrix3dAPI::install(GetVantrix3dAPI());
    showCaptions(*press, true);
    coreOf(press).setLabel(u"Tool 7", 1);
    auto* coreHeir = press->coreObject()->cloneObject(NwObj::modeDerive);
    StationaryObject* heir = make("Heir", coreHeir, press);
    heir->setName(nullptr);
    // A second heir that never takes a text of its own, for comparison with the first at the end.
    StationaryObject* sharing =
        make("Sharing", press->coreObject()->cloneObject(NwObj::modeDerive), press);
    sharing->setName(nullptr);
    frame->updateCaptions();
    // Makes sure the heir really starts out on the geometry of press; without that the later
    // checks would prove nothing.
    ASSERT_EQ(textGeometryOf(captionOf(*heir, labelBelowNamePosition)),
              textGeometryOf(captionOf(*press, labelBelowNamePosition)));

    // The same text as the inherited one, yet from here on it is the heir's own, as the next check
    // confirms.
    heir->setName("Press");
    ASSERT_TRUE(heir->hasOwnName());
    coreOf(heir).setLabel(u"Tool 7", 1);
    ASSERT_TRUE(coreOf(heir).hasLabel());
    // This update must run while both texts are still equal. It is the moment at which the heir
    // has to leave the shared picture although no visible text changed; the following update draws
    // "Lathe" and "Tool 8" for the class.
    frame->updateCaptions();
    press->setName("Lathe");
    coreOf(press).setLabel(u"Tool 8", 1);
    frame->updateCaptions();
    EXPECT_TRUE(showsText(captionOf(*press, nameCaptionPosition), QStringLiteral("Lathe")));
    EXPECT_TRUE(showsText(captionOf(*press, labelBelowNamePosition), QStringLiteral("Tool 8")));
    // drawsText and not showsText, because it does not matter here whose geometry the heir uses,
    // only that the old text is still in it.
    EXPECT_TRUE(drawsText(captionOf(*heir, nameCaptionPosition), QStringLiteral("Press")));
    for (int position : {labelBelowNamePosition, labelInNamePlacePosition})
        EXPECT_TRUE(drawsText(captionOf(*heir, position), QStringLiteral("Tool 7"))) << position;
    // An heir that goes on inheriting shows the class's new texts.
    for (int position : {nameCaptionPosition, labelBelowNamePosition, labelInNamePlacePosition})
        EXPECT_EQ(textGeometryOf(captionOf(*sharing, position)),
                  textGeometryOf(captionOf(*press, position)))
            << position;
    Vantrix3dAPI::install(installed);
}

TEST_F(StationaryCaptions, TheCoreObjectsLabelShowsBelowTheNameAndFollowsItsChanges) {
    Vantrix3dAPI* const installed = Vantrix3dAPI::installed();
    Vantrix3dAPI::install(GetVantrix3dAPI());
    showCaptions(*press, true);
    coreOf(press).setLabel(u"Tool 7", 1);
    frame->updateCaptions();
    ASSERT_TRUE(hasLabelCaptions(*captionsOf(*press)));
    const KvCaption* below = captionOf(*press, labelBelowNamePosition);
    EXPECT_TRUE(showsText(below, QStringLiteral("Tool 7")));
    // The label has two places, below the name and in place of the name, and one geometry serves
    // both.
    EXPECT_EQ(textGeometryOf(captionOf(*press, labelInNamePlacePosition)), textGeometryOf(below));

    coreOf(press).setLabel(u"Tool 8", 1);
    frame->updateCaptions();
    EXPECT_TRUE(showsText(captionOf(*press, labelBelowNamePosition), QStringLiteral("Tool 8")));

    // An empty label takes the label captions away again at the next update, while the group
    // itself stays.
    coreOf(press).setLabel(u"", 1);
    frame->updateCaptions();
    EXPECT_FALSE(hasLabelCaptions(*captionsOf(*press)));
    Vantrix3dAPI::install(installed);
}

TEST_F(StationaryCaptions, AnObjectWhoseCoreObjectShowsNoCaptionsOrThatIsUnboundGetsNoTexts) {
    StationaryObject* folder = make("Folder", new NwObjFolder("Folder", true));
    // Made without make, since there is no core object to bind or to destroy; it goes with the
    // frame.
    auto* unbound = GraphObject::create<StationaryObject>(frame, nullptr, 4);
    unbound->setName("Loose");
    for (StationaryObject* object : {folder, unbound}) {
        showCaptions(*object, true);
        frame->updateCaptions();
        // With the group known to exist, the null geometry below means that the caption got no
        // text, not that captions are hidden.
        ASSERT_NE(captionsOf(*object), nullptr);
        EXPECT_EQ(textGeometryOf(captionOf(*object, nameCaptionPosition)), nullptr)
            << object->getName();
        EXPECT_FALSE(hasLabelCaptions(*captionsOf(*object))) << object->getName();
    }
}

} // namespace
