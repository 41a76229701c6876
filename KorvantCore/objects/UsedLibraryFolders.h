// After an object file was read: a library folder of the model that the file's objects use
// under another path or name (the library was renamed or moved where the file was saved) takes
// the file's name and place, so that the file's objects find their classes, and keeps its
// former path among its alternative paths.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class NwObj;
class NwObjFolder;
struct UsedLibraryRecord;

class KORVANT_CORE_API UsedLibraryFolders {
public:
    // The first record (from the last) one of whose paths is the folder's path acts. When the
    // file's header found no folder of the model for it, only a language variant of the folder's
    // alternative paths can rename it. Otherwise the folder, and the library's main object (its
    // child of its name), take the names the file's folder of the library has (found among the
    // top-level objects read, `tops`, by the record's first path); a folder under another parent
    // path moves there.
    static void adaptUsedLibraryFolder(const std::vector<UsedLibraryRecord>& records,
                                       NwObjFolder& library, std::vector<NwObj*>& tops);
    // The folder leaves its place (folders it leaves empty go, an emptied top-level object
    // leaves `tops`) and goes into the model's folders of `usedPath`'s parent path, which are
    // made where missing; one whose name a non-folder holds gets a free name, which the load
    // protocol tells.
    static void moveLibraryFolderToPath(NwObjFolder& library, const std::string& usedPath,
                                        std::vector<NwObj*>& tops);
};
