// Writes the template of every basic class of this build into the folder given on the command
// line, as the file a new model reads it from: a fresh object of the class, primitive and
// without a name, as keyword text.
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

bool writeTemplate(ClassFactory::Creator create, const fs::path& path) {
    NwObj* object = create(NwObj::modeNewClass);
    object->setFlag(NwObj::flagPrimitive, true);
    object->setName(nullptr, 4);
    ObjFileWriter writer("Tolvane");
    bool written = writer.open(path, "") && object->writeTo(writer);
    written = writer.close() && written;
    object->destroyNow();
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    CommandLineOptions::setNoMessageBox(true);
    CoreRegistration::start();
    std::error_code error;
    fs::create_directories(argv[1], error);
    std::set<std::uint32_t> written;
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
        for (const BasicObjectTable::Entry& entry : group.entries) {
            ClassFactory::Creator create =
                entry.className ? ClassFactory::findInternalClass(entry.className) : nullptr;
            if (!create || !written.insert(entry.classKeyword).second)
                continue;
            fs::path path =
                fs::path(argv[1]) / NewModel::templatePath(entry.classKeyword).filename();
            if (!writeTemplate(create, path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
