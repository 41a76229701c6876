// A frame's representation dialog as the frame sees it: what each event takes from the dialog
// and gives it, and how an applied change reaches the frames derived from it.
#include "KorvantCore/api/RepresentationDialogView.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"

#include <gtest/gtest.h>

namespace {

using Area = Network::ContentRectangle;
using Pair = NwObj::Pair;

// The dialog's fields as plain values; a field holding no whole number reads as none.
struct FakeRepresentationDialog : RepresentationDialogView {
    // The dialog counts modes from 1 while the frame counts visibility from 0, so mode 2 stands
    // for visibility 1 and a frame with visibility 2 is shown as mode 3.
    int mode = 1;
    bool modeOwn = false;
    // Nothing the frame calls sets this flag, because showMode leaves it alone. A test that wants
    // its mode taken as the frame's own on apply has to set it by hand.
    bool modeTouched = false;
    std::optional<Area> area = Area{};
    std::optional<Pair> origin = Pair{0, 0};
    bool sectionOwn = false;
    bool calculate = false;
    std::uint8_t keptVisibility = 0;
    Area keptArea;
    Pair keptOrigin{0, 0};
    // Counts the calls that change the area edits without touching keptArea. The tests use it to
    // tell a section the frame computed itself from one it took as entered.
    int areaShownOnly = 0;

    void showMode(int value, bool own) override {
        mode = value;
        modeOwn = own;
    }
    int selectedMode() const override { return mode; }
    bool modeChanged() const override { return modeTouched; }
    void setVisibility(std::uint8_t visibility) override { keptVisibility = visibility; }
    std::uint8_t rememberedVisibility() const override { return keptVisibility; }
    // Assigning to the optional yields the optional just filled, so the dereference cannot meet an
    // empty one. Edits and remembered area end up equal here, unlike in setPosAndSizeEditfields,
    // which leaves keptArea as it was.
    void setPosAndSize(const Area& shown) override { keptArea = *(area = shown); }
    void setPosAndSizeEditfields(const Area& shown) override {
        area = shown;
        ++areaShownOnly;
    }
    std::optional<Area> getPosAndSize() const override { return area; }
    Area rememberedPosAndSize() const override { return keptArea; }
    void setOriginCoord(Pair shown) override { keptOrigin = *(origin = shown); }
    std::optional<Pair> getOriginCoord() const override { return origin; }
    Pair rememberedOrigin() const override { return keptOrigin; }
    // One flag serves both directions: the frame sets it on fill, and a test overwrites it to say
    // whether the section is to be the frame's own.
    void setSectionChangeFlag(bool own) override { sectionOwn = own; }
    bool sectionChangeFlag() const override { return sectionOwn; }
    bool calculateAnyway() const override { return calculate; }
};

// The defaulted comparison covers these three values only. Whether a frame owns a value or takes
// it from its class frame is not part of it, so tests that care ask owns() separately.
struct FrameState {
    std::uint8_t visibility;
    Area area;
    Pair origin;
    bool operator==(const FrameState&) const = default;
};

FrameState stateOf(const Network& frame) {
    return {frame.visibility(), frame.contentRectangle(), frame.axesOrigin()};
}

class NetworkRepresentationTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The switch is static and outlives the test, so its earlier value is saved before it is
        // changed and put back in TearDown.
        boxesWereOff_ = CommandLineOptions::noMessageBox();
        CommandLineOptions::setNoMessageBox(true);
        plant = frame(root, "Plant");
        TestNode* machine = node(plant, "Machine");
        // The machine stands away from the origin at (100, 100), so a computed section has to span
        // both points, which the checks on computed areas depend on.
        machine->setPosition(200, 150, false, true);
        plant->setAxesOrigin({100, 100});
        plant->setVisibility(0);
    }
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(boxesWereOff_);
        FrameTest::TearDown();
    }
    FakeRepresentationDialog filled(Network& frame) {
        FakeRepresentationDialog dialog;
        // An ASSERT would not compile here, since it returns without a value. A failed fill is
        // therefore reported and the test carries on with whatever the dialog holds.
        EXPECT_TRUE(frame.representationDialogEvent(dialog, Network::representationFill));
        return dialog;
    }

    Network* plant = nullptr;
    bool boxesWereOff_ = false;
};

// A first round gives the frame a section of its own, so that the second fill has something other
// than defaults to show. The state to compare is taken between the two, after the apply, so only
// the second fill is checked for side effects.
TEST_F(NetworkRepresentationTest, FillingShowsTheFramesValuesAndChangesNothing) {
    plant->setVisibility(2);
    FakeRepresentationDialog applied = filled(*plant);
    applied.area = Area{0, 0, 300, 300};
    applied.sectionOwn = true;
    plant->representationDialogEvent(applied, Network::representationApply);
    const FrameState before = stateOf(*plant);
    const FakeRepresentationDialog dialog = filled(*plant);
    EXPECT_EQ(dialog.mode, 3);
    EXPECT_TRUE(dialog.modeOwn);
    EXPECT_EQ(dialog.keptVisibility, 2);
    EXPECT_EQ(dialog.area, plant->contentRectangle());
    EXPECT_EQ(dialog.origin, (Pair{100, 100}));
    EXPECT_TRUE(dialog.sectionOwn);
    EXPECT_EQ(stateOf(*plant), before);
}

TEST_F(NetworkRepresentationTest, TheRepresentationCommandOpensTheFramesDialog) {
    RecordingWindows windows;
    FrameWindows::install(&windows);
    const struct {
        const char* option;
        const char* title;
    } cases[] = {
        {"-UILanguage:ENU", ".Plant.Representation"},
        {"-UILanguage:DEU", ".Plant.Darstellung"},
        {"-UILanguage:JPN", ".Plant.Representation"},
    };
    using Opened = std::vector<std::pair<Network*, std::string>>;
    for (const auto& c : cases) {
        const char* arguments[] = {"korvant", c.option};
        LanguageResources::setCommandLine(2, arguments);
        // Cleared for each language, so the comparison also proves that one command opens exactly
        // one dialog.
        windows.representationDialogs.clear();
        EXPECT_TRUE(plant->onNetworkCommand(Network::representationCommand, false, false, false));
        EXPECT_EQ(windows.representationDialogs, (Opened{{plant, c.title}})) << c.option;
    }
    const char* plain[] = {"korvant"};
    // The command line is shared static state. Without this reset, the last language option would
    // carry over into later tests.
    LanguageResources::setCommandLine(1, plain);
}

// Preview keeps a given section even where it misses the origin: {10, 10, 5, 5} stays with the
// origin at (100, 100). Apply in mode 2 adjusts it. With the origin at (120, 130), a left edge of
// 150 moves to 120 while the width stays 100, and {0, 0, 50, 50} grows to 120 by 130 so that its
// far edges reach the origin. Apply in mode 1 leaves the section alone.
TEST_F(NetworkRepresentationTest, EachEventTakesTheDialogsValues) {
    const struct {
        const char* what;
        int event;
        int mode;
        Area area;
        Pair origin;
        bool calculate;
        // Compared only where areaShownOnly is 0. Rows with a computed section leave it empty and
        // are checked by bounds instead.
        FrameState expected;
        int areaShownOnly;
    } cases[] = {
        {"a section previewed",
         Network::representationPreview,
         2,
         {50, 60, 300, 200},
         {100, 100},
         false,
         {1, {50, 60, 300, 200}, {100, 100}},
         0},
        {"a previewed mode change alone",
         Network::representationPreview,
         3,
         {10, 10, 5, 5},
         {100, 100},
         false,
         {2, {10, 10, 5, 5}, {100, 100}},
         0},
        {"an empty section previewed takes the contents' extent and the origin",
         Network::representationPreview,
         2,
         {},
         {100, 100},
         false,
         {},
         1},
        {"Calculate Area recomputes a given section",
         Network::representationPreview,
         2,
         {0, 0, 20, 20},
         {100, 100},
         true,
         {},
         1},
        {"an icon applied",
         Network::representationApply,
         1,
         {0, 0, 20, 20},
         {150, 120},
         false,
         {0, {0, 0, 20, 20}, {150, 120}},
         0},
        {"a section left of the origin applied",
         Network::representationApply,
         2,
         {10, 20, 400, 300},
         {120, 130},
         false,
         {1, {10, 20, 400, 300}, {120, 130}},
         0},
        {"a section right of the origin moves its left edge to the origin",
         Network::representationApply,
         2,
         {150, 20, 100, 300},
         {120, 130},
         false,
         {1, {120, 20, 100, 300}, {120, 130}},
         0},
        {"a section above and short of the origin grows to it",
         Network::representationApply,
         2,
         {0, 0, 50, 50},
         {120, 130},
         false,
         {1, {0, 0, 120, 130}, {120, 130}},
         0},
        {"an unknown event", 7, 3, {1, 2, 3, 4}, {5, 6}, false, {0, {}, {100, 100}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plant->setVisibility(0);
        // All rows share one frame, so an apply first brings it back to visibility 0, an empty
        // section and the origin (100, 100). Mode 1 is needed for this, as it lets the empty
        // section stand. The unknown event's row expects exactly this state afterwards.
        FakeRepresentationDialog blank = filled(*plant);
        blank.mode = 1;
        blank.modeTouched = true;
        blank.area = Area{};
        blank.origin = Pair{100, 100};
        blank.sectionOwn = true;
        plant->representationDialogEvent(blank, Network::representationApply);
        // A new dialog starts its count at zero, so areaShownOnly reflects the tested event and
        // its fill, not the reset above.
        FakeRepresentationDialog dialog = filled(*plant);
        dialog.mode = c.mode;
        dialog.modeTouched = true;
        dialog.area = c.area;
        dialog.origin = c.origin;
        dialog.sectionOwn = true;
        dialog.calculate = c.calculate;
        // Event 7 returns true as well: an unknown event is ignored, not refused.
        EXPECT_TRUE(plant->representationDialogEvent(dialog, c.event));
        EXPECT_EQ(dialog.areaShownOnly, c.areaShownOnly);
        if (c.areaShownOnly == 0) {
            EXPECT_EQ(stateOf(*plant), c.expected);
            continue;
        }
        // The default section holds the machine at (200, 150) and the origin.
        const Area area = plant->contentRectangle();
        EXPECT_EQ(dialog.area, area) << "written back into the edits";
        EXPECT_TRUE(dialog.sectionOwn);
        // The exact extent is left open. The checks ask only that the section reaches from the
        // origin, at or left of 100, to the machine's position, at or right of 200, and likewise
        // from 100 to 150 vertically.
        EXPECT_LE(area.x, 100);
        EXPECT_LE(area.y, 100);
        EXPECT_GE(area.x + area.width, 200);
        EXPECT_GE(area.y + area.height, 150);
        EXPECT_NE(area, c.area);
    }
}

// Each row holds one bad value among otherwise acceptable ones, so a refusal can be traced to that
// value. Modes 1 to 3 are valid, which puts 0 and 4 just outside. Preview must refuse the same
// input as apply.
TEST_F(NetworkRepresentationTest, BadValuesAreRefusedAndChangeNothing) {
    const struct {
        const char* what;
        int mode;
        std::optional<Area> area;
        std::optional<Pair> origin;
    } cases[] = {
        {"no number in an area edit", 2, std::nullopt, Pair{100, 100}},
        {"no number in an origin edit", 2, Area{0, 0, 300, 300}, std::nullopt},
        {"a negative width", 2, Area{0, 0, -5, 300}, Pair{100, 100}},
        {"an area beyond the extent", 2, Area{32100, 0, 10, 10}, Pair{100, 100}},
        {"an origin beyond the extent", 2, Area{0, 0, 300, 300}, Pair{40000, 100}},
        {"a mode past the last", 4, Area{0, 0, 300, 300}, Pair{100, 100}},
        {"a mode before the first", 0, Area{0, 0, 300, 300}, Pair{100, 100}},
    };
    for (const int event : {int(Network::representationPreview), int(Network::representationApply)})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const FrameState before = stateOf(*plant);
            // Writing an unchanged visibility could still make it the frame's own, which
            // FrameState would not show.
            const bool ownedBefore = plant->owns(Network::ownVisibility);
            FakeRepresentationDialog dialog = filled(*plant);
            dialog.mode = c.mode;
            dialog.modeTouched = true;
            dialog.area = c.area;
            dialog.origin = c.origin;
            dialog.sectionOwn = true;
            EXPECT_FALSE(plant->representationDialogEvent(dialog, event));
            EXPECT_EQ(stateOf(*plant), before);
            EXPECT_EQ(plant->owns(Network::ownVisibility), ownedBefore);
        }
}

TEST_F(NetworkRepresentationTest, CancelRestoresTheValuesOfTheFillAfterSeveralPreviews) {
    FakeRepresentationDialog dialog = filled(*plant);
    const FrameState atFill = stateOf(*plant);
    // Two different previews show that cancel goes back to the fill and not merely one step. The
    // same dialog is passed throughout because it carries the remembered values, while its edits
    // still hold the last preview when cancel arrives.
    for (const Area area : {Area{0, 0, 300, 300}, Area{20, 30, 40, 50}}) {
        dialog.mode = 3;
        dialog.area = area;
        dialog.origin = Pair{40, 50};
        plant->representationDialogEvent(dialog, Network::representationPreview);
    }
    // Without a visible change beforehand, the check after cancel would pass even if cancel did
    // nothing.
    ASSERT_NE(stateOf(*plant), atFill);
    EXPECT_TRUE(plant->representationDialogEvent(dialog, Network::representationCancel));
    EXPECT_EQ(stateOf(*plant), atFill);
}

TEST_F(NetworkRepresentationTest, ADerivedFrameFollowsItsClassFramesRepresentation) {
    Network* sharing = copy(plant, NwObj::modeDerive, root, "Sharing");
    Network* ownMode = copy(plant, NwObj::modeDerive, root, "OwnMode");
    Network* ownBoth = copy(plant, NwObj::modeDerive, root, "OwnBoth");
    Network* belowOwnBoth = copy(ownBoth, NwObj::modeDerive, root, "BelowOwnBoth");
    // These values equal the ones plant already has, so at this point the frames differ from it
    // only in owning them. That ownership is what holds the later change back.
    ownMode->setVisibility(0);
    ownBoth->setVisibility(0);
    ownBoth->setAxesOrigin({100, 100});
    const FrameState ownBothBefore = stateOf(*ownBoth);
    const FrameState belowBefore = stateOf(*belowOwnBoth);

    FakeRepresentationDialog dialog = filled(*plant);
    dialog.mode = 2;
    dialog.modeTouched = true;
    dialog.area = Area{0, 0, 300, 300};
    // The origin lies inside the section, so apply has no reason to adjust the area and the
    // expected values are the entered ones.
    dialog.origin = Pair{110, 100};
    dialog.sectionOwn = true;
    ASSERT_TRUE(plant->representationDialogEvent(dialog, Network::representationApply));

    const FrameState applied{1, {0, 0, 300, 300}, {110, 100}};
    EXPECT_EQ(stateOf(*plant), applied);
    EXPECT_EQ(stateOf(*sharing), applied);
    EXPECT_FALSE(sharing->owns(Network::ownContentRectangle));
    EXPECT_EQ(stateOf(*ownMode), (FrameState{0, applied.area, applied.origin}))
        << "an own mode stays, the shared section follows";
    EXPECT_EQ(stateOf(*ownBoth), ownBothBefore);
    EXPECT_EQ(stateOf(*belowOwnBoth), belowBefore) << "not entered below a frame owning both";

    // The derived frame goes back to its class frame's section and mode.
    FakeRepresentationDialog inherit = filled(*ownMode);
    // With both flags off, apply gives up the frame's own values instead of storing the dialog's.
    // Visibility goes from its own 0 to the 1 that plant now has.
    inherit.modeTouched = false;
    inherit.sectionOwn = false;
    ASSERT_TRUE(ownMode->representationDialogEvent(inherit, Network::representationApply));
    EXPECT_EQ(stateOf(*ownMode), applied);
    EXPECT_FALSE(ownMode->owns(Network::ownVisibility));
    EXPECT_FALSE(ownMode->owns(Network::ownContentRectangle));
}

} // namespace
