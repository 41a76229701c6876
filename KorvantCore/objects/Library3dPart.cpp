#include "KorvantCore/objects/Library3dPart.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/CoreStartUp.h"

#include <system_error>

std::filesystem::path Library3dPart::basicObjectFile(const NwObj& object) {
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
        for (const BasicObjectTable::Entry& entry : group.entries)
            if (entry.className && object.isMemberOf(entry.className))
                return CoreStartUp::coreFolder() / "BasicObjects" /
                       (ClassKeywords::displayForm(ClassKeywords::englishText(entry.classKeyword)) +
                        ".s3d");
    return {};
}

bool Library3dPart::loadBasicObject(Vantrix3dAPI& engine, NwObj& object) {
    const std::filesystem::path file = basicObjectFile(object);
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return false;
    return engine.load3DBasicObj(file.u16string().c_str(), &object, object.location(),
                                 object.getName());
}

void Library3dPart::noteMissing(const NwObjFolder& library, std::string& missing) {
    const LibraryInfo* info = library.libraryInfo();
    if (!info)
        return;
    if (!missing.empty())
        missing += '\n';
    missing += info->name() + " (" + info->version() + ")";
}
