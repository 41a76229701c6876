#include "KorvantCore/methods/BuiltinTables.h"

#include "KorvantCore/events/EmpiricalBuiltins.h"
#include "KorvantCore/events/RandomBuiltins.h"
#include "KorvantCore/methods/ApplicationBuiltins.h"
#include "KorvantCore/methods/ApplicationControlBuiltins.h"
#include "KorvantCore/methods/CallByNameBuiltins.h"
#include "KorvantCore/methods/ClipboardBuiltins.h"
#include "KorvantCore/methods/ComBuiltins.h"
#include "KorvantCore/methods/ConversionBuiltins.h"
#include "KorvantCore/methods/DateTimeBuiltins.h"
#include "KorvantCore/methods/DialogBuiltins.h"
#include "KorvantCore/methods/FileSystemBuiltins.h"
#include "KorvantCore/methods/LibraryBuiltins.h"
#include "KorvantCore/methods/MailBuiltins.h"
#include "KorvantCore/methods/MathBuiltins.h"
#include "KorvantCore/methods/RegistryBuiltins.h"
#include "KorvantCore/methods/StringBuiltins.h"
#include "KorvantCore/methods/SystemBuiltins.h"
#include "KorvantCore/methods/TextBuiltins.h"
#include "KorvantCore/methods/TypeTestBuiltins.h"
#include "KorvantCore/methods/WebBuiltins.h"
#include "KorvantCore/script/InterpreterBuiltins.h"
#include "KorvantCore/script/InterpreterSettingsBuiltins.h"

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

// The families' groups of each table, in table order: the families in the order of the
// language's reference, each table's rows of a family together.
const std::vector<Group>& groups(int table) {
    static const std::vector<Group> tables[BuiltinTables::tableCount] = {
        {Group(InterpreterBuiltins::rows0), Group(InterpreterSettingsBuiltins::rows0),
         Group(CallByNameBuiltins::rows0), Group(RandomBuiltins::rows0),
         Group(DateTimeBuiltins::rows0), Group(FileSystemBuiltins::rows0),
         Group(SystemBuiltins::rows0), Group(LibraryBuiltins::rows0),
         Group(ApplicationBuiltins::rows0), Group(ApplicationControlBuiltins::rows0),
         Group(ClipboardBuiltins::rows0), Group(ComBuiltins::rows0)},
        {Group(InterpreterBuiltins::rows1), Group(InterpreterSettingsBuiltins::rows1),
         Group(CallByNameBuiltins::rows1), Group(TextBuiltins::rows1), Group(RandomBuiltins::rows1),
         Group(MathBuiltins::rows1), Group(ConversionBuiltins::rows1),
         Group(DateTimeBuiltins::rows1), Group(StringBuiltins::rows1),
         Group(TypeTestBuiltins::rows1), Group(FileSystemBuiltins::rows1),
         Group(SystemBuiltins::rows1), Group(LibraryBuiltins::rows1), Group(WebBuiltins::rows1),
         Group(ApplicationBuiltins::rows1), Group(ApplicationControlBuiltins::rows1),
         Group(DialogBuiltins::rows1), Group(ClipboardBuiltins::rows1), Group(ComBuiltins::rows1)},
        {Group(RandomBuiltins::rows2), Group(EmpiricalBuiltins::rows2), Group(MathBuiltins::rows2),
         Group(TextBuiltins::rows2), Group(StringBuiltins::rows2), Group(SystemBuiltins::rows2),
         Group(ApplicationBuiltins::rows2), Group(FileSystemBuiltins::rows2),
         Group(RegistryBuiltins::rows2), Group(DialogBuiltins::rows2),
         Group(ClipboardBuiltins::rows2), Group(ComBuiltins::rows2)},
        {Group(RandomBuiltins::rows3), Group(EmpiricalBuiltins::rows3), Group(MathBuiltins::rows3),
         Group(StringBuiltins::rows3), Group(ClipboardBuiltins::rows3)},
        {Group(RandomBuiltins::rows4), Group(MailBuiltins::rows4), Group(ClipboardBuiltins::rows4)},
        {Group(InterpreterBuiltins::rowsVar), Group(InterpreterSettingsBuiltins::rowsVar),
         Group(CallByNameBuiltins::rowsVar), Group(RandomBuiltins::rowsVar),
         Group(MathBuiltins::rowsVar), Group(ConversionBuiltins::rowsVar),
         Group(TextBuiltins::rowsVar), Group(DateTimeBuiltins::rowsVar),
         Group(SystemBuiltins::rowsVar), Group(LibraryBuiltins::rowsVar),
         Group(DialogBuiltins::rowsVar), Group(ApplicationBuiltins::rowsVar),
         Group(ApplicationControlBuiltins::rowsVar), Group(FileSystemBuiltins::rowsVar),
         Group(WebBuiltins::rowsVar), Group(ComBuiltins::rowsVar)},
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
