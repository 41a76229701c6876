// The broker node in the model file: its block, older keys it passes over, and the broker it
// keeps when the block is missing or damaged.
#include "KorvantCore/broker/NwBroker.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nw_broker_test {

// Each test starts with a broker node named "Broker" in the frame and a drain behind it. The
// helpers look nodes up by name on every call, so after a reload() they give the node that was
// read, while a pointer kept from before belongs to the replaced model.
class NwBrokerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        add<Drain>("After"); // what follows the broker must still be read
    }
    // Gives null both when no child has the name and when the child is no broker, which is why
    // tests check the result after a reload before they use it.
    NwBroker* brokerNode() { return dynamic_cast<NwBroker*>(frame->findChild("Broker")); }
    NwBroker* brokerNamed(const char* name) {
        return dynamic_cast<NwBroker*>(frame->findChild(name));
    }
    static PathVar path(const char* text) {
        PathVar value;
        value.assignText(text);
        return value;
    }
    // A control without a path comes back as an empty text, so "" in an expectation stands for a
    // void control.
    static std::string importControlOf(NwBroker* node) {
        return node->resBroker()->importRequestControl().getPath().value_or("");
    }
    static std::string exportControlOf(NwBroker* node) {
        return node->resBroker()->exportRequestControl().getPath().value_or("");
    }
    // A broker derived from the node, and one derived from that.
    NwBroker* derivedFrom(NwBroker* node, const char* name) {
        // The clone becomes part of the frame by being placed. Only under its name there can
        // brokerNamed() find it again once the model has been read anew.
        auto* derived = static_cast<NwBroker*>(node->cloneObject(NwObj::modeDerive));
        place(derived, name);
        return derived;
    }
    // Whether a read of the member marks it as set on the node.
    static int ownershipOf(NwBroker* node, const char* member) {
        // The request only points at this value, so it has to live until accessMember() returns.
        // What was read is dropped and only the mark is kept: 1 when the node sets the member
        // itself, 0 when it follows its origin.
        TransientObject value;
        ZYQ_TableString name(member);
        MemberAccess request;
        request.result = &value;
        request.name = name.getEntry();
        EXPECT_TRUE(node->accessMember(request)) << member;
        return request.ownership;
    }
    // The text with `from` replaced by `to` once.
    static std::function<void(std::string&)> replacing(std::string from, std::string to) {
        // Both texts are captured by copy, since the function is called after replacing() has
        // returned. A failed ASSERT leaves only this function, with the text unedited, and the
        // calling test goes on.
        return [from, to](std::string& text) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
            text.replace(at, from.size(), to);
        };
    }
};

TEST_F(NwBrokerTest, ABrokerNodeKeepsItsBlockInTheModelFile) {
    const std::string text = reload();
    EXPECT_NE(text.find("NwBroker {"), std::string::npos) << text;
    EXPECT_NE(text.find("tolvanebrok {"), std::string::npos) << text;
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    // The first reload() has already rebuilt the model from its text, so this second text is
    // written from objects that were read. Equal texts mean that reading lost nothing the writer
    // puts out.
    EXPECT_EQ(reload(), text) << "read and written again";
}

TEST_F(NwBrokerTest, TheRequestControlsAreKeptInTheBrokersBlock) {
    // The second argument marks the value as set on this broker. With false the broker gives up
    // its own value and follows its origin again.
    brokerNode()->resBroker()->setImportRequestControl(path("ImportCtl"), true);
    brokerNode()->resBroker()->setExportRequestControl(path("ExportCtl"), true);
    const std::string text = reload();
    EXPECT_NE(text.find("impReqCtl"), std::string::npos) << text;
    EXPECT_NE(text.find("expReqCtl"), std::string::npos) << text;
    EXPECT_EQ(reload(), text) << "read and written again";
    ASSERT_NE(brokerNode(), nullptr);
    // Finding the keys in the text only proves that they were written. These checks show that they
    // also reach the controls of the broker that was read.
    EXPECT_FALSE(brokerNode()->resBroker()->importRequestControl().isVoid());
    EXPECT_FALSE(brokerNode()->resBroker()->exportRequestControl().isVoid());
}

// A frame class's instances and a node's copies mediate as the node does.
TEST_F(NwBrokerTest, ABrokerMadeFromAnotherTakesItsControlsAndAStatisticsRecordOfItsOwn) {
    ResBroker& original = *brokerNode()->resBroker();
    original.setImportRequestControl(path("ImportCtl"), true);
    original.setExportRequestControl(path("ExportCtl"), true);
    original.setStatisticsOn(true);
    for (const int mode : {NwObj::modeDerive, NwObj::modeCopy, NwObj::modeDuplicate}) {
        SCOPED_TRACE(mode);
        // These clones are never placed in the frame, so the test owns them and each is deleted at
        // the end of its round, while the original is still there.
        std::unique_ptr<NwObj> made(brokerNode()->cloneObject(mode));
        ResBroker* broker = static_cast<NwBroker&>(*made).resBroker();
        ASSERT_NE(broker, nullptr);
        EXPECT_EQ(broker->importRequestControl().getPath(), "ImportCtl");
        EXPECT_EQ(broker->exportRequestControl().getPath(), "ExportCtl");
        ASSERT_NE(broker->statistics(), nullptr);
        // Comparing the pointers shows that the switch was taken over but the record was not
        // shared. With one record for both, the figures of two brokers would run together.
        EXPECT_NE(broker->statistics(), original.statistics());
    }
}

TEST_F(NwBrokerTest, ADerivedBrokerFollowsItsOriginsControlsUnlessItSetsThemItself) {
    NwBroker* origin = brokerNode();
    NwBroker* derived = derivedFrom(origin, "Derived");
    NwBroker* further = derivedFrom(derived, "Further");
    // The controls are set after both brokers were derived, so their values cannot stem from the
    // cloning. They have to be passed on, and to "Further" through "Derived".
    origin->resBroker()->setImportRequestControl(path("ImportCtl"), true);
    origin->resBroker()->setExportRequestControl(path("ExportCtl"), true);
    for (NwBroker* follower : {derived, further}) {
        SCOPED_TRACE(follower->getName());
        EXPECT_EQ(importControlOf(follower), "ImportCtl");
        EXPECT_EQ(exportControlOf(follower), "ExportCtl");
        EXPECT_EQ(ownershipOf(follower, "ImpRequestCtrl"), 0);
        EXPECT_EQ(ownershipOf(follower, "BrokerStatOn"), 0);
    }
    EXPECT_EQ(ownershipOf(origin, "ImpRequestCtrl"), 1);

    derived->resBroker()->setImportRequestControl(path("Mine"), true);
    // The change at the origin comes after the derived broker has set its own control and has to
    // stop there: the origin now holds "Changed", "Derived" holds "Mine", and "Further" takes
    // "Mine" from its nearest origin.
    origin->resBroker()->setImportRequestControl(path("Changed"), true);
    EXPECT_EQ(importControlOf(derived), "Mine") << "set here, it stays";
    EXPECT_EQ(importControlOf(further), "Mine") << "its own derived broker follows it";
    EXPECT_EQ(ownershipOf(derived, "ImpRequestCtrl"), 1);
    // Ownership is kept for each value apart, so setting the import control leaves the export
    // control following.
    EXPECT_EQ(ownershipOf(derived, "ExpRequestCtrl"), 0);

    // With false, the void path passed here is not taken as a value. The broker picks up what its
    // origin holds now, "Changed", and not the "ImportCtl" it followed earlier, and its own
    // derived broker changes along with it.
    derived->resBroker()->setImportRequestControl(PathVar(), false);
    EXPECT_EQ(importControlOf(derived), "Changed") << "following its origin again";
    EXPECT_EQ(importControlOf(further), "Changed");
    EXPECT_EQ(ownershipOf(derived, "ImpRequestCtrl"), 0);
}

TEST_F(NwBrokerTest, TheStatisticsSwitchReachesTheDerivedBrokersThatFollowIt) {
    NwBroker* origin = brokerNode();
    NwBroker* derived = derivedFrom(origin, "Derived");
    NwBroker* further = derivedFrom(derived, "Further");
    NwBroker* keeps = derivedFrom(origin, "Keeps");
    // Switched off with the mark of an own value, this broker has to hold out against the origin
    // being switched on in the next step.
    keeps->resBroker()->setStatisticsOn(false, true);
    origin->resBroker()->setStatisticsOn(true, true);
    ASSERT_NE(derived->resBroker()->statistics(), nullptr);
    ASSERT_NE(further->resBroker()->statistics(), nullptr);
    // Following the switch means gathering too, not sharing: each broker down the line makes a
    // record of its own.
    EXPECT_NE(derived->resBroker()->statistics(), origin->resBroker()->statistics());
    EXPECT_NE(further->resBroker()->statistics(), derived->resBroker()->statistics());
    EXPECT_EQ(keeps->resBroker()->statistics(), nullptr) << "it set its switch itself";
    EXPECT_EQ(ownershipOf(keeps, "BrokerStatOn"), 1);

    // The first argument is false, yet the broker ends up with a record. Once the mark is gone the
    // origin's switch counts, and that is on.
    keeps->resBroker()->setStatisticsOn(false, false);
    EXPECT_NE(keeps->resBroker()->statistics(), nullptr) << "following its origin again";
    // Switching off takes the records away at both levels, and also from "Keeps", which follows
    // again since the step before.
    origin->resBroker()->setStatisticsOn(false, true);
    for (NwBroker* follower : {derived, further, keeps})
        EXPECT_EQ(follower->resBroker()->statistics(), nullptr) << follower->getName();
}

TEST_F(NwBrokerTest, ACopiedBrokerSetsItsValuesItself) {
    NwBroker* origin = brokerNode();
    NwBroker* derived = derivedFrom(origin, "Derived");
    origin->resBroker()->setImportRequestControl(path("ImportCtl"), true);
    auto* copy = static_cast<NwBroker*>(derived->cloneObject(NwObj::modeCopy));
    place(copy, "Copy");
    auto* duplicate = static_cast<NwBroker*>(derived->cloneObject(NwObj::modeDuplicate));
    place(duplicate, "Duplicate");
    // Up to here the copy and the duplicate both read "ImportCtl", and only this later change
    // tells them apart. The copy owns all its values and stays, while the duplicate owns none,
    // like the derived broker it was made from, and goes on to "Changed".
    origin->resBroker()->setImportRequestControl(path("Changed"), true);
    EXPECT_EQ(copy->resBroker()->ownValues(), ResBroker::everyOwnValue);
    EXPECT_EQ(duplicate->resBroker()->ownValues(), 0u) << "as its template";
    EXPECT_EQ(importControlOf(copy), "ImportCtl");
    EXPECT_EQ(importControlOf(duplicate), "Changed");
}

TEST_F(NwBrokerTest, ABrokerKeepsWhichValuesItSetsInTheModelFile) {
    NwBroker* origin = brokerNode();
    origin->resBroker()->setImportRequestControl(path("ImportCtl"), true);
    origin->resBroker()->setStatisticsOn(true, true);
    derivedFrom(origin, "Derived");
    NwBroker* owning = derivedFrom(origin, "Owning");
    owning->resBroker()->setExportRequestControl(path("Mine"), true);
    // A void path with the mark is a value of its own, unlike the same path with false. The file
    // has to keep "set to nothing" apart from "not set", or this broker would take up the origin's
    // "ImportCtl" when read.
    owning->resBroker()->setImportRequestControl(PathVar(), true);
    const std::string text = reload();
    EXPECT_EQ(reload(), text) << "read and written again";
    // Both pointers are fetched anew, because the ones from before the reloads do not belong to
    // the model that was read.
    NwBroker* derived = brokerNamed("Derived");
    owning = brokerNamed("Owning");
    ASSERT_NE(derived, nullptr);
    ASSERT_NE(owning, nullptr);
    EXPECT_EQ(derived->resBroker()->ownValues(), 0u);
    // The own values are bits in one mask. The statistics switch is missing from it, since this
    // broker only follows its origin's.
    EXPECT_EQ(owning->resBroker()->ownValues(),
              ResBroker::ownImportControl | ResBroker::ownExportControl);
    EXPECT_EQ(importControlOf(derived), "ImportCtl");
    EXPECT_NE(derived->resBroker()->statistics(), nullptr);
    EXPECT_EQ(importControlOf(owning), "") << "a void control set here stays void";

    // Changing the origin after the read shows that the link between the nodes works again, and
    // that the values in the file were not just read as fixed copies.
    brokerNode()->resBroker()->setImportRequestControl(path("Changed"), true);
    brokerNode()->resBroker()->setExportRequestControl(path("Changed"), true);
    EXPECT_EQ(importControlOf(derived), "Changed");
    EXPECT_EQ(importControlOf(owning), "");
    EXPECT_EQ(exportControlOf(owning), "Mine");
}

// Files written before kept every non-void control as set here and wrote the switch as not set.
TEST_F(NwBrokerTest, ADerivedBrokerOfAnOlderFileFollowsTheControlsItsBlockLeavesOut) {
    NwBroker* origin = brokerNode();
    origin->resBroker()->setImportRequestControl(path("ImportCtl"), true);
    NwBroker* derived = derivedFrom(origin, "Derived");
    derived->resBroker()->setExportRequestControl(path("Mine"), true);
    std::string older;
    reload([&](std::string& text) {
        // The position need not move on after a replacement, because the new text no longer
        // matches and the next search runs past it. The 13 is the length of "chBrStat True".
        for (std::size_t at = 0; (at = text.find("chBrStat True", at)) != std::string::npos;)
            text.replace(at, 13, "chBrStat False");
        // This void control is the origin's, as the derived broker's export control is "Mine".
        // Older files left such a line out, so it is cut here.
        const std::size_t voidControl = text.find("expReqCtl 0\n");
        ASSERT_NE(voidControl, std::string::npos) << text;
        // Cuts one whole line with its line break. With line breaks at 10 and 30, for example, it
        // erases 20 characters from 11 on, which takes the second break along and leaves the
        // first.
        text.erase(text.rfind('\n', voidControl) + 1,
                   text.find('\n', voidControl) - text.rfind('\n', voidControl));
        older = text;
    });
    // Makes sure the derived broker's block really lacks the import control, as the test is about
    // how a missing key is read. The search starts at the node's name to skip the origin's block.
    ASSERT_EQ(older.find("impReqCtl", older.find("Derived")), std::string::npos) << older;
    derived = brokerNamed("Derived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->resBroker()->ownValues(), ResBroker::ownExportControl);
    brokerNode()->resBroker()->setImportRequestControl(path("Changed"), true);
    EXPECT_EQ(importControlOf(derived), "Changed");
    EXPECT_EQ(exportControlOf(derived), "Mine");
    // Its export control was cut from the text and still counts as its own, since there is no
    // origin it could follow.
    EXPECT_EQ(brokerNode()->resBroker()->ownValues(),
              ResBroker::ownImportControl | ResBroker::ownExportControl)
        << "a broker without origin sets its controls itself";
}

TEST_F(NwBrokerTest, ADerivedBrokerFollowsTheControlsOfTheClassThatReplacesItsOrigin) {
    NwBroker* derived = derivedFrom(brokerNode(), "Derived");
    NwBroker* further = derivedFrom(derived, "Further");
    NwBroker* owning = derivedFrom(brokerNode(), "Owning");
    owning->resBroker()->setImportRequestControl(path("Mine"), true);
    // The other broker gets its controls before it takes over, so no later setting passes them on.
    // The change of origin itself has to bring them to the followers.
    auto* other = add<NwBroker>("Other");
    other->resBroker()->setImportRequestControl(path("OtherCtl"), true);
    other->resBroker()->setExportRequestControl(path("OtherExport"), true);
    ClassReplacement::takeOver(*other, *brokerNode());
    // The first argument of takeOver() steps into the place of the second: what was derived from
    // "Broker" is now derived from "Other". The checks below mean nothing without that.
    ASSERT_EQ(derived->origin(), other);
    for (NwBroker* follower : {derived, further}) {
        SCOPED_TRACE(follower->getName());
        EXPECT_EQ(importControlOf(follower), "OtherCtl");
        EXPECT_EQ(exportControlOf(follower), "OtherExport");
    }
    // The replacement works value by value: the control set here stays and the one that was
    // followed comes from the new origin.
    EXPECT_EQ(importControlOf(owning), "Mine");
    EXPECT_EQ(exportControlOf(owning), "OtherExport");
}

TEST_F(NwBrokerTest, CopiedMemberValuesGiveTheControlsAsPathsSetHere) {
    NwBroker* origin = brokerNode();
    origin->resBroker()->setImportRequestControl(path("OriginCtl"), true);
    NwBroker* middle = derivedFrom(origin, "Middle");
    middle->resBroker()->setImportRequestControl(path("MiddleCtl"), true);
    middle->resBroker()->setStatisticsOn(true, true);
    NwBroker* lower = derivedFrom(middle, "Lower");
    // The source lies two levels up, with "Middle" between. "Lower" still shows the values
    // "Middle" set, and now holds them itself. The export control, which none of the three set,
    // stays followed.
    lower->copyMemberValuesFrom(origin, *lower->memberTable(), false);
    EXPECT_EQ(importControlOf(lower), "MiddleCtl");
    EXPECT_EQ(lower->resBroker()->ownValues(),
              ResBroker::ownImportControl | ResBroker::ownStatisticsSwitch)
        << "what the origin between set becomes its own";
    EXPECT_NE(lower->resBroker()->statistics(), nullptr);

    // Paths that name no object are copied as they are.
    auto* other = add<NwBroker>("Other");
    other->resBroker()->setImportRequestControl(path("NoSuchMethod"), true);
    NwBroker* copied = derivedFrom(origin, "Copied");
    copied->copyMemberValuesFrom(other, *copied->memberTable(), true);
    EXPECT_EQ(importControlOf(copied), "NoSuchMethod");
    // Only a difference makes a value its own: "NoSuchMethod" differs from the "OriginCtl" it
    // followed, while the export control is void on both sides.
    EXPECT_EQ(copied->resBroker()->ownValues(), ResBroker::ownImportControl)
        << "the export control is the same, and followed still";
}

// Texts put into the broker's block in place of "chBrStat True", and what is read after them.
struct BlockCase {
    // Also serves as the name of the test case, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Takes the place of the switch's line, so a case that wants the switch kept has to repeat
    // "chBrStat True" at its end, as the first two do.
    const char* replacement;
};

class BrokerBlockTest : public NwBrokerTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(BrokerBlockTest, TheNodeReadsTheRestOfTheModelAndKeepsABroker) {
    const std::string text = reload();
    const std::string edited = reload(replacing("chBrStat True", GetParam().replacement));
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    EXPECT_NE(frame->findChild("After"), nullptr) << "the objects after the broker are read";
    // Compared with the text from before the edit: the keys passed over are not written back, and
    // the switch line that the "unknownKey" case removes is there again.
    EXPECT_EQ(reload(), text) << "the broker is written as a new one is";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokerBlockTest,
    testing::Values(BlockCase{"releasedExporters", "releasedExporters 2 a b\n    chBrStat True"},
                    BlockCase{"olderSwitches", "checkAndMedEventAlreadyInserted True\n"
                                               "    findNewImpEventAlreadyInserted False\n"
                                               "    eventAlreadyInserted True\n    chBrStat True"},
                    BlockCase{"unknownKey", "noSuchBrokerKey 5"}),
    ParamName<&BlockCase::name>());

TEST_F(NwBrokerTest, ABrokerNodeWithoutItsBlockGetsANewBroker) {
    const std::string text = reload();
    const std::size_t begin = text.find("tolvanebrok {");
    ASSERT_NE(begin, std::string::npos);
    // The first closing brace is taken as the end of the block, which holds only as long as this
    // broker's block contains no block of its own.
    const std::size_t end = text.find('}', begin);
    const std::string block = text.substr(begin, end + 1 - begin);
    reload(replacing(block, ""));
    ASSERT_NE(brokerNode(), nullptr);
    EXPECT_NE(brokerNode()->resBroker(), nullptr);
    EXPECT_EQ(reload(), text);
}

TEST_F(NwBrokerTest, ABrokerHoldingARequestKeepsItInTheModelFile) {
    auto* source = add<NwSource>("Source");
    auto* lathe = add<Place>("Lathe");
    connect(source, lathe);
    source->path().assignObject(part);
    // The place has to ask for services while processing, so its processing importer is switched
    // on before it is given its needs.
    lathe->toggleImporterSwitch(Node::importerActive);
    ImpPlace& importer = *lathe->importers()->processingImporter();
    ServiceAlternative need;
    // No exporter exists in this model, so nobody can supply "Crane" and the request is bound to
    // stay open at the broker.
    need.addService("Crane", 1);
    importer.setServiceSets({need}, true);
    importer.setBrokerPath("Broker", true);
    run(10);
    ASSERT_EQ(brokerNode()->resBroker()->openRequests().size(), 1u);
    const std::string text = reload();
    EXPECT_NE(text.find("openImps 1"), std::string::npos) << text;
    EXPECT_EQ(reload(), text) << "read and written again";
    // Taken only after the last reload(), since a reference from before would point into the model
    // that was replaced.
    const ResBroker& broker = *brokerNode()->resBroker();
    ASSERT_EQ(broker.openRequests().size(), 1u);
    auto* read = dynamic_cast<Place*>(frame->findChild("Lathe"));
    ASSERT_NE(read, nullptr);
    // Compares addresses: the request that was read has to refer to the importer inside the lathe
    // that was read with it, not to one made for the request alone.
    EXPECT_EQ(&broker.openRequests()[0]->importer(), read->importers()->processingImporter());
    EXPECT_TRUE(broker.satisfiedRequests().empty());
}

} // namespace nw_broker_test
