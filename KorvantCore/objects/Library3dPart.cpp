/*
 * Loads the 3D counterpart of a model object into the 3D engine and tells which libraries lack a
 * file for it. The entry point sends a folder through the class library catalogue, which yields
 * the file of exactly the version the folder names, and any other object through the table of
 * basic objects, which yields a file below the core folder. Libraries without a file are shown in
 * a message box, or gathered as text when the caller passes a string or a collecting scope is
 * open. A separate query uses the same catalogue to tell whether only a newer version could supply
 * the 3D part.
 */
#include "KorvantCore/objects/Library3dPart.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/LibraryPathText.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <system_error>
#include <vector>

namespace {

// The innermost open scope, or null; the scopes form a stack linked through outer_.
Library3dPart::MissingScope* openScope = nullptr;

constexpr std::uint8_t shownIn3DOnly = 3;

// The version of the catalogue entry that the folder's version names, searched from the lowest.
const LibraryFileVersion* catalogued(const ClassLibraryEntry& entry, const std::string& version) {
    // The result points into the entry's own list, so it holds only while that list stays
    // unchanged.
    for (auto at = entry.versions.rbegin(); at != entry.versions.rend(); ++at)
        if (LibraryInfo::compareVersions(at->version, version) == 0)
            return &*at;
    return nullptr;
}

bool usedByLoadedLibrary(ClassLibraryCatalog& catalog, const ClassLibraryEntry& entry) {
    std::size_t index = 0;
    return catalog.nextDependant(entry, index, true) != nullptr;
}

// The library's 3D part from its file into the folder; the nodes of a library saved under
// another path take the folder's names.
bool loadLibraryFile(Vantrix3dAPI& engine, NwObjFolder& folder, const LibraryInfo& info,
                     const LibraryFileVersion& version) {
    const std::string path = folder.getPath().value_or("");
    const bool movedSinceSaved = !LibraryPathText::samePath(version.pathValue, path);
    // A failed load ends here without a message, before anything is linked or renamed.
    if (!engine.loadObject(version.filePath.c_str()))
        return false;
    // The folder's present path comes first, then the alternatives.
    std::vector<std::string> paths{path};
    for (std::string_view alternative : info.untaggedAlternativePaths())
        paths.emplace_back(alternative);
    engine.link2D3DObjectInMergeFolder(&folder, paths);
    View3DStarter::check3DConsistency(&folder, false);
    // With saved path "Libs.Old" and a folder now called "New" that has a child "New",
    // "Libs.Old.Old" is renamed first and "Libs.Old" second. The inner node is addressed through
    // the outer one's saved name, so the reverse order would lose it.
    if (movedSinceSaved) {
        if (folder.findChild(folder.getName()))
            engine.renameLoadedObject(
                (version.pathValue + "." +
                 std::string(LibraryPathText::lastComponent(version.pathValue)))
                    .c_str(),
                folder.getName());
        engine.renameLoadedObject(version.pathValue.c_str(), folder.getName());
    }
    engine.loadObjectFinished(true);
    engine.refreshViews();
    return true;
}

void reportMissing(const LibraryInfo& info, std::string* missing) {
    if (!missing)
        ResMessage::loadUtf8With2(Library3dPart::noFileWarning,
                                  MsgArg::fromString(info.name().c_str()),
                                  MsgArg::fromString(info.version().c_str()))
            .showBoxUtf8(buttonsOk, iconWarning);
    else {
        // The break goes before each further name, so two libraries give "A (1.0)", a line break
        // and "B (2.1)", with none at the end.
        if (!missing->empty())
            *missing += '\n';
        *missing += info.name() + " (" + info.version() + ")";
    }
}

bool loadLibrary(Vantrix3dAPI& engine, NwObjFolder& folder, std::string* missing) {
    const LibraryInfo* info = folder.libraryInfo();
    if (!info)
        return false;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    const ClassLibraryEntry& entry =
        catalog.findOrCreateEntryForFolder(folder.getPath().value_or(""), *info);
    const LibraryFileVersion* version = catalogued(entry, info->version());
    if (version && !version->filePath.empty())
        return loadLibraryFile(engine, folder, *info, *version);
    // A library with a dependant found in the catalogue goes unreported, yet the answer is still
    // false.
    if (!usedByLoadedLibrary(catalog, entry))
        reportMissing(*info, missing);
    return false;
}

} // namespace

Library3dPart::MissingScope::MissingScope() : outer_(openScope) {
    openScope = this;
}

// Scopes must end in the reverse order of their creation, or openScope would point to one that is
// gone.
Library3dPart::MissingScope::~MissingScope() {
    openScope = outer_;
}

std::filesystem::path Library3dPart::basicObjectFile(const NwObj& object) {
    const std::filesystem::path folder = CoreStartUp::coreFolder() / "BasicObjects";
    if (object.isMemberOf("Network") && PredestSettings::inEffect().visualization == shownIn3DOnly)
        return folder / "FrameUC.s3d";
    // The first matching entry wins, so for an object that is a member of several listed classes
    // the table's order decides.
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups())
        for (const BasicObjectTable::Entry& entry : group.entries)
            if (entry.className && object.isMemberOf(entry.className))
                return folder /
                       (ClassKeywords::displayForm(ClassKeywords::englishText(entry.classKeyword)) +
                        ".s3d");
    return {};
}

bool Library3dPart::load3DPart(NwObj& object, std::string* missing) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    if (!engine)
        return false;
    // A string passed by the caller takes precedence over the open scope.
    if (!missing && openScope)
        missing = &openScope->names_;
    if (object.isKindOf(NwObjFolder::Class()))
        return loadLibrary(*engine, static_cast<NwObjFolder&>(object), missing);
    const std::filesystem::path file = basicObjectFile(object);
    // With the error code, a failing file system query counts as no file instead of throwing.
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error))
        return false;
    return engine->load3DBasicObj(file.u16string().c_str(), &object, object.location(),
                                  object.getName());
}

bool Library3dPart::availableOnlyInNewerVersion(const NwObjFolder& library,
                                                ClassLibraryCatalog& catalog) {
    const LibraryInfo* info = library.libraryInfo();
    if (!info)
        return false;
    const ClassLibraryEntry& entry =
        catalog.findOrCreateEntryForFolder(library.getPath().value_or(""), *info);
    // Relies on the lowest version coming first. For a library at 2.0, a 2.0 with a file ends the
    // search with false before 2.1 is looked at; a 2.0 without a file is skipped, and a 2.1 with
    // 3D storage then gives true.
    for (auto at = entry.versions.rbegin(); at != entry.versions.rend(); ++at) {
        if (at->filePath.empty())
            continue;
        const int order = LibraryInfo::compareVersions(at->version, info->version());
        if (order == 0)
            return false;
        if (order > 0 && ModelOpen::has3DStorage(std::filesystem::path(at->filePath)))
            return true;
    }
    return false;
}
