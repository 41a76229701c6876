// The core's requests to build a display's generated graphic again: at once, or with the next
// draw; the entire graphic with its caption.
#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "tests/Korvant3D/model/DisplayFacade.h"

#include <gtest/gtest.h>

namespace {

// Puts a bar gauge under the root, with its values coming from the replaceable data in
// facade.data. Changing that data has no effect on the graphic until something builds it again,
// which is the difference the tests measure.
class FacadeDisplays : public DisplayTree {
protected:
    void SetUp() override {
        DisplayTree::SetUp();
        display = bound(DisplayObject::createInstance(root, nullptr, 4));
        facade.data.kind = DisplayData::barGauge;
        facade.data.width = 0.5;
        facade.data.height = 2;
        facade.data.value = 0.25;
        facade.data.upperMark = 1;
        // The first graphic is built here, so each test starts from a valid one and fillTop() has
        // something to read.
        rebuilt(*display);
    }
    // The top of the bar gauge's fill as the graphic shows it now.
    double fillTop() {
        KvGraphic& group = graphicOf(*display);
        EXPECT_GT(group.numChildren(), 0);
        // The gauge is the last child of the display's graphic, and its second child is the fill.
        // The count of four guards that index.
        const auto& gauge = static_cast<const JtGroup&>(*group.child(group.numChildren() - 1));
        EXPECT_EQ(gauge.numChildren(), 4);
        return gauge.child(1)->bBox().max[2];
    }

    Vantrix3dAPI& engine = *GetVantrix3dAPI();
    DisplayObject* display = nullptr;
};

TEST_F(FacadeDisplays, AtOnceTheGraphicIsBuiltWithTheNewValueBeforeAnyDraw) {
    // Value 0.25 of an upper mark of 1 on a height of 2 puts the top at 0.5; 0.75 will give 1.5.
    EXPECT_NEAR(fillTop(), 0.5, 1e-6);
    facade.data.value = 0.75;
    engine.invalidateBasicAutoGraphic(display, true);
    EXPECT_TRUE(display->defaultGraphicValid());
    EXPECT_NEAR(fillTop(), 1.5, 1e-6);
}

TEST_F(FacadeDisplays, DeferredTheNextDrawBuildsTheGraphicWithTheValueThen) {
    // The number of requests so far is kept, since building the first graphic may already have
    // asked for data.
    const std::size_t asked = facade.asked.size();
    facade.data.value = 1;
    engine.invalidateBasicAutoGraphic(display, false);
    EXPECT_EQ(facade.asked.size(), asked) << "the core is not asked yet";
    EXPECT_FALSE(display->defaultGraphicValid());
    // The invalid state has to reach the root, or a draw that starts there would pass the display
    // by.
    EXPECT_FALSE(root->subtreeDefaultGraphicsValid()) << "a draw from the root finds it";
    EXPECT_NEAR(fillTop(), 0.5, 1e-6);
    root->ensureDefaultGraphics();
    EXPECT_NEAR(fillTop(), 2, 1e-6);
}

TEST_F(FacadeDisplays, OnlyTheEntireGraphicBuildsTheCaptionAgain) {
    facade.data.kind = DisplayData::text;
    facade.data.caption = u"Speed";
    facade.data.valueText = u"12";
    engine.invalidateBasicAutoGraphic(display, true);
    // The basic request never adds a caption, even when the data has one. Only the entire request
    // builds it, and again when its text changes.
    EXPECT_EQ(display->captionWidth(), 0) << "built without caption, it stays without";
    engine.invalidateEntireAutoGraphic(display, true);
    const double width = display->captionWidth();
    ASSERT_GT(width, 0);
    facade.data.caption = u"Speed of the line";
    engine.invalidateBasicAutoGraphic(display, true);
    EXPECT_EQ(display->captionWidth(), width) << "the caption is built once";
    engine.invalidateEntireAutoGraphic(display, true);
    EXPECT_GT(display->captionWidth(), width);
}

TEST_F(FacadeDisplays, AnObjectThatShowsNoDisplayIsLeftAlone) {
    auto* station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    const std::size_t asked = facade.asked.size();
    // Neither a station nor null may be touched in either mode: the station's graphic stays valid
    // and no data is requested.
    for (const bool now : {true, false}) {
        engine.invalidateBasicAutoGraphic(station, now);
        engine.invalidateEntireAutoGraphic(station, now);
        engine.invalidateBasicAutoGraphic(nullptr, now);
    }
    EXPECT_TRUE(station->defaultGraphicValid());
    EXPECT_EQ(facade.asked.size(), asked);
}

} // namespace
