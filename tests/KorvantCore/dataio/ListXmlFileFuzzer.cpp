// Fuzz target of the list reader of XML: the bytes are read into a table and into a one-column
// list; what a table read is written again, and the written file must read without error into
// a fresh table. Clang's -fsanitize=fuzzer links this file with its own main; the replay program
// (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "KorvantCore/dataio/ListXmlFile.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

bool start() {
    reportErrorsWithoutStopping();
    startCoreWithTestList();
    return true;
}

std::filesystem::path outputFile() {
    return std::filesystem::temp_directory_path() /
           ("korvant-listxml-fuzz-" + std::to_string(getpid()) + ".xml");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = start();
    (void)started;
    static const std::filesystem::path output = outputFile();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    List_1D list(nullptr, List::copyMode, ldtList);
    ListXmlFile(list, bytes, "input.xml").openSAXReader();
    Table table(nullptr, List::copyMode);
    if (!ListXmlFile(table, bytes, "input.xml").openSAXReader())
        return 0;
    ListXmlFile writer(output.string());
    if (!writer.openSAXWriter())
        std::abort();
    writer.writeList(table);
    writer.close();
    std::ifstream in(output, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Table again(nullptr, List::copyMode);
    ListXmlFile reader(again, written, "written.xml");
    reader.openSAXReader();
    if (reader.fatalErrorCode() != 0)
        std::abort();
    std::filesystem::remove(output);
    return 0;
}
