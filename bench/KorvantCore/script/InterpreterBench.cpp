// The interpreter's cost against Lua 5.4 on seven programs: a loop summing 1 to 10,000,000, the
// recursive fib(27), a method that calls another 1,000,000 times, a list appended to and read
// back, the cells of a two-column table written and read by index, the rows of a table of 200
// columns walked while asking its row count at each pass, and short strings concatenated. Each case
// runs the Korscript method synchronously and, as the yardstick, the same program in a Lua state,
// in alternating runs, so that both see the same load of the machine, and each run is timed by the
// processor time of the thread (a loaded machine's waits count for neither). Both first run once
// and must give the same result (Korscript's integers wrap at 32 bits). It reports the nanoseconds
// per step (loop pass, call or cell access) of each, their ratio, and the page faults a run of each
// took.
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

struct Program {
    // The methods in order; the last one runs.
    std::vector<std::pair<const char*, const char*>> methods;
    const char* lua;
    double steps; // loop passes or calls of one run
};

const Program summing = {
    {{"sum", "-> integer\nvar s: integer := 0\nfor var i := 1 to 10000000 loop\n"
             "\ts := s + i\nnext\nreturn s\n"}},
    "local s = 0 for i = 1, 10000000 do s = s + i end return s",
    10000000,
};

// fib(27) makes 2 * fib(28) - 1 calls.
const Program fibonacci = {
    {{"fib", "param n: integer -> integer\nif n < 2 then\n\treturn n\nend\n"
             "return fib(n - 1) + fib(n - 2)\n"},
     {"runFib", "-> integer\nreturn fib(27)\n"}},
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
    "return fib(27)",
    2.0 * 317811 - 1,
};

const Program calling = {
    {{"increment", "param x: integer -> integer\nreturn x + 1\n"},
     {"callNext", "-> integer\nvar s: integer := 0\nfor var i := 1 to 1000000 loop\n"
                  "\ts := increment(s)\nnext\nreturn s\n"}},
    "local function nxt(x) return x + 1 end local s = 0 "
    "for i = 1, 1000000 do s = nxt(s) end return s",
    1000000,
};

// An append and a read of the entry make two steps; Lua appends at the length plus one.
const Program listAppendRead = {
    {{"appendRead", "-> integer\nvar l: list[integer]\nl.create\n"
                    "for var i := 1 to 1000000 loop\n\tl.append(i)\nnext\n"
                    "var s: integer := 0\nfor var j := 1 to 1000000 loop\n"
                    "\ts := s + l.read(j)\nnext\nreturn s\n"}},
    "local l = {} for i = 1, 1000000 do l[#l + 1] = i end "
    "local s = 0 for i = 1, 1000000 do s = s + l[i] end return s",
    2000000,
};

// Two cells written and two read a row, each a step; Lua's table is a table of its columns.
const Program tableCells = {
    {{"tableCells", "-> integer\nvar t: table[integer, integer]\nt.create\n"
                    "for var i := 1 to 200000 loop\n\tt[1, i] := i\n\tt[2, i] := i + 1\nnext\n"
                    "var s: integer := 0\nfor var j := 1 to 200000 loop\n"
                    "\ts := s + t[1, j] + t[2, j]\nnext\nreturn s\n"}},
    "local t = {{}, {}} for i = 1, 200000 do t[1][i] = i t[2][i] = i + 1 end "
    "local s = 0 for i = 1, 200000 do s = s + t[1][i] + t[2][i] end return s",
    800000,
};

// A loop over the rows of a wide table that asks the table for its row count at every pass, as
// a user's loop does; Lua asks its first column for its length.
const Program wideTableRows = {
    {{"wideTableRows", "-> integer\nvar t: table\nt.create\n"
                       "for var c := 2 to 200 loop\n\tt[c, 1] := \"x\"\nnext\n"
                       "for var r := 1 to 20000 loop\n\tt[1, r] := \"x\"\nnext\n"
                       "var s: integer := 0\nvar i: integer := 1\n"
                       "while i <= t.yDim loop\n\tif t[1, i] = \"x\" then\n\t\ts := s + i\n"
                       "\tend\n\ti := i + 1\nend\n"
                       "return s\n"}},
    "local t = {{}} for c = 2, 200 do t[c] = {\"x\"} end for r = 1, 20000 do t[1][r] = \"x\" end "
    "local s = 0 local i = 1 while i <= #t[1] do if t[1][i] == \"x\" then s = s + i end "
    "i = i + 1 end return s",
    20000,
};

// A name of three short parts a loop pass.
const Program concatenation = {
    {{"concatenate", "-> string\nvar a: string := \"Station\"\nvar b: string := \"Buffer\"\n"
                     "var s: string\nfor var i := 1 to 1000000 loop\n\ts := a + \"-\" + b\nnext\n"
                     "return s\n"}},
    "local a, b = \"Station\", \"Buffer\" local s "
    "for i = 1, 1000000 do s = a .. \"-\" .. b end return s",
    1000000,
};

// A model of the program's methods in a root folder of its own.
class KorscriptModel {
public:
    explicit KorscriptModel(const Program& program) {
        if (!CoreRegistration::started())
            CoreRegistration::start();
        root_ = new NwObjFolder("Bench", false);
        NwObjFolder::setRootFolder(root_);
        for (const auto& [name, source] : program.methods) {
            auto* method = new Method(nullptr, NwObj::modeDerive);
            method->setName(name, 0);
            root_->adopt(method, false);
            method->core().setSource(source);
            if (method->core().hasSyntaxError()) {
                std::fprintf(stderr, "%s does not compile\n", name);
                std::abort();
            }
            last_ = method;
        }
    }
    ~KorscriptModel() { root_->destroyNow(); }

    // With a text, the result's text goes into it.
    void run(std::string* text = nullptr) {
        TransientObject* result = Interpreter::executeSynchronously(last_->core(), last_);
        if (!result) {
            std::fprintf(stderr, "%s\n", Interpreter::lastSynchronousError().c_str());
            std::abort();
        }
        if (text)
            result->printOn(*text);
        benchmark::DoNotOptimize(result->getKind());
        TransientObject::recycle(result);
    }

private:
    NwObjFolder* root_;
    Method* last_ = nullptr;
};

class LuaModel {
public:
    explicit LuaModel(const Program& program) : state_(luaL_newstate()) {
        luaL_openlibs(state_);
        if (luaL_loadstring(state_, program.lua) != LUA_OK)
            std::abort();
        chunk_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    }
    ~LuaModel() { lua_close(state_); }

    // With a text, the result's text goes into it, an integer cut to 32 bits.
    void run(std::string* text = nullptr) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, chunk_);
        if (lua_pcall(state_, 0, 1, 0) != LUA_OK)
            std::abort();
        if (text)
            *text = lua_isinteger(state_, -1)
                        ? std::to_string(static_cast<std::int32_t>(lua_tointeger(state_, -1)))
                        : lua_tostring(state_, -1);
        benchmark::DoNotOptimize(lua_type(state_, -1));
        lua_pop(state_, 1);
    }

private:
    lua_State* state_;
    int chunk_ = LUA_NOREF;
};

// What the thread has spent up to now: processor time and page faults.
struct ThreadCost {
    double nanos = 0;
    double faults = 0;

    static ThreadCost now() {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec),
                static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
    }
    ThreadCost& operator+=(const ThreadCost& other) {
        nanos += other.nanos;
        faults += other.faults;
        return *this;
    }
};

template <typename Model> ThreadCost timeRun(Model& model) {
    const ThreadCost start = ThreadCost::now();
    model.run();
    const ThreadCost end = ThreadCost::now();
    return {end.nanos - start.nanos, end.faults - start.faults};
}

void runAgainstLua(benchmark::State& state, const Program& program) {
    // Freed memory stays in the process and large blocks come from the heap, as from the first
    // run on: otherwise the C library's moving thresholds and Lua's collector decide from run
    // to run which program pays the kernel for fresh pages (a table's growth touches megabytes),
    // and the thread time of both would count page faults instead of the interpreters' work.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    KorscriptModel korscript(program);
    LuaModel lua(program);
    // The first run compiles nothing more and fills the pools.
    std::string korscriptResult;
    std::string luaResult;
    korscript.run(&korscriptResult);
    lua.run(&luaResult);
    if (korscriptResult != luaResult) {
        std::fprintf(stderr, "Korscript gives %s, Lua %s\n", korscriptResult.c_str(),
                     luaResult.c_str());
        std::abort();
    }
    ThreadCost korscriptCost;
    ThreadCost luaCost;
    for (auto _ : state) {
        const ThreadCost korscriptRun = timeRun(korscript);
        const ThreadCost luaRun = timeRun(lua);
        korscriptCost += korscriptRun;
        luaCost += luaRun;
        state.SetIterationTime((korscriptRun.nanos + luaRun.nanos) * 1e-9);
    }
    const auto runs = static_cast<double>(state.iterations());
    const double steps = runs * program.steps;
    state.counters["korscript_ns"] = korscriptCost.nanos / steps;
    state.counters["lua_ns"] = luaCost.nanos / steps;
    state.counters["ratio"] = korscriptCost.nanos / luaCost.nanos;
    state.counters["korscript_faults"] = korscriptCost.faults / runs;
    state.counters["lua_faults"] = luaCost.faults / runs;
}

void BM_SumLoop(benchmark::State& state) {
    runAgainstLua(state, summing);
}

void BM_RecursiveFib(benchmark::State& state) {
    runAgainstLua(state, fibonacci);
}

void BM_CallAnother(benchmark::State& state) {
    runAgainstLua(state, calling);
}

void BM_ListAppendRead(benchmark::State& state) {
    runAgainstLua(state, listAppendRead);
}

void BM_TableCells(benchmark::State& state) {
    runAgainstLua(state, tableCells);
}

void BM_WideTableRows(benchmark::State& state) {
    runAgainstLua(state, wideTableRows);
}

void BM_StringConcatenation(benchmark::State& state) {
    runAgainstLua(state, concatenation);
}

} // namespace

BENCHMARK(BM_SumLoop)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecursiveFib)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallAnother)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAppendRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCells)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideTableRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringConcatenation)->UseManualTime()->Unit(benchmark::kMillisecond);
