// What a run leaves in a model that a user can see, as lines of text: for every station (in
// the frames, depth first) its counters, state and icon, its energy stays where it books its
// energy, and its statistics record with every period, and for every unit class its statistics and
// those of each of its live units, with the unit's place, times and state. Two runs that must agree
// give the same lines, and the first line that differs says where they part.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class MatToken;
class NwObj;

// The first number each unit class of a model hands out in a run. A reset keeps a class's
// count, so the units of a second run of one model carry other numbers than the first's; a
// unit named by its number in the run is the same unit in either.
class UnitNumbering {
public:
    // The classes' next numbers as they stand now, before a run.
    explicit UnitNumbering(NwObj& root);
    // The text with every unit path "<class path>:<number>" of a unit made in the run
    // renumbered from 1.
    std::string inRun(const std::string& text) const;

private:
    std::map<std::string, std::int32_t> firstNumbers_;
};

class ModelDump {
public:
    // The lines of the model under the root, units named by their number in the run.
    static std::vector<std::string> of(NwObj& root, const UnitNumbering& numbering);
    // Where the two sets of lines part: the first line that differs (or is missing) in either,
    // with its number; none when they agree.
    static std::optional<std::string> firstDifference(const std::vector<std::string>& general,
                                                      const std::vector<std::string>& plain);
};

// Every unit class under the root, depth first.
std::vector<MatToken*> unitClassesUnder(NwObj& root);
