// The printed descriptions of the flow control, the sorter and the source: the lines that follow
// the node's part, each label with its value at the value column.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ResourceTypes.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/DescriptionRow.h"
#include "KorvantCore/startup/DocumentationPrinter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/startup/PrintedLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace block_documentation_test {

using Texts = std::vector<std::string>;

// The tests add nodes to the fixture's model, print their descriptions and compare the rows. A row
// is a list of texts: the label with its indentation, then the value if there is one, then a mark
// when the setting comes from an origin. Indentation is part of the label text, so a row at
// another depth does not match.
class BlockDocumentationTest : public ModelTest {
protected:
    // The lines after the icon's part: the first line whose label is the given one, and all
    // that follow it.
    static std::vector<Texts> linesFrom(NwObj& object, const std::string& firstLabel) {
        // The result runs to the end of the description. Comparing it as a whole therefore also
        // proves that no further row follows, while tests that look at single rows check the size
        // first.
        return PrintedLines::describedFrom(object, firstLabel);
    }
    // Some rows are printed with this form of the label and others with
    // DocumentationPrinter::labelWithColon. An expectation has to use the same form as the row,
    // because texts are compared exactly.
    static std::string label(std::uint32_t number) {
        return DocumentationPrinter::labelText(number);
    }
    static std::string word(std::uint32_t keyword) { return ClassKeywords::text(keyword); }
};

// Four rows make up the whole block: entry kind, entry blocking, exit kind, exit blocking. A kind
// that uses a setting would add a row between its kind and its blocking, so the exact comparison
// also shows that the default kinds have none.
TEST_F(BlockDocumentationTest, AFreshFlowControlPrintsBothSidesCyclicAndNotBlocking) {
    auto* flow = add<FlowCtrl>("Flow");
    EXPECT_EQ(linesFrom(*flow, label(8998)), (std::vector<Texts>{{label(8998), word(179)},
                                                                 {label(8999), "false"},
                                                                 {label(9004), word(172)},
                                                                 {label(9005), "false"}}));
}

// One pair of kinds for the two sides, with the rows expected from them. The blocking values are
// not part of the case, since the test reads them from the strategies.
struct FlowCase {
    const char* name;
    std::int32_t entryKind;
    std::int32_t exitKind;
    // The lines between the entry's kind and its blocking, and between the exit's kind and
    // its blocking.
    std::vector<Texts> entryLines;
    // Left empty for a kind that prints no setting; the blocking row then follows the kind
    // directly.
    std::vector<Texts> exitLines;
    // Keyword numbers for ClassKeywords::text, not label numbers. Two kinds may share a word: 179
    // stands for inWaitingOrder here and also for the entry side of a fresh flow control.
    std::uint32_t entryWord;
    std::uint32_t exitWord;
};

TEST_F(BlockDocumentationTest, EachKindPrintsItsWordAndTheSettingItUses) {
    auto* flow = add<FlowCtrl>("Flow");
    auto* method = add<Method>("Choose");
    PathVar path;
    path.assignObject(method);
    // The method is assigned to both sides before any kind is chosen and has to survive the later
    // changes of kind: the third case expects its path although two other kinds were set before
    // it.
    flow->setMethod(FlowCtrl::entrySide, path, true);
    flow->setMethod(FlowCtrl::exitSide, path, true);
    // A link prints as the system refers to linked objects: "*" and the path.
    const std::string methodPath = "*" + method->getPath().value_or("");
    // Taken from the live strategy and formatted by the printer's own helper, so the expectation
    // does not depend on which default distribution a side holds.
    const std::string distribution =
        DescriptionLines::timeText(flow->strategy(FlowCtrl::entrySide).distribution());
    // The entry side labels its method row by number 9001, while the exit side's label is the
    // literal text "Exit Method". The sides differ in kind in several cases, so a printer that
    // mixed up entry and exit would be noticed.
    const std::vector<FlowCase> cases = {
        {"property",
         FlowStrategy::byProperty,
         FlowStrategy::byProperty,
         {{label(8997), "MinContents"}},
         {{label(9003), "MinContents"}},
         182,
         182},
        {"distribution",
         FlowStrategy::byDistribution,
         FlowStrategy::byDistribution,
         {{label(9000), distribution}},
         {{label(9006),
           DescriptionLines::timeText(flow->strategy(FlowCtrl::exitSide).distribution())}},
         175,
         175},
        {"method",
         FlowStrategy::byMethod,
         FlowStrategy::byMethod,
         {{label(9001), methodPath}},
         {{"Exit Method", methodPath}},
         42,
         42},
        {"method then first",
         FlowStrategy::firstFree,
         FlowStrategy::methodThenFirst,
         {},
         {{"Exit Method", methodPath}},
         173,
         188},
        {"unlisted kinds",
         FlowStrategy::inWaitingOrder,
         FlowStrategy::byUnitName,
         {},
         {},
         179,
         172},
        {"recently used",
         FlowStrategy::leastRecentlyUsed,
         FlowStrategy::mostRecentlyUsed,
         {},
         {},
         180,
         181},
        {"exit only", FlowStrategy::sequence, FlowStrategy::allSuccessors, {}, {}, 177, 187},
        {"attribute", FlowStrategy::percentage, FlowStrategy::byAttributeValue, {}, {}, 176, 189},
    };
    // One flow control goes through all cases, so settings left from earlier ones are still
    // present. That makes the empty row lists meaningful: the method stays assigned in the later
    // cases, yet kinds such as firstFree must not print it.
    for (const FlowCase& item : cases) {
        flow->setKindOwned(FlowCtrl::entrySide, item.entryKind, true);
        flow->setKindOwned(FlowCtrl::exitSide, item.exitKind, true);
        // Rows are collected in printing order. For "property" that gives six: kind, MinContents
        // and blocking for the entry, then the same three for the exit. For "exit only" both lists
        // are empty and four rows remain.
        std::vector<Texts> expected{{label(8998), word(item.entryWord)}};
        expected.insert(expected.end(), item.entryLines.begin(), item.entryLines.end());
        // Read after both kinds are set, so the expected text follows the value the strategy holds
        // at that moment, whatever effect the change of kind has on it.
        const bool entryBlocks = flow->strategy(FlowCtrl::entrySide).blocking();
        const bool exitBlocks = flow->strategy(FlowCtrl::exitSide).blocking();
        expected.push_back({label(8999), entryBlocks ? "true" : "false"});
        expected.push_back({label(9004), word(item.exitWord)});
        expected.insert(expected.end(), item.exitLines.begin(), item.exitLines.end());
        expected.push_back({label(9005), exitBlocks ? "true" : "false"});
        EXPECT_EQ(linesFrom(*flow, label(8998)), expected) << item.name;
    }
}

TEST_F(BlockDocumentationTest, ABlockingExitPrintsTrue) {
    auto* flow = add<FlowCtrl>("Flow");
    // A null result means that the setting was accepted. The assertion ends the test otherwise,
    // because the rows below would then describe the wrong state.
    ASSERT_EQ(flow->setBlocking(FlowCtrl::exitSide, true, true), nullptr);
    const std::vector<Texts> lines = linesFrom(*flow, label(8998));
    // Guards the indexing below. With no setting rows the order is entry kind at 0, entry blocking
    // at 1, exit kind at 2 and exit blocking at 3, so row 1 also shows that the entry side was not
    // changed.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], (Texts{label(8999), "false"}));
    EXPECT_EQ(lines[3], (Texts{label(9005), "true"}));
}

TEST_F(BlockDocumentationTest, TheSorterPrintsOrderTimeAndCriterionWithItsSetting) {
    auto* sorter = add<Sorter>("Sorter");
    // The default criterion prints no setting, so the block ends after three rows. The criterion's
    // label 9125 comes after 9126 although its number is lower.
    EXPECT_EQ(linesFrom(*sorter, label(9124)),
              (std::vector<Texts>{
                  {label(9124), word(246)}, {label(9126), word(248)}, {label(9125), word(250)}}));

    // All three choices move away from their defaults, so each word must change. Sorting by
    // property adds a fourth row, indented by four spaces, whose label is the criterion's own word
    // 251 and whose value is the name of the property.
    sorter->setOrder(Sorter::descending);
    sorter->setTimeOfSort(Sorter::onSort);
    sorter->setSortCriterion(Sorter::byProperty);
    sorter->setSortProperty(Sorter::lengthProperty);
    EXPECT_EQ(
        linesFrom(*sorter, label(9124)),
        (std::vector<Texts>{{label(9124), word(247)},
                            {label(9126), word(249)},
                            {label(9125), word(251)},
                            {"    " + word(251), Sorter::propertyName(Sorter::lengthProperty)}}));

    // With a user attribute chosen, the last row changes both parts: its label becomes word 195
    // and its value the attribute's name instead of a property name.
    sorter->setSortProperty(Sorter::userAttributeProperty);
    sorter->setCustomAttribute("Priority");
    EXPECT_EQ(linesFrom(*sorter, label(9124)).back(), (Texts{"    " + word(195), "Priority"}));

    auto* method = add<Method>("Key");
    PathVar path;
    path.assignObject(method);
    // Sorting by method replaces the property's setting row. The count stays at four: three fixed
    // rows and the method's path, so the attribute "Priority" from the step before is no longer
    // printed.
    sorter->setSortCriterion(Sorter::byMethod);
    sorter->setSortMethod(path);
    const std::vector<Texts> byMethod = linesFrom(*sorter, label(9124));
    ASSERT_EQ(byMethod.size(), 4u);
    EXPECT_EQ(byMethod[2], (Texts{label(9125), word(42)}));
    EXPECT_EQ(byMethod[3], (Texts{"    " + DocumentationPrinter::labelWithColon(8606),
                                  "*" + method->getPath().value_or("")}));
}

TEST_F(BlockDocumentationTest, TheWordsFollowTheLanguage) {
    // The language is static state shared by all tests, so the current value is kept here and put
    // back below.
    const int language = StringTable::getLanguage();
    StringTable::setLanguage(StringTable::german);
    auto* sorter = add<Sorter>("Sorter");
    // The label to search for is looked up while German is set, as is the printed description, so
    // both come from the same language.
    const std::vector<Texts> lines = linesFrom(*sorter, label(9124));
    // Restored before the first assertion. A failing ASSERT_FALSE returns from the test at once,
    // and a later restore would be skipped, leaving German set for the tests that follow.
    StringTable::setLanguage(language);
    ASSERT_FALSE(lines.empty());
    // The expected word is spelled out, not fetched with word(246), because a lookup would compare
    // the string table with itself and could not show that the language took effect.
    EXPECT_EQ(lines[0].back(), "Aufsteigend");
}

TEST_F(BlockDocumentationTest, TheSourcePrintsWhatItsCreationModeAndSelectionUse) {
    auto* source = add<NwSource>("Source");
    PathVar unit;
    unit.assignObject(part);
    // The fixture's part is the unit to create. Its path appears in the expected rows for as long
    // as the chosen mode uses it.
    source->setPath(unit);
    const std::string unitPath = "*" + part->getPath().value_or("");
    const auto time = [&](const DistributedTime& value) {
        return DescriptionLines::timeText(value);
    };
    const std::string blocking = DocumentationPrinter::labelWithColon(8966);
    // The interval mode uses all four settings: number, interval, start and stop, indented by
    // three spaces below the mode. The constant selection adds one path row, and blocking ends the
    // block, eight rows in total.
    EXPECT_EQ(linesFrom(*source, label(9020)),
              (std::vector<Texts>{{label(9020), "Interval"},
                                  {"   " + label(9057), std::to_string(source->number())},
                                  {"   " + label(9031), time(source->interval())},
                                  {"   " + label(9128), time(source->start())},
                                  {"   " + label(9134), time(source->stop())},
                                  {label(9052), "Constant"},
                                  {"   " + label(9051), unitPath},
                                  {blocking, "true"}}));

    // The number mode drops start and stop but keeps number and interval. Selection 2 prints as
    // "Sequence", adds the 9019 row, and shows the same path under label 9149 where the constant
    // selection used 9051.
    source->setTimeOfGeneration(SourceBase::timingNumber);
    source->setMuSelection(2);
    EXPECT_EQ(linesFrom(*source, label(9020)),
              (std::vector<Texts>{{label(9020), "Number"},
                                  {"   " + label(9057), std::to_string(source->number())},
                                  {"   " + label(9031), time(source->interval())},
                                  {label(9052), "Sequence"},
                                  {"   " + label(9019), "false"},
                                  {"   " + label(9149), unitPath},
                                  {blocking, "true"}}));

    // The selection is still 2, but neither its heading 9052 nor the 9019 row is printed in this
    // mode. Only the path stays, directly below the mode.
    source->setTimeOfGeneration(SourceBase::timingDeliveryTable);
    EXPECT_EQ(linesFrom(*source, label(9020)), (std::vector<Texts>{{label(9020), "Delivery table"},
                                                                   {"   " + label(9149), unitPath},
                                                                   {blocking, "true"}}));

    // With a trigger neither times nor selection nor path are printed, although all of them are
    // still set on the source. Two rows remain, and blocking is switched off to show its other
    // value.
    source->setTimeOfGeneration(SourceBase::timingTrigger);
    source->setBlocking(false);
    EXPECT_EQ(linesFrom(*source, label(9020)),
              (std::vector<Texts>{{label(9020), "Trigger"}, {blocking, "false"}}));
}

TEST_F(BlockDocumentationTest, ADerivedSourceMarksEverySettingItTakesFromItsOrigin) {
    auto* source = add<NwSource>("Source");
    PathVar unit;
    unit.assignObject(part);
    source->setPath(unit);
    // The path is set on the origin before deriving, and nothing is set on the derived source
    // afterwards, so each of its settings comes from the origin.
    auto* derived = static_cast<NwSource*>(NwObj::cloneAndRepair(source, NwObj::modeDerive));
    place(derived, "Derived");
    const std::vector<Texts> inherited = linesFrom(*derived, label(9020));
    // Eight is the number of rows the interval mode with a constant selection prints. Without this
    // check the loop below would also pass on an empty result.
    ASSERT_EQ(inherited.size(), 8u);
    for (const Texts& line : inherited) {
        // Label, value and mark make three texts. The origin's rows, checked below, stop after the
        // value.
        ASSERT_EQ(line.size(), 3u) << line.front();
        EXPECT_EQ(line.back(), DocumentationPrinter::inheritedMark) << line.front();
    }
    for (const Texts& line : linesFrom(*source, label(9020))) {
        EXPECT_EQ(line.size(), 2u) << line.front() << ": the origin owns all its settings";
    }
}

// The station's lines: the first line of each label, or none.
std::vector<Texts> stationLines(NwObj& object, const std::vector<std::string>& labels) {
    // Prints the whole description once and picks rows out of it. The result runs parallel to the
    // labels: entry i belongs to labels[i] and stays empty when no row has that label. A row
    // without a value is a list holding only its label, which keeps "printed without a value"
    // apart from "not printed".
    PrintedLines printed;
    printed.print([&](DocumentationPrinter& printer) { object.printDocumentation(printer); });
    std::vector<Texts> found(labels.size());
    for (const PrintedLines::Line& line : printed.lines()) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The empty check keeps the first match, so a repeated label yields its topmost row.
            // The label must match entirely, including leading spaces: "    " plus a label and the
            // bare label are two different rows.
            if (found[i].empty() && line.texts.front() == labels[i]) {
                found[i] = line.texts;
            }
        }
    }
    return found;
}

TEST_F(BlockDocumentationTest, AMachinePrintsItsStationLinesWithItsOwnValues) {
    auto* machine = add<Machine>("Press");
    auto* method = add<Method>("Enter");
    auto& station = *static_cast<MatCarrier*>(machine->getCarrier());
    // Only the entrance lock is set, so 8996 must print true while the exit's 9112 stays false.
    station.setFlagSetting(MatCarrier::FlagSetting::entranceLocked, true, true);
    PathVar path;
    path.assignObject(method);
    // Of the two controls asked for below, only the entry has a method. Its row carries the path,
    // while the 9054 row consists of the label alone.
    station.setControl(MatCarrier::Control::entry, &path, true);
    const std::string time = DescriptionLines::timeText(station.procTime());
    const std::vector<Texts> lines = stationLines(
        *machine, {label(9131), label(8996), label(9112), word(198), label(9090), label(9107),
                   DocumentationPrinter::labelWithColon(8982), "    " + label(8995),
                   "    " + DocumentationPrinter::labelWithColon(9054)});
    // The values not set by the test, capacity and processing time, are read from the station, so
    // the expectation does not repeat their defaults. The 8982 row is the heading above the
    // controls and has no value.
    EXPECT_EQ(lines,
              (std::vector<Texts>{{label(9131), label(9108)},
                                  {label(8996), "true"},
                                  {label(9112), "false"},
                                  {word(198), std::to_string(station.capacity())},
                                  {label(9090), time},
                                  {label(9107), ResourceTypes::nameOf(1)},
                                  {DocumentationPrinter::labelWithColon(8982)},
                                  {"    " + label(8995), "*" + method->getPath().value_or("")},
                                  {"    " + DocumentationPrinter::labelWithColon(9054)}}));
}

TEST_F(BlockDocumentationTest, ADerivedMachineMarksTheStationSettingsItTakesFromItsOrigin) {
    auto* machine = add<Machine>("Press");
    auto* derived = static_cast<Machine*>(NwObj::cloneAndRepair(machine, NwObj::modeDerive));
    place(derived, "Copy");
    const std::vector<std::string> labels = {label(8996), label(9090), label(9107)};
    // An absent label gives an empty row, and calling back() on it would be undefined, hence the
    // assertion first. The same holds for the loop over the origin, whose rows must not end in the
    // mark.
    for (const Texts& line : stationLines(*derived, labels)) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), " +") << line.front();
    }
    for (const Texts& line : stationLines(*machine, labels)) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.back(), " +") << line.front();
    }
}

TEST_F(BlockDocumentationTest, StationsPrintOnlyTheLocksAndControlsTheyOffer) {
    auto* drain = add<Drain>("Drain");
    auto* source = add<NwSource>("Source");
    const std::vector<std::string> labels = {label(8996), label(9112),
                                             "    " + DocumentationPrinter::labelWithColon(9054)};
    // An empty list means the row is missing; a list with only labels[2] means the control's row
    // is printed but no method is assigned. The drain has the entrance lock and that control but
    // no exit lock, the source only the exit lock.
    EXPECT_EQ(stationLines(*drain, labels),
              (std::vector<Texts>{{label(8996), "false"}, {}, {labels[2]}}));
    EXPECT_EQ(stationLines(*source, labels), (std::vector<Texts>{{}, {label(9112), "false"}, {}}));
}

TEST_F(BlockDocumentationTest, ATwoLaneTrackPrintsItsLaneLinesOncePerLane) {
    auto* track = add<Nw2Way>("Track");
    ASSERT_NE(track->twinCarrier(), nullptr);
    // Only lane B's entrance is shut. Since lane A must still print false, the pair of rows shows
    // that the two values are read separately.
    track->twinCarrier()->setLaneBFlag(TwinCarrier::entryShutB, true);
    const std::vector<Texts> lines =
        stationLines(*track, {"A - " + label(8996), "B - " + label(8996), "A - " + label(9112),
                              "B - " + label(9112), label(8996)});
    // Lane A's value is the station's, lane B's its own.
    const std::vector<std::string> values = {"false", "true", "false", "false"};
    // There are four values for five rows. The fifth, the label without a lane prefix, is left to
    // the check after the loop, which requires it to be absent.
    for (std::size_t lane = 0; lane < values.size(); ++lane) {
        ASSERT_GE(lines[lane].size(), 2u) << lane;
        EXPECT_EQ(lines[lane][1], values[lane]) << lines[lane][0];
    }
    EXPECT_TRUE(lines[4].empty());
}

TEST_F(BlockDocumentationTest, AMachinePrintsItsSetUpSwitchesAndControlAndABufferNone) {
    auto* machine = add<Machine>("Press");
    auto* buffer = add<Buffer>("Store");
    // The same text serves twice: without indentation as the heading of the set-up block and with
    // four spaces as the control inside it. Exact matching in stationLines keeps the two apart.
    const std::string setUp = DocumentationPrinter::labelWithColon(9144);
    const std::vector<std::string> labels = {setUp,
                                             "    " + DocumentationPrinter::labelWithColon(8960),
                                             "    " + label(9078), "    " + setUp};
    EXPECT_EQ(
        stationLines(*machine, labels),
        (std::vector<Texts>{{setUp}, {labels[1], "true"}, {labels[2], "false"}, {labels[3]}}));
    // One empty row for each label: a buffer prints neither the heading nor anything below it.
    EXPECT_EQ(stationLines(*buffer, labels), (std::vector<Texts>(labels.size())));
}

TEST_F(BlockDocumentationTest, OnlyAStationThatCanAccumulatePrintsWhetherItDoes) {
    auto* buffer = add<Buffer>("Store");
    auto* machine = add<Machine>("Press");
    const std::vector<std::string> labels = {DocumentationPrinter::labelWithColon(9038)};
    EXPECT_EQ(stationLines(*buffer, labels), (std::vector<Texts>{{labels[0], "true"}}));
    // A vector with one empty row, meaning that the label is missing. A machine that printed the
    // row with "false" would fail here.
    EXPECT_EQ(stationLines(*machine, labels), (std::vector<Texts>(1)));
}

TEST_F(BlockDocumentationTest,
       AConveyorPrintsItsSpeedAndAccelerationAfterItsLengthAndItsSensorsLast) {
    auto* belt = add<Line>("Belt");
    auto& station = *MatCarrier::carrierOf(belt);
    auto& element = static_cast<PE_ActiveLine&>(*station.getElement());
    SensorList& sensors = element.sensors();
    // The pointer is kept because position, flag and control are set after the sensor has joined
    // the list, and its id is read for the expected rows.
    auto* sensor = new Sensor(&sensors);
    sensors.add(sensor);
    sensor->setPosition(0.5, true);
    // Only the rear trigger is set; the front one is already on for a new sensor. The row at the
    // end therefore reads "true/ True", front first and rear second.
    sensor->setFlag(Sensor::rear, true);
    auto* method = add<Method>("Passed");
    TransientObject control;
    control.setObject(method);
    sensor->setControl(control);

    // The station's lines end where the importers' begin.
    std::vector<Texts> lines = linesFrom(*belt, label(9040));
    // The search with rfind at position 0 tests whether the label begins with "Imp.". Everything
    // from the first such row is cut off, so that the sensor rows stand at the end; if there is
    // none, find_if returns end() and nothing is removed.
    lines.erase(std::find_if(lines.begin(), lines.end(),
                             [](const Texts& line) { return line.front().rfind("Imp.", 0) == 0; }),
                lines.end());
    // Three rows at the front (length, speed, acceleration) and five at the end for the sensor are
    // examined. At least eight rows keep the two groups from overlapping and make the subtraction
    // from end() valid.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[1],
              (Texts{label(9127), DescriptionLines::speedText(element.configuredSpeed())}));
    EXPECT_EQ(lines[2], (Texts{DocumentationPrinter::labelWithColon(8957),
                               DescriptionLines::accelerationText(element.acceleration())}));
    const std::vector<Texts> last(lines.end() - 5, lines.end());
    // The heading, then the sensor's id, position and control, and one level deeper the control's
    // triggers. The blank after "[0..1]" is part of the printed text.
    EXPECT_EQ(last, (std::vector<Texts>{{DocumentationPrinter::labelWithColon(9142)},
                                        {"    ID:", std::to_string(sensor->id())},
                                        {"    " + label(9088), "0.5 [0..1] "},
                                        {"    " + DocumentationPrinter::labelWithColon(8981),
                                         "*" + method->getPath().value_or("")},
                                        {"        " + label(8963), "true/ True"}}));
}

TEST_F(BlockDocumentationTest, ADerivedConveyorMarksTheSpeedAndSensorSettingsItTakesFromItsOrigin) {
    auto* belt = add<Line>("Belt");
    SensorList& sensors =
        static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(belt)->getElement()).sensors();
    // Added before the belt is derived, so that the copy takes the sensor over from its origin and
    // has sensor rows to mark.
    sensors.add(new Sensor(&sensors));
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(belt, NwObj::modeDerive));
    place(derived, "Copy");
    const std::vector<std::string> labels = {label(9127),
                                             DocumentationPrinter::labelWithColon(8957),
                                             "    " + label(9088), "        " + label(8963)};
    const std::vector<Texts> inherited = stationLines(*derived, labels);
    for (const Texts& line : inherited) {
        // The size is checked before the row is used; for a missing row the message says so, as
        // front() must not be called on an empty list.
        ASSERT_EQ(line.size(), 3u) << (line.empty() ? "missing" : line.front());
        EXPECT_EQ(line.back(), DocumentationPrinter::inheritedMark) << line.front();
    }
    // Each trigger has its own mark: the front's stands inside the value.
    EXPECT_EQ(inherited[3][1], "true +/ False");
    for (const Texts& line : stationLines(*belt, labels)) {
        ASSERT_EQ(line.size(), 2u) << (line.empty() ? "missing" : line.front());
    }
}

TEST_F(BlockDocumentationTest, ATrackPrintsItsDestinationListsAndItsBackwardControls) {
    auto* track = add<NW_Way>("Track");
    auto* targets = add<Method>("Targets");
    auto* back = add<Method>("Back");
    TransientObject list;
    list.setObject(targets);
    // The method's path is expected in the 9016 row, directly below the heading 8965.
    track->setDestinationList(true, list);
    auto& line = static_cast<PE_Line&>(*MatCarrier::carrierOf(track)->getElement());
    PathVar path;
    path.assignObject(back);
    // Only the backward exit receives a method, so its row shows a path while the backward
    // entrance prints its label alone.
    line.setBackwardControl(PE_Line::BackwardControl::exit, &path, true);
    // Switches on the front trigger of the backward exit, which then prints "true/ True". The
    // backward entrance is left as it is and prints "false/ True".
    line.setControlEnd(PE_Line::bwExitBegin, PE_Line::ownBwExitBegin, true, true);

    const std::string entrance = "    " + DocumentationPrinter::labelWithColon(8660);
    const std::string exit = "    " + DocumentationPrinter::labelWithColon(8661);
    const std::vector<Texts> lines = linesFrom(*track, DocumentationPrinter::labelWithColon(8965));
    // Each control is followed by its trigger row four spaces deeper. The forward controls 8995
    // and 9012 come first, then the two backward ones, and 9054 last.
    const std::vector<Texts> expected = {
        {DocumentationPrinter::labelWithColon(8965)},
        {DocumentationPrinter::labelWithColon(9016), "*" + targets->getPath().value_or("")},
        {DocumentationPrinter::labelWithColon(8982)},
        {"    " + label(8995)},
        {"        " + label(8963), "true/ False"},
        {"    " + DocumentationPrinter::labelWithColon(9012)},
        {"        " + label(8963), "true/ False"},
        {entrance},
        {"        " + label(8963), "false/ True"},
        {exit, "*" + back->getPath().value_or("")},
        {"        " + label(8963), "true/ True"},
        {"    " + DocumentationPrinter::labelWithColon(9054)}};
    ASSERT_GE(lines.size(), expected.size());
    // Only the first rows are compared, because linesFrom returns everything up to the end of the
    // description. The size check above keeps the range inside the vector.
    EXPECT_EQ(std::vector<Texts>(lines.begin(), lines.begin() + static_cast<long>(expected.size())),
              expected);
}

TEST_F(BlockDocumentationTest, AStationThatTriggersBeforeActionsPrintsThatUnderItsEntrance) {
    auto* machine = add<Machine>("Press");
    auto& station = *MatCarrier::carrierOf(machine);
    // With this flag the entrance prints the 8709 row in place of its trigger pair: the next row
    // is already the control 9012, which keeps its own "true/ False".
    station.setFlagSetting(MatCarrier::FlagSetting::beforeActionsTrigger, true, true);
    const std::string entrance = "    " + label(8995);
    const std::vector<Texts> lines = linesFrom(*machine, entrance);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], (Texts{"        " + label(8709), "true"}));
    EXPECT_EQ(lines[2], (Texts{"    " + DocumentationPrinter::labelWithColon(9012)}));
    EXPECT_EQ(lines[3], (Texts{"        " + label(8963), "true/ False"}));
    // A station without a length has no backward controls.
    for (const Texts& line : lines) {
        EXPECT_NE(line.front(), "    " + DocumentationPrinter::labelWithColon(8660));
    }
}

TEST_F(BlockDocumentationTest, AStorePrintsItsDimensionsEachWithItsOwnMark) {
    auto* store = add<NW_Store>("Store");
    auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(store));
    std::string error;
    ASSERT_TRUE(grid.setDimensions(4, 3, error)) << error;
    // Only the first two dimensions are given, 4 and 3, so the third is read from the grid. All
    // three share one value text, joined by " * ".
    EXPECT_EQ(stationLines(*store, {label(8985)}),
              (std::vector<Texts>{{label(8985), "4 * 3 * " + std::to_string(grid.zDim())}}));
    auto* derived = static_cast<NW_Store*>(NwObj::cloneAndRepair(store, NwObj::modeDerive));
    place(derived, "Copy");
    auto& derivedGrid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(derived));
    // Changes one dimension of the derived store, which from then on is its own. The 5 therefore
    // prints without a mark, while 3 and the third dimension are each followed by " +" inside the
    // same text, not by a separate third text.
    ASSERT_TRUE(derivedGrid.setXDim(5, error)) << error;
    EXPECT_EQ(
        stationLines(*derived, {label(8985)}),
        (std::vector<Texts>{{label(8985), "5 * 3 + * " + std::to_string(grid.zDim()) + " +"}}));
}

TEST_F(BlockDocumentationTest, ATwoLaneTrackPrintsTheSensorsOfEachLane) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& lanes = *track->twinCarrier();
    // Each lane has its own list, and the new sensor is given the list it is added to.
    for (SensorList* sensors : {&lanes.laneA().sensors(), &lanes.laneB().sensors()}) {
        sensors->add(new Sensor(sensors));
    }
    int headings = 0;
    std::vector<std::string> ids;
    PrintedLines printed;
    // The rows are walked through directly because stationLines keeps just the first match for a
    // label, while heading and id are expected here once for each lane.
    printed.print([&](DocumentationPrinter& printer) { track->printDocumentation(printer); });
    for (const PrintedLines::Line& line : printed.lines()) {
        headings += line.texts.front() == DocumentationPrinter::labelWithColon(9142) ? 1 : 0;
        if (line.texts.front() == "    ID:") {
            ids.push_back(line.texts.back());
        }
    }
    EXPECT_EQ(headings, 2);
    // The order matters: lane A's sensor has to be printed before lane B's.
    EXPECT_EQ(ids, (std::vector<std::string>{std::to_string(lanes.laneA().sensors().at(0)->id()),
                                             std::to_string(lanes.laneB().sensors().at(0)->id())}));
}

TEST_F(BlockDocumentationTest, ANodeWhoseCarrierIsATablePrintsTheTableAfterItsIconPart) {
    auto* node = new TestNode("Plan");
    place(node, "Plan");
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    // The column gets its integer type before the integer is written to cell (1, 1); the assertion
    // on setCell stops the test if the value is refused.
    table->setColumnDataType(1, ldtInteger);
    TransientObject cell;
    cell.setInteger(4711);
    ASSERT_TRUE(table->setCell(1, 1, cell, false));
    // The table is moved into the node, so the local pointer is null from here on and the cell had
    // to be filled before.
    node->setCarrier(std::move(table));
    PrintedLines printed;
    printed.print([&](DocumentationPrinter& printer) { node->printDocumentation(printer); });
    const std::vector<PrintedLines::Line> lines = printed.lines();
    ASSERT_GE(lines.size(), 3u);
    // The node's own path opens the description, which shows that the table's rows were added to
    // the node's part and did not replace it.
    EXPECT_EQ(lines.front().texts.front(), node->getPath().value_or(""));
    bool found = false;
    for (const PrintedLines::Line& line : lines) {
        // Any text in any row may hold the value, so the test does not depend on how the table is
        // laid out. The text must be exactly "4711", not merely contain it.
        found =
            found || std::find(line.texts.begin(), line.texts.end(), "4711") != line.texts.end();
    }
    EXPECT_TRUE(found) << "the cell stands in the description";
}

} // namespace block_documentation_test
