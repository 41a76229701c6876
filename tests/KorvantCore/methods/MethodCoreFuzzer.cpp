// Fuzz target of a method core's keywords in a model file: a core read from keyword text, its
// inheriting derived core completed after loading, both compiled on need, and the core written
// again; what it writes must read back to the same text. An input is the keyword text with its
// header, compressed here first. Clang's -fsanitize=fuzzer links this file with its own main;
// the replay program (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

bool startModel() {
    reportErrorsWithoutStopping();
    startObjectModel();
    return true;
}

bool readCore(MethodCore& core, Bytes stream) {
    ObjFileReader reader("Tolvane");
    bool read = reader.stream().startInflate(std::make_unique<MemorySource>(std::move(stream))) ==
                    CompressedStream::opened &&
                reader.start() == 0 && core.readFrom(reader);
    reader.close();
    return read;
}

// The file's compressed stream as written by a writer of the current version.
Bytes written(const MethodCore& core) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("korvant-method-core-" + std::to_string(getpid()) + ".txt");
    {
        ObjFileWriter writer("Tolvane");
        if (writer.open(path, ""))
            core.writeTo(writer);
        writer.close();
    }
    std::ifstream file(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = startModel();
    (void)started;
    const std::int64_t liveBefore = NwObj::liveCount();
    auto* root = new NwObjFolder("Basis", false);
    NwObjFolder::setRootFolder(root);
    {
        auto* method = new TestMethod("Read");
        root->adopt(method, false);
        auto* derived = static_cast<Method*>(method->cloneObject(NwObj::modeDerive));
        MethodCore& core = method->core();
        if (readCore(core, plainStream({reinterpret_cast<const char*>(data), size}))) {
            MethodCore reread(nullptr, *derived, false, MethodCore::modeReading);
            reread.completeAfterLoad();
            core.propagate();
            std::int64_t cell = 0;
            derived->core().lineToCell(1, cell);
            std::string signature;
            core.signatureText(signature);
            Bytes first = written(core);
            MethodCore again(*method);
            if (!readCore(again, first) || written(again) != first) {
                std::fprintf(stderr, "a written core does not read back to the same text\n");
                std::abort();
            }
        }
    }
    ObjFileReader::savedObjects().release();
    Interpreter::discardPending();
    root->destroyNow();
    if (NwObj::liveCount() != liveBefore) {
        std::fprintf(stderr, "%lld model objects left behind\n",
                     static_cast<long long>(NwObj::liveCount() - liveBefore));
        std::abort();
    }
    return 0;
}
