#!/usr/bin/env python3
"""Lists the functions the event step runs in the block benchmarks for the linker to lay side
by side (cmake/hot-functions.txt, read where KORVANT_HOT_LAYOUT is on).

The code an event runs fills more than the first-level instruction cache holds, so what counts
is where its lines fall: a set of the cache that more lines of one model's cycle come to than
it has ways loses lines at every cycle, while most of a function's bytes never run and cost
no line at all.

    python3 tools/hot_functions.py build/release > cmake/hot-functions.txt

runs each block benchmark under callgrind, with plain moves on and off, and needs valgrind, nm
and readelf. It takes the lines each function runs from the instructions the runs executed, in
parts of some 2,000 events (the first events, which build the model, fetch lines of their own),
places the functions as lld does (in the list's order from the start of each library's code,
which the build lays on a page boundary, where the sets begin anew, so that the list holds
however much what lies before the code grows), and chooses the order in which the fewest lines
of any run crowd a set: the functions every run takes first, then each the place where its
lines add least, or the build's own list where that is better; then single functions are moved
while that helps. The lines of code it does not place (the C library, the procedure linkage
table) count where they are. It tells on its error output how many misses an event it expects
of each run, as built and as listed.
"""

import argparse
import bisect
import collections
import glob
import os
import random
import re
import subprocess
import sys
import tempfile

# Each model's events repeat in a cycle of so many events; a line that runs once a cycle is
# as hot as one that runs at every event of a model of single events.
BENCHMARKS = [
    ("HoldBench", "BM_HoldAgainstHeap/1000/", 1),
    ("CreateDestroyBench", "^BM_CreateDestroyAgainstHeap/", 2),
    ("SeizeReleaseBench", "^BM_SeizeReleaseAgainstHeap/", 3),
]
# Plain moves are the normal case, which the layout serves first; the general way counts less.
WAYS = [("1", 1.0), ("0", 0.3)]
EVENT_STEP = "_Z9eventStepv"
# The pump asks for a queued command before each event, which at every step finds none: its own
# lines are fetched as often as the event step's, while the commands it runs build the model.
EVENT_PUMP = "_Z18executeNextCommandv"
# A run's first events build its model: what they alone fetch crowds the sets then and not in
# the cycles after, so each run is profiled in parts of so many basic blocks (about 2,000
# events), each part's lines crowding the sets by themselves.
PART_BLOCKS = 1_000_000
# The first-level instruction cache the layout is made for: 32 KB, eight ways of 64-byte lines.
LINE_BYTES = 64
SETS = 64
WAYS_PER_SET = 8
# A line fetched at least once in so many cycles stays in its set as long as one fetched at
# every cycle; one fetched seldom takes a share of a way.
SEEN_FOR_CYCLES = 2
# A set that one line more comes to than it has ways loses about so many lines a cycle.
MISSES_A_LINE_TOO_MANY = 3
# These two are fitted to the misses callgrind's cache simulation counts (--cache-sim=yes with
# the cache above) in the benchmarks linked with several lists, and with none; fit them anew
# when the misses expected as built stray far from those counted.
# Sections of functions start at this alignment (GCC's for x86-64).
FUNCTION_ALIGNMENT = 16
# An instruction is taken to reach this far when the next one run is not right behind it.
INSTRUCTION_BYTES = 5
# Moves of one function to another place tried after the first layout, from a fixed seed so
# that the same profiles give the same list.
IMPROVING_MOVES = 10000
NAME_REF = re.compile(r"\((\d+)\)(?: (.*))?")


def instruction_costs(profile):
    """Instructions run at each (object, address) of a callgrind profile made with
    --dump-instr=yes; the costs of calls, which count the callee's, are left out."""
    objects = {}
    costs = collections.Counter()
    current = None
    address = 0
    skip_next = False
    with open(profile) as lines:
        for line in lines:
            # An object is named where it first appears, as the caller's or a callee's.
            if line.startswith(("ob=", "cob=")):
                number, name = NAME_REF.match(line.split("=", 1)[1].rstrip("\n")).groups()
                if name:
                    objects[number] = name
                if line.startswith("ob="):
                    current = objects[number]
                continue
            if line.startswith("calls="):
                skip_next = True
                continue
            first = line[:1]
            if not (first.isdigit() or first in "+-*"):
                continue
            fields = line.split()
            position = fields[0]
            if position.startswith("0x"):
                address = int(position, 16)
            elif first == "+":
                address += int(position[1:])
            elif first == "-":
                address -= int(position[1:])
            if skip_next:
                skip_next = False
                continue
            # Positions are the instruction and the line; the first event is Ir.
            if len(fields) > 2:
                costs[(current, address)] += int(fields[2])
    return costs


class Symbols:
    """The functions of one library by address, under their link names, and where its code
    starts: lld lays the listed functions from there."""

    def __init__(self, library):
        output = subprocess.run(["nm", "--defined-only", "-S", library], capture_output=True,
                                text=True, check=True).stdout
        functions = {}
        starts = {}
        for line in output.splitlines():
            fields = line.split()
            if len(fields) == 4 and fields[2] in ("t", "T", "W"):
                start, size = int(fields[0], 16), int(fields[1], 16)
                name = fields[3].removesuffix(".localalias")
                starts[name] = start
                # A global or weak name (template instances are weak) wins over a local alias.
                if start not in functions or fields[2] in ("T", "W"):
                    functions[start] = (size, name)
        self.starts = sorted(functions)
        self.functions = functions
        self.sizes = {name: size for size, name in functions.values()}
        self.addresses = {name: start for start, (_, name) in functions.items()}
        # Each name of a function, for the one it is listed under.
        self.names = {name: functions[start][1] for name, start in starts.items()}
        self.code_start = self._code_start(library)

    @staticmethod
    def _code_start(library):
        sections = subprocess.run(["readelf", "-SW", library], capture_output=True, text=True,
                                  check=True).stdout
        for line in sections.splitlines():
            fields = line.replace("[ ", "[").split()
            if len(fields) > 3 and fields[1] == ".text":
                return int(fields[3], 16)
        sys.exit(f"{library} has no .text section")

    def function_at(self, address):
        """(name, start) of the function holding the address, or None."""
        index = bisect.bisect_right(self.starts, address) - 1
        if index < 0:
            return None
        start = self.starts[index]
        size, name = self.functions[start]
        return (name, start) if address < start + size else None


def profile_runs(build):
    """Per run its name, the costs of the event step's instructions in each part of the run
    that has any, and those of the pump's in the whole run."""
    folder = os.path.join(build, "bench", "KorvantCore", "blocks")
    with tempfile.TemporaryDirectory() as scratch:

        def profile(program, benchmark, plain, collected, parted):
            path = os.path.join(scratch, f"{program}-{plain}-{collected.strip('*')}.cg")
            subprocess.run(
                ["valgrind", "--tool=callgrind", "--dump-instr=yes",
                 f"--callgrind-out-file={path}", f"--toggle-collect={collected}"] +
                ([f"--dump-every-bb={PART_BLOCKS}"] if parted else []) +
                [f"./{program}", f"--benchmark_filter={benchmark}",
                 "--benchmark_min_time=0.01"],
                cwd=folder, env=dict(os.environ, KORVANT_PLAIN_MOVES=plain),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            # Callgrind numbers the parts it dumps on the way; the file itself holds the last.
            parts = sorted(glob.glob(glob.escape(path) + ".*"),
                           key=lambda part: int(part.rsplit(".", 1)[1])) + [path]
            return [costs for costs in map(instruction_costs, parts) if costs]

        for program, benchmark, cycle in BENCHMARKS:
            for plain, weight in WAYS:
                yield f"{program} {'plain' if plain == '1' else 'general'}", (
                    profile(program, benchmark, plain, "*eventStep*", True),
                    sum(profile(program, benchmark, plain, "*executeNextCommand*", False),
                        collections.Counter()), cycle, weight)


def event_count(costs, symbols):
    """How many events the costs are of: how often the event step was entered."""
    for library, table in symbols.items():
        if EVENT_STEP in table.addresses:
            return costs[(library, table.addresses[EVENT_STEP])]
    sys.exit(f"no library defines {EVENT_STEP}")


def own_costs(costs, symbols, function):
    """The costs of the function's own instructions, without those of what it calls."""
    return collections.Counter({
        (library, address): count for (library, address), count in costs.items()
        if library in symbols and (owner := symbols[library].function_at(address)) and
        owner[0] == function})


def instruction_spans(addresses):
    """(address, bytes) of each instruction run, reaching to the next one run behind it."""
    ordered = sorted(addresses)
    for address, following in zip(ordered, ordered[1:] + [None]):
        gap = following - address if following is not None else INSTRUCTION_BYTES
        yield address, gap if gap <= 15 else INSTRUCTION_BYTES


class Run:
    """What one part of a benchmark run fetches: how hot each line of each function is (the
    share of the model's cycles that fetch it, one at most), and the lines of code that are not
    laid out."""

    def __init__(self, costs, cycle, weight, share, symbols):
        # A miss costs a cycle's share of it at every event of the part, which has the share of
        # the run's events.
        self.weight = weight * share / cycle
        self.way_weight = weight
        self.fixed = collections.Counter()
        functions = collections.defaultdict(dict)
        for (library, address), count in costs.items():
            owner = None
            if library in symbols:
                owner = symbols[library].function_at(address)
            if owner:
                functions[(library, owner[0])][address - owner[1]] = count
            else:
                self.fixed[(library, address)] += count
        cycles = event_count(costs, symbols) / cycle

        def heat(count):
            return min(1.0, SEEN_FOR_CYCLES * count / cycles)

        # Lines are told apart by their library, and fall on the sets by their address there,
        # as libraries are loaded at the start of a page.
        fixed_lines = collections.defaultdict(float)
        for library in {library for library, _ in self.fixed}:
            counts = {address: count for (owner, address), count in self.fixed.items()
                      if owner == library}
            for address, size in instruction_spans(counts):
                for line in range(address // LINE_BYTES,
                                  (address + size - 1) // LINE_BYTES + 1):
                    key = (library, line)
                    fixed_lines[key] = max(fixed_lines[key], heat(counts[address]))
        self.fixed_lines = fixed_lines
        self.instructions = {function: sum(counts.values())
                             for function, counts in functions.items()}
        # Offsets into each function with the heat of the instruction there and its length.
        self.functions = {
            function: [(offset, size, heat(counts[offset]))
                       for offset, size in instruction_spans(counts)]
            for function, counts in functions.items()}


class Footprint:
    """The lines one function fetches in each run, by the line of its start and where in that
    line it starts."""

    def __init__(self, runs, function):
        self.library = function[0]
        self.parts = [(index, run.functions[function]) for index, run in enumerate(runs)
                      if function in run.functions]
        self.cache = {}

    def lines(self, phase):
        """[(run, line counted from the function's first, heat)] for a start at the phase."""
        if phase not in self.cache:
            lines = []
            for index, instructions in self.parts:
                heats = collections.defaultdict(float)
                for offset, size, heat in instructions:
                    first = (phase + offset) // LINE_BYTES
                    last = (phase + offset + size - 1) // LINE_BYTES
                    for line in range(first, last + 1):
                        heats[line] = max(heats[line], heat)
                lines.extend((index, line, heat) for line, heat in heats.items())
            self.cache[phase] = lines
        return self.cache[phase]


def crowding(load):
    """Misses a cycle in a set whose lines add up to the load: none while they fit its ways,
    then several for each line more, as each pushes out the next; a little for a set that is
    nearly full, so that room stays for what the runs fetch seldom."""
    excess = load - WAYS_PER_SET
    return (max(0.0, excess) * MISSES_A_LINE_TOO_MANY + max(0.0, min(excess + 1, 1.0)) +
            0.05 * max(0.0, min(excess + 2, 1.0)))


class Layout:
    """The lines of every run on the cache's sets, as functions are placed one behind the
    other; costs what the crowded sets miss, weighted by the runs."""

    def __init__(self, runs):
        self.runs = runs
        self.heats = [dict(run.fixed_lines) for run in runs]
        self.loads = [[0.0] * SETS for _ in runs]
        for index, heats in enumerate(self.heats):
            for (_, line), heat in heats.items():
                self.loads[index][line % SETS] += heat

    def _changes(self, footprint, address):
        """{(run, line): new heat} for placing the function at the address."""
        changes = {}
        base = address // LINE_BYTES
        for index, line, heat in footprint.lines(address % LINE_BYTES):
            key = (index, (footprint.library, base + line))
            old = changes.get(key, self.heats[index].get(key[1], 0.0))
            if heat > old:
                changes[key] = heat
        return changes

    def added_cost(self, footprint, address):
        grown = collections.defaultdict(float)
        for (index, line), heat in self._changes(footprint, address).items():
            grown[(index, line[1] % SETS)] += heat - self.heats[index].get(line, 0.0)
        return sum(self.runs[index].weight *
                   (crowding(self.loads[index][cache_set] + growth) -
                    crowding(self.loads[index][cache_set]))
                   for (index, cache_set), growth in grown.items())

    def place(self, footprint, address):
        for (index, line), heat in self._changes(footprint, address).items():
            self.loads[index][line[1] % SETS] += heat - self.heats[index].get(line, 0.0)
            self.heats[index][line] = heat

    def costs(self):
        """What each part of a run misses an event of the run, unweighted."""
        return [sum(crowding(load) for load in loads) * run.weight / run.way_weight
                for run, loads in zip(self.runs, self.loads)]

    def cost(self):
        return sum(run.weight * sum(crowding(load) for load in loads)
                   for run, loads in zip(self.runs, self.loads))


def aligned(address):
    return -(-address // FUNCTION_ALIGNMENT) * FUNCTION_ALIGNMENT


class Order:
    """The order of the functions each library lays out, and what it costs."""

    def __init__(self, runs, symbols, functions):
        self.runs = runs
        self.symbols = symbols
        self.footprints = {function: Footprint(runs, function) for function in functions}

    def present(self, listed):
        """The order the build's list lays the functions in: those it names in its order (the
        ones no run takes too, as they keep the others' places), then the rest where they lie."""
        sequences = {}
        for library in sorted({library for library, _ in self.footprints}):
            table = self.symbols[library]
            sequence = list(dict.fromkeys(table.names[name] for name in listed
                                          if name in table.names))
            taken = set(sequence)
            sequence += sorted((name for owner, name in self.footprints
                                if owner == library and name not in taken),
                               key=table.addresses.get)
            for name in sequence:
                if (library, name) not in self.footprints:
                    self.footprints[(library, name)] = Footprint(self.runs, (library, name))
            sequences[library] = sequence
        return sequences

    def layout(self, sequences):
        layout = Layout(self.runs)
        for library, names in sequences.items():
            address = self.symbols[library].code_start
            for name in names:
                address = aligned(address)
                layout.place(self.footprints[(library, name)], address)
                address += self.symbols[library].sizes[name]
        return layout

    def cost(self, sequences):
        return self.layout(sequences).cost()

    def first(self, priority):
        """Each library's functions placed one by one, each time the one whose lines add least
        where the last ended; of those alike, the first by priority."""
        layout = Layout(self.runs)
        sequences = {}
        for library in sorted({library for library, _ in priority}):
            waiting = [name for owner, name in priority if owner == library]
            address = self.symbols[library].code_start
            sequence = sequences[library] = []
            while waiting:
                address = aligned(address)
                best = min(range(len(waiting)), key=lambda rank: (
                    round(layout.added_cost(self.footprints[(library, waiting[rank])],
                                            address), 9), rank))
                name = waiting.pop(best)
                layout.place(self.footprints[(library, name)], address)
                sequence.append(name)
                address += self.symbols[library].sizes[name]
        return sequences

    def improved(self, sequences):
        """Moves single functions to other places while that lowers the cost."""
        chance = random.Random(0)
        best = self.cost(sequences)
        libraries = sorted(sequences)
        for _ in range(IMPROVING_MOVES):
            library = chance.choice(libraries)
            names = sequences[library]
            if len(names) < 2:
                continue
            source, target = chance.randrange(len(names)), chance.randrange(len(names))
            moved = names[:source] + names[source + 1:]
            moved.insert(target, names[source])
            trial = dict(sequences, **{library: moved})
            cost = self.cost(trial)
            if cost < best - 1e-9:
                best, sequences = cost, trial
        return sequences


def present_list(build):
    """The names in the list the build was linked with, in its order."""
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                source = line.split("=", 1)[1].strip()
                break
        else:
            sys.exit(f"{build} is no build folder")
    with open(os.path.join(source, "cmake", "hot-functions.txt")) as listed:
        return listed.read().split()


def arguments():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the release build folder, with the block benchmarks "
                        "built and KORVANT_HOT_LAYOUT on")
    build = parser.parse_args().build
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        parser.error(f"{build} is no build folder")
    if not os.path.isdir(os.path.join(build, "bench", "KorvantCore", "blocks")):
        parser.error(f"{build} has no block benchmarks (configure it with KORVANT_BENCHMARKS)")
    return build


def part_runs(names, profiles, symbols):
    """The parts of all runs, each with the pump's lines as often as it has events, and the
    index of the run each is a part of."""
    runs, owners = [], []
    for owner, (parts, pump, cycle, weight) in enumerate(profiles):
        parts = [part for part in parts if event_count(part, symbols)]
        if not parts:
            sys.exit(f"the profile of {names[owner]} shows no event step")
        events = sum(event_count(part, symbols) for part in parts)
        pump = own_costs(pump, symbols, EVENT_PUMP)
        for part in parts:
            share = event_count(part, symbols) / events
            scaled = collections.Counter({place: count * share for place, count in pump.items()})
            runs.append(Run(part + scaled, cycle, weight, share, symbols))
            owners.append(owner)
    return runs, owners


def main():
    build = arguments()
    names, profiles = zip(*profile_runs(build))
    libraries = {library for parts, _, _, _ in profiles for part in parts for library, _ in part}
    symbols = {library: Symbols(library) for library in libraries
               if library and os.path.basename(library).startswith("libKorvant")}
    for library, table in sorted(symbols.items()):
        if table.code_start % (SETS * LINE_BYTES):
            print(f"warning: the code of {library} does not start at a page boundary: the list "
                  "holds only as long as nothing before it grows", file=sys.stderr)
    runs, owners = part_runs(names, profiles, symbols)
    heat = collections.Counter()
    taken = collections.defaultdict(set)
    for owner, run in zip(owners, runs):
        total = sum(run.instructions.values())
        for function, count in run.instructions.items():
            heat[function] += run.weight * count / total
            taken[function].add(owner)
    # The functions that more runs take come first, the hotter of them before the others:
    # the lines every run fetches then lie close, before each run's own.
    priority = sorted(heat, key=lambda function: (-len(taken[function]), -heat[function],
                                                  function))
    order = Order(runs, symbols, priority)
    present = order.present(present_list(build))
    # Starting from the present order too, a list written anew from a build laid out by the
    # last one is no worse than it.
    sequences = order.improved(min(order.first(priority), present, key=order.cost))
    print("first-level instruction misses an event expected, as built and as listed:",
          file=sys.stderr)

    def run_costs(sequences):
        costs = [0.0] * len(names)
        for owner, cost in zip(owners, order.layout(sequences).costs()):
            costs[owner] += cost
        return costs

    for name, before, after in zip(names, run_costs(present), run_costs(sequences)):
        print(f"  {name:30} {before:6.2f} {after:6.2f}", file=sys.stderr)
    for library in sorted(sequences):
        for name in sequences[library]:
            print(name)


if __name__ == "__main__":
    try:
        main()
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"hot_functions.py: {error}")
