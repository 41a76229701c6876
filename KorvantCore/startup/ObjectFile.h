// Object files: one object saved on its own with everything it needs, and loaded into another
// model. The file is a compound file like a model file whose "CoreData" holds a "macro" block:
// the saved object's number, the date settings and the seed counter, then the elements of the
// root folder that lead to the saved object and to what it needs, each folder holding only the
// marked part of its children.
//
// Beside "CoreData" the file holds "LibData": the library a library file holds and the
// libraries its objects use. Loading reads that first: a library the model already holds in the
// same or a newer version is not loaded again unless the user asks for the same version.
//
// Loading reads the objects into a holding list and resolves them in the phases of a model
// load. Into a folder, the read top-level objects go into that folder; without one the read
// folders are merged into the model's folders of the same paths (LibraryMerge): a newer version
// of a library replaces the model's, its classes taking over the objects derived from the old
// ones; elsewhere objects whose names are taken get free names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/LibraryHeaderStream.h"
#include "KorvantCore/startup/ObjectFile3dPart.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AES_Password;
class NwObj;
class NwObjFolder;

class KORVANT_CORE_API ObjectFile {
public:
    // "Loading Object", the progress window's text while an object file is read.
    static constexpr std::uint32_t loadingObjectText = 8481;
    // "Loading Library '%'" with the library's name, for a library file.
    static constexpr std::uint32_t loadingLibraryText = 8187;
    // "Saving Object", the progress window's text while an object file is written.
    static constexpr std::uint32_t savingObjectText = 8486;
    static constexpr std::uint32_t nameExistsMessage = 8280;
    static constexpr std::uint32_t objectFilesFilter = 8788;
    static constexpr std::uint32_t allObjectFilesFilter = 8942;
    static constexpr std::uint32_t isAModelMessage = 8595;
    static constexpr std::uint32_t noObjectMessage = 8736;
    static constexpr std::uint32_t renamedReport = 9309;
    static constexpr std::uint32_t foreignObjectQuestion = 9813;
    static constexpr std::uint32_t libraryFilesFilter = 8943;
    static constexpr std::uint32_t newerLibraryMessage = 9287;
    static constexpr std::uint32_t sameLibraryQuestion = 9316;
    static constexpr std::uint32_t outdatedLibrariesReport = 9288;
    static constexpr std::uint32_t outdatedLibraryLine = 9289;
    static constexpr std::uint32_t keptLibrariesReport = 9290;
    // "The library '%' requires 3D.\nDo you want to activate the 3D Viewer now?"
    static constexpr std::uint32_t requires3DQuestion = 9772;
    // Lines of the outdated-libraries report before " ..." ends it.
    static constexpr std::size_t maxReportedLibraries = 21;

    // What a load decided along the way.
    struct LoadRecord {
        // No target folder: the read folders merge into the model's folders.
        bool libraryMode = false;
        // The model holds the file's library in the same version and the user chose to load it
        // again: it replaces the model's as an older one would.
        bool replaceSameVersion = false;
        // Merged, the saved class takes the place of the model's class of its path, which hands
        // over what derives from it, instead of coming in under a free name beside it.
        bool replaceSaved = false;
        // From the file's "LibData": the library it holds (none for an object file) and the
        // libraries its objects use.
        std::optional<LibraryHeader> library;
        std::vector<UsedLibraryRecord> usedLibraries;
        // The file's 3D part, read with the objects while the model's 3D side runs; a load that
        // does not place them drops it.
        ObjectFile3dPart part3D;
    };

    // Marks the object and everything inside it, the classes they derive from with what those
    // need, and the folders that enclose them.
    static void markNeededObjects(NwObj& object);
    // After a load: every object below `top` that lies in a frame, has no origin and has objects
    // derived from it hands its settings down to them. The file holds only what those set
    // themselves, and neither a folder nor a frame passes the hand-down on to such an object.
    static void propagateWithinFrames(NwObj& top);
    // Writes the file as path + ".~tmp~" first and renames it into place; the old file stays
    // when anything fails. As a library, a library folder writes its own header beside the
    // libraries it uses. A key record that is not empty encrypts the file.
    static bool writeObjectFile(NwObj& object, const std::filesystem::path& path,
                                bool asLibrary = false, const AES_Password* key = nullptr);
    // Asks for the file name and writes the object; 8427 when the file cannot be written. True
    // once the dialog was confirmed.
    static bool saveObjectAs(NwObj& object, bool asLibrary = false);

    // The saved object, its top-level objects in `holding`; null when the file gave none, was
    // refused or is damaged (what was read stays in `holding` for the caller to delete). An empty
    // path asks for the file. With errorText the first error comes back as text.
    static NwObj* readObjectFile(const std::filesystem::path& path, std::vector<NwObj*>& holding,
                                 bool quiet, bool intoFolder, LoadRecord& record,
                                 std::string* errorText);
    // The whole load: the saved object (into a folder) or the model's folder that took the
    // saved folder (merged); null when nothing was placed.
    static NwObj* loadObjectFile(const std::filesystem::path& path, const char* newName,
                                 NwObjFolder* target, bool quiet, LoadRecord& record,
                                 std::string* errorText);
    // Set while a file is loaded.
    static bool loadingObjectFile();
};
