// Fuzz target of model reading: a whole model part (ModelPart) read from keyword text, then used
// as a loaded model is: every distributed time draws and describes itself, and the part is
// written again. An input that begins with 1F 8B is a whole compressed stream; any other input
// is a text, compressed here first. Each input starts from an empty model and must leave no
// model object behind. Clang's -fsanitize=fuzzer links this file with its own main; the replay
// program (tests/support/FuzzReplay.cpp) runs saved and mutated inputs through it.
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/frames/ModelPart.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/FuzzTargetStart.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The file that each part is written to, removed when the process ends.
class WrittenPart {
public:
    WrittenPart()
        : path_(std::filesystem::temp_directory_path() /
                ("korvant-model-part-" + std::to_string(getpid()) + ".txt")) {}
    ~WrittenPart() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool startModel() {
    reportErrorsWithoutStopping();
    startObjectModel();
    return true;
}

void use(const ModelPart& part) {
    RandomStream stream;
    stream.seedFromVariant(1, 1);
    for (const auto& time : part.times()) {
        DrawContext context;
        for (int i = 0; i < 4; ++i)
            time->draw(stream, context, nullptr);
        std::string text;
        time->describe(text);
        char shown[64];
        time->printOn(shown, sizeof shown);
    }
    static const WrittenPart written;
    ObjFileWriter writer("Tolvane");
    if (writer.open(written.path(), ""))
        part.write(writer);
    writer.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = startModel();
    (void)started;
    const std::int64_t liveBefore = NwObj::liveCount();
    auto* root = new NwObjFolder("Basis", false);
    NwObjFolder::setRootFolder(root);
    {
        Bytes stream = fuzzStream(data, size);
        ModelPart part(*root);
        ObjFileReader reader("Tolvane");
        if (reader.stream().startInflate(std::make_unique<MemorySource>(std::move(stream))) ==
                CompressedStream::opened &&
            reader.start() == 0)
            part.read(reader);
        reader.close();
        use(part);
    }
    ObjFileReader::savedObjects().release();
    ObjFileReader::clearCopies();
    Interpreter::discardPending();
    root->destroyNow();
    RandomStreamPool::global().reset();
    if (NwObj::liveCount() != liveBefore) {
        std::fprintf(stderr, "%lld model objects left behind\n",
                     static_cast<long long>(NwObj::liveCount() - liveBefore));
        std::abort();
    }
    return 0;
}
