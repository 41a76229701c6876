#include "KorvantCore/startup/LibraryMerge.h"

#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/startup/NewNameQuestion.h"
#include "KorvantCore/startup/ObjectFile3dPart.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

NwObjFolder* asFolder(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object)
                                                            : nullptr;
}

std::vector<NwObj*> childrenOf(const NwObjFolder& folder) {
    std::vector<NwObj*> children;
    for (std::int32_t i = 0; i < folder.childCount(); ++i)
        children.push_back(folder.childAt(i));
    return children;
}

// Whether an object derived from the object, or from anything inside it, lies outside the
// folder.
bool usedOutside(NwObj& object, const NwObjFolder& folder) {
    bool outside = false;
    object.visitWith([&](NwObj* inner) {
        for (std::int32_t i = 0; i < inner->derivativeCount() && !outside; ++i)
            outside = !inner->derivativeAt(i)->isOrLiesIn(folder) ||
                      usedOutside(*inner->derivativeAt(i), folder);
        return !outside;
    });
    return outside;
}

// 9312 for the model's class that the class loaded into the folder cannot take over from.
std::string cannotMergeText(const NwObj& existing, NwObj& loadedFolder) {
    const LibraryInfo* library = LibraryInfo::of(loadedFolder);
    const std::string path = existing.getPath().value_or("");
    return ResMessage::loadUtf8With2(
               LibraryMerge::cannotMergeMessage, MsgArg::fromString(path.c_str()),
               MsgArg::fromString(library ? library->name().c_str() : loadedFolder.getName()))
        .formatUtf8();
}

// The name without its trailing digits followed by the first number from 1 on that names
// nothing in the folder.
std::string freeFolderName(NwObjFolder& folder, const std::string& name) {
    const std::string base = name.substr(0, name.find_last_not_of("0123456789") + 1);
    for (std::int32_t number = 1;; ++number)
        if (std::string candidate = base + std::to_string(number);
            !folder.findChild(candidate.c_str()))
            return candidate;
}

} // namespace

LibraryMerge::LibraryMerge(NwObj* saved, bool replaceSameVersion, bool replaceSaved,
                           ObjectFile3dPart& part3D)
    : saved_(saved), replaceSameVersion_(replaceSameVersion), replaceSaved_(replaceSaved),
      part3D_(part3D) {}

bool LibraryMerge::replacesClass(const NwObj& loaded, const NwObj* existing) const {
    return replaceSaved_ && &loaded == saved_ && existing &&
           !existing->isKindOf(NwObjFolder::Class()) && !loaded.isKindOf(NwObjFolder::Class());
}

bool LibraryMerge::replaces(NwObjFolder& loaded, NwObjFolder& counterpart) const {
    const LibraryInfo* loadedLibrary = LibraryInfo::of(loaded);
    if (!loadedLibrary)
        return saved_ && loaded.isOrLiesIn(*saved_);
    const LibraryInfo* modelLibrary = LibraryInfo::of(counterpart);
    if (!modelLibrary)
        return true;
    const int order =
        LibraryInfo::compareVersions(modelLibrary->version(), loadedLibrary->version());
    return order < 0 || (order == 0 && replaceSameVersion_);
}

bool LibraryMerge::nameFoldersApart(NwObjFolder& root, const std::vector<NwObj*>& holding,
                                    bool quiet) {
    for (NwObj* object : holding)
        if (NwObjFolder* loaded = asFolder(object);
            loaded && !nameFolderApart(root, *loaded, quiet))
            return false;
    return true;
}

bool LibraryMerge::nameFolderApart(NwObjFolder& modelFolder, NwObjFolder& loaded, bool quiet) {
    NwObj* existing = modelFolder.findChild(loaded.getName());
    if (!existing)
        return true;
    if (NwObjFolder* counterpart = asFolder(existing)) {
        for (NwObj* child : childrenOf(loaded))
            if (NwObjFolder* folder = asFolder(child);
                folder && !nameFolderApart(*counterpart, *folder, quiet))
                return false;
        return true;
    }
    const std::string proposed = freeFolderName(modelFolder, loaded.getName());
    std::string name = proposed;
    NewNameQuestion* question = quiet ? nullptr : NewNameQuestion::installed();
    // The user's name must be one and must not name an object that is no folder.
    while (question) {
        std::optional<std::string> chosen = question->askNewName(loaded.getName(), proposed);
        if (!chosen)
            return false;
        NwObj* holder = modelFolder.findChild(chosen->c_str());
        if ((!holder || asFolder(holder)) && NwObj::acceptsAsName(chosen->c_str(), 1)) {
            name = std::move(*chosen);
            break;
        }
    }
    loaded.setName(name.c_str(), NwObj::storedName);
    return true;
}

bool LibraryMerge::check(const std::vector<NwObj*>& holding, std::string& error) const {
    NwObjFolder* root = NwObjFolder::rootFolder();
    for (NwObj* object : holding) {
        NwObj* existing = root ? root->findChild(object->getName()) : nullptr;
        NwObjFolder* loaded = asFolder(object);
        NwObjFolder* counterpart = asFolder(existing);
        if (loaded && counterpart && !checkFolder(*loaded, *counterpart, error))
            return false;
        if (replacesClass(*object, existing) && !ClassReplacement::canReplace(*object, *existing)) {
            error = cannotMergeText(*existing, *root);
            return false;
        }
    }
    return true;
}

// Follows the merge: folders that replace check each class against the one it replaces,
// others go on into their sub-folders.
bool LibraryMerge::checkFolder(NwObjFolder& loaded, NwObjFolder& counterpart,
                               std::string& error) const {
    const bool replacing = replaces(loaded, counterpart);
    for (NwObj* child : childrenOf(loaded)) {
        NwObj* existing = counterpart.findChild(child->getName());
        NwObjFolder* childFolder = asFolder(child);
        NwObjFolder* existingFolder = asFolder(existing);
        if (childFolder && existingFolder) {
            if (!checkFolder(*childFolder, *existingFolder, error))
                return false;
        } else if ((replacing || replacesClass(*child, existing)) && existing && !childFolder &&
                   !existingFolder && !ClassReplacement::canReplace(*child, *existing)) {
            error = cannotMergeText(*existing, loaded);
            return false;
        }
    }
    return true;
}

NwObj* LibraryMerge::merge(NwObjFolder& root, const std::vector<NwObj*>& holding) {
    for (NwObj* object : holding)
        mergeInto(root, object);
    return saved_;
}

void LibraryMerge::mergeInto(NwObjFolder& into, NwObj* loaded) {
    NwObj* existing = into.findChild(loaded->getName());
    NwObjFolder* counterpart = asFolder(existing);
    if (NwObjFolder* folder = asFolder(loaded); folder && counterpart) {
        if (replaces(*folder, *counterpart)) {
            replaceFolder(*counterpart, *folder);
            return;
        }
        for (NwObj* child : childrenOf(*folder)) {
            folder->release(child);
            mergeInto(*counterpart, child);
        }
        if (saved_ == folder)
            saved_ = counterpart;
        folder->destroyNow();
        return;
    }
    if (replacesClass(*loaded, existing))
        replaceClass(into, *existing, *loaded);
    else if (existing)
        placeRenamed(into, loaded);
    else
        into.appendChild(loaded);
}

void LibraryMerge::replaceClass(NwObjFolder& into, NwObj& old, NwObj& loaded) {
    // As with a folder, both have one path while the derived objects change over.
    into.replaceChild(&old, &loaded);
    ClassReplacement::takeOver(loaded, old);
    part3D_.placed(loaded.getPath().value_or(""), loaded, true);
    // What led to the old class leads to the new one.
    loaded.stealObjLinksFrom(&old);
    old.setLocation(nullptr);
    old.destroyNow();
}

void LibraryMerge::replaceFolder(NwObjFolder& counterpart, NwObjFolder& loaded) {
    // The loaded folder stands where the model's stood. Meanwhile both have one path, so that
    // the classes taking over are where the ones they replace were.
    if (NwObjFolder* parent = asFolder(counterpart.location()))
        parent->replaceChild(&counterpart, &loaded);
    takeOverFolder(counterpart, loaded);
    part3D_.placed(loaded.getPath().value_or(""), loaded, true);
    counterpart.setLocation(nullptr);
    if (saved_ == &counterpart)
        saved_ = &loaded;
    counterpart.destroyNow();
}

void LibraryMerge::takeOverFolder(NwObjFolder& counterpart, NwObjFolder& loaded) {
    const bool inLibrary = LibraryInfo::of(counterpart) != nullptr;
    std::vector<NwObj*> replaced;
    std::vector<NwObj*> renamed;
    for (NwObj* child : childrenOf(loaded)) {
        NwObj* existing = counterpart.findChild(child->getName());
        NwObjFolder* childFolder = asFolder(child);
        NwObjFolder* existingFolder = asFolder(existing);
        if (childFolder && existingFolder) {
            takeOverFolder(*existingFolder, *childFolder);
            existingFolder->destroyNow();
        } else if (existing && !childFolder && !existingFolder) {
            // The new class takes over the old one's derived objects.
            ClassReplacement::takeOver(*child, *existing);
            replaced.push_back(existing);
        } else if (existing) {
            loaded.release(child);
            placeRenamed(counterpart, child);
            renamed.push_back(child);
        }
    }
    for (NwObj* old : replaced)
        old->destroyNow();
    // What the loaded folder lacks: sub-folders and renamed objects go along, old classes go
    // along or, unused in a library, go.
    for (NwObj* old : childrenOf(counterpart)) {
        const bool along = asFolder(old) || std::ranges::find(renamed, old) != renamed.end();
        if (!along) {
            std::string path = old->getPath().value_or("");
            if (inLibrary && !usedOutside(*old, counterpart)) {
                deletedClasses_.push_back(std::move(path));
                old->destroyNow();
                continue;
            }
            keptClasses_.push_back(std::move(path));
        }
        counterpart.release(old);
        loaded.appendChild(old);
    }
    // The loaded version's record stays with the folder: it is the library in the model now.
    const LibraryInfo* info = loaded.libraryInfo();
    std::unique_ptr<LibraryInfo> loadedInfo = info ? std::make_unique<LibraryInfo>(*info) : nullptr;
    std::vector<NwObjFolder*> changed;
    loaded.takeFolderSettings(counterpart, changed);
    loaded.setLibraryInfo(std::move(loadedInfo));
    // What leads to the model's folder leads to the loaded one; so does its 3D object, named as
    // it is, with the 3D objects of what moved along inside, unless the file brought one.
    loaded.stealObjLinksFrom(&counterpart);
    if (!GraphObjectRecord::find(&loaded))
        if (GraphObject* shown = GraphObjectRecord::take(&counterpart))
            GraphObjectRecord::set(&loaded, shown);
    for (NwObjFolder* folder : changed)
        View3DStarter::updateObject(folder);
}

void LibraryMerge::placeRenamed(NwObjFolder& into, NwObj* loaded) {
    std::string oldPath = into.getPath().value_or("") + "." + loaded->getName();
    makeNameUnique(*loaded, into);
    part3D_.renamed(oldPath, loaded->getName());
    // The loaded tree stands where the model's does: the renamed object's place in the file is
    // its folder's path in the model.
    const std::string renamedPath = into.getPath().value_or("") + "." + loaded->getName();
    renamed_.emplace_back(std::move(oldPath), loaded->getName());
    into.appendChild(loaded);
    part3D_.placed(renamedPath, *loaded, false);
}

namespace {

// Under a heading of its own, each path escaped on a line.
void writeClassList(std::uint32_t heading, const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    MergeReport::append("<H5>");
    MergeReport::appendResourceText(heading);
    MergeReport::append("</H5>\n");
    for (const std::string& path : paths) {
        MergeReport::append(MergeReport::escapeHtml(path.c_str()));
        MergeReport::append("<BR>\n");
    }
}

} // namespace

void LibraryMerge::writeReport() const {
    for (const auto& [oldPath, newName] : renamed_) {
        const std::string from = MergeReport::escapeHtml(oldPath.c_str());
        const std::string to = MergeReport::escapeHtml(newName.c_str());
        MergeReport::addRedLine(ResMessage::loadUtf8With2(
            renamedReport, MsgArg::fromString(from.c_str()), MsgArg::fromString(to.c_str())));
    }
    if (deletedClasses_.empty() && keptClasses_.empty())
        return;
    MergeReport::addHeadingFromResource(obsoleteHeading, false);
    writeClassList(deletedClassesHeading, deletedClasses_);
    writeClassList(keptClassesHeading, keptClasses_);
}
