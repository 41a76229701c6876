// The facade's view of the simulation, the debugger's switches and the profiler.
#include "KorvantCore/api/VantrixAPI.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/BreakpointFields.h"
#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/WindowCaption.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEditorWindows.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/ui/ObserverDialogs.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ProfileHolder.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/TokenMeasurements.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CBrowserWindow.h"
#include "KorvantUI/framework/CObjectEdit.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/api/RecordingEditorWindows.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/CipherRefused.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingHierarchies.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using VantrixAPITest = ModelTest;

// A facade the windows may be handed in place of the core's own one.
class HandedFacade final : public VantrixAPI {};

// After Reset no facade is handed over and the windows fall back to the core's own; after
// Initialize they get the one given. The facade found at the start is put back at the end, because
// DialogIF keeps its pointer beyond the test while the handed one is a local that dies here.
TEST_F(VantrixAPITest, TheWindowsReachTheFacadeHandedToThemElseTheCoresOwn) {
    VantrixAPI* kept = DialogIF::facade();
    DialogIF::Reset();
    EXPECT_EQ(&VantrixAPI::windowsFacade(), VantrixAPI::Vantrix());
    HandedFacade handed;
    DialogIF::Initialize(&handed);
    EXPECT_EQ(&VantrixAPI::windowsFacade(), &handed);
    DialogIF::Initialize(kept);
}

TEST_F(VantrixAPITest, AnObjectShownInAFrameIsSelectedThereAndTheFrameOpened) {
    auto* shown = add<NwSource>("Shown");
    RecordingWindows windows;
    FrameWindows::install(&windows);
    // The path goes in as UTF-16. The converted string is a temporary that lives until the whole
    // call expression ends, so its pointer stays valid while ShowObject runs.
    const auto show = [](const std::string& path) {
        VantrixAPI::Vantrix()->ShowObject(BaseDLL::toUnicodeString(path.c_str()).c_str());
    };
    show(shown->getPath().value());
    ASSERT_EQ(windows.views.size(), 1u);
    EXPECT_TRUE(windows.views[0]->shows(*frame));
    EXPECT_TRUE(shown->hasFlag(NwObj::flagSelected));
    show(".NoSuchObject");
    show(root->getPath().value_or("."));
    EXPECT_EQ(windows.views.size(), 1u) << "nothing, or an object without location, opens nothing";
    EXPECT_FALSE(root->hasFlag(NwObj::flagSelected));
}

TEST_F(VantrixAPITest, TheIconColoursAreACopyOfTheIconEditorsPalette) {
    IconEditorPalette::global().setColor(4, 0x336699);
    int count = 0;
    const std::uint32_t* colours = VantrixAPI::Vantrix()->IconEditorGetColorPalette(count);
    // The palette is reset between taking the colours and reading them. Colour 4 still shows
    // 0x336699 afterwards, which a pointer into the live palette would not; colour 0 was never
    // changed and equals the built-in one.
    IconEditorPalette::global().reset();
    ASSERT_EQ(count, IconEditorPalette::size);
    EXPECT_EQ(colours[4], 0x336699u);
    EXPECT_EQ(colours[0], IconEditorPalette::builtInColors()[0]);
}

// One row of the control test: what the user typed, which names exist already, and the outcome. A
// null made marks a refusal, and then message is the part of the console text to look for.
struct ControlCase {
    const char* name;
    const char* typed;
    // Taken already before the field asks.
    std::vector<const char*> taken;
    // The method made and the field's text afterwards; none when refused.
    const char* made;
    const char* message;
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class CreateControlTest : public VantrixAPITest, public testing::WithParamInterface<ControlCase> {};

// Types a name into a path field, asks the facade for a control and checks both ends: the
// attribute list of the object and the text of the field. A refusal leaves both as they were and
// gives its reason on the console. A success adds exactly one attribute of type method and writes
// its path, self. and the name, into the field.
TEST_P(CreateControlTest, APathFieldsControlBecomesAUserDefinedMethod) {
    const ControlCase& c = GetParam();
    auto* drain = add<Drain>("Drain");
    for (const char* name : c.taken)
        drain->insertAttribute(drain->newAttribute(name, FreeAttr::typeMethod), -1);
    // Counted after the taken names went in, so the number is also the index at which the new
    // attribute will stand.
    std::int32_t before = drain->userAttributes().count();
    CObjectEdit field;
    field.setControlDefaultName("On.Entrance");
    field.setText(QString::fromUtf8(c.typed));
    ObjLink* link = drain->getObjLink();
    VantrixAPI::Vantrix()->CreateControlAsFreeAttr(link, &field);
    // Gives back the use of the link that getObjLink() took; the other tests pair the two calls in
    // the same way.
    link->forgetIt();
    if (!c.made) {
        EXPECT_EQ(drain->userAttributes().count(), before);
        EXPECT_EQ(field.text().toStdString(), c.typed);
        EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
        return;
    }
    ASSERT_EQ(drain->userAttributes().count(), before + 1);
    const FreeAttr& made = drain->userAttributes().at(before);
    EXPECT_STREQ(made.nameText(), c.made);
    EXPECT_EQ(made.type(), FreeAttr::typeMethod);
    EXPECT_EQ(field.text().toStdString(), std::string("self.") + c.made);
}

// An empty field takes the default name, and On.Entrance loses its dot to become OnEntrance. The
// self prefix is dropped in any case. A taken name gets a number, OnEntrance1, but a number
// already at the end is raised instead: check1 gives check2, not check11. A name that starts with
// a digit and a keyword of the language are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, CreateControlTest,
    testing::Values(ControlCase{"DefaultNameWithoutItsDot", "", {}, "OnEntrance", nullptr},
                    ControlCase{"TypedWithoutSelf", "SELF.onLeave", {}, "onLeave", nullptr},
                    ControlCase{"TakenGetsANumber", "", {"OnEntrance"}, "OnEntrance1", nullptr},
                    ControlCase{"AFinalOneGivesWay", "check1", {"check1"}, "check2", nullptr},
                    ControlCase{"NoIdentifier", "1abc", {}, nullptr, "Illegal identifier"},
                    ControlCase{
                        "AKeyword", "if", {}, nullptr, "is a Korscript keyword or function"}),
    ParamName<&ControlCase::name>());

// The kind set on the field chooses the source a new method starts with. For an observer the name
// matters too: OnLevelChanged is read as On, Level, Changed, finds the integer attribute Level and
// types the values as integer. OnDepthChanged names no attribute and WatchLevel does not follow
// the pattern, so both fall back to any.
TEST_F(VantrixAPITest, ANewControlMethodStartsFromTheSkeletonOfItsKind) {
    auto* drain = add<Drain>("Drain");
    std::unique_ptr<FreeAttr> level = drain->newAttribute("Level", FreeAttr::typeInteger);
    drain->insertAttribute(std::move(level), -1);
    const struct {
        const char* name;
        int kind;
        const char* typed;
        const char* source;
    } cases[] = {
        {"connect", 1, "",
         "param source, destination: object, created: boolean\n\n-- @: the connector\n-- ?: the "
         "object the control was called for\n"},
        {"observer of an integer", 14, "OnLevelChanged",
         "--param attribute: string, oldValue, newValue: integer\n--param attribute: string, "
         "oldValue: integer\nparam newValue: integer\n"},
        {"observer of no attribute", 14, "OnDepthChanged",
         "--param attribute: string, oldValue, newValue: any\n--param attribute: string, oldValue: "
         "any\nparam newValue: any\n"},
        {"observer not so named", 14, "WatchLevel",
         "--param attribute: string, oldValue, newValue: any\n--param attribute: string, oldValue: "
         "any\nparam newValue: any\n"},
        {"kind without skeleton", 18, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CObjectEdit field;
        field.setMethodType(c.kind);
        field.setText(QString::fromUtf8(c.typed));
        ObjLink* link = drain->getObjLink();
        VantrixAPI::Vantrix()->CreateControlAsFreeAttr(link, &field);
        link->forgetIt();
        // The cases share one drain, whose list grows as they run, so the method just made is read
        // from the end.
        const FreeAttr& made = drain->userAttributes().at(drain->userAttributes().count() - 1);
        ASSERT_EQ(made.type(), FreeAttr::typeMethod);
        ASSERT_NE(made.method(), nullptr);
        const char* source = made.method()->source();
        // A method without source may return null; it is compared as an empty text.
        EXPECT_STREQ(source ? source : "", c.source);
        // A skeleton has to compile as it stands, since a user who has typed nothing yet would
        // otherwise start from a method in error.
        if (*c.source) {
            EXPECT_FALSE(made.method()->hasSyntaxError());
        }
    }
}

TEST_F(VantrixAPITest, APathToAUserDefinedMethodOpensItsEditorOnTheLineGiven) {
    auto* drain = add<Drain>("Drain");
    drain->insertAttribute(drain->newAttribute("check", FreeAttr::typeMethod), -1);
    MethodCore* method = drain->userAttributes().at(0).method();
    ASSERT_NE(method, nullptr);
    // A user-defined method is addressed by its object's path, a dot and the attribute's name.
    const std::string path = drain->getPath().value_or("") + ".check";
    VantrixAPI& api = *VantrixAPI::Vantrix();
    RecordingEditorWindows windows;
    // Tried first, while nothing is open yet: an unknown last part of the path has to report
    // failure and leave the recorder empty, so the editor found afterwards can only come from the
    // second call.
    EXPECT_FALSE(api.ObjOpen(nullptr, (path + "Gone").c_str(), true, 3));
    EXPECT_EQ(windows.opened, nullptr);
    EXPECT_TRUE(api.ObjOpen(nullptr, path.c_str(), true, 3));
    EXPECT_EQ(windows.opened, method);
    EXPECT_EQ(windows.window.caretLine, 2) << "the console counts lines from 1";
}

TEST_F(VantrixAPITest, TheOriginOfAnObjectIsTheClassItWasDerivedFrom) {
    EXPECT_EQ(VantrixAPI::inqOrigin(part), nullptr) << "a class made fresh";
    // Builds a chain of two: a class derived from part, then a unit derived from that class. Each
    // reports its direct origin, so the unit names derivedClass and not part at the top.
    NwObj* derivedClass = part->cloneObject(NwObj::modeDeriveClass);
    ASSERT_TRUE(root->adopt(derivedClass, false));
    EXPECT_EQ(VantrixAPI::inqOrigin(derivedClass), part);
    NwObj* unit = derivedClass->cloneObject(NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(unit, false));
    EXPECT_EQ(VantrixAPI::inqOrigin(unit), derivedClass);
    // Changes the origin of a living object. The unit now names part, so the answer follows the
    // current inheritance and not the object it was cloned from.
    unit->inheritFrom(part, false);
    EXPECT_EQ(VantrixAPI::inqOrigin(unit), part) << "the new origin once it was changed";
}

TEST_F(VantrixAPITest, AModelObjectsLinkGivesItsPath) {
    auto* drain = add<Drain>("Drain");
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* link = facade->GetObjLink(drain);
    const char* path = facade->GetObjPath(link);
    ASSERT_NE(path, nullptr);
    // The right side is a string, so the characters are compared and not the two addresses.
    EXPECT_EQ(path, *drain->getPath());
    EXPECT_EQ(facade->GetObjPath(nullptr), nullptr);
    facade->ForgetObjLink(link);
}

// Title and path are joined with a dash only when both have text; with one of them empty the other
// stands alone, without a dash. pathFirst swaps the two. Null counts as empty, so two null texts
// give an empty caption.
TEST_F(VantrixAPITest, AWindowsCaptionIsTheTitleAndThePathJoinedByADash) {
    ASSERT_TRUE(UiApplication::ensure());
    const struct {
        const char16_t* title;
        const char* path;
        bool pathFirst;
        const char* caption;
    } cases[] = {
        {u"Controls", ".Models.Frame.Drain", false, "Controls - .Models.Frame.Drain"},
        {u"Controls", "", false, "Controls"},
        {u"", ".Models.Frame", false, ".Models.Frame"},
        {u"Controls", ".Models.Frame", true, ".Models.Frame - Controls"},
        {u"", ".Models.Frame", true, ".Models.Frame"},
        {nullptr, nullptr, false, ""},
    };
    QWidget window;
    // A title of its own at the start shows a call that would leave the window untouched, above
    // all in the last case, where the caption has to become empty.
    window.setWindowTitle(QStringLiteral("before"));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.caption);
        VantrixAPI::Vantrix()->SetWindowTitle(&window, row.title, row.path, row.pathFirst);
        EXPECT_EQ(window.windowTitle().toStdString(), row.caption);
    }
    // No window to name: the call has to return without doing anything.
    VantrixAPI::Vantrix()->SetWindowTitle(nullptr, u"Controls", "", false);
}

// Answers one width for every caption bar.
class CaptionWidthShell : public IFrameWindowViewers {
public:
    int GetCaptionTextWidth(Window*) override { return width; }
    int width = 0;
};

TEST_F(VantrixAPITest, ACaptionWithAPathIsShortenedToTheWidthItsBarLeaves) {
    ASSERT_TRUE(UiApplication::ensure());
    VantrixAPI& api = *VantrixAPI::Vantrix();
    // The main frame is a static setting, and the shell installed next is a local. The earlier one
    // has to go back before the shell dies, or the facade would keep a pointer to it.
    IFrameWindowViewers* previous = api.mainFrame();
    CaptionWidthShell shell;
    VantrixAPI::setMainFrame(&shell);
    const QFontMetrics metrics(WindowCaption::captionFont());
    const QString shortened = QString::fromUtf8("Controls - …Drain");
    struct Case {
        int width;
        const char16_t* title;
        const char* path;
        QString caption;
    };
    // The first width is measured from the shortened caption in the caption's own font, so exactly
    // that text fits whatever font the machine has; the front of the path gives way to the
    // ellipsis. A width of 0 means no limit, and the whole caption stays.
    const Case cases[] = {
        {metrics.horizontalAdvance(shortened), u"Controls", ".Models.Frame.Sub.Drain", shortened},
        {0, u"Controls", ".Models.Frame.Sub.Drain", "Controls - .Models.Frame.Sub.Drain"},
        // Only a path is shortened.
        {1, u"A.B.C.D", "", "A.B.C.D"},
    };
    QWidget window;
    for (const Case& c : cases) {
        shell.width = c.width;
        api.SetWindowTitle(&window, c.title, c.path, false);
        EXPECT_EQ(window.windowTitle(), c.caption) << c.width;
    }
    VantrixAPI::setMainFrame(previous);
}

TEST_F(VantrixAPITest, NumberedUnitsAreFoundThroughTheirClass) {
    NwObj* unit = part->cloneObject(NwObj::modeDerive);
    ASSERT_TRUE(root->adopt(unit, false));
    // Read from the unit instead of assumed, since the class may have numbered other units before
    // this one.
    auto number = static_cast<MatToken*>(unit)->number();
    EXPECT_EQ(VantrixAPI::getMUInstance(part, number), unit);
    EXPECT_EQ(VantrixAPI::getMUInstance(part, number + 1), nullptr);
    EXPECT_EQ(VantrixAPI::getMUInstance(unit, number), nullptr) << "a unit numbers no units";
    EXPECT_EQ(VantrixAPI::getMUInstance(root, 1), nullptr);
    // Number 0 asks for the object itself, which works for a folder as well, while number 1 finds
    // nothing there.
    EXPECT_EQ(VantrixAPI::getMUInstance(root, 0), root);
}

TEST_F(VantrixAPITest, AUnitsMeasurementsAreItsOwnRecordOfItsExtentsAndBookingPoints) {
    part->setDimensions(2, 3, 4);
    MatToken::Refusal refusal;
    // Each booking point is a fraction of its extent: 0.25 of the length, 0.5 of the width and
    // 0.75 of the height. The setters can refuse, so each is asserted before the values are read.
    ASSERT_TRUE(part->changeBookPntLRel(0.25, part->bookPntLRel(), true, refusal));
    ASSERT_TRUE(part->changeBookPntWRel(0.5, part->bookPntWRel(), true, refusal));
    ASSERT_TRUE(part->changeBookPntHRel(0.75, part->bookPntHRel(), true, refusal));
    const TokenMeasurements* measures = VantrixAPI::getMUMeasurements(part);
    ASSERT_NE(measures, nullptr);
    // Both arrays pair each extent with its booking point in the same order. The six values all
    // differ, so two fields mixed up in the record would show.
    const double expected[] = {2, 0.25, 3, 0.5, 4, 0.75};
    const double read[] = {measures->length,      measures->bookPntLRel, measures->width,
                           measures->bookPntWRel, measures->height,      measures->bookPntHRel};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_DOUBLE_EQ(read[i], expected[i]) << "value " << i;
    part->setDimensions(5, 3, 4);
    // The caller gets a pointer into the unit, not a snapshot: after the length is set to 5 the
    // pointer is unchanged and the record read through it has the new length.
    EXPECT_EQ(VantrixAPI::getMUMeasurements(part), measures) << "the same record";
    EXPECT_DOUBLE_EQ(measures->length, 5) << "read where the unit keeps it";
    EXPECT_EQ(VantrixAPI::getMUMeasurements(root), nullptr) << "a folder is no unit";
    EXPECT_EQ(VantrixAPI::getMUMeasurements(nullptr), nullptr);
}

// The size the 3D engine offers a unit goes in through the unit's checked setters, in order:
// the first refusal keeps the values behind it and says why.
TEST_F(VantrixAPITest, AUnitTakesSizesAndBookingPointsUpToTheFirstRefusal) {
    part->setDimensions(2, 3, 4);
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    // Text left from before has to be cleared by a call that succeeds, so the caller can tell a
    // refusal by the text.
    std::string error = "stale";
    // The call takes the three extents and then the three booking points, while the record pairs
    // them. Extents 1, 0.5, 0.25 with points 0.5, 0.25, 1 therefore read back as {1, 0.5, 0.5,
    // 0.25, 0.25, 1}.
    ASSERT_TRUE(facade.setMUMeasurementsAndBookingPoint(part, 1, 0.5, 0.25, 0.5, 0.25, 1, error));
    EXPECT_EQ(*VantrixAPI::getMUMeasurements(part),
              (TokenMeasurements{1, 0.5, 0.5, 0.25, 0.25, 1}));
    EXPECT_TRUE(error.empty());

    EXPECT_FALSE(facade.setMUMeasurementsAndBookingPoint(part, 3, -1, 6, 0, 0, 0, error));
    EXPECT_EQ(*VantrixAPI::getMUMeasurements(part), (TokenMeasurements{3, 0.5, 0.5, 0.25, 0.25, 1}))
        << "the length changed, the width was refused and nothing after it changed";
    EXPECT_FALSE(error.empty());

    // The extents repeat the values in force and are accepted, so the refusal comes from the
    // booking point 1.5, which is more than the whole width.
    EXPECT_FALSE(facade.setMUMeasurementsAndBookingPoint(part, 3, 0.5, 0.25, 1.5, 0, 0, error))
        << "a booking point beyond the unit";
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(facade.setMUMeasurementsAndBookingPoint(root, 1, 1, 1, 0, 0, 0, error));
    EXPECT_TRUE(error.empty()) << "a folder is no unit and gives no text";
}

// A 3D view sees an object's state bits only while icons are animated, and the bits it can show
// at any time; a folder shows none.
TEST_F(VantrixAPITest, TheStatesOfAnObjectAreSeenWhileIconsAreAnimated) {
    auto* vehicle = new Vehicle(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(root->adopt(vehicle, false));
    vehicle->setFlag(MatToken::waiting, true);
    // Both switches are set by one call, so the unit switch is kept and passed through unchanged,
    // and both go back at the end because they outlive the test.
    const bool units = Palete::unitAnimation(), icons = Palete::iconAnimation();
    Palete::setAnimationSwitches(units, true);
    EXPECT_EQ(VantrixAPI::getStates(vehicle), 0x100u);
    EXPECT_EQ(VantrixAPI::getStates(root), 0u);
    Palete::setAnimationSwitches(units, false);
    EXPECT_EQ(VantrixAPI::getStates(vehicle), 0u);
    // 269 is 0x10D and so includes the 0x100 seen above for a waiting vehicle. The available bits
    // depend neither on the state nor on the icon switch, which is off here.
    EXPECT_EQ(VantrixAPI::getAvailableStates(vehicle), 269u);
    EXPECT_EQ(VantrixAPI::getAvailableStates(root), 0u);
    EXPECT_EQ(VantrixAPI::getAvailableStates(nullptr), 0u);
    Palete::setAnimationSwitches(units, icons);
}

// An engine that records which objects' curves it was given.
class CurveEngine : public Vantrix3dAPI {
public:
    // Installs itself for its own lifetime, so the facade never holds a pointer to an engine that
    // is gone.
    CurveEngine() { install(this); }
    ~CurveEngine() override { install(nullptr); }
    // Claims a 3D object for everything, so that an empty list in the test comes from the checks
    // of the curve and not from an absent 3D object.
    bool has3DObject(NwObj*) override { return true; }
    // Both calls write to the same list. One entry for the line thus shows that exactly one of the
    // two was made.
    void inheritPolycurve(NwObj* object) override { told.push_back(object); }
    void setBaseHeight(NwObj* object, double, bool) override { told.push_back(object); }

    std::vector<NwObj*> told;
};

TEST_F(VantrixAPITest, TheCurveOfALinkedLineIsSubmittedToThe3DEngine) {
    auto* line = add<Line>("Line");
    auto* drain = add<Drain>("Drain");
    CurveEngine engine;
    ObjLink* drainLink = drain->getObjLink();
    VantrixAPI::Vantrix()->submitPolyCurveData(drainLink);
    drainLink->forgetIt();
    ObjLink* lineLink = line->getObjLink();
    VantrixAPI::Vantrix()->submitPolyCurveData(lineLink);
    // Two submissions have gone by: a drain, which has no curve to give, and a line whose curve is
    // still off. Only after setCurveActive does the same link lead to the engine.
    EXPECT_TRUE(engine.told.empty()) << "neither a drain nor a line without curve";
    line->setCurveActive(true);
    VantrixAPI::Vantrix()->submitPolyCurveData(lineLink);
    lineLink->forgetIt();
    EXPECT_EQ(engine.told, (std::vector<NwObj*>{line})) << "its own base height";
}

TEST_F(VantrixAPITest, TheRibbonSeesWhetherAndHowASimulationRuns) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    EXPECT_FALSE(api.IsStartStopChecked());
    EXPECT_FALSE(api.IsFastForwardChecked());
    EXPECT_FALSE(VantrixAPI::IsSimulationStarted());

    auto* source = add<NwSource>("Source");
    connect(source, add<Drain>("Drain"));
    // Counts the steps at which the controller was seen running. Without the check that it is
    // above 0, the test would pass even if the callback never got to its expectations.
    int eventsWhileRunning = 0;
    run(600, [&] {
        // The step that ends the run ends the controller's activity too.
        if (!api.IsEventControllerRunning())
            return;
        ++eventsWhileRunning;
        EXPECT_TRUE(VantrixAPI::IsEventCtlRunning(controller));
        EXPECT_NE(api.IsStartStopChecked(), api.IsFastForwardChecked())
            << "exactly one of the two while a controller runs";
    });
    ASSERT_GT(eventsWhileRunning, 0);
    EXPECT_FALSE(api.IsEventControllerRunning());
    // Started and running differ: the run is over, yet the simulation counts as started until the
    // controller itself is destroyed below.
    EXPECT_TRUE(VantrixAPI::IsSimulationStarted()) << "the last active controller still exists";

    controller->destroyNow();
    // The fixture's pointer is cleared along with the controller, so nothing later reaches the
    // destroyed object.
    controller = nullptr;
    EXPECT_FALSE(VantrixAPI::IsSimulationStarted());
    // Compared with the count before the call and not with 0, so calls that are already waiting do
    // not disturb the check.
    std::size_t pending = Interpreter::pendingCount();
    VantrixAPI::OpenEventCtl(nullptr);
    EXPECT_EQ(Interpreter::pendingCount(), pending) << "no controller: nothing to open";
}

// Answers each tree image with one pixel that holds the image's number.
class NumberedTreeImages : public IFrameWindowViewers {
public:
    Picture GetTreeImageIcon(int index) override {
        return {1, 1, false, {static_cast<std::uint32_t>(index)}};
    }
};

TEST_F(VantrixAPITest, AWindowsIconIsTheObjectsClassLibraryIconOrItsTreeImage) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    IFrameWindowViewers* previous = api.mainFrame();
    NumberedTreeImages shell;
    VantrixAPI::setMainFrame(&shell);
    auto* parts = new NwObjFolder("Parts", false);
    root->appendChild(parts);
    auto* source = add<NwSource>("Source");
    auto* drain = add<Drain>("Drain");
    std::shared_ptr<IconBitmap> red = IconBitmap::create(32, 32);
    // A bitmap colour keeps red in its low byte, while the picture handed out is ARGB with red in
    // bits 16 to 23. The fill with 0x0000FF therefore reads back as 0xFF0000.
    red->fill(0x0000FF);
    IconTable::Icon classLibrary;
    // The name decides: only an icon stored under this one is taken as the object's class library
    // icon. The source has none and shows the image of its class.
    classLibrary.name.assign(ModelTree::classLibraryIconName);
    classLibrary.width = classLibrary.height = 32;
    classLibrary.bitmap = red;
    drain->addIcon(classLibrary);
    // The icon of an object through a link of its own, which goes again.
    auto iconOf = [&api](NwObj* object) {
        ObjLink* link = object->getObjLink();
        ImageFile::Picture icon = api.GetIcon(link);
        link->forgetIt();
        return icon;
    };
    struct Case {
        const char* what;
        NwObj* object;
        std::uint32_t firstPixel;
    };
    const Case cases[] = {
        {"a folder", parts, std::uint32_t(ModelTree::folderImage)},
        {"an object by its class", source, std::uint32_t(ModelTree::classImage)},
        {"its own icon", drain, 0xFF0000},
    };
    for (const Case& c : cases) {
        const ImageFile::Picture icon = iconOf(c.object);
        ASSERT_FALSE(icon.argb.empty()) << c.what;
        // The top byte, the alpha, is masked off on both sides, so only the colour is compared.
        EXPECT_EQ(icon.argb[0] & 0xFFFFFF, c.firstPixel & 0xFFFFFF) << c.what;
    }
    // The stored icon is 32 pixels wide and comes out at 16.
    EXPECT_EQ(iconOf(drain).width, 16) << "at the tree's size";
    EXPECT_TRUE(api.GetIcon(nullptr).argb.empty());
    VantrixAPI::setMainFrame(nullptr);
    // Tree images come from the shell, so without one an object that has no icon of its own gets
    // an empty picture.
    EXPECT_TRUE(iconOf(source).argb.empty()) << "no shell services";
    VantrixAPI::setMainFrame(previous);
}

// The model tree as the rename of a folder reaches it: whether it shows, the item selected and
// the one whose label it was asked to edit.
class LabelEditingTree : public IFrameWindowViewers {
public:
    bool IsModelTreeVisible() override { return visible; }
    void SelectTreeItem(NwObj* object) override { selected = object; }
    Window* EditSelectedTreeItemLabel() override {
        // Takes over the selection as it is at the moment of the call. edited therefore names the
        // folder only when the facade selected it first and asked for the label second.
        edited = selected;
        return nullptr;
    }
    bool visible = true;
    NwObj* selected = nullptr;
    NwObj* edited = nullptr;
};

// A folder's name is its label in the model tree, edited there while the tree shows; any other
// object is renamed in its rename dialog.
TEST_F(VantrixAPITest, AFolderIsRenamedInTheModelTreeAndAnIconObjectInItsDialog) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    IFrameWindowViewers* previous = api.mainFrame();
    LabelEditingTree tree;
    VantrixAPI::setMainFrame(&tree);
    RecordingDialogs dialogs;
    ObjectDialogWindows* installedDialogs = ObjectDialogWindows::installed();
    ObjectDialogWindows::install(&dialogs);
    auto* parts = new NwObjFolder("Parts", false);
    root->appendChild(parts);
    auto* source = add<NwSource>("Source");

    // Null has to pass without effect; the checks on the tree and the dialogs after the next call
    // would show a trace of it.
    api.openRenameDialog(nullptr);
    api.openRenameDialog(parts);
    EXPECT_EQ(tree.edited, parts);
    EXPECT_TRUE(dialogs.renamed.empty());
    api.openRenameDialog(source);
    EXPECT_EQ(dialogs.renamed, (std::vector<const NwObj*>{source}));
    tree.visible = false;
    // Cleared because the rename above left the folder here, which would fail the check below.
    tree.edited = nullptr;
    api.openRenameDialog(parts);
    EXPECT_EQ(tree.edited, nullptr) << "no tree shows";

    ObjectDialogWindows::install(installedDialogs);
    VantrixAPI::setMainFrame(previous);
}

TEST_F(VantrixAPITest, AnObjectsMenuCommandIsItsOwnFirstThenItsStructureInheritanceOrAttributes) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    RecordingHierarchies hierarchies;
    RecordingDialogs dialogs;
    ObjectDialogWindows* installedDialogs = ObjectDialogWindows::installed();
    ObjectDialogWindows::install(&dialogs);
    auto* drain = add<Drain>("Drain");
    // With two more icons there is a next one to go to, so the command for it has a visible effect
    // on the current icon.
    for (const char* name : {"a", "b"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        icon.width = icon.height = 16;
        icon.bitmap = IconBitmap::create(16, 16);
        drain->addIcon(icon);
    }
    const std::int32_t current = drain->icons().current();
    // Next icon, a command of the icon object's own.
    EXPECT_TRUE(api.ProcessObjectSpecificContextMenuCommand(drain, 34180));
    EXPECT_NE(drain->icons().current(), current);
    // The object did not take these three commands for itself, so the facade handles them: 34162
    // opens the structure tree, 34163 the derivation tree and 34164 the attribute list. The
    // recorder keeps the order, so swapped windows would show.
    EXPECT_TRUE(api.ProcessObjectSpecificContextMenuCommand(drain, 34162));
    EXPECT_TRUE(api.ProcessObjectSpecificContextMenuCommand(drain, 34163));
    EXPECT_TRUE(api.ProcessObjectSpecificContextMenuCommand(drain, 34164));
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"Drain", HierarchyWindows::structureTree},
                                            {"Drain", HierarchyWindows::derivationTree}}));
    EXPECT_EQ(dialogs.attributeLists, (std::vector<const NwObj*>{drain}));
    EXPECT_FALSE(api.ProcessObjectSpecificContextMenuCommand(drain, 34165)) << "none of them";
    EXPECT_FALSE(api.ProcessObjectSpecificContextMenuCommand(nullptr, 34162));
    // With no dialog windows installed the attribute command cannot open anything and has to say
    // so by returning false, not by calling through a null pointer.
    ObjectDialogWindows::install(nullptr);
    EXPECT_FALSE(api.ProcessObjectSpecificContextMenuCommand(drain, 34164)) << "no window";
    ObjectDialogWindows::install(installedDialogs);
}

// Without an installed help the page asked for is named as missing.
TEST_F(VantrixAPITest, HelpOpensTheObjectsClassTopicOrTheStartPage) {
    auto* drain = add<Drain>("Drain");
    ObjLink* link = drain->getObjLink();
    // Among these cases only command 304 with a link leads to the page of the object's class.
    // Without a link, and for the other two commands, the start page is asked for. The quote at
    // the end of each text pins the end of the path.
    const struct {
        int command;
        ObjLink* link;
        const char* page;
    } cases[] = {
        {304, link, "/Help/Drain.html\""},
        {304, nullptr, "/Help/index.html\""},
        {301, link, "/Help/index.html\""},
        {302, nullptr, "/Help/index.html\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Emptied for each case, or a page named by an earlier one could satisfy the search.
        console.output.clear();
        VantrixAPI::Vantrix()->ShowHelp(c.command, c.link);
        EXPECT_NE(console.output.find(c.page), std::string::npos) << console.output;
    }
    link->forgetIt();
}

TEST_F(VantrixAPITest, TheObserversMenuCommandOpensTheObserversAlsoWithoutTheObjectsDialog) {
    ASSERT_TRUE(UiApplication::ensure());
    auto* drain = add<Drain>("Drain");
    EXPECT_TRUE(VantrixAPI::Vantrix()->ProcessObjectSpecificContextMenuCommand(drain, 34610));
    EXPECT_NE(ObserverDialogs::find(*drain), nullptr);
    ObserverDialogs::close(*drain);
    // Closing leaves the deletion to a posted event, and no event loop runs here to deliver it. It
    // is sent by hand so that the window is gone before the drain it belongs to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(VantrixAPITest, AnIconByNameIsHandedOutOnlyWhenItIsASquareOf16Or32) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    auto* drain = add<Drain>("Drain");
    const struct {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        std::uint32_t color;
    } icons[] = {
        {"Run_16", 16, 16, 0x0000FF},
        {"Run_32", 32, 32, 0x00FF00},
        {"Wide", 32, 16, 0xFF0000},
        {"Odd", 24, 24, 0xFF0000},
    };
    for (const auto& given : icons) {
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(given.width, given.height);
        picture->fill(given.color);
        IconTable::Icon icon;
        icon.name.assign(given.name);
        icon.width = given.width;
        icon.height = given.height;
        icon.bitmap = picture;
        drain->addIcon(icon);
    }
    ObjLink* link = drain->getObjLink();
    const struct {
        const char* name;
        int size;
        std::uint32_t firstPixel;
    } cases[] = {
        {"Run_16", 16, 0xFF0000}, {"run_32", 32, 0x00FF00}, {"Wide", 0, 0}, {"Odd", 0, 0},
        {"None", 0, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, a value the facade never reports here, so a 0 afterwards was really
        // written by the call.
        int size = -1;
        const ImageFile::Picture picture = api.GetIconFromObject(link, c.name, size);
        EXPECT_EQ(size, c.size) << c.name;
        EXPECT_EQ(picture.width, c.size) << c.name;
        if (c.size > 0) {
            ASSERT_FALSE(picture.argb.empty()) << c.name;
            EXPECT_EQ(picture.argb[0] & 0xFFFFFF, c.firstPixel) << c.name;
        }
    }
    int size = -1;
    EXPECT_TRUE(api.GetIconFromObject(nullptr, "Run_16", size).argb.empty());
    EXPECT_EQ(size, 0);
    link->forgetIt();
}

TEST_F(VantrixAPITest, AllIconsOfAnObjectAreHandedOutInOrderInTheirOwnSizes) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    auto* drain = add<Drain>("Drain");
    // The drain may have icons already. The count before adding is then the index of the first new
    // one, Wide, and the next index is Small.
    const std::int32_t before = drain->icons().count();
    for (const auto& [name, width, height] : {std::tuple{"Wide", 48, 16}, {"Small", 8, 8}}) {
        std::shared_ptr<IconBitmap> picture = IconBitmap::create(width, height);
        IconTable::Icon icon;
        icon.name.assign(name);
        icon.width = width;
        icon.height = height;
        icon.bitmap = picture;
        drain->addIcon(icon);
    }
    ObjLink* link = drain->getObjLink();
    std::vector<ImageFile::Picture> icons;
    std::vector<std::string> names;
    ASSERT_TRUE(api.GetAllIconsFromObject(link, icons, names));
    ASSERT_EQ(icons.size(), static_cast<std::size_t>(before) + 2);
    ASSERT_EQ(names.size(), icons.size());
    EXPECT_EQ(names[before], "Wide");
    EXPECT_EQ(icons[before].width, 48);
    EXPECT_EQ(icons[before].height, 16);
    EXPECT_EQ(names[before + 1], "Small");
    EXPECT_EQ(icons[before + 1].width, 8);
    // Both lists still hold the result of the call above. A failed call has to empty them, so a
    // caller that reuses its lists does not go on with icons of another object.
    EXPECT_FALSE(api.GetAllIconsFromObject(nullptr, icons, names));
    EXPECT_TRUE(icons.empty() && names.empty());
    link->forgetIt();
}

TEST_F(VantrixAPITest, OpeningTheControllerCallsItsOpenControl) {
    TestMethod* onOpen = method(root, "onOpen");
    onOpen->core().setSource("print 1\n");
    controller->ensureControls().setControl(IntActList::openControl, ".onOpen");
    // The count before the call is also the index at which the queued call will stand.
    std::size_t pending = Interpreter::pendingCount();

    VantrixAPI::OpenEventCtl(frame);
    ASSERT_EQ(Interpreter::pendingCount(), pending + 1);
    EXPECT_EQ(&Interpreter::pendingAt(pending)->method(), &onOpen->core());
    EXPECT_EQ(CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink()), nullptr)
        << "the open control stands for the dialog";
    // Dropped without being run, so that no call to this method is left waiting when the model
    // goes.
    Interpreter::discardPending();
}

TEST_F(VantrixAPITest, WithoutAnOpenControlTheControllerOpensItsDialogWhoseButtonsRunIt) {
    // The dialog's buttons reach the core through the facade DialogIF holds, so it is handed over
    // before the dialog opens.
    DialogIF::Initialize(VantrixAPI::Vantrix());
    VantrixAPI::OpenEventCtl(frame);
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), *controller->getPath());
    EXPECT_EQ(dialog->timeText(), std::u16string(PhysTime(0.0).getTimeStringW()));

    // The buttons go through the facade to the controller's command queue.
    dialog->button(CEventCtlDialog::actionStartStop)->click();
    // A click only queues the command; nothing runs until the queue is worked off. It is emptied
    // after each check, so the next one sees only its own command and the simulation never starts.
    EXPECT_TRUE(isCommandQueued(*controller, commandStart));
    clearCommandQueue();
    dialog->button(CEventCtlDialog::actionFastForward)->click();
    EXPECT_TRUE(isCommandQueued(*controller, commandStartWithoutAnimation));
    clearCommandQueue();
    EXPECT_FALSE(controller->realtime());
    dialog->button(CEventCtlDialog::actionRealtime)->click();
    // Unlike the start buttons, this switch is seen on the controller at once, without a look at
    // the queue.
    EXPECT_TRUE(controller->realtime());
    EXPECT_TRUE(dialog->button(CEventCtlDialog::actionRealtime)->isChecked())
        << "the core refills the dialog after each action";

    // Opening again brings the same dialog forward.
    VantrixAPI::OpenEventCtl(frame);
    EXPECT_EQ(CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink()), dialog);
    dialog->close();
    // Carries out the deletion that closing posted. Only after it is the dialog no longer found
    // for the controller.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink()), nullptr);
}

TEST_F(VantrixAPITest, TheControllersMenuSwitchesItsRandomNumberSettingsAndShowsThem) {
    VantrixAPI::OpenEventCtl(frame);
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr);
    // The switch for antithetic numbers is static and not part of the controller. It is compared
    // with its value at the start and switched twice, which leaves it as it was found.
    bool antithetic = RandomStreamPool::antitheticNumbers;
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagIncrementVariant));
    dialog->OnCommand(CEventCtlDialog::incrementVariantCommand);
    EXPECT_TRUE(controller->hasFlag(EventCtl::flagIncrementVariant));
    EXPECT_TRUE(dialog->incrementVariantOnReset) << "the core fills the dialog again";
    dialog->OnCommand(CEventCtlDialog::antitheticCommand);
    EXPECT_NE(RandomStreamPool::antitheticNumbers, antithetic);
    EXPECT_EQ(dialog->antitheticNumbers, RandomStreamPool::antitheticNumbers);
    dialog->OnCommand(CEventCtlDialog::antitheticCommand);
    EXPECT_EQ(RandomStreamPool::antitheticNumbers, antithetic);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(VantrixAPITest, TheTimeButtonSwitchesTheControllersTimeBetweenDurationAndDate) {
    DialogIF::Initialize(VantrixAPI::Vantrix());
    VantrixAPI::OpenEventCtl(frame);
    CEventCtlDialog* dialog = CEventCtlDialog::forObject(controller->getAlreadyCreatedObjLink());
    ASSERT_NE(dialog, nullptr);
    auto* time = qobject_cast<QAbstractButton*>(dialog->control(CEventCtlDialog::timeButtonId));
    ASSERT_NE(time, nullptr);
    std::u16string duration = dialog->timeText();
    char date[64];
    // The expected text is made by the core's own date printer from the start date plus the time
    // run so far, so the test depends on no fixed date or format.
    PhysDate(controller->startDate() + controller->absoluteTime())
        .printOnAbs(date, true, sizeof date);
    // The first click goes from duration to date, format 0, and the second back to duration,
    // format 1, where the text equals the one read at the start.
    time->click();
    EXPECT_EQ(controller->relativeTimeFormat(), 0);
    EXPECT_EQ(dialog->timeText(), std::u16string(BaseDLL::ConvertToUnicode(date)));
    EXPECT_EQ(controller->currentTimeText(), date) << "the status bar shows the date too";
    time->click();
    EXPECT_EQ(controller->relativeTimeFormat(), 1);
    EXPECT_EQ(dialog->timeText(), duration);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One debugger switch: the facade's static functions that invert and read it, held as plain
// function pointers, and the value it has after a reset.
struct SwitchCase {
    const char* name;
    void (*toggle)();
    bool (*query)();
    bool startValue;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class DebuggerSwitchTest : public testing::TestWithParam<SwitchCase> {
protected:
    // The switches belong to the interpreter and outlive the test, so they are reset even when an
    // expectation failed halfway.
    void TearDown() override { Interpreter::debuggerSwitches().reset(); }
};

// Toggles twice, so each switch is seen going both ways whatever value it starts with.
TEST_P(DebuggerSwitchTest, TogglesInvertTheSwitchAndTheQueryReadsIt) {
    const SwitchCase& c = GetParam();
    Interpreter::debuggerSwitches().reset();
    EXPECT_EQ(c.query(), c.startValue);
    c.toggle();
    EXPECT_EQ(c.query(), !c.startValue);
    c.toggle();
    EXPECT_EQ(c.query(), c.startValue);
}

// After a reset the three stops on breakpoints, errors and formula errors are on, and the four on
// controls, formulas, error handlers and wake-ups are off.
INSTANTIATE_TEST_SUITE_P(
    Facade, DebuggerSwitchTest,
    testing::Values(
        SwitchCase{"Breakpoints", VantrixAPI::ToggleStopOnBreakpnt, VantrixAPI::IsStopOnBreakpnt,
                   true},
        SwitchCase{"Error", VantrixAPI::ToggleStopOnError, VantrixAPI::IsStopOnError, true},
        SwitchCase{"FormulaError", VantrixAPI::ToggleStopOnFormulaError,
                   VantrixAPI::IsStopOnFormulaError, true},
        SwitchCase{"Control", VantrixAPI::ToggleStopOnControl, VantrixAPI::IsStopOnControl, false},
        SwitchCase{"Formula", VantrixAPI::ToggleStopOnFormula, VantrixAPI::IsStopOnFormula, false},
        SwitchCase{"ErrorHandler", VantrixAPI::ToggleStopOnErrorHandler,
                   VantrixAPI::IsStopOnErrorHandler, false},
        SwitchCase{"Wakeup", VantrixAPI::ToggleStopOnWakeup, VantrixAPI::IsStopOnWakeup, false}),
    ParamName<&SwitchCase::name>());

TEST(DebuggerCommands, StepIntoOptionsToggleAndUnknownIdsAreRefused) {
    DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    switches.reset();
    // The two options start from opposite values after a reset: stepping into formulas is off and
    // comes on, stepping into other chains is on and goes off. An unknown id is refused with
    // false.
    EXPECT_TRUE(Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStepIntoFormulas));
    EXPECT_TRUE(switches.stepIntoFormulas);
    EXPECT_TRUE(Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStepIntoOtherChains));
    EXPECT_FALSE(switches.stepIntoOtherChains);
    EXPECT_FALSE(Interpreter::executeDebuggerCommand(12345));
    switches.reset();
}

// Stands in for the output window and asks the facade, whenever a method prints, whether the
// printing method runs in a protected execution.
class ProtectionProbe : public ConsoleRecorder {
public:
    // Asks only at a line end, so a print that arrives in several pieces counts once. The text
    // still goes on to the recorder below.
    void WriteToOutputA(const char* text, bool lineEnd) override {
        if (lineEnd)
            seen.push_back(VantrixAPI::Vantrix()->IsProtectedExecution());
        ConsoleRecorder::WriteToOutputA(text, lineEnd);
    }
    std::vector<bool> seen;
};

TEST_F(VantrixAPITest, AProtectedExecutionIsOneANativeCallerWaitsFor) {
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsProtectedExecution());
    // Its print gives the probe a moment to ask while the method is running. The checks before and
    // after the runs see no method at all, and so no protection.
    TestMethod* probe = method(root, "probe");
    probe->core().setSource("print 1\n");
    ProtectionProbe recorder;

    Interpreter::executeSynchronously(probe->core(), probe);
    Interpreter::queueCall(probe->core(), probe);
    Interpreter::runPending();
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true, false}))
        << "run at once for a native caller, then queued";
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsProtectedExecution());
}

TEST_F(VantrixAPITest, TheProfilerIsSwitchedOnceAndResetThroughTheFacade) {
    // Drops what earlier runs may have collected, so that the single call below is counted as 1.
    VantrixAPI::resetProfile();
    VantrixAPI::activateProfiler(true);
    EXPECT_TRUE(VantrixAPI::isProfilerActive());
    TestMethod* f = method(root, "f");
    f->core().setSource("-> integer\nreturn 7\n");
    // The result is the caller's.
    TransientObject::recycle(Interpreter::executeSynchronously(f->core(), f));
    VantrixAPI::activateProfiler(false);
    EXPECT_FALSE(VantrixAPI::isProfilerActive());
    // Switching the profiler off keeps what was measured: the method still has its holder. Only
    // the reset further down takes away the holder and sets the elapsed ticks to 0.
    ASSERT_NE(f->core().profileHolder(), nullptr);
    EXPECT_EQ(f->core().profileHolder()->calls(), 1u);

    VantrixAPI::resetProfile();
    EXPECT_EQ(f->core().profileHolder(), nullptr);
    EXPECT_EQ(Profiler::elapsedTicks(), 0u);
}

TEST_F(VantrixAPITest, ExecuteMethodRunsTheMethodAtThePathAtOnceWithTheTextAsItsArgument) {
    method(root, "withText")->core().setSource("param text: string\nprint \"got \", text");
    method(root, "without")->core().setSource("print \"ran\"");
    ConsoleRecorder console;
    VantrixAPI& api = *VantrixAPI::Vantrix();
    const std::string withText = root->getPath().value_or("") + ".withText";
    // The bar and the non-ASCII letter show that the text reaches the method whole, neither split
    // nor converted.
    api.ExecuteMethod(withText.c_str(), "a|b ü");
    // An empty text is still an argument: the method prints its prefix with nothing behind it.
    // Null goes with the method that takes no parameter. The path that names nothing and the null
    // path run nothing, so three lines are printed for five calls.
    api.ExecuteMethod(withText.c_str(), "");
    api.ExecuteMethod((root->getPath().value_or("") + ".without").c_str(), nullptr);
    api.ExecuteMethod((root->getPath().value_or("") + ".missing").c_str(), "x");
    api.ExecuteMethod(nullptr, "x");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"got a|b ü", "got ", "ran"}));
}

TEST_F(VantrixAPITest, TheProfileOpensInAWindowOfItsOwnThatRefreshesItsReport) {
    VantrixAPI::resetProfile();
    VantrixAPI::showProfile(false);
    ASSERT_EQ(CBrowserWindow::instances().size(), 1u);
    CBrowserWindow& window = *CBrowserWindow::instances().back();
    EXPECT_EQ(window.windowTitle().toStdString(), "Profiler");
    EXPECT_TRUE(window.isVisible());
    // No profile exists after the reset, so the report opens with its notice. The same window has
    // to lose that notice once it is refreshed.
    EXPECT_NE(window.shownText().find(u"No profile data available!"), std::u16string::npos);

    VantrixAPI::activateProfiler(true);
    TestMethod* f = method(root, "f");
    f->core().setSource("-> integer\nreturn 7\n");
    TransientObject::recycle(Interpreter::executeSynchronously(f->core(), f));
    VantrixAPI::activateProfiler(false);
    // The report's refresh button; any case.
    EXPECT_FALSE(window.navigate(u"about:REFRESH")) << "the window answers it itself";
    // navigate() returns false when the window has dealt with the address itself and true when it
    // lets the address load. The refresh rebuilt the report in place: the notice is gone and the
    // method .f is listed.
    EXPECT_EQ(window.shownText().find(u"No profile data available!"), std::u16string::npos);
    EXPECT_NE(window.shownText().find(u".f"), std::u16string::npos);
    EXPECT_TRUE(window.navigate(u"about:blank"));

    // Each call opens a further window.
    VantrixAPI::showProfile(true);
    EXPECT_EQ(CBrowserWindow::instances().size(), 2u);
    CBrowserWindow::CloseAll();
    EXPECT_TRUE(CBrowserWindow::instances().empty());
    VantrixAPI::resetProfile();
}

TEST_F(VantrixAPITest, TheLibrarysDialogsAreShownHiddenAndCountedTogether) {
    ASSERT_TRUE(UiApplication::ensure());
    std::vector<std::unique_ptr<CBaseDialog>> dialogs;
    auto open = [&dialogs] {
        dialogs.push_back(std::make_unique<CBaseDialog>());
        dialogs.back()->show();
    };
    // Fifteen open dialogs are still accepted without a word. The sixteenth tips the check, which
    // then returns true and writes the warning to the console.
    for (int i = 0; i < 15; ++i)
        open();
    EXPECT_FALSE(VantrixAPI::checkTooManyPropertyDialogs());
    EXPECT_EQ(console.output.find("Too many windows are open."), std::string::npos);
    open();
    EXPECT_TRUE(VantrixAPI::checkTooManyPropertyDialogs());
    EXPECT_NE(console.output.find("Too many windows are open."), std::string::npos)
        << console.output;

    // True hides the dialogs and false shows them again. The return value tells whether there was
    // any dialog to act on, which is why the last call, after all are deleted, gives false.
    EXPECT_TRUE(VantrixAPI::HideAllDialogs(true));
    for (const auto& dialog : dialogs)
        EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(VantrixAPI::HideAllDialogs(false));
    for (const auto& dialog : dialogs)
        EXPECT_TRUE(dialog->isVisible());
    // The vector owns the dialogs; emptying it destroys them, and the count of instances falls to
    // 0.
    dialogs.clear();
    EXPECT_EQ(CBaseDialog::getInstanceCount(), 0u);
    EXPECT_FALSE(VantrixAPI::HideAllDialogs(true));
}

TEST_F(VantrixAPITest, TheListOfIncorrectMethodsIsCollectedOnceAndThenRefreshed) {
    TestMethod* good = method(root, "good");
    good->core().setSource("print 1\n");
    TestMethod* bad = method(root, "bad");
    bad->core().setSource("print (\n");
    // The source is compiled when it is set, so the error is known before the method has ever run.
    ASSERT_TRUE(bad->core().hasSyntaxError());
    VantrixAPI& api = *VantrixAPI::Vantrix();
    api.ShowErrorMeth();
    CErrorMethodListDialog* list = CErrorMethodListDialog::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->entries(), std::vector<std::u16string>{u".bad"});

    // The open list is refilled, not opened again.
    good->core().setSource("print )\n");
    api.ShowErrorMeth();
    EXPECT_EQ(CErrorMethodListDialog::instance(), list);
    EXPECT_EQ(list->entries(), (std::vector<std::u16string>{u".bad", u".good"}));
    // Closing deletes it.
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CErrorMethodListDialog::instance(), nullptr);
}

TEST_F(VantrixAPITest, BreakpointsStayWhenTheQuestionIsAnsweredNo) {
    // Boxes are off in the fixture: the question answers its default, No.
    TestMethod* f = method(root, "f");
    f->core().setSource("print 1\n");
    ASSERT_EQ(f->core().classBreakpoints(), nullptr);
    VantrixAPI::Vantrix()->RemoveAllBreakpoints(false);
    // With boxes off, the text of a question goes to the console, where it can be looked up.
    EXPECT_NE(console.output.find("Do you really want to delete all breakpoints in all methods?"),
              std::string::npos);
}

} // namespace

namespace {

class FacadeServiceTest : public ModelTest {
protected:
    // The two passwords are static and would stay for the next test, which has to begin without a
    // known key.
    void TearDown() override {
        ModelState::password() = {};
        ModelState::lastModelPassword() = {};
        ModelTest::TearDown();
    }
    VantrixAPI& api = *VantrixAPI::Vantrix();
};

TEST_F(FacadeServiceTest, TheConsoleFilterIsFourSwitches) {
    api.SetConsoleFilter(false, false, false, false);
    // Written with all four switches off. The comparison of the whole output at the end proves
    // that it never got through.
    api.WriteToConsole("silent", false);
    // All start as true, so the false values read back must have been written by the call.
    bool print = true, info = true, message = true, debug = true;
    api.GetConsoleFilter(print, info, message, debug);
    EXPECT_FALSE(print || info || message || debug);

    api.SetConsoleFilter(false, true, false, true);
    api.GetConsoleFilter(print, info, message, debug);
    EXPECT_TRUE(info && debug && !print && !message);
    // Only info and debug are open now. The narrow text passed with false and the wide text passed
    // with true both come through, each on its own line, while a null text adds nothing, not even
    // an empty line.
    api.WriteToConsole("to info", false);
    api.WriteToConsole(u"to debug", true);
    api.WriteToConsole(static_cast<const char*>(nullptr), false);
    EXPECT_EQ(console.output, "to info\nto debug\n");
}

// No Dorhaven client exists here: an action reports that its client cannot be started, after
// the question a check-in or check-out asks first (No with boxes off ends it there).
TEST_F(FacadeServiceTest, ProductDataManagementActionsEndWhereTheClientWouldLoad) {
    EXPECT_EQ(VantrixAPI::GetDorhavenState(), 0);
    // A model can be added only when it has a file and is loaded. The path is set first and the
    // state then goes from loading to loaded, so each condition is seen to refuse alone. State and
    // path are put back before the actions.
    ModelState::clearPath();
    EXPECT_FALSE(VantrixAPI::CanAddModelToDorhaven()) << "a model without a file";
    ModelState::setPath("/tmp/pdm.tolv", true);
    const int modelState = Palete::modelState();
    Palete::setModelState(Palete::modelLoading);
    EXPECT_FALSE(VantrixAPI::CanAddModelToDorhaven()) << "a model still loading";
    Palete::setModelState(Palete::modelLoaded);
    EXPECT_TRUE(VantrixAPI::CanAddModelToDorhaven());
    Palete::setModelState(modelState);
    ModelState::clearPath();

    // Check-in asks first and gets No, so the text about starting the client must not appear.
    // Opening a model asks nothing and goes straight on to the attempt to load the client.
    api.DoDorhavenAction(VantrixAPI::dorvCheckIn);
    EXPECT_NE(console.output.find(DorhavenLink::checkInQuestion), std::string::npos);
    EXPECT_EQ(console.output.find("Starting Dorhaven SOA client."), std::string::npos);

    console.output.clear();
    api.DoDorhavenAction(VantrixAPI::dorvOpenModel);
    EXPECT_NE(console.output.find("Starting Dorhaven SOA client.\nLoading Dorhaven.dll failed: "),
              std::string::npos)
        << console.output;
    EXPECT_NE(console.output.find(DorhavenLink::clientNotStarted), std::string::npos);
}

TEST_F(FacadeServiceTest, ObjectLinksCountTheirUsersAndForgetDeletedObjects) {
    TestMethod* held = method(root, "Held");
    ObjLink* link = api.GetObjLink(held);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(api.GetObjLink(".Held"), link) << "one link per object";
    EXPECT_EQ(api.GetNwObj(link), held);
    EXPECT_EQ(api.GetOLObject(link), held);
    EXPECT_EQ(api.GetObjLink(".Nowhere"), nullptr);
    // Taken as the base for the counts below, so the test does not depend on who else uses the
    // link.
    const int users = link->getNumUsers();

    ObjLink* holder = nullptr;
    // Puts the link into holder and counts one more user. Replacing it with null gives that use
    // back, so the count returns to its start.
    api.SubstituteObjLink(holder, link);
    EXPECT_EQ(holder, link);
    EXPECT_EQ(link->getNumUsers(), users + 1);
    api.SubstituteObjLink(holder, nullptr);
    EXPECT_EQ(link->getNumUsers(), users);

    // The link outlives its object. It stays valid to ask, and answers null from now on.
    held->destroyNow();
    EXPECT_EQ(api.GetNwObj(link), nullptr);
    EXPECT_EQ(api.GetTolvaneObject(link), nullptr);
    // One call for each GetObjLink() that returned this link, by object and by path. Neither may
    // be left out or made twice, since the link counts its users.
    api.ForgetObjLink(link);
    api.ForgetObjLink(link);
    api.ForgetObjLink(nullptr);
    EXPECT_EQ(api.GetNextObjLink(nullptr), nullptr);
}

TEST_F(FacadeServiceTest, KnownKeysComeFirstAndBatchRunsAskNobody) {
    // Goes in as the wish to try the known keys first and comes back as whether a known key was
    // used.
    bool tryKnown = true;
    EXPECT_EQ(api.GetIdentP(tryKnown, u"m.tolv"), nullptr) << "boxes are off: nobody to ask";
    EXPECT_FALSE(tryKnown) << "no known key";

    AES_Password::Key bytes{};
    bytes.fill(7);
    const AES_Password closed = AES_Password::fromKey(bytes);
    ModelState::lastModelPassword() = closed;
    tryKnown = true;
    const AES_Password* key = api.GetIdentP(tryKnown, u"m.tolv");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(*key, closed);
    EXPECT_TRUE(ModelState::password().isEmpty()) << "a file's key stays the file's";
    // The same known key answers both calls. Only the file name makes the difference: with one the
    // model's password stays untouched, without one the key is written there.
    key = api.GetIdentP(tryKnown, nullptr);
    EXPECT_TRUE(tryKnown);
    EXPECT_EQ(ModelState::password(), closed) << "without a file it becomes the model's";
    EXPECT_TRUE(VantrixAPI::HasModelPassword());
}

TEST_F(FacadeServiceTest, TextIsReplacedInTheUserDefinedMethodThePathNames) {
    auto* station = add<NwSource>("Station");
    std::unique_ptr<FreeAttr> rule = station->newAttribute("rule", FreeAttr::typeMethod);
    rule->method()->setSource("print 1 + 1\n");
    // Taken before the attribute is moved into the station, which leaves rule empty. The method
    // itself goes along with its attribute, so the pointer can still read the source afterwards.
    MethodCore* core = rule->method();
    station->insertAttribute(std::move(rule), -1);
    FindReplaceValues values;
    values.find = u"1";
    values.replaceBy = u"2";
    bool compileFailed = false;
    const std::u16string path = BaseDLL::toUnicodeString(station->getPath().value_or("").c_str());
    // The result counts the replacements, one for each 1 in the source, and not the methods
    // changed.
    EXPECT_EQ(api.ReplaceInMethod((path + u".rule").c_str(), values, compileFailed), 2);
    EXPECT_STREQ(core->source(), "print 2 + 2\n");
    EXPECT_FALSE(compileFailed);
    EXPECT_EQ(api.ReplaceInMethod((path + u".none").c_str(), values, compileFailed), 0);
    // The path leads to something that is no user-defined method, so there is no source to change
    // and the count is 0, as for a name that does not exist.
    EXPECT_EQ(api.ReplaceInMethod((path + u".Name").c_str(), values, compileFailed), 0);
}

TEST_F(FacadeServiceTest, TheViewMenuOffersAnInterfacesConnectionsAndBlockingListByItsState) {
    auto* cell = add<Network>("Cell");
    auto* gate = new Interface(nullptr, NwObj::modeDerive);
    gate->setName("Gate", 4);
    ASSERT_TRUE(cell->insertChild(gate, false));
    auto* station = add<NwSource>("Station");
    // Asks with a link taken for this one question and given back right after, so no use of it is
    // left over.
    const auto offered = [this](NwObj& object, int command) {
        ObjLink* link = object.getObjLink();
        const bool enabled = api.IsCommandUIEnabled(link, command);
        link->forgetIt();
        return enabled;
    };
    constexpr int externalConnections = 3384;
    constexpr int forwardBlockingList = 3398;
    EXPECT_FALSE(offered(*gate, externalConnections)) << "undecided";
    // The command for external connections needs two things: the interface must be decided as an
    // entrance, and a connector must meet it. The steps add one at a time, and only the second
    // turns the command on.
    ASSERT_TRUE(gate->makeEntrance(false));
    EXPECT_FALSE(offered(*gate, externalConnections)) << "an entrance met by no connector";
    ASSERT_NE(connect(station, gate), nullptr);
    EXPECT_TRUE(offered(*gate, externalConnections));

    EXPECT_TRUE(offered(*gate, forwardBlockingList)) << "a blocking exit strategy";
    // The entry for the blocking list follows the exit strategy alone: connectors stay as they
    // are, and switching blocking off takes the command away.
    gate->exitStrategy().setBlocking(false);
    EXPECT_FALSE(offered(*gate, forwardBlockingList));

    // The state rules hold for interfaces only. A source and a frame have both commands enabled,
    // and without an object neither is.
    for (int command : {externalConnections, forwardBlockingList}) {
        EXPECT_TRUE(offered(*station, command)) << command;
        EXPECT_TRUE(offered(*cell, command)) << command;
        EXPECT_FALSE(api.IsCommandUIEnabled(nullptr, command)) << command;
    }
}

// Lets windows show, which the fixtures below keep off, for tests that answer a password window, a
// box or a file dialog themselves. An answer has to be prepared before the call that opens the
// window, because that call waits until the window is closed.
class FacadeWindowTest : public FacadeServiceTest {
protected:
    void SetUp() override {
        FacadeServiceTest::SetUp();
        CommandLineOptions::setNoMessageBox(false);
    }
};

TEST_F(FacadeWindowTest, ATypedPasswordGivesTheKeyOfTheFileAsked) {
    QString title;
    whenPasswordAsked("open sesame", &title);
    bool tryKnown = false;
    const AES_Password* key = api.GetIdentP(tryKnown, u"/models/secret.tolv");
    ASSERT_NE(key, nullptr);
    // The key is compared with one derived from the same text, so the test proves which password
    // was used without spelling out the key.
    EXPECT_EQ(*key, deriveModelKey("open sesame"));
    EXPECT_EQ(title, QString("secret.tolv")) << "the file's name without its folders";

    // An absent value stands for Cancel, in contrast to an empty text confirmed with OK.
    whenPasswordAsked(std::nullopt);
    EXPECT_EQ(api.GetIdentP(tryKnown, u"/models/secret.tolv"), nullptr) << "Cancel";
}

TEST_F(FacadeWindowTest, TheModelPasswordIsSetKeptAndRemoved) {
    const AES_Password abc = *deriveModelKey("abc");
    whenPasswordAsked("abc");
    VantrixAPI::EncryptModelFile();
    EXPECT_EQ(ModelState::password(), abc);

    // The window shows the placeholder of the current password; OK keeps it.
    whenPasswordAsked("\x01\x01\x01");
    VantrixAPI::EncryptModelFile();
    EXPECT_EQ(ModelState::password(), abc);

    whenPasswordAsked(std::nullopt);
    VantrixAPI::EncryptModelFile();
    EXPECT_EQ(ModelState::password(), abc) << "Cancel changes nothing";

    // Confirmed with OK, an empty text is an answer and takes the password away, whereas Cancel
    // just before left it in force.
    whenPasswordAsked("");
    VantrixAPI::EncryptModelFile();
    EXPECT_FALSE(VantrixAPI::HasModelPassword()) << "an empty password removes it";
}

// Types the password when the password window shows, then keeps the text of the box that
// follows and presses its OK.
void whenPasswordAskedThenBox(const char* typed, std::string& boxText) {
    whenPasswordAsked(typed);
    // The timer fires once an event loop runs, so the answer to the box is prepared from within
    // the call that shows the windows. boxText is held by reference and has to live until the box
    // has been answered.
    QTimer::singleShot(0, [&boxText] {
        whenBoxShows([&boxText](QMessageBox& box) {
            boxText = box.text().toStdString();
            press(box, "OK");
        });
    });
}

TEST_F(FacadeWindowTest, APasswordThatGivesNoKeyIsRefusedAndChangesNothing) {
    const AES_Password abc = *deriveModelKey("abc");
    // A password is already in force, so both a new key and a removal would be noticed.
    ModelState::password() = abc;
    CipherRefused refused;
    // Without the refusal in effect the keys would be derived as usual and the checks below would
    // test nothing, so the test stops here in that case.
    ASSERT_TRUE(refused.active());
    EXPECT_EQ(deriveModelKey("abc"), std::nullopt);
    const std::string refusal =
        "The model password cannot be used: the cipher library refuses to derive its key.";

    std::string shown;
    whenPasswordAskedThenBox("new password", shown);
    VantrixAPI::EncryptModelFile();
    EXPECT_EQ(shown, refusal);
    EXPECT_EQ(ModelState::password(), abc) << "neither the new key nor none";

    // Emptied so that the text of the first refusal cannot pass for the second.
    shown.clear();
    whenPasswordAskedThenBox("open sesame", shown);
    bool tryKnown = false;
    EXPECT_EQ(api.GetIdentP(tryKnown, u"/models/secret.tolv"), nullptr);
    EXPECT_EQ(shown, refusal);
}

} // namespace

namespace {

TEST_F(FacadeWindowTest, TheFileSelectBoxOffersTheFiltersOfTheFileType) {
    std::u16string path = u"/tmp/report.txt";
    // A value no filter has, so the 0 read later was written by the dialog.
    unsigned long filterIndex = 99;
    EXPECT_FALSE(api.OpenFileSelectBox(true, false, static_cast<VantrixAPI::FileTypeSelection>(5),
                                       path, &filterIndex, nullptr))
        << "an unknown file type shows nothing";

    QStringList offered;
    ASSERT_TRUE(UiApplication::ensure());
    // Runs inside the dialog's own event loop, while the call below waits. The filters are read
    // before the dialog is accepted, and accept is invoked by name because QFileDialog keeps that
    // slot protected.
    QTimer::singleShot(0, [&offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        dialog->selectFile("/tmp/report.txt");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(
        api.OpenFileSelectBox(false, false, VantrixAPI::textFiles, path, &filterIndex, nullptr));
    EXPECT_EQ(path, u"/tmp/report.txt");
    // The index counts from 0: the first filter, ANSI text, was left selected.
    EXPECT_EQ(filterIndex, 0u);
    EXPECT_EQ(offered, (QStringList{"ANSI Text Files (*.txt)", "UTF-8 Text Files (*.txt)",
                                    "Unicode Text Files (*.txt)", "All Files (*.*)"}));
}

TEST_F(FacadeWindowTest, AnImportedPictureBecomesAnIconNamedAfterItsFile) {
    TempFolder folder;
    auto* drain = add<Drain>("Drain");
    ObjLink* link = drain->getObjLink();
    const std::int32_t before = drain->icons().count();
    // The name is the file name up to its first dot, so Line.v2.png gives Line. A name the object
    // already has gets a number: the next two files become Line1 and Line2. An identifier cannot
    // begin with a digit, so 7days gets an underscore in front.
    const struct {
        const char* file;
        int width;
        const char* name;
    } cases[] = {
        {"Line.v2.png", 12, "Line"},
        {"Line.png", 8, "Line1"},
        {"Line.bmp", 6, "Line2"},
        {"7days.png", 5, "_7days"},
    };
    for (const auto& c : cases) {
        const std::string file = (folder / c.file).string();
        // Qt picks the picture format from the file's ending. The widths differ from case to case,
        // so the size read back belongs to this very file.
        ASSERT_TRUE(QImage(c.width, 4, QImage::Format_RGB32).save(QString::fromStdString(file)));
        whenFileChosen(file);
        DeviceContext::Size size;
        const char* name = api.ImportImageFileToObject(link, &size);
        ASSERT_NE(name, nullptr) << c.file;
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(size, (DeviceContext::Size{c.width, 4})) << c.file;
        const IconTable::Icon& added = drain->icons().at(drain->icons().count() - 1);
        EXPECT_STREQ(added.name.getText(), c.name);
        EXPECT_EQ(added.width, c.width);
        ASSERT_NE(added.bitmap, nullptr);
        EXPECT_EQ(added.bitmap->width(), c.width);
    }
    EXPECT_EQ(drain->icons().count(), before + 4);

    whenFileChosen("");
    EXPECT_EQ(api.ImportImageFileToObject(link), nullptr) << "cancelled";
    const std::string text = (folder / "notes.txt").string();
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the file is chosen.
    std::ofstream(text) << "no picture";
    whenFileChosen(text);
    EXPECT_EQ(api.ImportImageFileToObject(link), nullptr) << "no picture";
    // Neither the cancelled dialog nor the unreadable file has left an icon behind.
    EXPECT_EQ(drain->icons().count(), before + 4);
    EXPECT_EQ(api.ImportImageFileToObject(nullptr), nullptr) << "no object, no dialog";

    // The object goes while the file dialog shows.
    whenFileChosen((folder / "Line.png").string(), [drain] { drain->destroyNow(); });
    // The drain was alive when the call began and is gone when the dialog returns. The object has
    // to be looked up through the link again after the dialog; a pointer kept from before would
    // lead to a destroyed object.
    EXPECT_EQ(api.ImportImageFileToObject(link), nullptr);
    EXPECT_EQ(api.GetNwObj(link), nullptr);
    link->forgetIt();
}

// The properties dialog edits the model file's summary texts, UTF-8 in the model and wide in
// the window; Cancel leaves them as they were.
TEST_F(FacadeWindowTest, TheSummaryTextsChangeOnlyWhenThePropertiesAreConfirmed) {
    // A reference to the model's own texts, which is why the checks see what the dialog wrote. The
    // copy next to it restores them at the end.
    ModelState::DocumentProperties& summary = ModelState::documentProperties();
    const ModelState::DocumentProperties before = summary;
    summary.title = "Line 1";
    summary.author = "Anna";
    summary.comments.clear();

    auto whenPropertiesShow = [](QString author, QString comments, bool confirm) {
        // The texts are captured by value, since the timer fires only after this helper has
        // returned and its parameters are gone.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no properties dialog shows";
            EXPECT_EQ(dialog->findChild<QLineEdit*>("title")->text(), QString("Line 1"));
            dialog->findChild<QLineEdit*>("author")->setText(author);
            dialog->findChild<QPlainTextEdit*>("comments")->setPlainText(comments);
            confirm ? dialog->accept() : dialog->reject();
        });
    };
    ASSERT_TRUE(UiApplication::ensure());
    whenPropertiesShow(QString::fromUtf8("Jörg"), "first\nsecond", true);
    VantrixAPI::OpenFilePropertiesDialog();
    EXPECT_EQ(summary.title, "Line 1");
    EXPECT_EQ(summary.author, "J\xc3\xb6rg");
    EXPECT_EQ(summary.comments, "first\nsecond");

    // The dialog is filled with other texts before it is rejected, so there really are changes for
    // Cancel to drop.
    whenPropertiesShow("Someone else", "", false);
    VantrixAPI::OpenFilePropertiesDialog();
    EXPECT_EQ(summary.author, "J\xc3\xb6rg") << "Cancel changes nothing";
    EXPECT_EQ(summary.comments, "first\nsecond");
    summary = before;
}

} // namespace

namespace {

// Boxes are off: the question whether to end the suspended methods answers No.
class DiscardSuspendedTest : public TimedRunTest {
protected:
    void TearDown() override {
        // Ends the methods still suspended before the fixture below takes down the frame and the
        // objects they run on.
        Interpreter::discardSuspended(nullptr);
        TimedRunTest::TearDown();
    }
};

TEST_F(DiscardSuspendedTest, TheUserIsAskedOrToldThatOnlyAResetEndsWaitingMethods) {
    frame->insertAttribute(frame->newAttribute("a", FreeAttr::typeInteger), -1);
    TestMethod* sleeper = methodInFrame("sleeper", "wait 10\n");
    // The run ends at 5: the method still waits for its time.
    runWith(5, {sleeper});
    // Sleeping and suspended are counted apart: a method in wait sleeps until its time, one in
    // waituntil is suspended on a condition. This one is due at 10 and the run ended at 5, so it
    // sleeps and the facade has nothing to ask about.
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    console.output.clear();
    VantrixAPI::DiscardSuspended();
    EXPECT_NE(console.output.find("No methods are being terminated because none was suspended by "
                                  "a waituntil/stopuntil-statement."),
              std::string::npos);
    EXPECT_EQ(Interpreter::sleepingCount(), 1u);

    // Nothing raises the attribute above 0, so the condition stays false and the method stays
    // suspended.
    TestMethod* w = methodInFrame("w", "waituntil .Model.a > 0\n");
    Interpreter::queueCall(w->core(), w);
    Interpreter::runPending();
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    console.output.clear();
    VantrixAPI::DiscardSuspended();
    EXPECT_NE(console.output.find("Do you want to abort the execution of all methods suspended by "
                                  "waituntil/stopuntil-statements?"),
              std::string::npos);
    // The question was answered No, so the method is still there.
    EXPECT_EQ(Interpreter::suspendedCount(), 1u);
    // Ends the sleeping method too, which DiscardSuspended left alone both times.
    resetAll();
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
}

TEST_F(VantrixAPITest, TextIsReplacedInTheMethodThePathNames) {
    TestMethod* f = method(root, "f");
    f->core().setSource("print 1 + 1\n");
    FindReplaceValues values;
    values.find = u"1";
    // Chosen to break the source: both numbers become open brackets, and the result no longer
    // compiles.
    values.replaceBy = u"(";
    bool compileFailed = false;
    VantrixAPI& api = *VantrixAPI::Vantrix();
    EXPECT_EQ(api.ReplaceInMethod(u".nothing", values, compileFailed), 0);
    // A path that names nothing is no compile failure: the count is 0 and the flag stays false.
    EXPECT_FALSE(compileFailed);
    EXPECT_EQ(api.ReplaceInMethod(u".f", values, compileFailed), 2);
    // The replaced text is kept although it does not compile. The caller learns of it from the
    // flag, while the count still gives the two replacements.
    EXPECT_STREQ(f->core().source(), "print ( + (\n");
    EXPECT_TRUE(compileFailed);
}

TEST_F(VantrixAPITest, TheBreakpointDialogsReachTheControllerOfTheObject) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    ObjLink* link = controller->getObjLink();
    BreakpointFields fields;
    EXPECT_FALSE(api.BreakPointAttribute(link, BreakpointList::editFill, fields))
        << "no edit form is open";
    // The order matters: the new command opens the edit form, and only then can editFill read its
    // fields. editAccept stores them as a breakpoint, which is found under number 1.
    EXPECT_TRUE(api.BreakPointListAttribute(link, BreakpointList::commandNew, 0));
    ASSERT_TRUE(api.BreakPointAttribute(link, BreakpointList::editFill, fields));
    fields.type = 6;
    EXPECT_TRUE(api.BreakPointAttribute(link, BreakpointList::editAccept, fields));
    ASSERT_NE(controller->breakpoints(), nullptr);
    EXPECT_EQ(controller->breakpoints()->find(1)->type, 6);
    EXPECT_TRUE(api.BreakPointListAttribute(link, BreakpointList::commandDelete, 1));
    EXPECT_TRUE(api.BreakPointListAttribute(link, BreakpointList::commandClose, 0));
    // With its only breakpoint deleted and the list closed, the controller has no list at all
    // again.
    EXPECT_EQ(controller->breakpoints(), nullptr);
    link->forgetIt();
}

} // namespace
