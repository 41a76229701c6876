#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stations that take over member values from another station, or along their origins.
class StationCopyTest : public StationTest {
protected:
    static void assignCalendar(TestNode* station, const char* path) {
        ASSERT_EQ(Request("ShiftcalendarObject").text(path).assign(*station).getErrorNumber(), 0u);
    }
    static std::string calendarOf(TestNode* station) {
        const PathVar* calendar = carrierOf(station).shiftLink().calendar();
        return calendar ? calendar->getPath().value_or("") : "";
    }
    // The rows of the station's settings and of its shift link.
    static std::unique_ptr<MemberList> stationRows() {
        std::unique_ptr<MemberList> rows = MatCarrier::members.collectVisibleMembers();
        std::unique_ptr<MemberList> shift = ShiftManager::members.collectVisibleMembers();
        rows->mergeAndFree(shift);
        return rows;
    }
    TestNode* derivedFrom(TestNode* origin) {
        auto* derived = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
        models->adopt(derived, false);
        return derived;
    }
};

TEST_F(StationCopyTest, AStationTakesTheTimesCalendarAndSettingsOfAnother) {
    TestNode* source = station("Source");
    TestNode* target = station("Target");
    carrierOf(source).procTime().setConstant(7);
    carrierOf(source).setEnergy(true, true);
    assignCalendar(source, "Night");

    std::unique_ptr<MemberList> rows = stationRows();
    ASSERT_NE(rows->findByName("ProcTime"), nullptr);
    ASSERT_NE(rows->findByName("ShiftcalendarObject"), nullptr);
    target->copyMemberValuesFrom(source, *rows, true);

    SingleCarrier& copied = carrierOf(target);
    EXPECT_EQ(copied.procTime().getValue(), 7);
    EXPECT_TRUE(copied.procTime().ownsGenerator()) << "a copy, not the source's generator";
    EXPECT_TRUE(copied.energyOn());
    EXPECT_EQ(calendarOf(target), "Night");
    EXPECT_TRUE(copied.shiftLink().ownsCalendar());
    EXPECT_EQ(rows->findByName("ProcTime"), nullptr) << "handled by the carrier";
    EXPECT_EQ(rows->findByName("ShiftcalendarObject"), nullptr) << "handled by the shift link";
    EXPECT_NE(rows->findByName("Capacity"), nullptr);
}

TEST_F(StationCopyTest, ASourceHasNoTimesOfItsOwnToTakeOver) {
    TestNode* place = station("Place");
    SingleCarrier& from = carrierOf(place);
    from.procTime().setConstant(7);
    from.prepTime().setConstant(6);
    from.relaxTime().setConstant(5);
    from.cycleTime().setConstant(3);
    TestNode* source = station("Source");
    SingleCarrier& creating = carrierOf(source);
    creating.setElement(std::make_unique<PE_Source>(&creating));

    std::uint32_t error = 0;
    EXPECT_FALSE(creating.checkProcTime(from.procTime(), error));
    EXPECT_FALSE(creating.checkPrepTime(from.prepTime(), error));
    EXPECT_FALSE(creating.checkRelaxTime(from.relaxTime(), error));
    EXPECT_FALSE(creating.checkCycleTime(from.cycleTime(), error));
    EXPECT_TRUE(carrierOf(station("Other")).checkRelaxTime(from.relaxTime(), error));

    DistributedTime* times[] = {&creating.procTime(), &creating.prepTime(), &creating.relaxTime(),
                                &creating.cycleTime()};
    std::vector<double> before;
    for (DistributedTime* time : times)
        before.push_back(time->getValue());
    std::unique_ptr<MemberList> rows = stationRows();
    source->copyMemberValuesFrom(place, *rows, true);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(times[i]->getValue(), before[i]) << "none of the four is taken";
}

// The energy settings go with the copy as they are set: a formula stays a formula.
TEST_F(StationCopyTest, AStationTakesTheEnergyFormulasOfAnotherAsItsOwn) {
    TestNode* source = station("Source");
    TestNode* target = station("Target");
    carrierOf(source).setEnergy(true, true);
    StationEnergy& from = *carrierOf(source).energy();
    ASSERT_TRUE(from.setFormula(StationEnergy::workingPower, "1.5 + 2"));
    from.setSetting(StationEnergy::offPower, 0.25);

    std::unique_ptr<MemberList> rows = stationRows();
    std::unique_ptr<MemberList> energy = StationEnergy::members.collectVisibleMembers();
    rows->mergeAndFree(energy);
    ASSERT_NE(rows->findByName("PowerInputWorking"), nullptr);
    target->copyMemberValuesFrom(source, *rows, true);

    const StationEnergy* copied = carrierOf(target).energy();
    ASSERT_NE(copied, nullptr);
    const Formula* formula = copied->formulaOf(StationEnergy::workingPower);
    ASSERT_NE(formula, nullptr) << "the formula, not its last result";
    EXPECT_NE(formula, from.formulaOf(StationEnergy::workingPower)) << "a copy of its own";
    EXPECT_EQ(copied->setting(StationEnergy::offPower), 0.25);
    EXPECT_TRUE(copied->ownsSetting(StationEnergy::workingPower));
    EXPECT_EQ(rows->findByName("PowerInputWorking"), nullptr) << "handled by the carrier";
    EXPECT_EQ(rows->findByName("EnergyPausePowerUpEarly"), nullptr);
}

TEST_F(StationCopyTest, AFormulaSetByAnOriginBecomesTheStationsOwn) {
    TestNode* origin = station("Origin");
    carrierOf(origin).setEnergy(true, true);
    ASSERT_TRUE(carrierOf(origin).energy()->setFormula(StationEnergy::failedPower, "3 * 2"));
    TestNode* last = derivedFrom(derivedFrom(origin));
    const StationEnergy* record = carrierOf(last).energy();
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->ownsSetting(StationEnergy::failedPower));

    std::unique_ptr<MemberList> rows = stationRows();
    last->copyMemberValuesFrom(nullptr, *rows, false);

    record = carrierOf(last).energy();
    EXPECT_TRUE(record->ownsSetting(StationEnergy::failedPower));
    ASSERT_NE(record->formulaOf(StationEnergy::failedPower), nullptr);
    EXPECT_NE(record->formulaOf(StationEnergy::failedPower),
              carrierOf(origin).energy()->formulaOf(StationEnergy::failedPower));
}

struct OriginCase {
    const char* name;
    bool stopAtOrigin; // the walk ends at the station that set the values
    bool becomesOwn;
};

class StationOriginCopyTest : public StationCopyTest,
                              public testing::WithParamInterface<OriginCase> {};

TEST_P(StationOriginCopyTest, ValuesSetByAnOriginBelowTheSourceBecomeOwn) {
    const OriginCase& c = GetParam();
    TestNode* origin = station("Origin");
    carrierOf(origin).procTime().setConstant(9);
    assignCalendar(origin, "Day");
    TestNode* middle = derivedFrom(origin);
    TestNode* last = derivedFrom(middle);
    ASSERT_FALSE(carrierOf(last).procTime().ownsGenerator());
    ASSERT_FALSE(carrierOf(last).shiftLink().ownsCalendar());

    std::unique_ptr<MemberList> rows = stationRows();
    last->copyMemberValuesFrom(c.stopAtOrigin ? origin : nullptr, *rows, false);

    SingleCarrier& copied = carrierOf(last);
    EXPECT_EQ(copied.procTime().ownsGenerator(), c.becomesOwn);
    EXPECT_EQ(copied.shiftLink().ownsCalendar(), c.becomesOwn);
    EXPECT_EQ(copied.procTime().getValue(), 9);
    EXPECT_EQ(calendarOf(last), "Day");
    EXPECT_EQ(rows->findByName("ProcTime"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, StationOriginCopyTest,
                         testing::Values(OriginCase{"theWholeChain", false, true},
                                         OriginCase{"upToTheOriginThatSetThem", true, false}),
                         ParamName<&OriginCase::name>());

} // namespace
