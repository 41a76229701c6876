// Fuzz target of list files: the input, a whole keyword text (header included) or, when it
// begins with 1F 8B, a whole compressed stream, is saved as a file and read into a list by
// readListFile; the list is then shown cell by cell and written as a list file again. Clang's
// -fsanitize=fuzzer links this file with its own main; the replay program
// (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"
#include "tests/support/FuzzFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool start() {
    reportErrorsWithoutStopping();
    startCoreWithTestList();
    return true;
}

void show(List& list) {
    std::int32_t columns = std::min(list.columnExtent(), 64);
    std::int32_t rows = std::min(list.rowExtent(), 64);
    for (std::int32_t column = 0; column <= columns; ++column) {
        for (std::int32_t row = 0; row <= rows; ++row) {
            List::CellText record;
            record.column = column;
            record.row = row;
            TransientObject value;
            list.getCellText(record, false, value);
            CellFormat format;
            list.getFormat(format, column, row);
        }
    }
    list.format()->isRangeEditable(0, 0, columns, rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = start();
    (void)started;
    static const FuzzFolder folder("korvant-list-fuzz-");
    static const std::filesystem::path input = folder / "input.lst";
    static const std::filesystem::path output = folder / "output.lst";
    Bytes stream = fuzzStream(data, size);
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(stream.data()),
               static_cast<std::streamsize>(stream.size()));
    TestList list(nullptr, List::copyMode);
    TransientObject result;
    if (list.readListFile(input, &result, true)) {
        show(list);
        list.writeObjectFile(output, &result, true);
    }
    return 0;
}
