// The facade's paths for the object and attribute pickers of the dialogs.
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/RelativePath.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/TypeFilterScope.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"

#include <QListWidget>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Counted in bytes and applied by CutObjPath before it looks for the last dot.
constexpr std::size_t longestCutPath = 2047;
// The modes arrive as small numbers in a char, so 2 is meant and not the character '2'. This one
// asks for the object alone; the next takes the last name as an attribute even where the whole
// path names an object.
constexpr char objectPathMode = 2;
constexpr char ownerAttributeMode = 4;

NwObj* objectAt(const std::string& path) {
    return path.empty() ? nullptr : PathVar::findObjectByPath(path.c_str());
}

// Moves the text from the last dot on to the front of `attribute`; false without a dot.
bool splitLastName(std::string& objectPart, std::string& attribute) {
    const std::size_t dot = objectPart.rfind('.');
    if (dot == std::string::npos)
        return false;
    // The dot moves along with the name, and the new text goes in front of the old. So
    // ".Models.F.a" becomes ".Models.F" and ".a", and a second call gives ".Models" and ".F.a".
    attribute = objectPart.substr(dot) + attribute;
    objectPart.erase(dot);
    return true;
}

bool isFrame(const NwObj* object) {
    // The object must not be null; the callers check that before.
    return object->isKindOf(Network::Class());
}

bool isContainer(NwObj* object) {
    return RelativePath::container(object) == object;
}

void dropLeadingDot(std::string& attribute) {
    if (!attribute.empty() && attribute.front() == '.')
        attribute.erase(0, 1);
}

std::vector<std::string> pickerWords(const char* words) {
    std::vector<std::string> split;
    // Null counts as no words, which pickerMemberFits and pickerUserAttributes take as no
    // restriction.
    std::istringstream in(words ? words : "");
    for (std::string word; in >> word;)
        split.push_back(word);
    return split;
}

// A "?Name" word fits a value that is an object, or names one, of that class or one derived
// from it.
bool pickerValueIsOfClass(const TransientObject& value, const std::string& className) {
    NwObj* held = value.getObjectIfObject();
    if (!held)
        return false;
    // A held object without a path fits no class word, because the filter is asked with the path.
    const std::string path = held->getPath().value_or("");
    return !path.empty() && NwObj::matchesTypeFilter(held, path.c_str(), className.c_str());
}

// With an attribute the row names one of its sub-members, read through the attribute.
bool pickerMemberFits(TolvaneObject& object, const MemberRow& row,
                      const std::vector<std::string>& words, const char* attribute = nullptr) {
    if (words.empty())
        return true;
    // One fitting word is enough. The words come from pickerWords, which never yields an empty
    // one, so front() is valid.
    for (const std::string& word : words) {
        if (word.front() == '?') {
            // The value is read only for a "?" word; a type name is compared with the row's type
            // without touching the object.
            TransientObject value;
            ZYQ_TableString name(attribute ? attribute : row.name);
            MemberAccess request;
            request.result = &value;
            request.name = name.getEntry();
            // With an attribute the access starts at that attribute and goes on to the row's name;
            // without one the row's name is itself the member to read.
            request.rest = attribute ? row.name : nullptr;
            if (object.accessMember(request) && pickerValueIsOfClass(value, word.substr(1)))
                return true;
        } else if (parseDataTypeName(word.c_str()) == row.resultType) {
            return true;
        }
    }
    return false;
}

bool pickerListsMember(const MemberRow& row, bool onlyWatchable) {
    // Only members that yield a value without arguments can be offered.
    if (row.argumentCount != 0 || row.resultType == dtVoid || row.kind == memberMethod)
        return false;
    // Depends on the order of the data types: whatever is numbered from dtList through dtSequence
    // is left out.
    if (row.resultType >= dtList && row.resultType <= dtSequence)
        return false;
    return !onlyWatchable || row.kind == memberObservable;
}

void pickerUserAttributes(const NwIcon& icon, const std::vector<std::string>& words,
                          bool onlyWatchable, std::vector<std::string>& names) {
    std::vector<std::uint8_t> codes;
    for (const std::string& word : words)
        codes.push_back(parseDataTypeName(word.c_str()));
    const FreeAttrList& records = icon.userAttributes();
    for (std::int32_t index = 0; index < records.count(); ++index) {
        const FreeAttr& record = records.at(index);
        const std::uint32_t kind = record.type();
        // Methods are left out only when watchable attributes are wanted; otherwise they are
        // listed like the rest, subject to the type words.
        if (onlyWatchable && kind == FreeAttr::typeMethod)
            continue;
        const std::uint8_t dataType = FreeAttr::dataTypeOf(kind);
        if (!codes.empty() && std::find(codes.begin(), codes.end(), dataType) == codes.end())
            continue;
        names.emplace_back(record.nameText());
    }
}

// The path without a final ".self" in any case.
std::string withoutSelf(const char* path) {
    constexpr std::string_view self = ".self";
    std::string text = path ? path : "";
    // The size is tested first, since a shorter text would put the start of the comparison before
    // its beginning. The path's letters are lowered for the comparison, so ".Models.F.SELF" gives
    // ".Models.F". A lone ".self" gives an empty text, which pickedObject takes as the root
    // folder.
    if (text.size() >= self.size() &&
        std::equal(self.begin(), self.end(), text.end() - self.size(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        text.erase(text.size() - self.size());
    return text;
}

// The object under an absolute path, a final ".self" ignored; "" and "." the root folder.
NwObj* pickedObject(const char* path) {
    const std::string objectPath = withoutSelf(path);
    return objectPath.empty() || objectPath == "." ? NwObjFolder::rootFolder()
                                                   : PathVar::findObjectByPath(objectPath.c_str());
}

// These are bits of the options ReadNodes gets and can be set together, as 6. They have nothing to
// do with the path modes above, although the numbers are the same.
constexpr char pickerOffersAll = 2;
constexpr char pickerChecksAttributes = 4;

// The item data of an object the class filter lets through, or -1 for one it drops. `bits`
// holds the container and attribute bits found before the filter.
int pickerFilteredBits(const NwObj& object, int bits, const std::vector<std::string_view>& entries,
                       TypeFilterScope& scope) {
    if (entries.empty())
        return bits | VantrixAPI::pickedFits;
    // Entries are taken in order until one decides. Take an object without other bits and the
    // filter "!A;B": a match of A leaves pickedFits alone and gives -1, while no match leaves 0
    // and goes on to B. With "&A;B" an object that does not match A is dropped at once; for one
    // that does, the bit is cleared again, so it must still match B.
    for (std::string_view entry : entries) {
        // Reading the first character needs an entry that is not empty; ReadNodes leaves empty
        // ones out.
        const char mark = entry.front() == '!' || entry.front() == '&' ? entry.front() : 0;
        const std::string_view word = mark ? entry.substr(1) : entry;
        if (mark == '&' && word == ":Class")
            bits &= ~VantrixAPI::pickedEnterableFrame;
        // Setting, not adding: a match left over from a "!" entry must not carry into the
        // frame bit.
        if (NwObj::matchesTypeWord(object, word, scope))
            bits |= VantrixAPI::pickedFits;
        if (bits == 0) {
            if (mark == '&')
                return -1;
            continue;
        }
        // Some bit is set here, but not necessarily by a match: a folder that does not match the
        // entry is still returned, only without pickedFits.
        if (!mark)
            return bits;
        if (mark == '&')
            bits &= ~VantrixAPI::pickedFits;
        else if (bits == VantrixAPI::pickedFits)
            return -1;
    }
    // Only an unmarked entry can let an object through, so a filter made of marked entries alone
    // ends here with -1.
    return -1;
}

// The children of a frame or folder in their order; none for any other object.
std::vector<NwObj*> pickerChildren(NwObj* container) {
    std::vector<NwObj*> children;
    // Generic because Network and NwObjFolder are both read through childCount and childAt.
    auto take = [&children](const auto& holder) {
        children.reserve(static_cast<std::size_t>(holder.childCount()));
        for (std::int32_t index = 0; index < holder.childCount(); ++index)
            children.push_back(holder.childAt(index));
    };
    if (container && container->isKindOf(Network::Class()))
        take(*static_cast<Network*>(container));
    else if (container && container->isKindOf(NwObjFolder::Class()))
        take(*static_cast<NwObjFolder*>(container));
    return children;
}

int pickerContainerBits(NwObj& object) {
    if (object.isKindOf(NwObjFolder::Class()))
        return VantrixAPI::pickedFolder;
    // A frame with a method for its open control does not get the bit, so the picker treats it
    // like an ordinary object.
    if (isFrame(&object) && !object.findControlMethod(IntActList::openControl))
        return VantrixAPI::pickedEnterableFrame;
    return 0;
}

// The rows a sub-attribute picker offers for the attribute of the object: the members of an
// object value, a random time's distribution parameters, a user-defined attribute's
// sub-members. `reader` is what a "?Name" word reads a row's value from; `through` the
// attribute whose sub-member it is, null when the reader holds the row itself.
struct SubAttributeRows {
    // The rows are owned here, while the two pointers below refer to things held elsewhere. The
    // struct must therefore not outlive the object it was made for.
    std::unique_ptr<MemberList> rows;
    TolvaneObject* reader = nullptr;
    const char* through = nullptr;
};

SubAttributeRows subAttributeRows(NwObj& object, const std::string& attribute) {
    SubAttributeRows found;
    ZYQ_TableString name(attribute.c_str());
    const FreeAttr* record = object.isKindOf(NwIcon::Class())
                                 ? static_cast<NwIcon&>(object).findAttribute(name.getEntry())
                                 : nullptr;
    if (record && record->type() == FreeAttr::typeMethod)
        return found;
    // Tested before the value is read, so that a built-in member of another kind, such as a
    // method, is not accessed just to fill a picker.
    if (!record && object.memberKind(name.getEntry()) != memberValue &&
        object.memberKind(name.getEntry()) != memberObservable)
        return found;
    TransientObject value;
    MemberAccess request;
    request.result = &value;
    request.name = name.getEntry();
    if (!object.accessMember(request))
        return found;
    if (NwObj* held = value.getObjectIfObject()) {
        // The rows are members of the held object itself, so it becomes the reader and no
        // attribute has to be passed through.
        found.rows = held->memberTable();
        found.reader = held;
        return found;
    }
    // A built-in attribute whose value is no object has no sub-members to offer.
    if (!record)
        return found;
    found.reader = &object;
    // The rows describe parts of the attribute, so pickerMemberFits has to reach them through its
    // name on the owning object.
    found.through = record->nameText();
    const RandomTimeHolder* drawn = record->randomTime();
    found.rows = drawn ? drawn->distribution().memberTable() : record->memberList();
    return found;
}

} // namespace

const char* VantrixAPI::CutObjPath(const char* path) {
    static std::string cut;
    cut.assign(path ? path : "");
    if (cut.size() > longestCutPath)
        cut.resize(longestCutPath);
    // A final dot would otherwise count as the last one and cut off only an empty name:
    // ".Models.F." gives ".Models", just as ".Models.F" does.
    if (cut.size() > 1 && cut.back() == '.')
        cut.pop_back();
    const std::size_t dot = cut.rfind('.');
    // With no dot, or only the leading one, nothing is left above the name, so "F" and ".Models"
    // both give the root, ".".
    if (dot == std::string::npos || dot == 0)
        cut = ".";
    else
        cut.erase(dot);
    return cut.c_str();
}

const char* VantrixAPI::MakeRelativeAttrPath(ObjLink* ownerLink, const char* path, char mode) {
    // The returned pointer refers to this string, which the next call overwrites.
    static std::string made;
    const std::string text = path ? path : "";
    NwObj* owner = GetNwObj(ownerLink);
    // A list is no NwObj, so the path is made relative to the object that owns it.
    if (!owner)
        if (OLObject* object = GetOLObject(ownerLink); object && object->isKindOf(List::Class()))
            owner = static_cast<List*>(object)->owner();
    // The fallback result: the path stays as given when the link leads to no owner or when there
    // is no dot left to split at.
    made = text;
    if (!owner)
        return made.c_str();
    if (mode == objectPathMode) {
        NwObj* target = objectAt(text);
        made = target ? RelativePath::fromLocation(owner, target, text) : "";
        return made.c_str();
    }
    std::string objectPart = text;
    std::string attribute;
    // Up to two names are split off until an object is found. If only ".Models.F" exists,
    // ".Models.F.a.b" first gives ".b" and then ".a.b" as the attribute part.
    if (!objectAt(text) || mode == ownerAttributeMode) {
        if (!splitLastName(objectPart, attribute))
            return made.c_str();
        if (!objectAt(objectPart) && !splitLastName(objectPart, attribute))
            return made.c_str();
    }
    // The second split leaves the member's member behind the attribute part.
    std::string sub;
    // The search starts at 1 to skip the leading dot, so ".a.b" is divided into ".a" and ".b".
    // This keeps the tests below to the attribute alone.
    if (const std::size_t second = attribute.find('.', 1); second != std::string::npos) {
        sub = attribute.substr(second);
        attribute.erase(second);
    }
    NwObj* target = objectAt(objectPart);
    // More than the dot is needed: a path that ends in a dot leaves "." and counts as having no
    // attribute.
    const bool hasAttribute = attribute.size() > 1;
    std::string start;
    if (mode == ownerAttributeMode) {
        if (!hasAttribute) {
            made.clear();
            return made.c_str();
        }
        // In this mode an attribute "a" of the owner's location becomes "~.a" and one of the owner
        // itself plain "a". For other targets an owner that is no container gets "~." in front of
        // the relative path.
        if (target && target == owner->location())
            start = "~";
        else if (target == owner)
            dropLeadingDot(attribute);
        else
            start = (isContainer(owner) ? "" : "~.") +
                    RelativePath::fromLocation(owner, target, objectPart);
    } else if (target && target == owner->location()) {
        // For an owner that is no frame, an attribute of its location is written as plain "a". A
        // frame needs "~.a", since its plain names stand for its own attributes, as the next
        // branch shows.
        if (!isFrame(owner) && hasAttribute)
            dropLeadingDot(attribute);
        else
            start = "~";
    } else if (target == owner) {
        // The mirror case: a frame's own attribute is plain "a", while any other owner writes
        // "self.a". Without an attribute the result is "self".
        if (isFrame(owner) && hasAttribute)
            dropLeadingDot(attribute);
        else
            start = "self";
    } else {
        start = RelativePath::fromLocation(owner, target, objectPart);
    }
    // The attribute still has its leading dot unless the start is empty by a dropped dot, so the
    // parts join without a separator: "self", ".a" and ".b" give "self.a.b".
    made = start + attribute + sub;
    return made.c_str();
}

const char* VantrixAPI::GetPathFromObjectPtr(ObjLink* link, bool* isContainerOut) {
    static std::string path;
    path.clear();
    if (isContainerOut)
        *isContainerOut = false;
    // A link to a list editor stands for the list it edits. The path is then the list's, or empty
    // without one, and the container flag stays false.
    OLObject* named = link ? link->getOLObject() : nullptr;
    if (named && named->isKindOf(ListEditor::Class())) {
        if (const List* table = static_cast<ListEditor*>(named)->list())
            path = table->getPath().value_or("");
        return path.c_str();
    }
    if (NwObj* object = GetNwObj(link)) {
        path = object->getPath().value_or("");
        if (isContainerOut)
            *isContainerOut = isContainer(object);
    }
    return path.c_str();
}

const char* VantrixAPI::GetStartObjPath(ObjLink* baseLink, const char* path, bool* isContainerOut,
                                        char mode) {
    static std::string start;
    start.clear();
    if (isContainerOut)
        *isContainerOut = false;
    NwObj* base = GetNwObj(baseLink);
    if (!base || !path)
        return start.c_str();
    NwObj* found = nullptr;
    // In ownerAttributeMode the path is not tried as an object, so one whose last name is both an
    // object and an attribute is read as the attribute.
    if (mode != ownerAttributeMode) {
        PathVar named;
        named.assignText(path);
        found = named.resolveObject(base);
    }
    std::string attribute;
    std::string subAttribute;
    // A failed call may have left something in the result, so it is set back to null before the
    // test below.
    if (!found && !NwObj::resolveAttributePath(base, found, path, attribute, subAttribute))
        found = nullptr;
    if (!found)
        return start.c_str();
    start = found->getPath().value_or("");
    if (isContainerOut)
        *isContainerOut = isContainer(found);
    return start.c_str();
}

void VantrixAPI::ReadAttributes(NwObj* object, bool builtIn, bool userDefined, const char* words,
                                bool onlyWatchable, std::vector<std::string>& names) {
    if (!object)
        return;
    const std::vector<std::string> split = pickerWords(words);
    // The member table lives only for this loop; the names are copied into strings and remain
    // valid after it. They are appended, so the caller clears the list if it wants only these.
    if (builtIn)
        if (const std::unique_ptr<MemberList> members = object->memberTable())
            for (const MemberRow* row : members->rows())
                if (pickerListsMember(*row, onlyWatchable) &&
                    pickerMemberFits(*object, *row, split))
                    names.emplace_back(row->name);
    if (userDefined && object->isKindOf(NwIcon::Class()))
        pickerUserAttributes(*static_cast<NwIcon*>(object), split, onlyWatchable, names);
}

void VantrixAPI::ReadAttributes(const char* path, bool builtIn, bool userDefined, const char* words,
                                bool onlyWatchable, std::vector<std::string>& names) {
    // A path that finds nothing passes null on, and the names stay as they are.
    ReadAttributes(pickedObject(path), builtIn, userDefined, words, onlyWatchable, names);
}

bool VantrixAPI::NodeHasValidAttribute(NwObj* object, bool builtIn, bool userDefined,
                                       const char* words, bool onlyWatchable) {
    std::vector<std::string> names;
    // Uses the same selection as the attribute picker, so an object counts as valid exactly when
    // that picker would have something to list for it.
    ReadAttributes(object, builtIn, userDefined, words, onlyWatchable, names);
    return !names.empty();
}

void VantrixAPI::ReadNodes(QListWidget* box, const char* framePath, const char* classFilter,
                           const char* words, bool builtIn, bool userDefined, char options,
                           bool onlyWatchable) {
    if (!box)
        return;
    NwObj* container = pickedObject(framePath);
    if (!container || !isContainer(container))
        return;
    // The entries are views into this string, so it has to live until the last child has been
    // filtered.
    const std::string filter = classFilter ? classFilter : "";
    std::vector<std::string_view> entries;
    // Cuts at each semicolon and skips empty pieces, so "A;;B" gives "A" and "B". Both min calls
    // handle the last piece, which has no semicolon after it.
    for (std::string_view rest(filter); !rest.empty();) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        if (end > 0)
            entries.push_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // One scope serves all children, since they share the container.
    TypeFilterScope scope(container);
    for (NwObj* object : pickerChildren(container)) {
        const char* name = object->getName();
        if (!name || !*name)
            continue;
        // The attributes are read only when the option asks for it; without it no child gets
        // pickedHoldsAttribute.
        const bool valid =
            (options & pickerChecksAttributes) &&
            NodeHasValidAttribute(object, builtIn, userDefined, words, onlyWatchable);
        const int containerBits = pickerContainerBits(*object);
        // Containers stay in even without a fitting attribute; anything else needs one or the
        // option to offer all.
        if (!valid && !containerBits && !(options & pickerOffersAll))
            continue;
        const int bits = pickerFilteredBits(
            *object, containerBits | (valid ? pickedHoldsAttribute : 0), entries, scope);
        if (bits < 0)
            continue;
        // The item adds itself to the box given as its parent, which then owns it. Earlier items
        // are not removed here.
        auto* item = new QListWidgetItem(QString::fromUtf8(name), box);
        item->setData(Qt::UserRole, bits);
    }
}

void VantrixAPI::ReadSubAttributes(ObjLink* baseLink, const char* attributePath, const char* words,
                                   bool onlyWatchable, std::vector<std::string>& names) {
    NwObj* base = GetNwObj(baseLink);
    NwObj* object = nullptr;
    std::string attribute;
    std::string subAttribute;
    // The path must end at an attribute: one that names just an object, or already a
    // sub-attribute, lists nothing.
    if (!base || !attributePath ||
        !NwObj::resolveAttributePath(base, object, attributePath, attribute, subAttribute) ||
        !object || attribute.empty() || !subAttribute.empty())
        return;
    const SubAttributeRows found = subAttributeRows(*object, attribute);
    if (!found.rows)
        return;
    const std::vector<std::string> split = pickerWords(words);
    // Rows that are not null come with a reader, because subAttributeRows sets both in the same
    // branches, so the reader can be dereferenced here.
    for (const MemberRow* row : found.rows->rows())
        if (pickerListsMember(*row, onlyWatchable) &&
            pickerMemberFits(*found.reader, *row, split, found.through))
            names.emplace_back(row->name);
}
