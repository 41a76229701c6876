#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t namesakeOriginMessage = 8190;
constexpr std::uint32_t unmovableObjectMessage = 8597;
constexpr std::uint32_t foldersOnlyMessage = 9294;
constexpr std::uint32_t subFolderConflictMessage = 9295;

NwObjFolder* asFolder(NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class()) ? static_cast<NwObjFolder*>(object)
                                                            : nullptr;
}

std::int32_t originDepth(const NwObj& object) {
    std::int32_t depth = 0;
    for (const NwObj* above = object.origin(); above; above = above->origin())
        ++depth;
    return depth;
}

// Frames first, so that what lies in them finds them in place; then the objects that derive
// over more steps; connectors last, once their ends are where they go.
int joinRank(const NwObj& object) {
    if (object.isKindOf(Network::Class()))
        return 0;
    return object.isKindOf(NwArc::Class()) ? 2 : 1;
}

void sortForJoining(std::vector<NwObj*>& objects) {
    std::stable_sort(objects.begin(), objects.end(), [](const NwObj* a, const NwObj* b) {
        if (joinRank(*a) != joinRank(*b))
            return joinRank(*a) < joinRank(*b);
        return originDepth(*a) > originDepth(*b);
    });
}

// The folders from below `top` down to the object's location, the outermost first.
std::vector<NwObjFolder*> foldersBetween(const NwObj& object, const NwObjFolder& top) {
    std::vector<NwObjFolder*> folders;
    for (NwObj* above = object.location(); above && above != &top; above = above->location())
        if (NwObjFolder* folder = asFolder(above))
            folders.push_back(folder);
    std::reverse(folders.begin(), folders.end());
    return folders;
}

bool derivesFrom(const NwObj& object, const NwObj& ancestor) {
    for (const NwObj* above = object.origin(); above; above = above->origin())
        if (above == &ancestor)
            return true;
    return false;
}

// An object of the folder's tree and its namesake at the same place in the other folder's,
// which it derives from and could not take the place of without deriving from itself; nulls
// for none.
std::pair<NwObj*, NwObj*> heirOfNamesake(NwObjFolder& folder, NwObjFolder& other) {
    for (std::int32_t i = 0; i < folder.childCount(); ++i) {
        NwObj* child = folder.childAt(i);
        NwObj* namesake = other.findChild(child->getName());
        if (!namesake)
            continue;
        NwObjFolder* subFolder = asFolder(child);
        NwObjFolder* otherSubFolder = asFolder(namesake);
        if (subFolder && otherSubFolder) {
            if (const auto pair = heirOfNamesake(*subFolder, *otherSubFolder); pair.first)
                return pair;
        } else if (!subFolder && !otherSubFolder && derivesFrom(*child, *namesake)) {
            return {child, namesake};
        }
    }
    return {nullptr, nullptr};
}

void appendPath(std::string& paths, const NwObj& object) {
    if (!paths.empty())
        paths += '\n';
    paths += object.getPath().value_or(std::string{});
}

} // namespace

void NwObjFolder::replaceChild(NwObj* oldObject, NwObj* newObject) {
    auto found = std::find(children_.begin(), children_.end(), oldObject);
    if (found == children_.end())
        return;
    if (NwObj* before = newObject->location(); before && before != this)
        before->release(newObject);
    *found = newObject;
    childIndexValid_ = false;
    ChildIndexStamp::advance();
    newObject->setLocation(this);
    newObject->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    refreshOpenDialog();
}

bool NwObjFolder::hasSubFolderConflict(NwObjFolder& other) {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        NwObjFolder* subFolder = asFolder(*child);
        NwObj* namesake = subFolder ? other.findChild(subFolder->getName()) : nullptr;
        if (!namesake)
            continue;
        NwObjFolder* otherSubFolder = asFolder(namesake);
        if (!otherSubFolder || subFolder->hasSubFolderConflict(*otherSubFolder))
            return true;
    }
    return false;
}

bool NwObjFolder::checkCanReplace(NwObj& target, TransientObject& result) {
    NwObjFolder* folder = asFolder(&target);
    if (!folder) {
        result.setErrorId(foldersOnlyMessage);
        return false;
    }
    if (hasSubFolderConflict(*folder)) {
        result.setErrorId(subFolderConflictMessage);
        return false;
    }
    if (const auto [heir, origin] = heirOfNamesake(*this, *folder); heir) {
        const std::string heirPath = heir->getPath().value_or(heir->getName());
        const std::string originPath = origin->getPath().value_or(origin->getName());
        ResMessage message =
            ResMessage::loadUtf8With2(namesakeOriginMessage, MsgArg::fromString(heirPath.c_str()),
                                      MsgArg::fromString(originPath.c_str()));
        result.setErrorMessage(message);
        return false;
    }
    return NwObj::checkCanReplace(target, result);
}

void NwObjFolder::takeOverFrom(NwObj& old, bool) {
    NwObjFolder* joined = asFolder(&old);
    if (!joined)
        return;
    const auto join = [this, joined](NwObj& object) {
        NwObjFolder* reached = joined;
        for (NwObjFolder* folder : foldersBetween(object, *this)) {
            NwObjFolder* inOld = asFolder(reached->findChild(folder->getName()));
            reached = inOld ? inOld : constructLike(*folder, *reached);
        }
        NwObj* namesake = reached->findChild(object.getName());
        if (!namesake || asFolder(namesake)) {
            object.location()->release(&object);
            // Beside a folder of its name it goes in under a free one.
            if (namesake)
                reached->adopt(&object, false);
            else
                reached->appendChild(&object);
            return;
        }
        // The object takes over what derives from its namesake, and its place.
        object.takeOverFrom(*namesake, false);
        reached->replaceChild(namesake, &object);
        namesake->setLocation(nullptr);
        ObjLink* link = namesake->getObjLink();
        namesake->deleteObject();
        // One that its Permit Delete Control keeps stays beside the new one, under a free name.
        if (auto* kept = static_cast<NwObj*>(link->getOLObject());
            kept && !kept->hasFlag(flagDeleted))
            reached->adopt(kept, false);
        link->forgetIt();
    };
    // In rounds, the objects linked: a class of another kind that takes over makes the old
    // class's instances anew, and the old class deleted takes the old ones along; the new ones
    // that stand in this folder join in the next round.
    for (bool joinedOne = true; joinedOne;) {
        joinedOne = false;
        std::vector<NwObj*> objects;
        collectObjects(objects, nullptr, nullptr);
        sortForJoining(objects);
        std::vector<ObjLink*> links;
        links.reserve(objects.size());
        for (NwObj* object : objects)
            links.push_back(object->getObjLink());
        for (ObjLink* link : links) {
            if (auto* object = static_cast<NwObj*>(link->getOLObject());
                object && !object->hasFlag(flagDeleted) && object->liesIn(*this)) {
                join(*object);
                joinedOne = true;
            }
            link->forgetIt();
        }
    }
    joined->refreshOpenDialog();
}

bool NwObjFolder::copyObjectsInto(const std::vector<NwObj*>& objects, bool cut,
                                  std::string* paths) {
    if (cut && !std::all_of(objects.begin(), objects.end(), [](NwObj* object) {
            return !object || object->checkNotDeleted(false);
        })) {
        ResMessage::loadUtf8(unmovableObjectMessage).showErrorUtf8();
        return false;
    }
    std::vector<NwObj*> originals;
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        if (!*object)
            continue;
        if (paths)
            appendPath(*paths, **object);
        if (!(*object)->isKindOf(MatToken::Class()))
            originals.push_back(*object);
    }
    // A class of the library copied derives from its original; one whose original goes, cut
    // or emptied out of this folder, takes its place below the original's origin instead.
    // Copied before the folder is emptied: the objects may be what it holds.
    const std::vector<NwObj*> copies = ObjectSetCopy::copy(originals, [&](const NwObj& object) {
        const NwObj* location = object.location();
        const bool libraryClass = object.isClass() && location && location->isKindOf(Class());
        return libraryClass && !cut && !object.liesIn(*this) ? modeDeriveClass : modeDuplicate;
    });
    // Linked: one deletion may take a later object along, and emptying may take the objects.
    std::vector<ObjLink*> cutLinks;
    if (cut)
        for (NwObj* object : originals)
            if (!object->isKindOf(NwArc::Class()))
                cutLinks.push_back(object->getObjLink());
    if (hasFolderFlag(folderClipboard))
        if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
            engine->resetClipboard();
    // A node takes its connectors along, so the count is read again each time.
    while (!children_.empty())
        children_.back()->destroyNow();
    for (NwObj* copy : copies) {
        if (!adopt(copy, false)) {
            copy->destroyNow();
            continue;
        }
        if (copy->isKindOf(Class()))
            copy->propagateToDerivatives();
        copy->connectObservers(1);
    }
    for (ObjLink* link : cutLinks) {
        if (auto* object = static_cast<NwObj*>(link->getOLObject()))
            object->deleteObject();
        link->forgetIt();
    }
    return true;
}

void NwObjFolder::writePastedIntoTable(List& list, const std::vector<NwObj*>& pasted) {
    if (list.isKindOf(Table::Class()))
        static_cast<List2D&>(list).deleteContents();
    TransientObject cell;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        cell.setObjectPath(pasted[i]);
        ProdElement::writeCell(list, 1, static_cast<std::int32_t>(i + 1), cell);
    }
}

void NwObjFolder::takeFolderSettings(NwObjFolder& old, std::vector<NwObjFolder*>& changed) {
    takeOverSettingsFrom(old);
    setFolderFlag(folderRoot, old.hasFolderFlag(folderRoot));
    setFolderFlag(folderHiddenWhenLocked, old.hasFolderFlag(folderHiddenWhenLocked));
    if (hasFlag(flagShownIn3D) != old.hasFlag(flagShownIn3D)) {
        setFlag(flagShownIn3D, old.hasFlag(flagShownIn3D));
        if (changed.size() == changed.capacity())
            changed.reserve(changed.capacity() + changed.capacity() / 4 + 4);
        changed.push_back(this);
    }
    std::swap(libraryInfo_, old.libraryInfo_);
    std::swap(lockText_, old.lockText_);
}
