#include "KorvantCore/events/EmpiricalBuiltins.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/ContinuousEmpiricalDeviateCacheData.h"
#include "KorvantCore/events/ContinuousEmpiricalGenerator.h"
#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DiscreteEmpiricalDeviateCacheData.h"
#include "KorvantCore/events/DiscreteEmpiricalGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EmpiricalDeviateCacheData.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <array>
#include <cstdint>

namespace {

using T = TransientObject;

const char* runningMethodName() {
    CallFrame* frame = Interpreter::currentFrame();
    const char* name = frame && frame->attached() ? frame->method().owner().getName() : nullptr;
    return name ? name : "";
}

// The call's error for a message about the table: the empty table names the running method
// and the table.
void setTableError(T& result, int message, const Table& table) {
    const auto number = static_cast<std::uint32_t>(message);
    if (message == DistributionMessages::tableEmpty) {
        result.setErrorIdArgs2(number, MsgArg::fromString(runningMethodName()),
                               MsgArg::fromString(BasicEmpiricalGenerator::tableName(&table)));
    } else {
        result.setErrorId(number);
    }
}

// Generators that keep the caches of the last four tables that only built-ins draw from. Made
// once and never freed: freed at the program's end, they would give their caches back to
// registries already gone.
template <class Generator> Generator& scratchGenerator() {
    static auto* generators = new std::array<Generator, 4>;
    static std::size_t next = 0;
    Generator& generator = (*generators)[next];
    next = (next + 1) % generators->size();
    return generator;
}

// The table of argument 2, its inherited contents followed, and the kind's cache of it, up to
// date; null with the call's error.
template <class Generator>
BasicDeviateCacheData* cacheOf(T& result, BuiltinArguments a, DeviateCacheRegistry& registry,
                               Table*& table) {
    table = a[1].getTable();
    if (!table) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 2, "table");
        return nullptr;
    }
    table = BasicEmpiricalGenerator::contentsOwner(table);
    if (!table) {
        result.setErrorId(static_cast<std::uint32_t>(DistributionMessages::noEmpiricalTable));
        return nullptr;
    }
    BasicDeviateCacheData* cache = registry.find(table->getAlreadyCreatedObjLink());
    if (cache) {
        if (table->changeMarks() & cache->changeMark())
            if (const int message = cache->rebuild(*table)) {
                setTableError(result, message, *table);
                return nullptr;
            }
        return cache;
    }
    DrawContext context;
    cache = scratchGenerator<Generator>().attachCache(context, table);
    if (!cache)
        setTableError(result, context.message, *table);
    return cache;
}

RandomStream* streamOf(T& result, BuiltinArguments a) {
    return RandomBuiltins::numberedStream(result, BuiltinArgument::integer(a[0]));
}

void callEmp(T& result, BuiltinArguments a) {
    const std::int32_t column = BuiltinArgument::integer(a[2]);
    Table* table = nullptr;
    auto* cache = static_cast<EmpiricalDeviateCacheData*>(
        cacheOf<EmpiricalGenerator>(result, a, DeviateCacheRegistry::empirical(), table));
    if (!cache)
        return;
    // Slot 0 holds no column but a unit-kind selection's weights: column 0 names nothing.
    if (column < 1 || !cache->hasColumn(column))
        if (const int message = cache->buildColumn(*table, column)) {
            setTableError(result, message, *table);
            return;
        }
    if (RandomStream* stream = streamOf(result, a))
        result.setInteger(cache->drawRow(*stream, column));
}

template <class Generator, class Cache, DeviateCacheRegistry& (*registry)()>
void callValueDraw(T& result, BuiltinArguments a) {
    Table* table = nullptr;
    auto* cache = static_cast<Cache*>(cacheOf<Generator>(result, a, registry(), table));
    if (!cache)
        return;
    // A cache whose reading failed holds nothing: read again, the table says why at every call.
    if (cache->empty())
        if (const int message = cache->rebuild(*table)) {
            setTableError(result, message, *table);
            return;
        }
    if (RandomStream* stream = streamOf(result, a))
        result.setNumber(T::kindReal, cache->draw(*stream));
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callValueDraw<DiscreteEmpiricalGenerator, DiscreteEmpiricalDeviateCacheData, DeviateCacheRegistry::discrete>, "z_dEmp", both, kReal, {kInteger, kAny}).describe("A value of column 1 of a table, drawn by the frequencies of column 2."),
    builtin(callValueDraw<ContinuousEmpiricalGenerator, ContinuousEmpiricalDeviateCacheData, DeviateCacheRegistry::continuous>, "z_cEmp", both, kReal, {kInteger, kAny}).describe("A point between the bounds of columns 1 and 2 of a table row, drawn by the frequencies of column 3."),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callEmp, "z_emp", both, kInteger, {kInteger, kAny, kInteger}).describe("A row number of a table, drawn by the frequencies of a column."),
};
// clang-format on

} // namespace

constinit const std::span<const BuiltinRow<2>> EmpiricalBuiltins::rows2{twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> EmpiricalBuiltins::rows3{threeArgumentRows};
