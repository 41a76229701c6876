#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

constexpr DeviceContext::Color paper = 0xFFFFFF;
constexpr DeviceContext::Color stationGrey = 0xD0D0D0;
constexpr DeviceContext::Color partBlack = 0x000000;
constexpr DeviceContext::Color partFill = 0x328EBE;
constexpr DeviceContext::Color partBorder = 0x145C8C;

// The sample's run: a part every 60 s, 50 s on the station, whose 40 x 40 picture has its
// animation point in the middle; the part shows its own black icon with its corner there.
class UnitDrawingModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        station = addFlow(*frame, {220, 100});
    }
    // In the frame, a source of a part every 60 s and a drain at (0, 0), and between them a
    // station of 50 s at the position with a grey 40 x 40 picture whose animation point lies
    // in its middle; answers the station.
    Place* addFlow(Network& in, NwObj::Pair at) {
        auto* source = new NwSource(nullptr, NwObj::modeDerive);
        auto* flowStation = new Place(nullptr, NwObj::modeDerive);
        auto* drain = new Drain(nullptr, NwObj::modeDerive);
        const std::tuple<NwObj*, const char*> blocks[] = {
            {source, "Source"}, {flowStation, "Station"}, {drain, "Drain"}};
        for (const auto& [block, name] : blocks) {
            block->setName(name, 4);
            block->setPosition(0, 0, false, true);
            EXPECT_TRUE(in.insertChild(block, false)) << name;
        }
        connect(source, flowStation);
        connect(flowStation, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(60);
        static_cast<SingleCarrier*>(flowStation->getCarrier())->procTime().setConstant(50);
        flowStation->setPosition(at.first, at.second, false, true);
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(40, 40);
        picture->fill(stationGrey);
        IconTable::Icon icon;
        icon.name.assign("Picture");
        icon.setBitmap(std::move(picture));
        icon.structures.emplace_back(std::vector<AniObject::Point>{{20, 20}});
        flowStation->addIcon(icon);
        EXPECT_TRUE(flowStation->setIcon(flowStation->icons().count() - 1));
        return flowStation;
    }
    void TearDown() override {
        Palete::setAnimationSwitches(true, true);
        ModelTest::TearDown();
    }
    // The colour 30 pixels right of and below the station's position in the painted frame.
    DeviceContext::Color colourOnTheStation() { return colourAt({250, 130}); }
    // The colour of the pixel in the painted frame.
    DeviceContext::Color colourAt(NwObj::Pair pixel) {
        DeviceContext image(500, 300, paper);
        paint(image);
        return image.pixel(pixel.first, pixel.second);
    }
    // Where the middle of a part of 0.4 m by 0.4 m, 8 by 8 pixels, drawn by its vector graphics
    // lies when its booking point is drawn at the point.
    static DeviceContext::Point partMiddle(const MatToken& carried, double x, double y) {
        return {int(std::lround(x + (0.5 - carried.bookPntLRel()) * 8)),
                int(std::lround(y + (0.5 - carried.bookPntWRel()) * 8))};
    }
    // A transporter class "Transporter" in the root folder.
    Vehicle* addTransporterClass() {
        auto* transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
        transporterClass->setName("Transporter", 4);
        EXPECT_TRUE(root->adopt(transporterClass, false));
        return transporterClass;
    }
    // The frame painted into the image of 500 by 300 pixels.
    void paint(DeviceContext& image) {
        DrawRecord record;
        record.dc = &image;
        record.clip = {0, 0, 500, 300};
        record.frame = frame;
        record.viewFlags = 0;
        frame->paintContents(record);
    }

    Place* station = nullptr;
};

TEST_F(UnitDrawingModelTest, APartIsDrawnOnTheStationsAnimationPointWhileItIsThere) {
    run(100);
    ASSERT_EQ(static_cast<SingleCarrier*>(station->getCarrier())->unitCount(), 1u);
    EXPECT_EQ(colourOnTheStation(), partBlack) << "the part from 60 s to 110 s";
    runOn(115);
    ASSERT_EQ(static_cast<SingleCarrier*>(station->getCarrier())->unitCount(), 0u);
    EXPECT_EQ(colourOnTheStation(), stationGrey) << "the station's picture again";
}

TEST_F(UnitDrawingModelTest, TheFrameWindowRepaintsWhereAPartCameAndWent) {
    struct Case {
        const char* drawnBy;
        bool vectorGraphics;
        DeviceContext::Color part;
    };
    const Case cases[] = {{"its icon", false, partBlack}, {"its vector graphics", true, partFill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawnBy);
        part->setVectorGraphicsActive(c.vectorGraphics);
        RecordingWindows windows;
        FrameWindows::install(&windows);
        ASSERT_TRUE(frame->openDialog(false));
        RecordingView& view = *windows.views.back();
        // Nothing is painted until a pass of the pump repaints what is pending.
        constexpr DeviceContext::Color unpainted = 0x123456;
        run(100);
        Network::repaintOpenWindows();
        EXPECT_EQ(view.pixels.pixel(250, 130), c.part) << "painted where the part came";
        EXPECT_EQ(view.pixels.pixel(330, 130), unpainted) << "nothing else";
        runOn(115);
        Network::repaintOpenWindows();
        EXPECT_EQ(view.pixels.pixel(250, 130), stationGrey) << "painted where the part went";
        frame->closeDialog();
        FrameWindows::install(nullptr);
    }
}

// A hall inside the frame shows its contents (0, 0, 100, 60) at (200, 200) of the frame's
// window; its station at (50, 0) there shows its part from (270, 220) on.
TEST_F(UnitDrawingModelTest, APartInAFrameShownAsASectionComesAndGoesInTheParentsWindow) {
    part->setVectorGraphicsActive(true);
    // Without icon animation no state change of the station repaints the section.
    Palete::setAnimationSwitches(true, false);
    auto* hall = new Network(nullptr, NwObj::modeDerive);
    hall->setName("Hall", 4);
    ASSERT_TRUE(frame->insertChild(hall, false));
    hall->setAxesOrigin({0, 0});
    NwObjRequest area("setRepresentationArea");
    ASSERT_TRUE(area.integer(0).integer(0).integer(100).integer(60).call(*hall));
    hall->setPosition(200, 200, false, true);
    hall->setVisibility(1);
    Place* hallStation = addFlow(*hall, {50, 0});
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    RecordingView& view = *windows.views.back();
    view.repaintNow(0, 0, 400, 300);
    const DeviceContext::Point onHallStation{280, 230};
    ASSERT_EQ(view.pixels.pixel(onHallStation.x, onHallStation.y), stationGrey);
    run(100);
    ASSERT_EQ(static_cast<SingleCarrier*>(hallStation->getCarrier())->unitCount(), 1u);
    Network::repaintOpenWindows();
    EXPECT_EQ(view.pixels.pixel(onHallStation.x, onHallStation.y), partFill) << "came";
    runOn(115);
    Network::repaintOpenWindows();
    EXPECT_EQ(view.pixels.pixel(onHallStation.x, onHallStation.y), stationGrey) << "went";
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

// A hall beside the frame's flow with a window of its own, its station at (50, 0) showing its
// part from (70, 20) on.
TEST_F(UnitDrawingModelTest, AFrameClosedOrDeletedDuringARunIsNeverDrawnAgain) {
    part->setVectorGraphicsActive(true);
    auto* hall = new Network(nullptr, NwObj::modeDerive);
    hall->setName("Hall", 4);
    ASSERT_TRUE(frame->insertChild(hall, false));
    Place* hallStation = addFlow(*hall, {50, 0});
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(hall->openDialog(false));
    RecordingView& closed = *windows.views.back();
    closed.repaintNow(0, 0, 400, 300);
    run(100);
    Network::repaintOpenWindows();
    ASSERT_EQ(closed.pixels.pixel(80, 30), partFill);
    hall->closeDialog();
    const std::size_t paintedBeforeClosing = closed.repaints.size();
    runOn(115);
    Network::repaintOpenWindows();
    EXPECT_EQ(closed.repaints.size(), paintedBeforeClosing) << "closed";

    ASSERT_TRUE(hall->openDialog(false));
    RecordingView& deleted = *windows.views.back();
    deleted.repaintNow(0, 0, 400, 300);
    runOn(130);
    ASSERT_EQ(static_cast<SingleCarrier*>(hallStation->getCarrier())->unitCount(), 1u);
    Network::repaintOpenWindows();
    ASSERT_EQ(deleted.pixels.pixel(80, 30), partFill);
    const std::size_t paintedBeforeDeleting = deleted.repaints.size();
    hall->deleteObject();
    EXPECT_EQ(deleted.closes, 1);
    runOn(165);
    Network::repaintOpenWindows();
    EXPECT_EQ(deleted.repaints.size(), paintedBeforeDeleting) << "deleted";
    EXPECT_EQ(static_cast<SingleCarrier*>(station->getCarrier())->unitCount(), 1u)
        << "the frame's own station goes on working";
    FrameWindows::install(nullptr);
}

// A hall shown by its icon at (200, 200) in the frame: a 40 x 40 picture whose animation point
// (20, 20) links to its station's point, so that the frame's window shows the hall's part there
// while the hall's own window shows it on the station at (50, 0) from (70, 20) on.
TEST_F(UnitDrawingModelTest, AFrameShownByItsIconShowsThePartOfItsLinkedPointInTheParentsWindow) {
    constexpr DeviceContext::Color hallBrown = 0x204080;
    part->setVectorGraphicsActive(true);
    // Without icon animation no state change of the station repaints anything.
    Palete::setAnimationSwitches(true, false);
    auto* hall = new Network(nullptr, NwObj::modeDerive);
    hall->setName("Hall", 4);
    ASSERT_TRUE(frame->insertChild(hall, false));
    hall->setPosition(200, 200, false, true);
    Place* hallStation = addFlow(*hall, {50, 0});
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(40, 40);
    picture->fill(hallBrown);
    IconTable::Icon icon;
    icon.name.assign("Picture");
    icon.setBitmap(std::move(picture));
    icon.structures.emplace_back(std::vector<AniObject::Point>{{20, 20}});
    icon.structures.back().setLink(hallStation, 0);
    hall->addIcon(icon);
    ASSERT_TRUE(hall->setIcon(hall->icons().count() - 1));
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    RecordingView& parentView = *windows.views.back();
    ASSERT_TRUE(hall->openDialog(false));
    RecordingView& hallView = *windows.views.back();
    parentView.repaintNow(0, 0, 400, 300);
    hallView.repaintNow(0, 0, 400, 300);
    const DeviceContext::Point onHallIcon{230, 230};
    const DeviceContext::Point onHallStation{80, 30};
    ASSERT_EQ(parentView.pixels.pixel(onHallIcon.x, onHallIcon.y), hallBrown);
    struct Step {
        double time;
        DeviceContext::Color hallIcon;
        DeviceContext::Color hallStation;
    };
    const Step steps[] = {{100, partFill, partFill}, {115, hallBrown, stationGrey}};
    reset();
    for (const Step& step : steps) {
        runOn(step.time);
        Network::repaintOpenWindows();
        EXPECT_EQ(parentView.pixels.pixel(onHallIcon.x, onHallIcon.y), step.hallIcon)
            << step.time << " s, the frame's window";
        EXPECT_EQ(hallView.pixels.pixel(onHallStation.x, onHallStation.y), step.hallStation)
            << step.time << " s, the hall's window";
    }
    hall->closeDialog();
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

// The parts entering and leaving the station ask the frame's window to repaint their areas
// while moving units are animated, and nothing while they are not (nor, without icon
// animation, does the station's state).
TEST_F(UnitDrawingModelTest, PartsAskTheWindowForRepaintsOnlyWhileUnitsAreAnimated) {
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "units animated" : "units not animated");
        Palete::setAnimationSwitches(animated, false);
        RecordingWindows windows;
        FrameWindows::install(&windows);
        ASSERT_TRUE(frame->openDialog(false));
        Network::repaintOpenWindows();
        run(100);
        ASSERT_EQ(static_cast<SingleCarrier*>(station->getCarrier())->unitCount(), 1u);
        EXPECT_EQ(frame->windowRecord()->pendingUpdate == FrameWindowRecord::UpdateRect{},
                  !animated);
        frame->closeDialog();
        FrameWindows::install(nullptr);
    }
}

TEST_F(UnitDrawingModelTest, WithMovingUnitAnimationOffNoPartIsDrawn) {
    Palete::setAnimationSwitches(false, true);
    run(100);
    ASSERT_EQ(static_cast<SingleCarrier*>(station->getCarrier())->unitCount(), 1u);
    EXPECT_EQ(colourOnTheStation(), stationGrey);
}

// The part's picture has its corner on the station's animation point (240, 120) and reaches
// beyond the station's picture (220, 100 to 260, 140).
TEST_F(UnitDrawingModelTest, TheObjectAtAPointIsThePartDrawnThereBeforeTheStation) {
    run(100);
    MatToken* part = station->unitAtAnimationPoint(0);
    ASSERT_NE(part, nullptr);
    struct Case {
        const char* what;
        NwObj::Pair point;
        bool unitsAnimated;
        bool skipUnits;
        const NwObj* expected;
    };
    const Case cases[] = {
        {"on the part over the station", {250, 130}, true, false, part},
        {"on the part beyond the station", {275, 155}, true, false, part},
        {"on the station beside the part", {225, 105}, true, false, station},
        {"units left out", {250, 130}, true, true, station},
        {"units not animated", {250, 130}, false, false, station},
        {"beyond the part", {285, 165}, true, false, nullptr},
    };
    for (const Case& c : cases) {
        Palete::setAnimationSwitches(c.unitsAnimated, true);
        EXPECT_EQ(frame->objectAt(c.point.first, c.point.second, false, c.skipUnits, nullptr),
                  c.expected)
            << c.what;
    }
}

// The part class drawn by its vector graphics: a rectangle of 1 m by 1 m, 20 by 20 pixels at
// the frame's scale, its booking point at the front corner on the station's animation point.
TEST_F(UnitDrawingModelTest, APartDrawnByItsVectorGraphicsShowsItsRectangleAsSet) {
    struct Case {
        const char* what;
        const char* member;
        std::function<void(NwObjRequest&)> value;
        NwObj::Pair pixel;
        DeviceContext::Color expected;
    };
    const Case cases[] = {
        {"filled", nullptr, {}, {250, 130}, partFill},
        {"its border inside", nullptr, {}, {240, 130}, partBorder},
        {"the station beside it", nullptr, {}, {235, 130}, stationGrey},
        {"no border",
         "VectorgraphicsBorderWidth",
         [](NwObjRequest& r) { r.integer(-1); },
         {240, 130},
         partFill},
        {"its direction arrow",
         "VectorgraphicsShowDirectionArrow",
         [](NwObjRequest& r) { r.boolean(true); },
         {247, 130},
         partBorder},
        {"a colour of its own",
         "VectorgraphicsColor",
         [](NwObjRequest& r) { r.integer(0x00FF00); },
         {250, 130},
         0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Off and on again: the class's defaults.
        part->setVectorGraphicsActive(false);
        part->setVectorGraphicsActive(true);
        if (c.member) {
            NwObjRequest write(c.member);
            c.value(write);
            ASSERT_TRUE(write.assign(*part));
            ASSERT_EQ(write.errorText(), "");
        }
        run(100);
        EXPECT_EQ(colourAt(c.pixel), c.expected);
    }
    runOn(115);
    EXPECT_EQ(colourAt({250, 130}), stationGrey) << "the station's picture again";
    Palete::setAnimationSwitches(false, true);
    run(100);
    EXPECT_EQ(colourAt({250, 130}), stationGrey) << "no part with moving-unit animation off";
}

TEST_F(UnitDrawingModelTest, APartDrawnByItsVectorGraphicsIsHitWhereItWasDrawn) {
    part->setVectorGraphicsActive(true);
    run(100);
    MatToken* unit = station->unitAtAnimationPoint(0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(frame->objectAt(250, 130, false, false, nullptr), station) << "never drawn";
    colourAt({0, 0});
    struct Case {
        const char* what;
        NwObj::Pair point;
        const NwObj* expected;
    };
    const Case cases[] = {
        {"on the rectangle over the station", {250, 130}, unit},
        {"on its far corner", {260, 140}, unit},
        {"on the station beside it", {235, 130}, station},
        {"beyond both", {262, 142}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame->objectAt(c.point.first, c.point.second, false, false, nullptr), c.expected)
            << c.what;
    const std::optional<NwObj::Rect> rect = unit->getIconRect(true);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(std::tuple(rect->left, rect->top, rect->right, rect->bottom),
              std::tuple(240, 120, 260, 140));
}

TEST_F(UnitDrawingModelTest, APartClassSwitchedOnByAMethodIsDrawnByItsVectorGraphics) {
    ConsoleRecorder console;
    method(frame, "SwitchOn")->core().setSource("@.Origin.VectorgraphicsActive := true\n");
    PathVar control;
    control.assignText("SwitchOn");
    static_cast<SingleCarrier*>(station->getCarrier())
        ->setControl(MatCarrier::Control::entry, &control, true);
    // The control runs as the part enters the station.
    run(100, [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    });
    EXPECT_EQ(console.output, "");
    EXPECT_NE(part->vectorGraphics(), nullptr) << "the class switched";
    EXPECT_EQ(colourOnTheStation(), partFill);
}

} // namespace

namespace {

constexpr DeviceContext::Color crateFill = 0xA0CDDE;
constexpr DeviceContext::Color cratePicture = 0x40A040;

// A crate on the station holding a part of 0.4 m by 0.4 m, 8 by 8 pixels, on its first place:
// drawn by its vector graphics, 1 m by 1 m with two places along its length, the part stands
// in the middle of the first place (245, 130); drawn by its icon, on the icon's animation point
// (10, 10) from the corner at the station's point (240, 120).
TEST_F(UnitDrawingModelTest, TheUnitsACrateCarriesAreDrawnOnItsPlacesOrItsIconsPoints) {
    struct Case {
        const char* drawnBy;
        bool vectorGraphics;
        DeviceContext::Point onPart;
        DeviceContext::Point besidePart;
        DeviceContext::Color crate;
    };
    const Case cases[] = {{"its vector graphics", true, {249, 134}, {256, 134}, crateFill},
                          {"its icon", false, {254, 134}, {262, 134}, cratePicture}};
    part->setVectorGraphicsActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawnBy);
        auto* crateClass = new Goods(nullptr, NwObj::modeDerive);
        crateClass->setName(c.vectorGraphics ? "VectorCrate" : "IconCrate", 4);
        ASSERT_TRUE(root->adopt(crateClass, false));
        crateClass->setVectorGraphicsActive(c.vectorGraphics);
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(40, 40);
        picture->fill(cratePicture);
        IconTable::Icon icon;
        icon.name.assign("Picture");
        icon.setBitmap(std::move(picture));
        icon.structures.emplace_back(std::vector<AniObject::Point>{{10, 10}});
        crateClass->addIcon(icon);
        ASSERT_TRUE(crateClass->setIcon(crateClass->icons().count() - 1));
        auto* crate = static_cast<MatToken*>(crateClass->cloneObject(NwObj::modeDerive));
        crate->setDimensions(1, 1, crate->height());
        auto* load = static_cast<ArrayCarrier*>(MatCarrier::carrierOf(crate));
        load->applyDimensions(2, 1);
        auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        carried->setDimensions(0.4, 0.4, carried->height());
        ASSERT_TRUE(load->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
        ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                        ->takeUnitIn(*crate, nullptr, -1, MatToken::transferByInsert));
        DeviceContext image(500, 300, paper);
        paint(image);
        EXPECT_EQ(image.pixel(c.onPart.x, c.onPart.y), partFill) << "the part";
        EXPECT_EQ(image.pixel(c.besidePart.x, c.besidePart.y), c.crate) << "the crate beside it";
        EXPECT_EQ(frame->objectAt(c.onPart.x, c.onPart.y, false, false, nullptr), carried)
            << "a click on the part hits the part";
        EXPECT_EQ(frame->objectAt(c.besidePart.x, c.besidePart.y, false, false, nullptr), crate)
            << "beside it the crate";
        EXPECT_EQ(crate->hitTest(c.onPart.x, c.onPart.y), carried);
        crate->deleteObject();
    }
}

// A transporter of 2 m by 1 m (40 by 20 pixels) drawn by its vector graphics in its own fill
// on the station, carrying a part of 0.4 m by 0.4 m: a matrix shows the part in its middle, a
// line along its length, an accumulating line across its width, as far as the part has come
// along the line. The change comes from the transporter's own type or from its class's.
TEST_F(UnitDrawingModelTest, ATransportersLoadingBayTypeDecidesHowItsCarriedUnitsLie) {
    constexpr DeviceContext::Color ownFill = 0x00A000;
    struct Case {
        const char* what;
        Vehicle::LoadBayType type;
        bool fromClass;
        int direction;
    };
    const Case cases[] = {
        {"its own accumulating line", Vehicle::accumulatingLineBay, false, 2},
        {"its own line", Vehicle::lineBay, false, 1},
        {"its class's accumulating line", Vehicle::accumulatingLineBay, true, 2},
        {"its class's line", Vehicle::lineBay, true, 1},
    };
    part->setVectorGraphicsActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vehicle* transporterClass = addTransporterClass();
        transporterClass->setDimensions(2, 1, transporterClass->height());
        transporterClass->setVectorGraphicsActive(true);
        auto* transporter = static_cast<Vehicle*>(transporterClass->cloneObject(NwObj::modeDerive));
        ASSERT_EQ(
            Request("VectorgraphicsColor").integer(ownFill).assign(*transporter).getErrorNumber(),
            0u);
        ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                        ->takeUnitIn(*transporter, nullptr, -1, MatToken::transferByInsert));
        // The transporter's booking point stands on the station's point (240, 120).
        const double left = 240 - transporter->bookPntLRel() * 40;
        const double top = 120 - transporter->bookPntWRel() * 20;
        auto colourAtPoint = [](DeviceContext& image, DeviceContext::Point at) {
            return image.pixel(at.x, at.y);
        };
        // Loads a part, paints, and answers the part with the image.
        auto load = [&](DeviceContext& image) {
            auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
            carried->setDimensions(0.4, 0.4, carried->height());
            EXPECT_TRUE(MatCarrier::carrierOf(transporter)
                            ->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
            paint(image);
            return carried;
        };

        if (c.fromClass)
            ASSERT_TRUE(transporterClass->setLoadBayType(c.type));
        else
            ASSERT_TRUE(transporter->takeLoadBayType(c.type, true));
        ASSERT_EQ(transporter->loadBayType(), c.type);
        const MatTokenVectorGraphics* settings = transporter->vectorGraphics();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->anilineDirection, c.direction);
        EXPECT_EQ(settings->fillColor, ownFill) << "its own fill kept";
        EXPECT_TRUE(settings->ownBits & MatTokenVectorGraphics::ownFillColor);
        EXPECT_EQ((settings->ownBits & MatTokenVectorGraphics::ownAnilineDirection) != 0,
                  !c.fromClass)
            << "own only where its own type decided it";
        {
            DeviceContext image(500, 300, paper);
            MatToken* carried = load(image);
            const auto* line = dynamic_cast<const PE_Line*>(
                static_cast<SingleCarrier*>(transporter->getCarrier())->getElement());
            ASSERT_NE(line, nullptr);
            const double progress = line->unitProgress(*carried);
            ASSERT_GT(std::fabs(progress - 0.5), 0.2) << "the two ways lie apart";
            const DeviceContext::Point along = partMiddle(*carried, left + progress * 40, top + 10);
            const DeviceContext::Point across =
                partMiddle(*carried, left + 20, top + progress * 20);
            const bool crosswise = c.direction == 2;
            EXPECT_EQ(colourAtPoint(image, crosswise ? across : along), partFill) << "laid there";
            EXPECT_NE(colourAtPoint(image, crosswise ? along : across), partFill)
                << "not the other way";
            EXPECT_EQ(image.pixel(int(left) + 5, int(top) + 5), ownFill) << "drawn in its fill";
            carried->deleteObject();
        }

        // Back to a matrix, as before: lengthwise and in the middle of its one place.
        if (c.fromClass)
            ASSERT_TRUE(transporterClass->setLoadBayType(Vehicle::matrixBay));
        else
            ASSERT_TRUE(transporter->takeLoadBayType(Vehicle::matrixBay, false));
        settings = transporter->vectorGraphics();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->anilineDirection, 1);
        EXPECT_EQ(settings->fillColor, ownFill);
        EXPECT_FALSE(settings->ownBits & MatTokenVectorGraphics::ownAnilineDirection)
            << "its class's way again";
        DeviceContext image(500, 300, paper);
        MatToken* carried = load(image);
        EXPECT_EQ(colourAtPoint(image, partMiddle(*carried, left + 20, top + 10)), partFill)
            << "in the middle of its one place";
        carried->deleteObject();
        transporter->deleteObject();
        transporterClass->deleteObject();
    }
}

// A transporter drawn by its icon on the station, the icon's corner at the station's point
// (240, 120), shows a part it carries on the structure its icon got for the loading bay: on the
// line as far as the part has come along the line, on the point of a matrix's one place. The
// transporter follows its class's changes of type.
TEST_F(UnitDrawingModelTest, ATransporterDrawnByItsIconShowsItsLoadOnTheStructureForItsBay) {
    part->setVectorGraphicsActive(true);
    Vehicle* transporterClass = addTransporterClass();
    auto* transporter = static_cast<Vehicle*>(transporterClass->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                    ->takeUnitIn(*transporter, nullptr, -1, MatToken::transferByInsert));
    for (const Vehicle::LoadBayType type :
         {Vehicle::lineBay, Vehicle::accumulatingLineBay, Vehicle::matrixBay}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(transporterClass->setLoadBayType(type));
        auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        carried->setDimensions(0.4, 0.4, carried->height());
        MatCarrier* bay = MatCarrier::carrierOf(transporter);
        ASSERT_TRUE(bay->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
        DeviceContext image(500, 300, paper);
        paint(image);
        const IconTable::Icon& icon = transporter->icons().currentIcon();
        ASSERT_EQ(icon.structures.size(), 1u);
        const double progress =
            type == Vehicle::matrixBay ? 0 : bay->getElement()->animationPosition(*carried);
        const AniObject::PointF at = icon.structures.front().pointAtFraction(progress);
        const int x = 240 + int(std::lround(at.x));
        const int y = 120 + int(std::lround(at.y));
        const MatToken::AnimationPosition* drawn = carried->animationPositionIn(frame);
        ASSERT_NE(drawn, nullptr) << "the part is drawn";
        EXPECT_EQ(drawn->x, x);
        EXPECT_EQ(drawn->y, y);
        const DeviceContext::Point middle = partMiddle(*carried, x, y);
        EXPECT_EQ(image.pixel(middle.x, middle.y), partFill);
        carried->deleteObject();
    }
    transporter->deleteObject();
    transporterClass->deleteObject();
}

// The class shows an icon that the transporter deleted from its own list: the transporter has
// no current icon to lay its load on, and its load is not drawn.
TEST_F(UnitDrawingModelTest, ATransporterWithoutTheIconItsClassShowsDrawsNoLoad) {
    part->setVectorGraphicsActive(true);
    Vehicle* transporterClass = addTransporterClass();
    ASSERT_TRUE(transporterClass->setLoadBayType(Vehicle::lineBay));
    const std::int32_t added = transporterClass->icons().count();
    transporterClass->addIcon(transporterClass->icons().at(0));
    auto* transporter = static_cast<Vehicle*>(transporterClass->cloneObject(NwObj::modeDerive));
    ASSERT_EQ(transporter->deleteIcon(added), 0u);
    ASSERT_TRUE(transporterClass->setIcon(added));
    ASSERT_EQ(transporter->icons().count(), added);
    ASSERT_EQ(transporter->icons().current(), added);
    ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                    ->takeUnitIn(*transporter, nullptr, -1, MatToken::transferByInsert));
    auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(MatCarrier::carrierOf(transporter)
                    ->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
    DeviceContext image(500, 300, paper);
    paint(image);
    EXPECT_EQ(carried->animationPositionIn(frame), nullptr);
    carried->deleteObject();
    transporter->deleteObject();
    transporterClass->deleteObject();
}

// A crate of 1 m by 1 m drawn by its vector graphics on the station, 20 by 20 pixels there,
// its places in one row along its length, holding parts.
struct HatchCase {
    const char* what;
    std::uint32_t places;
    int parts;
    bool rising;
    bool falling;
};

class CrateHatchTest : public UnitDrawingModelTest,
                       public ::testing::WithParamInterface<HatchCase> {};

TEST_P(CrateHatchTest, ACrateWhosePlacesAreTooSmallIsHatchedByHowFullItIs) {
    const HatchCase& c = GetParam();
    auto* crateClass = new Goods(nullptr, NwObj::modeDerive);
    crateClass->setName("Crate", 4);
    ASSERT_TRUE(root->adopt(crateClass, false));
    crateClass->setVectorGraphicsActive(true);
    auto* crate = static_cast<MatToken*>(crateClass->cloneObject(NwObj::modeDerive));
    crate->setDimensions(1, 1, crate->height());
    auto* load = static_cast<ArrayCarrier*>(MatCarrier::carrierOf(crate));
    load->applyDimensions(c.places, 1);
    // Parts shown on wide enough places draw no black of their own.
    part->setVectorGraphicsActive(true);
    for (int i = 0; i < c.parts; ++i) {
        auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        ASSERT_TRUE(load->takeUnitIn(*carried, nullptr, -1, MatToken::transferByInsert));
    }
    ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                    ->takeUnitIn(*crate, nullptr, -1, MatToken::transferByInsert));
    DeviceContext image(500, 300, paper);
    paint(image);
    // Inside the border: black hatch lines on the crate's fill, lines rising to the right
    // (a pixel and the one above to its right both black) or falling.
    int fill = 0;
    int rising = 0;
    int falling = 0;
    const auto black = [&](int x, int y) { return image.pixel(x, y) == 0x000000; };
    for (int y = 123; y < 137; ++y)
        for (int x = 243; x < 257; ++x) {
            fill += image.pixel(x, y) == crateFill;
            rising += black(x, y) && black(x + 1, y - 1);
            falling += black(x, y) && black(x + 1, y + 1);
        }
    EXPECT_GT(fill, 0);
    EXPECT_EQ(rising > 0, c.rising) << rising;
    EXPECT_EQ(falling > 0, c.falling) << falling;
}

// Ten places are 2 pixels wide, two places 10 pixels.
INSTANTIATE_TEST_SUITE_P(
    Places, CrateHatchTest,
    ::testing::Values(HatchCase{"empty", 10, 0, false, false},
                      HatchCase{"one of ten places taken", 10, 1, true, false},
                      HatchCase{"four of ten places taken", 10, 4, true, false},
                      HatchCase{"half of the places taken", 10, 5, true, true},
                      HatchCase{"two places wide enough", 2, 1, false, false}));

} // namespace
