/*
 * Tests a diagram that gathers walks as counted flows and draws them as lines whose width follows
 * the count. Settings go in through named member requests that answer an error number, while flows
 * are added directly, in tenths of a metre. Switching a diagram on turns its flows into lines, for
 * a layer of the frame or for the 3D engine, and puts it on a static list of shown diagrams that
 * share one width per count. Tests that show a diagram therefore hide, reset or delete it before
 * they end, and after a reload they look the diagram up again.
 */
#include "KorvantCore/displays/NwSankey.h"

#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/displays/SankeyModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class NwSankeyTest : public SankeyModelTest {
protected:
    // The diagram is found by position, so it must be the frame's last child. The cast gives null
    // if that child has another type.
    NwSankey* readBack() {
        return dynamic_cast<NwSankey*>(frame->childAt(frame->childCount() - 1));
    }
    // Zero means the value was taken; otherwise the result is the message number of the refusal.
    std::uint32_t write(const char* name, double value,
                        TransientObject::Kind kind = TransientObject::kindReal) {
        return Request(name).number(value, kind).assign(*sankey).getErrorNumber();
    }
};

TEST_F(NwSankeyTest, ANewDiagramHasTheDefaultSettingsAllHeldLocally) {
    EXPECT_FLOAT_EQ(sankey->maximumWidth(), 0.6F);
    EXPECT_EQ(sankey->color(), 0x0082FFu);
    // Held in tenths of a metre, so 4 stands for 0.4 m.
    EXPECT_EQ(sankey->mergeDistance(), 4);
    EXPECT_TRUE(sankey->collectsData());
    EXPECT_FALSE(sankey->isActive());
    EXPECT_EQ(sankey->localFlags(), NwSankey::localAll);
}

TEST_F(NwSankeyTest, TheMergeDistanceIsStoredInTenthsUpToThreeMetres) {
    EXPECT_EQ(write("SegmentMergeDistance", 3.0, TransientObject::kindLength), 0u);
    EXPECT_EQ(sankey->mergeDistance(), 30);
    // 3.1 m would be 31 tenths, one past the limit of 30. The refusal must leave the stored 30
    // alone.
    EXPECT_EQ(write("SegmentMergeDistance", 3.1, TransientObject::kindLength),
              NwSankey::outOfRangeMessage);
    EXPECT_EQ(sankey->mergeDistance(), 30);
    // 0.26 m is 2.6 tenths and is rounded to 3, where cutting off the fraction would give 2.
    EXPECT_EQ(write("SegmentMergeDistance", 0.26, TransientObject::kindLength), 0u);
    EXPECT_EQ(sankey->mergeDistance(), 3);
}

TEST_F(NwSankeyTest, ValuesNoDiagramCanTakeAreRefusedAndTheOldOnesStay) {
    struct Case {
        const char* member;
        double value;
        std::uint32_t error;
    };
    const double huge = 1e300;
    // 1e300 fits no integer type, so Color and Layer must check the range before converting; in
    // C++ converting such a double is undefined. The two lengths are range errors instead, with a
    // different message.
    for (const Case& test : {Case{"Color", huge, NwSankey::incompatibleMessage},
                             Case{"Layer", -huge, NwSankey::incompatibleMessage},
                             Case{"MaximumWidth", huge, NwSankey::outOfRangeMessage},
                             Case{"SegmentMergeDistance", -0.2, NwSankey::outOfRangeMessage}})
        EXPECT_EQ(write(test.member, test.value), test.error) << test.member;
    EXPECT_EQ(sankey->color(), 0x0082FFu);
    EXPECT_EQ(sankey->layer(), 0);
    EXPECT_FLOAT_EQ(sankey->maximumWidth(), 0.6F);
    EXPECT_EQ(sankey->mergeDistance(), 4);
    EXPECT_EQ(write("Color", 255.7), 0u);
    EXPECT_EQ(sankey->color(), 255u) << "a real truncated";
}

TEST_F(NwSankeyTest, AClassCannotBeShown) {
    sankey->setClass(true);
    // The refusal comes from the member request, and the flag has to stay unset as well.
    EXPECT_EQ(Request("Active").boolean(true).assign(*sankey).getErrorNumber(),
              NwSankey::notForClassesMessage);
    EXPECT_FALSE(sankey->isActive());
}

TEST_F(NwSankeyTest, OneWalkAloneIsDrawnAQuarterOfTheMaximumWidthOnItsLayer) {
    sankey->setLayer(5);
    // The arguments are the direction bucket, the start x and y, the extent in x and y, the count
    // and the level. This walk starts at the origin and runs 100 tenths, or 10 m, along x.
    sankey->addBandFlow(0, 0, 0, 100, 0, 1, 0);
    // The largest count is never taken as less than 4, so a single walk does not fill the maximum
    // width: 0.6 m / 4 * 1 = 0.15 m.
    EXPECT_EQ(sankey->maxCount(), 4u);
    ASSERT_EQ(Request("Active").boolean(true).assign(*sankey).getErrorNumber(), 0u);
    ASSERT_EQ(sankey->lines().size(), 1u);
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.15F);
    EXPECT_FLOAT_EQ(sankey->lines()[0].x2, 10.0F);
    EXPECT_TRUE(sankey->isDisplayCurrent());
    ASSERT_NE(frame->graphics(), nullptr);
    EXPECT_FALSE(frame->graphics()->isEmpty());
    EXPECT_EQ(NwSankey::shownSankeys(), std::vector<NwSankey*>{sankey});

    ASSERT_EQ(Request("Active").boolean(false).assign(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(frame->graphics(), nullptr) << "the layer goes with the diagram";
    EXPECT_TRUE(NwSankey::shownSankeys().empty());
}

TEST_F(NwSankeyTest, ShownDiagramsShareTheWidthOfTheNarrowest) {
    NwSankey* narrow = addSankey("Narrow");
    for (NwSankey* diagram : {sankey, narrow}) {
        diagram->setLayer(3);
        // A count of 8 lies above the floor of 4, so it sets the scale itself.
        diagram->addBandFlow(0, 0, 0, 100, 0, 8, 0);
    }
    ASSERT_EQ(Request("MaximumWidth")
                  .number(0.3, TransientObject::kindLength)
                  .assign(*narrow)
                  .getErrorNumber(),
              0u);
    sankey->setActive(true);
    // Alone on the list, this diagram uses its own limit: 0.6 / 8 * 8 = 0.6 m.
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.6F);
    narrow->setActive(true);
    // The smallest maximum width is divided by the count of 8, which gives 0.0375 m per count for
    // both diagrams.
    EXPECT_FLOAT_EQ(NwSankey::widthPerCount(), 0.3F / 8);
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.3F) << "redrawn at the common scale";
    EXPECT_FLOAT_EQ(narrow->lines()[0].width, 0.3F);
    // The list of shown diagrams is static, so both come off it before the test ends.
    sankey->setActive(false);
    narrow->setActive(false);
}

TEST_F(NwSankeyTest, TheKeywordTextReadsBackToTheSameText) {
    sankey->setLayer(7);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    sankey->addBandFlow(0, 0, 0, 100, 0, 3, 0);
    sankey->addBandFlow(64, 0, 0, 50, 50, 1, 0);
    // The third walk lies on level 250 and so opens a second level. It starts at (10, 0) and runs
    // 40 tenths along y, which is bucket 128.
    sankey->addBandFlow(128, 10, 0, 0, 40, 2, 250);
    // A flow whose height changes, here from 0 to 2.5, goes into the level's sloped list and not
    // into a direction bucket.
    sankey->addLevelFlow(0, 0, 10, 0, 0.0F, 2.5F, 1, 0);
    const std::string first = reload();
    EXPECT_NE(first.find("NwSankey"), std::string::npos);
    EXPECT_NE(first.find("level 250"), std::string::npos);
    // The second text is written from the model that was just read, so anything lost or changed in
    // reading shows up as a difference.
    const std::string second = reload();
    EXPECT_EQ(first, second);
    NwSankey* read = readBack();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->layer(), 7);
    ASSERT_EQ(read->levels().size(), 2u);
    EXPECT_EQ(read->levels()[0]->bucket(64).front().count, 1u);
    EXPECT_EQ(read->levels()[0]->sloped().size(), 1u);
    EXPECT_EQ(read->levels()[1]->level(), 250);
    ASSERT_EQ(read->objects().size(), 1u);
}

TEST_F(NwSankeyTest, ObjectsReadAsTheObjectsTheEntriesName) {
    ASSERT_EQ(observe(*sankey, {"Pool", "WP"}), 0u);
    Request read("Objects");
    const TransientObject& listed = read.call(*sankey);
    ASSERT_EQ(listed.elementCount(), 2);
    // A number is no list of objects. The refusal must come before the old list is cleared.
    EXPECT_NE(Request("Objects").integer(3).assign(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(sankey->objects().size(), 2u) << "a refused write keeps the list";
}

} // namespace

namespace {

// A 3D engine that notes what it is told of the Sankey flows.
class Sankey3dDouble : public Vantrix3dAPI {
public:
    void showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                         std::int32_t count) override {
        // A null line pointer asks the engine to show what it already has. It is noted as -1, so
        // it can't be mistaken for a count.
        shown.push_back({diagram, color, lines ? count : -1});
    }
    void hideSankeyFlows(NwObj* diagram) override { hidden.push_back(diagram); }
    void deleteSankeyFlows(NwObj* diagram) override { deleted.push_back(diagram); }

    struct Shown {
        NwObj* diagram;
        std::uint32_t color;
        // -1: the flows the engine holds.
        std::int32_t lines;
        // Lets the tests compare whole vectors of calls in one EXPECT_EQ.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    std::vector<NwObj*> hidden;
    std::vector<NwObj*> deleted;
};

class NwSankeyDisplayTest : public NwSankeyTest {
protected:
    void SetUp() override {
        NwSankeyTest::SetUp();
        // Painting the frame draws its objects' names.
        ASSERT_TRUE(UiApplication::ensure());
    }
    void TearDown() override {
        // The engine pointer is static while the double is a member of the fixture. It is taken
        // out before the base teardown, so nothing done there reaches the double.
        Vantrix3dAPI::install(nullptr);
        NwSankeyTest::TearDown();
    }
    Sankey3dDouble flows;
};

TEST_F(NwSankeyDisplayTest, TheLinesArePaintedOnTheFrameInTheDiagramsColour) {
    frame->setAxesOrigin({0, 150});
    sankey->setLayer(5);
    // 10 m along x, 5 m above the origin (clear of its axes), counted 4 times: the full width,
    // 0.6 m.
    sankey->addBandFlow(0, 0, 50, 100, 0, 4, 0);
    sankey->setActive(true);
    const double metresPerPixel = frame->scaleFactor();
    const auto end = static_cast<int>(10 / metresPerPixel);
    // At 100 pixels for 5 m, a pixel is about 0.05 m. The line lies 100 pixels above the origin at
    // row 150, so at row 50, and ends near x 200.
    ASSERT_EQ(static_cast<int>(5 / metresPerPixel), 100) << "drawn 100 pixels above the origin";
    const std::unique_ptr<DeviceContext> picture = frame->renderBitmap(0, 0, end + 20, 100);
    ASSERT_NE(picture, nullptr);
    // The low byte is red: FF red, 82 green, 00 blue.
    constexpr std::uint32_t orange = 0x0082FF;
    EXPECT_EQ(picture->pixel(end / 2, 50), orange);
    EXPECT_NE(picture->pixel(end + 10, 50), orange) << "the line ends at 10 m";
    // 0.3 m is about 6 pixels. The row tested lies two more pixels out, just past the upper edge.
    const auto halfWidth = static_cast<int>(0.3 / metresPerPixel);
    EXPECT_NE(picture->pixel(end / 2, 50 - halfWidth - 2), orange) << "as wide as 0.6 m";
    sankey->setActive(false);
    const std::unique_ptr<DeviceContext> after = frame->renderBitmap(0, 0, end + 20, 100);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->pixel(end / 2, 50), orange) << "hidden with its layer";
}

TEST_F(NwSankeyDisplayTest, The3DViewShowsHidesAndDeletesTheFlows) {
    // With an engine installed the diagram can be shown although its layer is still 0.
    Vantrix3dAPI::install(&flows);
    sankey->addBandFlow(0, 0, 0, 100, 0, 2, 0);
    sankey->addBandFlow(128, 0, 0, 0, 100, 1, 0);
    sankey->setActive(true);
    // Two flows in different directions can't merge, so the engine gets two lines.
    EXPECT_EQ(flows.shown, (std::vector<Sankey3dDouble::Shown>{{sankey, 0x0082FF, 2}}));
    sankey->setActive(false);
    EXPECT_EQ(flows.hidden, std::vector<NwObj*>{sankey}) << "kept while the data is current";
    sankey->setActive(true);
    // No flow was added while it was hidden, so the lines are not sent again: the pointer is null
    // and the double notes -1.
    EXPECT_EQ(flows.shown.back(), (Sankey3dDouble::Shown{sankey, 0x0082FF, -1}))
        << "shown again as the engine holds them";
    reset();
    EXPECT_EQ(flows.deleted, std::vector<NwObj*>{sankey});
    EXPECT_FALSE(sankey->isActive());
    EXPECT_TRUE(sankey->lines().empty());
    EXPECT_TRUE(NwSankey::shownSankeys().empty());
    // The level itself stays in the list; its contents are what the reset removes.
    ASSERT_EQ(sankey->levels().size(), 1u);
    EXPECT_TRUE(sankey->levels().front()->empty()) << "a reset empties the data";
}

TEST_F(NwSankeyDisplayTest, AModelThatUnloadsTakesItsDiagramsFlowsOutOfThe3DView) {
    Vantrix3dAPI::install(&flows);
    sankey->addBandFlow(0, 0, 0, 100, 0, 2, 0);
    sankey->setActive(true);
    ASSERT_EQ(flows.shown.size(), 1u);
    const int before = Palete::modelState();
    Palete::setModelState(Palete::modelUnloading);
    // The fixture's pointer is cleared because the object is about to be deleted. After that, gone
    // is compared as an address and never dereferenced.
    NwSankey* gone = std::exchange(sankey, nullptr);
    gone->deleteObject();
    // The model state is static, so it is restored before the checks.
    Palete::setModelState(before);
    EXPECT_EQ(flows.deleted, std::vector<NwObj*>{gone}) << "the engine holds no freed lines";
    EXPECT_TRUE(NwSankey::shownSankeys().empty());
}

TEST_F(NwSankeyDisplayTest, WithoutLayerAndEngineADiagramCannotBeShown) {
    sankey->addBandFlow(0, 0, 0, 100, 0, 2, 0);
    // The layer is still 0 and no engine is installed, so there is nowhere to draw: no lines are
    // built and the shared list stays empty.
    sankey->setActive(true);
    EXPECT_TRUE(sankey->lines().empty());
    EXPECT_TRUE(NwSankey::shownSankeys().empty());
    sankey->setActive(false);
}

TEST_F(NwSankeyDisplayTest, AShownDiagramIsShownAgainAfterReadingAndDrawsEachLineOnce) {
    NwSankey* wide = addSankey("Wide");
    for (NwSankey* diagram : {sankey, wide}) {
        // Two layers and the counts 2 and 8 make the diagrams differ, so the common scale can be
        // told from a scale of their own.
        diagram->setLayer(diagram == sankey ? 4 : 6);
        diagram->addBandFlow(0, 0, 0, 100, 0, diagram == sankey ? 2 : 8, 0);
        diagram->setActive(true);
    }
    const std::string first = reload();
    // Reading restores the active flag; this call then rebuilds the lines and the list of shown
    // diagrams.
    NwSankey::redisplayAfterLoad();
    // The two diagrams were placed last, in this order, so they are the last two children.
    auto* read = dynamic_cast<NwSankey*>(frame->childAt(frame->childCount() - 2));
    NwSankey* readWide = readBack();
    ASSERT_TRUE(read && readWide);
    EXPECT_TRUE(read->isActive());
    EXPECT_EQ(NwSankey::shownSankeys().size(), 2u);
    ASSERT_EQ(read->lines().size(), 1u);
    ASSERT_EQ(readWide->lines().size(), 1u);
    EXPECT_FLOAT_EQ(readWide->lines()[0].width, 0.6F) << "the largest count at the full width";
    // 0.6 m / 8 gives 0.075 m per count, and 2 counts make 0.15 m. On its own this diagram would
    // be 0.3 m wide.
    EXPECT_FLOAT_EQ(read->lines()[0].width, 0.15F) << "at the common scale";
    const std::string second = reload();
    NwSankey::redisplayAfterLoad();
    EXPECT_EQ(first, second) << "the layers hold the diagrams' lines once";
    // The second reload came after read and readWide were looked up, so the diagrams are fetched
    // by position again.
    for (std::int32_t i : {1, 2})
        static_cast<NwSankey*>(frame->childAt(frame->childCount() - i))->setActive(false);
}

TEST_F(NwSankeyTest, ADerivedDiagramTakesTheSettingsItDoesNotHoldItself) {
    sankey->setClass(true);
    auto* derived = static_cast<NwSankey*>(sankey->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    derived->setClass(false);
    // No local bit is set, so the settings are looked up in the class the diagram was derived
    // from.
    EXPECT_EQ(derived->localFlags(), 0);
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    ASSERT_EQ(Request("Color").integer(0xFF).assign(*sankey).getErrorNumber(), 0u);
    ASSERT_EQ(Request("MaximumWidth")
                  .number(0.9, TransientObject::kindLength)
                  .assign(*derived)
                  .getErrorNumber(),
              0u);
    // Written to the class after the derived diagram has its own value, to show that a later
    // change there doesn't overwrite it.
    ASSERT_EQ(Request("MaximumWidth")
                  .number(0.2, TransientObject::kindLength)
                  .assign(*sankey)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(derived->color(), 0xFFu);
    EXPECT_FLOAT_EQ(derived->maximumWidth(), 0.9F) << "held locally";
    ASSERT_EQ(derived->objects().size(), 1u) << "the class's list";
    EXPECT_EQ(derived->registeredCount(), 1u) << "registered itself with the class's objects";
    EXPECT_EQ(sankey->registeredCount(), 0u) << "a class registers with nothing";
}

} // namespace

namespace {

TEST_F(NwSankeyTest, OnlyWorkersAndPoolsCanBeDroppedOntoTheDiagram) {
    ASSERT_EQ(observe(*sankey, {"Pool"}), 0u);
    EXPECT_FALSE(sankey->takeDrop({folder(root, "MUs")})) << "a folder holds no worker";
    // One unsuitable object refuses the whole drop, even with a worker beside it.
    EXPECT_FALSE(sankey->takeDrop({workerClass, lathe}));
    EXPECT_TRUE(sankey->takeDrop({workerClass, pool}));
    ASSERT_EQ(sankey->objects().size(), 2u) << "the pool is listed already";
    // The new entry goes behind the existing one; the pool, already listed, adds no second entry.
    EXPECT_EQ(sankey->objects()[1].resolveObject(frame), workerClass);
    EXPECT_EQ(sankey->registeredCount(), 2u);
}

TEST_F(NwSankeyTest, UpdateRebuildsAShownDiagramWithTheDataRecordedSince) {
    sankey->setLayer(2);
    sankey->addBandFlow(0, 0, 0, 100, 0, 1, 0);
    // Updating a hidden diagram is no error; it just builds nothing.
    EXPECT_EQ(Request("update").call(*sankey).getErrorNumber(), 0u);
    EXPECT_TRUE(sankey->lines().empty()) << "a hidden diagram stays hidden";
    sankey->setActive(true);
    sankey->addBandFlow(128, 0, 0, 0, 100, 1, 0);
    // Adding a flow changes the data and leaves the drawn lines alone until the next update.
    EXPECT_EQ(sankey->lines().size(), 1u);
    EXPECT_EQ(Request("update").call(*sankey).getErrorNumber(), 0u);
    EXPECT_EQ(sankey->lines().size(), 2u);
    EXPECT_TRUE(sankey->isActive());
    sankey->setActive(false);
}

TEST_F(NwSankeyTest, TheMenuCommandsShowAndHideTheDiagram) {
    sankey->setLayer(2);
    sankey->addBandFlow(0, 0, 0, 100, 0, 1, 0);
    EXPECT_TRUE(sankey->handleMenuCommand(NwSankey::toggleCommand));
    EXPECT_TRUE(sankey->isActive());
    // The same walk again raises the count of the existing line to 2. The floor of 4 still sets
    // the scale, so the width is 0.6 / 4 * 2 = 0.3 m.
    sankey->addBandFlow(0, 0, 0, 100, 0, 1, 0);
    EXPECT_TRUE(sankey->handleMenuCommand(NwSankey::redrawCommand));
    EXPECT_TRUE(sankey->isActive());
    EXPECT_FLOAT_EQ(sankey->lines()[0].width, 0.3F) << "drawn anew with the new count";
    EXPECT_TRUE(sankey->handleMenuCommand(NwSankey::toggleWindowCommand));
    EXPECT_FALSE(sankey->isActive());
}

} // namespace
