// The merge of a loaded object or library file into the model's folders when no target folder
// was given. A loaded folder meets the model's folder of the same path: it replaces it when it
// is a newer version of the same library (or the user chose to load the same version again),
// when the model's folder lies in no library, or, outside every library, when it lies in the
// saved folder of the file. Replacing, it takes the model's folder's place with its settings
// (controls, position, flags, lock), its classes take over the objects derived from the model's
// classes of the same paths, and the model's classes that the new version lacks are deleted
// (those still in use outside the library are kept, in the new folder). Other loaded folders
// merge child by child, loaded objects whose names are taken getting free names, unless the
// saved object is to replace the model's object of its path.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class NwObj;
class NwObjFolder;
class ObjectFile3dPart;

class KORVANT_CORE_API LibraryMerge {
public:
    static constexpr std::uint32_t renamedReport = 9309;
    static constexpr std::uint32_t obsoleteHeading = 9297;
    static constexpr std::uint32_t deletedClassesHeading = 9313;
    static constexpr std::uint32_t keptClassesHeading = 9298;
    static constexpr std::uint32_t cannotMergeMessage = 9312;

    // `saved` is the object the file was saved for; `replaceSameVersion` lets a library of the
    // model's version replace the model's; with `replaceSaved` a saved class takes the place of
    // the model's class of its path, and what derives from that from now on derives from it.
    // The 3D objects of the objects that go in under new names, or replace the model's, follow
    // them from the file's 3D part.
    LibraryMerge(NwObj* saved, bool replaceSameVersion, bool replaceSaved,
                 ObjectFile3dPart& part3D);

    // Each loaded folder whose path names an object of the model that is no folder takes a free
    // name: its trailing digits replaced by 1, 2, 3 and so on, which the user confirms or
    // changes unless the load is quiet. False when the user cancelled the load.
    bool nameFoldersApart(NwObjFolder& root, const std::vector<NwObj*>& holding, bool quiet);
    // Whether every loaded class meets, in the folders to be replaced, only a class of its own
    // kind; otherwise the 9312 text of the first that does not. Nothing changes.
    bool check(const std::vector<NwObj*>& holding, std::string& error) const;
    // Merges each loaded top-level object into the root folder. The saved object's place
    // afterwards: the model's folder that took it over, or the object itself.
    NwObj* merge(NwObjFolder& root, const std::vector<NwObj*>& holding);
    // Into the merge report: the renamed objects, then the obsolete classes.
    void writeReport() const;

private:
    bool replaces(NwObjFolder& loaded, NwObjFolder& counterpart) const;
    bool nameFolderApart(NwObjFolder& modelFolder, NwObjFolder& loaded, bool quiet);
    bool checkFolder(NwObjFolder& loaded, NwObjFolder& counterpart, std::string& error) const;
    void mergeInto(NwObjFolder& into, NwObj* loaded);
    // The loaded folder takes the model's folder's place and settings.
    void replaceFolder(NwObjFolder& counterpart, NwObjFolder& loaded);
    // The loaded folder's classes take over from the model's classes of their names, its
    // folders from the model's folders of theirs; what it lacks moves into it, or, an old class
    // of a library that nothing uses, goes. The model's folder is left empty.
    void takeOverFolder(NwObjFolder& counterpart, NwObjFolder& loaded);
    void placeRenamed(NwObjFolder& into, NwObj* loaded);
    // Whether the loaded object takes the place of the model's object of its name.
    bool replacesClass(const NwObj& loaded, const NwObj* existing) const;
    void replaceClass(NwObjFolder& into, NwObj& old, NwObj& loaded);

    NwObj* saved_;
    bool replaceSameVersion_;
    bool replaceSaved_;
    ObjectFile3dPart& part3D_;
    std::vector<std::pair<std::string, std::string>> renamed_; // old path, new name
    std::vector<std::string> deletedClasses_;
    std::vector<std::string> keptClasses_;
};
