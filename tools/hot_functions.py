#!/usr/bin/env python3
"""Lists the functions the event step runs in the block benchmarks for the linker to lay side
by side (cmake/hot-functions.txt, read where KORVANT_HOT_LAYOUT is on).

The code an event runs fills most of the first-level instruction cache; scattered over the
libraries, its lines crowd some of the cache's sets and are thrown out at every event, while
side by side they share the sets evenly.

    python3 tools/hot_functions.py build/release > cmake/hot-functions.txt

runs each block benchmark under callgrind, with plain moves on and off, and needs valgrind and
nm. Each run weighs alike: a function's heat is the sum of its shares of the runs' instructions,
and the hotter of the functions of the same runs comes first.
"""

import bisect
import collections
import os
import re
import subprocess
import sys
import tempfile

BENCHMARKS = [
    ("HoldBench", "BM_HoldAgainstHeap/1000/"),
    ("CreateDestroyBench", "^BM_CreateDestroyAgainstHeap/"),
    ("SeizeReleaseBench", "^BM_SeizeReleaseAgainstHeap/"),
]
# Functions below this share of every run are left where they are.
MIN_SHARE = 1e-5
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
    """The functions of one library by address, under their link names."""

    def __init__(self, library):
        output = subprocess.run(["nm", "--defined-only", "-S", library], capture_output=True,
                                text=True, check=True).stdout
        functions = {}
        for line in output.splitlines():
            fields = line.split()
            if len(fields) == 4 and fields[2] in ("t", "T"):
                start, size = int(fields[0], 16), int(fields[1], 16)
                name = fields[3].removesuffix(".localalias")
                # A global name wins over a local alias of the same function.
                if start not in functions or fields[2] == "T":
                    functions[start] = (size, name)
        self.starts = sorted(functions)
        self.functions = functions

    def name_at(self, address):
        index = bisect.bisect_right(self.starts, address) - 1
        if index < 0:
            return None
        start = self.starts[index]
        size, name = self.functions[start]
        return name if address < start + size else None


def profile_runs(build):
    folder = os.path.join(build, "bench", "KorvantCore", "blocks")
    with tempfile.TemporaryDirectory() as scratch:
        for program, benchmark in BENCHMARKS:
            for plain in ("1", "0"):
                profile = os.path.join(scratch, f"{program}-{plain}.cg")
                subprocess.run(
                    ["valgrind", "--tool=callgrind", "--dump-instr=yes",
                     f"--callgrind-out-file={profile}", "--toggle-collect=*eventStep*",
                     f"./{program}", f"--benchmark_filter={benchmark}",
                     "--benchmark_min_time=0.01"],
                    cwd=folder, env=dict(os.environ, KORVANT_PLAIN_MOVES=plain),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                yield instruction_costs(profile)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: hot_functions.py <release build folder>")
    symbols = {}
    heat = collections.Counter()
    runs = collections.defaultdict(set)
    for run, costs in enumerate(profile_runs(sys.argv[1])):
        total = sum(costs.values())
        shares = collections.Counter()
        for (library, address), cost in costs.items():
            if not library or not os.path.basename(library).startswith("libKorvant"):
                continue
            if library not in symbols:
                symbols[library] = Symbols(library)
            if name := symbols[library].name_at(address):
                shares[name] += cost / total
        for name, share in shares.items():
            if share >= MIN_SHARE:
                heat[name] += share
                runs[name].add(run)
    # The functions of the same runs lie together, those of every run first: each run's code
    # then lies in a few stretches, which spread over the cache's sets evenly.
    for name in sorted(heat, key=lambda name: (-len(runs[name]), sorted(runs[name]), -heat[name])):
        print(name)


if __name__ == "__main__":
    main()
