/*
 * Renders a model's object tree as flat text lines and reports the first line at which two such
 * lists part. The stations of the tree come first, then each unit class followed by its existing
 * units, so dumps of equal models line up by index. Tables pair a printed name with a getter, and
 * one template turns a table and a subject into a line. Unit paths also pass through a numbering
 * taken before a run, which counts instance numbers from that run's start, so runs that began at
 * different counters can still be compared.
 */
#include "tests/KorvantCore/blocks/ModelDump.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <utility>

namespace {

// Shortest text that reads back as the same double: two runs agree only on equal values.
std::string numberText(double value) {
    // The shortest form of a double takes at most 24 characters, such as -2.2250738585072014e-308,
    // so 32 suffice and the error code needs no check. to_chars writes no terminating zero, hence
    // the string is built from the two pointers.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Always yields some text, so a null location or an object without a path still gives a comparable
// line.
std::string pathOf(const NwObj* object) {
    if (!object)
        return "NIL";
    return object->getPath().value_or("???");
}

// One printed column: its label and how to read it. Flags, counts and enumerators are all
// converted to double, so a single formatter serves every table and true is printed as 1.
template <typename Subject> struct Field {
    const char* name;
    std::function<double(const Subject&)> value;
};

// What is dumped of a station: its counters, its state and icon.
const Field<MatCarrier> stationFields[] = {
    {"unitCount", [](const MatCarrier& s) { return s.unitCount(); }},
    {"lastIn", [](const MatCarrier& s) { return s.lastIn(); }},
    {"lastProcEnd", [](const MatCarrier& s) { return s.lastProcEnd(); }},
    {"unitsState", [](const MatCarrier& s) { return s.unitsState(); }},
    {"full", [](const MatCarrier& s) { return s.isFull(); }},
    {"flags", [](const MatCarrier& s) { return s.flags(); }},
    {"stopCount", [](const MatCarrier& s) { return s.stopCount(); }},
    {"outOfService", [](const MatCarrier& s) { return s.isOutOfService(); }},
    {"icon", [](const MatCarrier& s) { return s.node().icons().current(); }},
};

// Of its statistics record: the contents and counts, then every period.
const Field<StationStatistics> recordFields[] = {
    {"start", [](const StationStatistics& r) { return r.start(); }},
    {"contents", [](const StationStatistics& r) { return r.currentContents(); }},
    {"minContents", [](const StationStatistics& r) { return r.minContents(); }},
    {"maxContents", [](const StationStatistics& r) { return r.maxContents(); }},
    {"entries", [](const StationStatistics& r) { return r.entries(); }},
    {"exits", [](const StationStatistics& r) { return r.exits(); }},
    {"occupation", [](const StationStatistics& r) { return r.occupation(); }},
    {"occupationInterrupted", [](const StationStatistics& r) { return r.occupationInterrupted(); }},
    {"openKinds", [](const StationStatistics& r) { return r.openKinds(); }},
};

// Printed once for each statistics kind, on a line of its own.
const Field<StationStatistics::Period> periodFields[] = {
    {"count", [](const StationStatistics::Period& p) { return p.count; }},
    {"begin", [](const StationStatistics::Period& p) { return p.begin; }},
    {"time", [](const StationStatistics::Period& p) { return p.time; }},
    {"squares", [](const StationStatistics::Period& p) { return p.squares; }},
};

// Of a unit: its times and state; its place and pending event are dumped beside them.
const Field<MatToken> unitFields[] = {
    {"creationTime", [](const MatToken& u) { return u.creationTime(); }},
    {"entryTime", [](const MatToken& u) { return u.entryTime(); }},
    {"remainingTime", [](const MatToken& u) { return u.remainingTime(); }},
    {"rememberedSpeedTime", [](const MatToken& u) { return u.rememberedSpeedTime(); }},
    {"blockBegin", [](const MatToken& u) { return u.blockBegin(); }},
    {"finishedTime", [](const MatToken& u) { return u.finishedTime(); }},
    {"waiting", [](const MatToken& u) { return u.hasFlag(MatToken::waiting); }},
    {"stopped", [](const MatToken& u) { return u.hasFlag(MatToken::stopped); }},
    {"wasBlocked", [](const MatToken& u) { return u.hasFlag(MatToken::wasBlocked); }},
    {"bookingPosition", [](const MatToken& u) { return u.bookingPosition(); }},
    {"speed", [](const MatToken& u) { return u.currentSpeed(); }},
    {"icon", [](const MatToken& u) { return u.icons().current(); }},
};

// Of a unit's or a unit class's statistics record.
const Field<UnitStatistics> unitRecordFields[] = {
    {"start", [](const UnitStatistics& r) { return r.start; }},
    {"last", [](const UnitStatistics& r) { return r.last; }},
    {"lifeTime", [](const UnitStatistics& r) { return r.lifeTime; }},
    {"coverage", [](const UnitStatistics& r) { return r.coverage; }},
    {"destructions", [](const UnitStatistics& r) { return r.noOfDestructions; }},
};

// Read by both figuresOf and figureNames, so an entry added here gets its value and its label at
// the same index.
const Field<UnitStatistics::Times> categoryFields[] = {
    {"wait", [](const UnitStatistics::Times& t) { return t.wait; }},
    {"work", [](const UnitStatistics::Times& t) { return t.work; }},
    {"fault", [](const UnitStatistics::Times& t) { return t.fault; }},
    {"stopped", [](const UnitStatistics::Times& t) { return t.stopped; }},
    {"pause", [](const UnitStatistics::Times& t) { return t.pause; }},
    {"setUp", [](const UnitStatistics::Times& t) { return t.setUp; }},
};

// Binding the table by reference lets the compiler deduce its length, so a table can grow without
// a count to maintain. With what ".A" and fields count 2 and begin 0.5 the result is ".A count=2
// begin=0.5".
template <typename Subject, std::size_t n>
std::string line(const std::string& what, const Field<Subject> (&fields)[n],
                 const Subject& subject) {
    std::string text = what;
    for (const Field<Subject>& field : fields) {
        text += ' ';
        text += field.name;
        text += '=';
        text += numberText(field.value(subject));
    }
    return text;
}

// Of each energy state's stay, as booked last.
const Field<StationEnergy::Stay> stayFields[] = {
    {"begin", [](const StationEnergy::Stay& s) { return s.begin; }},
    {"time", [](const StationEnergy::Stay& s) { return s.time; }},
    {"consumption", [](const StationEnergy::Stay& s) { return s.consumption; }},
};

// A station with energy switched on: its energy state and the stays booked in each.
void dumpEnergy(const std::string& path, const MatCarrier& station,
                std::vector<std::string>& lines) {
    const StationEnergy* energy = station.energy();
    if (!energy)
        return;
    lines.push_back(path + " energy state=" + numberText(station.energyState()) +
                    " total=" + numberText(energy->totalConsumption()));
    // Steps through the states as consecutive integers with both ends included, and prints the
    // state's number as its label.
    for (int state = StationEnergy::operational; state <= StationEnergy::failed; ++state)
        lines.push_back(
            line(path + " energy " + std::to_string(state), stayFields, energy->stayIn(state)));
}

// Appends the station's own line, then its energy lines, then its statistics and periods. Energy
// and statistics are left out where the station has none, so a record present in only one of two
// dumps shows up as a difference.
void dumpStation(const MatCarrier& station, std::vector<std::string>& lines) {
    const std::string path = pathOf(&station.node());
    lines.push_back(line(path, stationFields, station));
    dumpEnergy(path, station, lines);
    const StationStatistics* record = station.statistics();
    if (!record)
        return;
    lines.push_back(line(path + " statistics", recordFields, *record));
    for (int kind = 0; kind < StationStatistics::kindCount; ++kind)
        lines.push_back(line(path + " period " + std::to_string(kind), periodFields,
                             record->period(static_cast<StationStatistics::Kind>(kind))));
}

// A record's figures in the order of its fields, categories after the totals.
std::vector<double> figuresOf(const UnitStatistics& record) {
    std::vector<double> figures;
    for (const Field<UnitStatistics>& field : unitRecordFields)
        figures.push_back(field.value(record));
    // Categories count from 1, not 0. After the 5 totals each category adds 6 figures, so the work
    // time of category 2 lands at index 5 + 6 + 1 = 12.
    for (int category = 1; category <= UnitStatistics::categoryCount; ++category)
        for (const Field<UnitStatistics::Times>& field : categoryFields)
            figures.push_back(field.value(record.of(category)));
    return figures;
}

// Those of a unit or unit class; 0 each without a record.
std::vector<double> figuresOf(const MatToken& unit) {
    const UnitStatistics* record = unit.madeStatistics();
    // Either branch gives a temporary record that lives until the inner call returns, so the
    // reference passed on stays valid.
    return figuresOf(record ? *record : UnitStatistics());
}

// The names of figuresOf's figures.
std::vector<std::string> figureNames() {
    std::vector<std::string> names;
    for (const Field<UnitStatistics>& field : unitRecordFields)
        names.emplace_back(field.name);
    // These loops must keep the order of those in figuresOf, because names and figures are matched
    // by index alone. The category number prefixes the name, as in "2.work".
    for (int category = 1; category <= UnitStatistics::categoryCount; ++category)
        for (const Field<UnitStatistics::Times>& field : categoryFields)
            names.push_back(std::to_string(category) + "." + field.name);
    return names;
}

std::string figuresLine(const std::string& what, const std::vector<double>& figures) {
    // Built on the first call and then reused, since the names depend on the tables and not on the
    // record. The figures must not outnumber them.
    static const std::vector<std::string> names = figureNames();
    std::string text = what;
    for (std::size_t i = 0; i < figures.size(); ++i)
        text += ' ' + names[i] + '=' + numberText(figures[i]);
    return text;
}

void dumpUnit(const MatToken& unit, const UnitNumbering& numbering,
              std::vector<std::string>& lines) {
    const std::string path = numbering.inRun(pathOf(&unit));
    std::string where = path + " at " + pathOf(unit.location());
    if (const EventRecord* pending = unit.pendingEvent())
        where += " event " + std::to_string(pending->type) + "@" + numberText(pending->time);
    lines.push_back(line(where, unitFields, unit));
    if (unit.madeStatistics())
        lines.push_back(figuresLine(path + " statistics", figuresOf(unit)));
}

// A class whose record is not made yet is dumped as one with nothing booked: a run may make
// it or not in either way.
void dumpUnitClass(const MatToken& unitClass, const UnitNumbering& numbering,
                   std::vector<std::string>& lines) {
    lines.push_back(figuresLine(pathOf(&unitClass) + " statistics", figuresOf(unitClass)));
    // Numbers start at 1 and the next one is not yet given out, so the bound is exclusive. Numbers
    // for which no instance is found are skipped, and the units come out in ascending order.
    for (std::int32_t number = 1; number < unitClass.nextInstanceNumber(); ++number)
        if (const MatToken* unit = unitClass.findInstance(number))
            dumpUnit(*unit, numbering, lines);
}

} // namespace

// Collects the classes in visiting order and leaves out plain instances, which have the same type.
// The pointers refer to objects of the tree and are not owned by the list.
std::vector<MatToken*> unitClassesUnder(NwObj& root) {
    std::vector<MatToken*> classes;
    root.visitWith([&](NwObj* object) {
        if (auto* unitClass = dynamic_cast<MatToken*>(object); unitClass && unitClass->isClass())
            classes.push_back(unitClass);
        return true;
    });
    return classes;
}

// Remembers, per class path, the number its next unit will get. It has to be built before the run
// begins, because later units are told from earlier ones by this number.
UnitNumbering::UnitNumbering(NwObj& root) {
    for (const MatToken* unitClass : unitClassesUnder(root))
        firstNumbers_[pathOf(unitClass)] = unitClass->nextInstanceNumber();
}

// With class path ".M.Part" and a first number of 41, ".M.Part:43" becomes ".M.Part:3", while
// ".M.Part:40" stays as it is.
std::string UnitNumbering::inRun(const std::string& text) const {
    std::string renumbered;
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A path starts a line or follows a blank or an opening parenthesis.
        if (text[at] != '.' || (at > 0 && text[at - 1] != ' ' && text[at - 1] != '('))
            continue;
        for (const auto& [classPath, first] : firstNumbers_) {
            // The colon must follow the class path directly, otherwise ".M.Part" would also match
            // the start of ".M.Part2:5". The size test comes before the access to text[colon].
            const std::size_t colon = at + classPath.size();
            if (text.compare(at, classPath.size(), classPath) != 0 || colon >= text.size() ||
                text[colon] != ':')
                continue;
            std::size_t end = colon + 1;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            // from_chars leaves the value untouched when the digits overflow, so the number stays
            // 0, falls below a first number of 1 or more, and the text is kept.
            std::int32_t number = 0;
            std::from_chars(text.data() + colon + 1, text.data() + end, number);
            // Units that were there before the run keep their numbers.
            if (end == colon + 1 || number < first)
                continue;
            // Everything from the last copied position through the colon is taken over unchanged;
            // only the digits are replaced.
            renumbered.append(text, copied, colon + 1 - copied);
            renumbered += std::to_string(number - first + 1);
            copied = end;
            // The loop's own increment then moves on to the character just after the digits, so
            // one text can have several paths renumbered.
            at = end - 1;
            break;
        }
    }
    // Adds what follows the last replacement, or the whole text if nothing was replaced.
    renumbered.append(text, copied);
    return renumbered;
}

// Walks the tree once for stations and again for unit classes, so all station lines precede the
// unit lines.
std::vector<std::string> ModelDump::of(NwObj& root, const UnitNumbering& numbering) {
    std::vector<std::string> lines;
    root.visitWith([&](NwObj* object) {
        if (const MatCarrier* station = MatCarrier::carrierOf(object))
            dumpStation(*station, lines);
        return true;
    });
    for (const MatToken* unitClass : unitClassesUnder(root))
        dumpUnitClass(*unitClass, numbering, lines);
    return lines;
}

std::optional<std::string> ModelDump::firstDifference(const std::vector<std::string>& general,
                                                      const std::vector<std::string>& plain) {
    // Given both ends, mismatch stops at the end of the shorter list. Two lists count as equal
    // only if both are used up, which includes two empty ones.
    const auto [g, p] = std::mismatch(general.begin(), general.end(), plain.begin(), plain.end());
    if (g == general.end() && p == plain.end())
        return std::nullopt;
    const auto shown = [](const auto& at, const auto& end) {
        return at == end ? std::string("(no line)") : *at;
    };
    return "line " + std::to_string(g - general.begin() + 1) + " of " +
           std::to_string(general.size()) + " / " + std::to_string(plain.size()) +
           "\n  general way: " + shown(g, general.end()) +
           "\n  plain moves: " + shown(p, plain.end());
}
