// Fuzz target of the Gantt link's reading of what a viewer sends: the bytes are cut at their
// zero bytes into messages, each handed to a fresh link as its chart's message, and the link's
// tables are then sent as a transfer would read them. Clang's -fsanitize=fuzzer links this file
// with its own main; the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated
// inputs through it.
#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool startModel() {
    reportErrorsWithoutStopping();
    startObjectModel();
    return true;
}

void readEveryCell(Table* table) {
    if (!table)
        std::abort();
    TransientObject value;
    for (std::int32_t row = 0; row <= table->lastUsedRow(); ++row)
        for (std::int32_t column = 1; column <= table->lastUsedColumn(); ++column) {
            List::CellText cell;
            cell.column = column;
            cell.row = row;
            table->getCellText(cell, false, value);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = startModel();
    (void)started;
    auto* link = new NwGantt(nullptr, NwObj::modeDerive);
    const std::string name = std::to_string(link->chartName()) + ";";
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        link->handleViewerMessage(name + std::string(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    readEveryCell(link->dataTable());
    readEveryCell(link->settingsTable());
    delete link;
    return 0;
}
