// Fuzz target of the VRML 1.0 translation: any bytes, as a file, translated under each
// hierarchy code with the collapse on and off. It must end without a crash or a leak and give
// a root for every file that opens.
#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/JtLibraryUse.h"
#include "Meshvert/frontend/Vrml1FileConverter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace meshvert;

// The bytes in a file of their own for the length of one input.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size) {
        char name[] = "/tmp/vrml1-translation-XXXXXX";
        const int descriptor = mkstemp(name);
        if (descriptor < 0)
            std::abort();
        path_ = name;
        std::FILE* file = fdopen(descriptor, "wb");
        if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size))
            std::abort();
        std::fclose(file);
    }
    ~InputFile() { std::remove(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputFile input(data, size);
    MshkEntityFactory::init(0, 0, nullptr);
    Vrml1RunState run;
    for (const int code : {BySeparator, ByIndexedFaceSet, SinglePart}) {
        for (const bool collapse : {true, false}) {
            ConverterSettings settings;
            settings.HierarchyType = code;
            settings.CollapseFaceAndLineSets = collapse;
            const Vrml1Translation translation{settings, run, {"source", "version"}};
            MshkAssembly* root = convertVrml1File(input.path(), "root", translation);
            if (!root)
                std::abort();
            root->unref();
            if (jtLibraryUseCount() != 0)
                std::abort();
        }
    }
    MshkEntityFactory::fini();
    return 0;
}
