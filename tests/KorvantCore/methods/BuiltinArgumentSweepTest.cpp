// Every built-in that may run without a user, a network, other programs or files of the user,
// called from a running method with arguments it cannot use: each call ends with a value or a
// run-time error, and a call with a wrong number of arguments does not compile. The sanitizers
// of the test build report whatever a built-in does wrong on the way.
//
// Which built-ins run: those whose row says they change nothing (fold class 1 or 2), the draws
// of the random family, and the few computations whose rows carry no fold class. Any
// relative path a built-in reads lies in a fresh temporary folder.
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/script/CompileMessages.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using T = TransientObject;

// A row with the argument counts it accepts and the kinds of its parameters.
struct SweptRow {
    const BuiltinRowHead* row;
    int fewest;
    int most;                        // -1: no limit
    std::vector<std::uint8_t> kinds; // a variadic row's last kind stands for those beyond

    std::uint8_t kindAt(int i) const {
        if (kinds.empty())
            return T::kindAny;
        return kinds[std::min<std::size_t>(static_cast<std::size_t>(i), kinds.size() - 1)];
    }
};

// Computations without effects whose rows are not folded.
constexpr const char* unfoldedComputations[] = {"atan2", "splitString", "splitStringToNum"};

template <typename Row> bool rowsHold(std::span<const Row> rows, const BuiltinRowHead* row) {
    for (const Row& candidate : rows)
        if (static_cast<const BuiltinRowHead*>(&candidate) == row)
            return true;
    return false;
}

bool isRandomDraw(const BuiltinRowHead* row) {
    return rowsHold(RandomBuiltins::rows2, row) || rowsHold(RandomBuiltins::rows3, row) ||
           rowsHold(RandomBuiltins::rows4, row) || rowsHold(RandomBuiltins::rowsVar, row);
}

bool runsUnattended(const BuiltinRowHead& row) {
    if (row.function == nullptr)
        return false; // compiled to an instruction of its own
    if (row.foldClass != foldNever || isRandomDraw(&row))
        return true;
    return std::any_of(std::begin(unfoldedComputations), std::end(unfoldedComputations),
                       [&](const char* name) { return std::strcmp(name, row.name) == 0; });
}

template <std::size_t N> std::vector<std::uint8_t> fixedKinds(const BuiltinRowHead& row) {
    const auto& kinds = static_cast<const BuiltinRow<N>&>(row).parameterKinds;
    return {kinds.begin(), kinds.end()};
}

std::vector<std::uint8_t> parameterKinds(const BuiltinRowHead& row, std::int32_t arity) {
    switch (arity) {
    case 1:
        return fixedKinds<1>(row);
    case 2:
        return fixedKinds<2>(row);
    case 3:
        return fixedKinds<3>(row);
    case 4:
        return fixedKinds<4>(row);
    case -1: {
        std::vector<std::uint8_t> kinds;
        for (const std::uint8_t* k = static_cast<const BuiltinVarRow&>(row).parameterKinds;
             *k != endOfKinds; ++k)
            kinds.push_back(*k);
        return kinds;
    }
    }
    return {};
}

std::vector<SweptRow> sweptRows() {
    std::vector<SweptRow> rows;
    for (int t = 0; t < BuiltinTables::tableCount; ++t) {
        for (std::size_t i = 0; i < BuiltinTables::rowCount(t); ++i) {
            const BuiltinRowHead& row = BuiltinTables::rowAt(t, i);
            if (!runsUnattended(row))
                continue;
            std::int32_t arity = BuiltinTables::arityOf(t);
            SweptRow swept{&row, arity, arity, parameterKinds(row, arity)};
            if (arity < 0) {
                const auto& variadic = static_cast<const BuiltinVarRow&>(row);
                swept.fewest = variadic.minimumCount;
                swept.most =
                    variadic.maximumCount == BuiltinRows::noLimit ? -1 : variadic.maximumCount;
            }
            rows.push_back(std::move(swept));
        }
    }
    return rows;
}

void PrintTo(const SweptRow& swept, std::ostream* out) {
    *out << swept.row->name;
}

T* realArgument(double value) {
    T* v = T::allocate();
    v->setNumber(T::kindReal, value);
    return v;
}
T* integerArgument(std::int32_t value) {
    T* v = T::allocate();
    v->setInteger(value);
    return v;
}
T* textArgument(const std::string& value) {
    T* v = T::allocate();
    v->setString(value.c_str());
    return v;
}
T* objectArgument(NwObj* object) {
    T* v = T::allocate();
    v->setObject(object);
    return v;
}

// A value a parameter of the kind takes without complaint.
T* usualArgument(std::uint8_t kind, NwObj* object) {
    T* v = T::allocate();
    switch (kind) {
    case T::kindReal:
        v->setNumber(T::kindReal, 1.5);
        break;
    case T::kindString:
        v->setString("1");
        break;
    case T::kindBoolean:
        v->setBoolean(true);
        break;
    case T::kindObject:
        v->setObject(object);
        break;
    case T::kindLength:
    case T::kindWeight:
    case T::kindSpeed:
    case T::kindTime:
    case T::kindAcceleration:
    case T::kindDate:
    case T::kindDateTime:
        v->setNumber(static_cast<T::Kind>(kind), 1);
        break;
    default:
        v->setInteger(1);
    }
    return v;
}

// A bad argument, made fresh for each call; the object is one of no use to any built-in.
using MakeValue = T* (*)(NwObj* object);

struct BadArgument {
    const char* name;
    MakeValue make;
};

const BadArgument badArguments[] = {
    {"void", [](NwObj*) { return T::allocate(); }},
    {"2^62", [](NwObj*) { return realArgument(std::ldexp(1.0, 62)); }},
    {"largest integer",
     [](NwObj*) { return integerArgument(std::numeric_limits<std::int32_t>::max()); }},
    {"-1", [](NwObj*) { return integerArgument(-1); }},
    {"smallest integer",
     [](NwObj*) { return integerArgument(std::numeric_limits<std::int32_t>::min()); }},
    {"0", [](NwObj*) { return integerArgument(0); }},
    {"NaN", [](NwObj*) { return realArgument(std::numeric_limits<double>::quiet_NaN()); }},
    {"inf", [](NwObj*) { return realArgument(std::numeric_limits<double>::infinity()); }},
    {"-inf", [](NwObj*) { return realArgument(-std::numeric_limits<double>::infinity()); }},
    {"empty text", [](NwObj*) { return textArgument(""); }},
    {"100000 characters", [](NwObj*) { return textArgument(std::string(100000, '7')); }},
    {"format marks", [](NwObj*) { return textArgument("%s%n%d%%"); }},
    {"a cut character", [](NwObj*) { return textArgument("a\xE2\x82"); }},
    {"an object", objectArgument},
    {"an empty array",
     [](NwObj*) {
         T* v = T::allocate();
         v->setArray(T::kindString, 0, 0, true);
         return v;
     }},
    {"a table of texts",
     [](NwObj*) {
         T* v = T::allocate();
         v->setArray(T::kindString, 3, 2, false);
         return v;
     }},
};

// "param a1, a2: any" and the call "name(a1, a2)" returned, or stated alone for a row without
// a result.
std::string callingSource(const BuiltinRowHead& row, int count) {
    std::string parameters;
    for (int i = 1; i <= count; ++i)
        parameters += (i > 1 ? ", a" : "a") + std::to_string(i);
    std::string head = count > 0 ? "param " + parameters + ": any\n" : std::string();
    std::string call = std::string(row.name) + "(" + parameters + ")";
    if (row.resultKind == T::kindVoid)
        return head + call + "\n";
    return head + "-> any\nreturn " + call + "\n";
}

std::string sweptRowName(const testing::TestParamInfo<SweptRow>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char* c = info.param.row->name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class BuiltinArgumentSweep : public ScriptRunTest, public testing::WithParamInterface<SweptRow> {
protected:
    static void SetUpTestSuite() {
        folder_ = new fs::path(fs::temp_directory_path() /
                               fs::path("korvant-sweep-" + std::to_string(::getpid())));
        fs::create_directories(*folder_);
        working_ = new WorkingFolder(*folder_);
    }
    static void TearDownTestSuite() {
        delete working_;
        std::error_code ignored;
        fs::remove_all(*folder_, ignored);
        delete folder_;
    }

    // The argument counts the sweep tries: every count the row takes, up to a few more than
    // its fewest.
    std::vector<int> acceptedCounts() const {
        const SweptRow& swept = GetParam();
        int last = swept.fewest + 3;
        if (swept.most >= 0)
            last = std::min(last, swept.most);
        std::vector<int> counts;
        for (int count = swept.fewest; count <= last; ++count)
            counts.push_back(count);
        return counts;
    }

    static constexpr int nowhere = -1;
    static constexpr int everywhere = -2;

    // Usual arguments, but the bad one at the place.
    std::vector<T*> arguments(int count, int badPlace, const BadArgument* bad) {
        std::vector<T*> values;
        for (int i = 0; i < count; ++i)
            values.push_back(i == badPlace || badPlace == everywhere
                                 ? bad->make(stranger_)
                                 : usualArgument(GetParam().kindAt(i), stranger_));
        return values;
    }

    void expectRefusedCount(int count) {
        SCOPED_TRACE(std::string(GetParam().row->name) + " with " + std::to_string(count) +
                     " arguments");
        TestMethod* method = methodWithSource("m", callingSource(*GetParam().row, count));
        EXPECT_TRUE(method->core().hasSyntaxError());
        EXPECT_NE(std::string(lastCompileErrorText()).find("Wrong number of parameters"),
                  std::string::npos)
            << lastCompileErrorText();
    }

    void expectValueOrError(std::vector<T*> values, const char* what) {
        const BuiltinRowHead& row = *GetParam().row;
        SCOPED_TRACE(std::string(row.name) + " with " + what + " among " +
                     std::to_string(values.size()) + " arguments");
        TestMethod* method = methodWithSource("m", callingSource(row, int(values.size())));
        if (method->core().hasSyntaxError()) {
            ADD_FAILURE() << lastCompileErrorText();
            for (T* value : values)
                T::recycle(value);
            return;
        }
        try {
            RunOutcome outcome = run(*method, std::move(values));
            EXPECT_TRUE(outcome.result || !outcome.error.empty() || row.resultKind == T::kindVoid)
                << "a call with a result answered nothing and raised no error";
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the call threw " << e.what();
        }
    }

    static fs::path* folder_;
    static WorkingFolder* working_;
    NwObj* stranger_ = nullptr;
};

fs::path* BuiltinArgumentSweep::folder_ = nullptr;
WorkingFolder* BuiltinArgumentSweep::working_ = nullptr;

TEST_P(BuiltinArgumentSweep, BadArgumentsEndInAValueOrAnError) {
    const SweptRow& swept = GetParam();
    stranger_ = object(root, "Stranger");
    if (swept.fewest > 0)
        expectRefusedCount(0);
    if (swept.most >= 0)
        expectRefusedCount(swept.most + 1);
    for (int count : acceptedCounts()) {
        expectValueOrError(arguments(count, nowhere, nullptr), "usual values");
        for (const BadArgument& bad : badArguments) {
            for (int place = 0; place < count; ++place)
                expectValueOrError(arguments(count, place, &bad), bad.name);
            if (count > 1)
                expectValueOrError(arguments(count, everywhere, &bad), bad.name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BuiltinArgumentSweep, testing::ValuesIn(sweptRows()), sweptRowName);

} // namespace
