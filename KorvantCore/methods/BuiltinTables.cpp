#include "KorvantCore/methods/BuiltinTables.h"

#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/script/InterpreterBuiltins.h"

#include <span>
#include <vector>

namespace {

// One family's rows of one table.
struct Group {
    const char* first;
    std::size_t count;
    std::size_t stride;

    template <typename Row>
    explicit Group(std::span<const Row> rows)
        : first(reinterpret_cast<const char*>(rows.data())), count(rows.size()),
          stride(sizeof(Row)) {}
};

// The families' groups of each table, in table order.
const std::vector<Group>& groups(int table) {
    static const std::vector<Group> tables[BuiltinTables::tableCount] = {
        {Group(InterpreterBuiltins::rows0), Group(RandomBuiltins::rows0)},
        {Group(InterpreterBuiltins::rows1), Group(RandomBuiltins::rows1)},
        {Group(RandomBuiltins::rows2)},
        {Group(RandomBuiltins::rows3)},
        {Group(RandomBuiltins::rows4)},
        {Group(InterpreterBuiltins::rowsVar)},
    };
    return tables[table];
}

} // namespace

std::size_t BuiltinTables::rowCount(int table) {
    std::size_t count = 0;
    for (const Group& group : groups(table))
        count += group.count;
    return count;
}

const BuiltinRowHead& BuiltinTables::rowAt(int table, std::size_t index) {
    for (const Group& group : groups(table)) {
        if (index < group.count)
            return *reinterpret_cast<const BuiltinRowHead*>(group.first + index * group.stride);
        index -= group.count;
    }
    // Callers stay below rowCount.
    return *reinterpret_cast<const BuiltinRowHead*>(groups(table).front().first);
}

const BuiltinRowHead* BuiltinTables::firstRowWithFunction(std::int32_t arity,
                                                          BuiltinFunction function) {
    int table = tableOf(arity);
    for (std::size_t i = 0, count = rowCount(table); i < count; ++i)
        if (rowAt(table, i).function == function)
            return &rowAt(table, i);
    return nullptr;
}
