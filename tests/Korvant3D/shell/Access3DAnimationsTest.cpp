// The animation collections of "_3D", run as methods against the engine: camera animations of
// a frame, own animations of a station, and the moving-unit paths of an object.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/SelfAnimationQueue.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "KorvantCore/objects/Access3DCameraAnimations.h"
#include "KorvantCore/objects/Access3DMUAnimations.h"
#include "KorvantCore/objects/Access3DSelfAnimations.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/Korvant3D/shell/AnimationModelFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Facade = Vantrix3dAPI;

// Reaches the collections through scripts and through direct calls. A statement passed to run
// answers an empty text on success and otherwise an error text; read gives the printed value of an
// expression of the named type.
class Access3DAnimations : public AnimationModelTest {
protected:
    // The requests hold plain pointers to the arguments, so these are kept until the test is over
    // and only then given back to TransientObject.
    ~Access3DAnimations() override {
        for (TransientObject* value : values)
            TransientObject::recycle(value);
    }

    // A camera animation of two points 8 m apart, run at the default speed in 8 s.
    void makeTour() {
        ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Tour"));
        // The points go straight into the attribute, at index 0 because Tour is the first camera
        // animation of the hall. The first three numbers of a point are its position, and later
        // tests build on the resulting 8 s.
        hall3D->getAnimationsAttribute(AnimationPathRow::cameraPaths)
            ->setAnimationPoints(0,
                                 {{0, 0, 0, 0, 0, 0, -1, -99.99}, {8, 0, 0, 0, 0, 0, -1, -99.99}});
        ASSERT_DOUBLE_EQ(hall3D->getAnimationsAttribute(AnimationPathRow::cameraPaths)
                             ->getAnimationData("Tour")
                             ->totalTime(),
                         8);
    }
    // A request on the access object, its answer printed or its error.
    static std::string ask(TolvaneObject& access, const char* member,
                           std::initializer_list<TransientObject*> arguments = {}) {
        // The request points to result and given, so both have to live until the answer is
        // printed.
        ZYQ_TableString name(member);
        TransientObject result;
        std::vector<TransientObject*> given(arguments);
        MemberAccess request;
        request.result = &result;
        request.name = name.getEntry();
        // A call without arguments passes a null pointer and the count 0.
        request.arguments = given.empty() ? nullptr : given.data();
        request.argumentCount = static_cast<std::int32_t>(given.size());
        // False and an error are different answers: an unknown member or a bad argument is still
        // handled and reports its error in the result.
        if (!access.accessMember(request))
            return "not handled";
        if (result.getKind() == TransientObject::kindError)
            return std::string("error: ") + result.getErrorText();
        char text[200];
        result.printOn(text, sizeof text);
        return text;
    }
    TransientObject* integer(std::int32_t value) {
        TransientObject* made = TransientObject::allocate();
        values.push_back(made);
        made->setInteger(value);
        return made;
    }
    TransientObject* point(double x, double y, double z) {
        TransientObject* made = TransientObject::allocate();
        // The object is stored before the local array is declared, since from there on the name
        // values means that array and no longer the member.
        values.push_back(made);
        const double values[3] = {x, y, z};
        made->setPoint(values, 3, TransientObject::kindLength);
        return made;
    }
    TransientObject* text(const char* value) {
        TransientObject* made = TransientObject::allocate();
        values.push_back(made);
        made->setString(value);
        return made;
    }

    // The arguments made, recycled with the test.
    std::vector<TransientObject*> values;
};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// On an empty list a whole number, a fraction and a name are all refused as out of range, while a
// boolean is refused for its type.
TEST_F(Access3DAnimations, AFrameWithoutCameraAnimationsHasNoneToGive) {
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Count", "integer"), "0");
    const struct {
        const char* argument;
        const char* refusal;
    } cases[] = {
        {"1", "Index is out of range"},
        {"1.5", "Index is out of range"},
        {"\"Tour\"", "Index is out of range"},
        {"true", "The index must be an integer value"},
    };
    for (const auto& c : cases) {
        const std::string answer =
            run(std::string(".Hall._3D.CameraAnimations.getAnimation(") + c.argument + ")");
        EXPECT_TRUE(contains(answer, c.refusal)) << c.argument << ": " << answer;
    }
}

TEST_F(Access3DAnimations, AnimationsAreCreatedAndReadBackByNameAndIndex) {
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.createAnimationLine(\"Tour\")", "boolean"), "true");
    // Names are compared without regard to case, so "tour" is taken already and no animation is
    // added: the count below is 2 after three calls.
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.createAnimationLine(\"tour\")", "boolean"), "false");
    // The members answer to German names as well, here and in Anzahl below.
    EXPECT_EQ(read(".Hall._3D.Kameraanimationen.erzeugeAnimationsspline(\"Arc\")", "boolean"),
              "true");
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Anzahl", "integer"), "2");
    // Indexes in scripts start at 1, so 2 is the animation made second. An animation can also be
    // reached by its name, as an argument or directly as a member.
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.getAnimation(2).Name", "string"), "Arc");
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.getAnimation(\"TOUR\").isLine", "boolean"), "true");
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Arc.isSpline", "boolean"), "true");
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Arc.isLine", "boolean"), "false");
    EXPECT_EQ(facade->getAnimationDataType(hall3D, Facade::cameraAnimations, "Arc"), 2);
}

TEST_F(Access3DAnimations, AnAnimationIsRenamedAndDeletedThroughItsReference) {
    makeTour();
    ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Round"));
    EXPECT_EQ(run(".Hall._3D.CameraAnimations.getAnimation(1).Name := \"Lap\""), "");
    EXPECT_TRUE(facade->hasAnimation(hall3D, Facade::cameraAnimations, "Lap"));
    EXPECT_FALSE(facade->hasAnimation(hall3D, Facade::cameraAnimations, "Tour"));
    // A taken name is refused, and nothing changes.
    const std::string taken = run(".Hall._3D.CameraAnimations.Lap.Name := \"ROUND\"");
    EXPECT_TRUE(contains(taken, "out of allowed range")) << taken;
    EXPECT_TRUE(facade->hasAnimation(hall3D, Facade::cameraAnimations, "Lap"));
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Round.delete", "boolean"), "true");
    EXPECT_EQ(facade->countAnimations(hall3D, Facade::cameraAnimations), 1);
    // The name is looked up again by the new script, so the deleted animation is now an unknown
    // identifier.
    const std::string gone = run(".Hall._3D.CameraAnimations.Round.delete");
    EXPECT_TRUE(contains(gone, "Unknown identifier")) << gone;
}

TEST_F(Access3DAnimations, PlayingAnAnimationAnswersItsDurationAndPlaysIt) {
    makeTour();
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Tour.play", "real"), "8");
    // The pause below changes this entry in place and is seen through the same pointer. After the
    // reset the pointer is not used again, and the current entry is asked for anew.
    const CameraAnimationEntry* current =
        AnimationContexts::of(*hall3D).cameraChains().current(*hall3D);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->state, CameraAnimationEntry::playing);
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.EstimatedTotalAnimationTime", "real"), "8");
    EXPECT_EQ(run(".Hall._3D.CameraAnimations.Pause"), "");
    EXPECT_EQ(current->state, CameraAnimationEntry::paused);
    // Scheduled backwards behind it.
    EXPECT_EQ(run(".Hall._3D.CameraAnimations.Tour.schedule(true)"), "");
    // The 8 s of the paused run and the 8 s of the one scheduled behind it.
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.EstimatedTotalAnimationTime", "real"), "16");
    EXPECT_EQ(run(".Hall._3D.CameraAnimations.reset"), "");
    EXPECT_EQ(AnimationContexts::of(*hall3D).cameraChains().current(*hall3D), nullptr);
}

// Each refusal names its reason: play needs something scheduled, Pause something playing, and a
// new block needs a current block that is not empty. The camera collection does not know blocks,
// so their member is an unknown identifier there, and the cart has no own animations at all.
TEST_F(Access3DAnimations, NothingQueuedOrPlayingIsRefused) {
    const struct {
        const char* source;
        const char* refusal;
    } cases[] = {
        {".Hall._3D.CameraAnimations.play", "No animation is currently scheduled"},
        {".Hall._3D.CameraAnimations.playAnimation", "No animation is currently scheduled"},
        {".Hall._3D.CameraAnimations.Pause", "No animation is currently playing"},
        {".Press._3D.SelfAnimations.pausieren", "No animation is currently playing"},
        {".Press._3D.SelfAnimations.deleteNextAnimationBlock",
         "No animation is currently scheduled"},
        {".Press._3D.SelfAnimations.startNextAnimationBlock",
         "The current animation block is empty"},
        {".Hall._3D.CameraAnimations.startNextAnimationBlock",
         "Unknown identifier startNextAnimationBlock"},
        {".Cart._3D.SelfAnimations", "Unknown identifier"},
    };
    for (const auto& c : cases) {
        const std::string answer = run(c.source);
        EXPECT_TRUE(contains(answer, c.refusal)) << c.source << ": " << answer;
    }
}

TEST_F(Access3DAnimations, MotionsArePlayedForTheirDistanceAtTheVelocity) {
    // The way from {0, 0, 0} to {3, 4, 0} is 5 long, which at velocity 2 takes 2.5 s. The turn
    // from 90 down to 0 takes 90 / 30 = 3 s, as its direction does not matter.
    EXPECT_EQ(
        read(".Press._3D.SelfAnimations.playTranslation(makeArray(0, 0, 0), makeArray(3, 4, 0), 2)",
             "real"),
        "2.5");
    EXPECT_EQ(read(".Press._3D.SelfAnimations.playRotation(90, 0, 30)", "real"), "3");
    // Playing one drops what was queued before.
    EXPECT_EQ(read(".Press._3D.SelfAnimations.EstimatedTotalAnimationTime", "real"), "3");
    // A velocity of zero, or a negative one as for the turn below, gives no usable duration and is
    // refused as argument 3.
    const std::string still =
        run(".Press._3D.SelfAnimations.playTranslation(makeArray(0, 0, 0), makeArray(3, 4, 0), 0)");
    EXPECT_TRUE(contains(still, "argument 3")) << still;
    const std::string flat = run(
        ".Press._3D.SelfAnimations.scheduleTranslation(makeArray(0, 0), makeArray(3, 4, 0), 1)");
    EXPECT_TRUE(contains(flat, "array size")) << flat;
    const std::string turn = run(".Press._3D.SelfAnimations.planeDrehungsEin(0, 90, -1)");
    EXPECT_TRUE(contains(turn, "argument 3")) << turn;
}

TEST_F(Access3DAnimations, OwnAnimationsPlayInBlocks) {
    // The first block takes 90 / 30 = 3 s and the second 60 / 30 = 2 s. The block time covers the
    // first alone, the total both.
    EXPECT_EQ(run(".Press._3D.SelfAnimations.scheduleRotation(0, 90, 30)\n"
                  ".Press._3D.SelfAnimations.startNextAnimationBlock\n"
                  ".Press._3D.SelfAnimations.scheduleRotation(0, 60, 30)"),
              "");
    EXPECT_EQ(read(".Press._3D.SelfAnimations.EstimatedBlockAnimationTime", "real"), "3");
    EXPECT_EQ(read(".Press._3D.SelfAnimations.EstimatedTotalAnimationTime", "real"), "5");
    EXPECT_EQ(run(".Press._3D.SelfAnimations.play"), "");
    // The total falls from 5 s to 2, so it is the first block that goes and the second that stays.
    EXPECT_EQ(run(".Press._3D.SelfAnimations.deleteNextAnimationBlock"), "");
    EXPECT_EQ(read(".Press._3D.SelfAnimations.EstimatedTotalAnimationTime", "real"), "2");
    EXPECT_EQ(run(".Press._3D.SelfAnimations.resetAnimation"), "");
    const std::string after = run(".Press._3D.SelfAnimations.play");
    EXPECT_TRUE(contains(after, "No animation is currently scheduled")) << after;
}

TEST_F(Access3DAnimations, TheStationsTurnHasItsAxisAndCentre) {
    EXPECT_EQ(run(".Press._3D.AniRotationAxis := makeArray(0, 0, 1)"), "");
    EXPECT_EQ(run(".Press._3D.AniDrehmittelpunkt := makeArray(1, 2, 0)"), "");
    // Assigning a value through the script makes it the station's own.
    EXPECT_TRUE(facade->isAniRotAxisOwned(press3D));
    EXPECT_TRUE(facade->isAniRotCenterOwned(press3D));
    // The axis is a bare direction and reads as real, while the centre is a position and reads as
    // length.
    EXPECT_EQ(read(".Press._3D.AniRotationAxis", "real[3]"), "[0, 0, 1]");
    EXPECT_EQ(read(".Press._3D.AniRotationCenter", "length[3]"), "[1, 2, 0]");
    // Two components are refused and the axis set before stays, as its z shows.
    const std::string two = run(".Press._3D.AniRotationAxis := makeArray(0, 1)");
    EXPECT_TRUE(contains(two, "array size")) << two;
    DCoordinate3d axis{};
    facade->getAniRotAxis(press3D, axis);
    EXPECT_EQ(axis.z, 1);
    const std::string unit = read(".Cart._3D.AniRotationAxis", "real[3]");
    EXPECT_TRUE(contains(unit, "Unknown identifier")) << unit;
    // A list is the object's own once an animation is made; a unit has no own animations.
    ASSERT_TRUE(facade->createAnimation(hall3D, Facade::cameraAnimations, 0, "Tour"));
    EXPECT_TRUE(facade->areCameraAnimationsOwned(hall3D));
    EXPECT_FALSE(facade->areSelfAnimationsOwned(cart3D));
}

TEST_F(Access3DAnimations, AnOwnPathIsPlayedBackwardsThroughItsReference) {
    ASSERT_TRUE(facade->createAnimation(press3D, Facade::selfAnimations, 0, "Lift"));
    press3D->getAnimationsAttribute(AnimationPathRow::selfPaths)
        ->setAnimationPoints(0, {{0, 0, 0, 0, 0, 0, -1, -99.99}, {0, 0, 3, 0, 0, 0, -1, -99.99}});
    // Backwards is kept as a negative speed: the duration stays 3 s for the 3 m, and the queue
    // entry shows -1.
    EXPECT_EQ(read(".Press._3D.EigeneAnimationen.holeAnimation(1).abspielen(true)", "real"), "3");
    const SelfAnimationQueue* queue = AnimationContexts::of(*press3D).findSelfQueue(*press3D);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->size(), 1);
    EXPECT_EQ(queue->entry(0).speed, -1);
    EXPECT_TRUE(queue->isPlaying());
    // A frame has own animations too, kept apart from its camera animations.
    EXPECT_EQ(read(".Hall._3D.SelfAnimations.Count", "integer"), "0");
    EXPECT_EQ(read(".Hall._3D.SelfAnimations.createAnimationCurve(\"Lift\")", "boolean"), "true");
    EXPECT_EQ(read(".Hall._3D.CameraAnimations.Count", "integer"), "0");
}

TEST_F(Access3DAnimations, ReadOnlyMembersRefuseAssignments) {
    makeTour();
    // Values of the collection and of a single animation are tried alike; the count afterwards is
    // still the one animation made.
    for (const char* member : {"Count", "Tour.isLine", "EstimatedTotalAnimationTime"}) {
        const std::string answer =
            run(std::string(".Hall._3D.CameraAnimations.") + member + " := 1");
        EXPECT_TRUE(answer.starts_with("error:")) << member << ": " << answer;
    }
    EXPECT_EQ(facade->countAnimations(hall3D, Facade::cameraAnimations), 1);
}

TEST_F(Access3DAnimations, TheListsShowTheCollectionsRowsBeforeThePlayingOnes) {
    auto* camera = static_cast<Access3DAnimationsBase*>(Access3DCameraAnimations::of(hall));
    // The reference is held while the tables are in use and given back at the end.
    camera->addReference();
    const std::unique_ptr<MemberList> members = camera->memberTable();
    ASSERT_NE(members->findByName("Count"), nullptr);
    ASSERT_NE(members->findByName("getAnimation"), nullptr);
    // The camera table lacks the row for blocks, which the own animations have. isPoint is missing
    // from the table of a single animation below in the same way; it is answered for unit paths.
    EXPECT_EQ(members->findByName("startNextAnimationBlock"), nullptr);
    // Count has to lead the table, ahead of the members for playing.
    EXPECT_EQ(members->at(0)->id, members->findByName("Count")->id);
    const std::unique_ptr<MemberList> ofOne = camera->animationMemberTable();
    for (const char* name : {"Name", "delete", "isLine", "schedule", "play"})
        EXPECT_NE(ofOne->findByName(name), nullptr) << name;
    EXPECT_EQ(ofOne->findByName("isPoint"), nullptr);
    EXPECT_EQ(camera->getPath(), ".Hall._3D.CameraAnimations");
    camera->dropReference();
}

// A member that is called counts as a method even when it needs no argument, like play; one that
// is read counts as a value.
TEST_F(Access3DAnimations, TheKindsOfTheCollectionsMembers) {
    TolvaneObjectAccess* self = Access3DSelfAnimations::of(press);
    self->addReference();
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"startNextAnimationBlock", memberMethod},
        {"play", memberMethod},
        {"Count", memberValue},
        {"EstimatedTotalAnimationTime", memberValue},
        {"createAnimationLine", memberMethod},
    };
    for (const auto& c : cases) {
        ZYQ_TableString name(c.name);
        EXPECT_EQ(self->memberKind(name.getEntry()), c.kind) << c.name;
    }
    self->dropReference();
}

TEST_F(Access3DAnimations, UnitPathsAreMadeAndFoundAsPointsOfTheArea) {
    TolvaneObjectAccess* paths = Access3DMUAnimations::of(cart);
    paths->addReference();
    // The first two arguments place the point in the area and are counted from 1, while the path's
    // name counts from 0: 1 and 3 become #0#2. The second call names the same place and answers
    // false.
    EXPECT_EQ(ask(*paths, "createAnimationPoint", {integer(1), integer(3), point(1, 2, 3)}),
              "true");
    EXPECT_EQ(ask(*paths, "createAnimationPoint", {integer(1), integer(3), point(4, 5, 6)}),
              "false");
    const NamedPointList* made =
        cart3D->getAnimationsAttribute(AnimationPathRow::muPaths)->getAnimation("#0#2");
    ASSERT_NE(made, nullptr);
    // 3 is the z of the first call; the refused call with 6 changed nothing.
    EXPECT_EQ(made->points.front()[2], 3);
    // Places start at 1, so 0 is refused, and the error names the offending argument by its
    // position.
    EXPECT_TRUE(
        contains(ask(*paths, "createAnimationPoint", {integer(0), integer(1), point(0, 0, 0)}),
                 "argument 1"));
    EXPECT_TRUE(
        contains(ask(*paths, "erzeugeAnimationspunkt", {integer(1), integer(-2), point(0, 0, 0)}),
                 "argument 2"));
    // A place without a path is out of range, whereas a text is refused for its type.
    EXPECT_TRUE(
        contains(ask(*paths, "getAnimation", {integer(2), integer(3)}), "Index is out of range"));
    EXPECT_TRUE(contains(ask(*paths, "getAnimation", {text("x"), integer(3)}),
                         "The index must be an integer value"));
    EXPECT_EQ(ask(*paths, "Count"), "1");
    EXPECT_TRUE(contains(ask(*paths, "Unknown"), "Unknown identifier"));
    paths->dropReference();
}

TEST_F(Access3DAnimations, AUnitPathIsRedirectedThroughItsReference) {
    ASSERT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 0, "Lane"));
    ASSERT_TRUE(facade->createAnimation(cart3D, Facade::muAnimations, 0, "Bypass"));
    auto* paths = Access3DMUAnimations::of(cart);
    paths->addReference();
    // The steps share one path and run in order: cancelling fails before the redirection and
    // succeeds after it. A unit path has no play.
    const struct {
        const char* member;
        std::vector<TransientObject*> arguments;
        const char* answer;
    } steps[] = {
        {"isPoint", {}, "true"},
        {"isRedirected", {}, "false"},
        {"cancelRedirection", {}, "error: The animation is not redirected."},
        {"redirectTo", {text("Bypass")}, "true"},
        {"isRedirected", {}, "true"},
        {"istGeneriert", {}, "false"},
        {"cancelRedirection", {}, ""},
        {"isRedirected", {}, "false"},
        {"play", {}, "error: Unknown identifier play"},
    };
    for (const auto& step : steps) {
        ZYQ_TableString name(step.member);
        TransientObject result;
        MemberAccess request;
        request.result = &result;
        request.name = name.getEntry();
        request.arguments = step.arguments.empty() ? nullptr : step.arguments.data();
        request.argumentCount = static_cast<std::int32_t>(step.arguments.size());
        // True even for play: the member is unknown, but the request is answered with an error in
        // the result.
        ASSERT_TRUE(paths->accessAnimation("Lane", request)) << step.member;
        // Stays empty when nothing is returned, as after a successful cancelRedirection, so that
        // such a step is compared with an empty text.
        char printed[200] = "";
        if (result.getKind() == TransientObject::kindError)
            EXPECT_EQ(std::string("error: ") + result.getErrorText(), step.answer) << step.member;
        else {
            if (result.getKind() != TransientObject::kindVoid)
                result.printOn(printed, sizeof printed);
            EXPECT_EQ(std::string(printed), step.answer) << step.member;
        }
    }
    paths->dropReference();
}

} // namespace
