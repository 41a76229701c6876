/*
 * Compares two objects, frames or folders, each from its own model, and records the outcome in a
 * tree of entries with one record per attribute. Containers pair their children by name and
 * descend into each pair, while an unpaired element is listed with its whole subtree as belonging
 * to one side. Attributes are paired by name and kind, read from both objects, compared by the
 * kind of value and turned into text. States are bits that are or-ed together on the way up, so a
 * difference deep down shows in every entry above it. Texts and records live in the arena, which
 * must outlast the results. Whatever depends on the second model's context is read or formatted
 * while a SecondModelScope lives.
 */
#include "KorvantCore/links/ObjectComparison.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionKindTable.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/links/CompArena.h"
#include "KorvantCore/links/CompPalete.h"
#include "KorvantCore/links/MaterialFlowComparison.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// One attribute of an object: a member row that holds a value, or a user-defined attribute;
// or a member row of a part that the object reaches through one of its members.
struct ObjectComparison::Attribute {
    // Pairing compares the table entries behind the names, not the characters.
    ZYQ_TableString name;
    // Borrowed from the member row or the user-defined attribute; a record gets its own copy from
    // the arena.
    const char* text;
    std::uint8_t kind;
    // The object's member behind which the attribute lies; null for the object's own.
    const ZYQ_TableStringEntry* part = nullptr;
    // Used in the second object's list only: set once an attribute of the first object has claimed
    // this one, so that what remains unset exists in the second object alone.
    bool matched = false;
};

namespace {

using T = TransientObject;
using Attribute = ObjectComparison::Attribute;

// Members that hold a value: read without arguments, assignable, no method to call.
bool holdsValue(const MemberRow& row) {
    // A negative argument count is accepted if the minimum is 0, because such a member can still
    // be read without arguments. A count of -1 with minimum 0 passes, -1 with minimum 1 does not,
    // and neither does a fixed count of 2.
    return row.kind != memberMethod && row.writable &&
           (row.argumentCount == 0 || (row.argumentCount < 0 && row.minimumCount == 0));
}

// While it lives, member lists hold the rows of the model's language.
class ModelLanguageRows {
public:
    // The language is a global, so the earlier one is saved before it is replaced and comes back
    // on every way out of the scope. Copying is ruled out because a second destructor would
    // restore it again at the wrong moment.
    ModelLanguageRows() : saved_(memberListLanguage) { memberListLanguage = modelLanguage; }
    ModelLanguageRows(const ModelLanguageRows&) = delete;
    ModelLanguageRows& operator=(const ModelLanguageRows&) = delete;
    ~ModelLanguageRows() { memberListLanguage = saved_; }

private:
    std::int32_t saved_;
};

// The rows that hold values, behind the part when one is given.
std::vector<Attribute> valueRows(const MemberList& rows, const ZYQ_TableStringEntry* part) {
    // The attributes keep the pointer to the row's name, while both callers drop the member list
    // on return; the names must therefore outlive the list.
    std::vector<Attribute> attributes;
    for (const MemberRow* row : rows.rows())
        if (holdsValue(*row))
            attributes.push_back({ZYQ_TableString(row->name), row->name, row->kind, part});
    return attributes;
}

// The rows of the model's language, then the user-defined attributes.
std::vector<Attribute> attributesOf(NwObj& object) {
    std::unique_ptr<MemberList> rows;
    {
        // Needed only while the member table is built, hence the narrow block.
        ModelLanguageRows language;
        rows = object.memberTable();
    }
    std::vector<Attribute> attributes = valueRows(*rows, nullptr);
    if (object.isKindOf(NwIcon::Class())) {
        const FreeAttrList& own = static_cast<NwIcon&>(object).userAttributes();
        // User-defined attributes get the kind memberObservable. As pairing demands equal kinds,
        // one of them never pairs with a row of another kind that happens to bear the same name.
        for (std::int32_t i = 0; i < own.count(); ++i)
            attributes.push_back({own.at(i).name(), own.at(i).nameText(), memberObservable});
    }
    return attributes;
}

// The value, and for a time the distribution that draws it when the object tells it.
bool readValue(NwObj& object, const Attribute& attribute, T& value,
               const DistributedTime*& distribution) {
    // Callers reuse one value for many attributes, so the last result is cleared first and cannot
    // pass for this one.
    value.setVoid();
    distribution = nullptr;
    MemberAccess request;
    request.result = &value;
    // For an attribute behind a part, the request names the part and carries the attribute's own
    // name as the rest of the path. An attribute of the object itself is named directly and has no
    // rest.
    request.name = attribute.part ? attribute.part : attribute.name.getEntry();
    request.rest = attribute.part ? attribute.text : nullptr;
    request.distribution = &distribution;
    return object.accessMember(request);
}

// A time drawn by a distribution other than a constant: the distribution's name, ": " and its
// parameters. None for any other value, which shows and compares as itself.
std::optional<std::string> distributionText(const T& value, const DistributedTime* time) {
    if (value.getKind() != T::kindTime || !time || time->isConstant())
        return std::nullopt;
    const TimeGenerator& generator = *time->getGenerator();
    const char* name = DistributionKindTable::nameOf(generator.kindNumber());
    std::string text = name ? name : "";
    text += ": ";
    generator.printParameters(text);
    return text;
}

// Attributes that yield one of these kinds are left out of the comparison on both sides.
// kindAccess is not among them; it is compared by object path.
bool isAccessKind(std::uint8_t kind) {
    return kind == T::kindNameAccess || kind == T::kindItemAccess || kind == T::kindListAccess;
}

// The object's path within its own model: the caller chooses the context.
std::string objectPath(const T& value) {
    // Empty text stands for both "no object" and "no path", so two such values compare as equal.
    NwObj* object = value.getObjectIfObject();
    if (!object && value.getKind() == T::kindAccess && value.getPointer())
        return {};
    return object ? object->getPath().value_or("") : std::string();
}

std::string pathText(const T& value) {
    const PathVar* path = value.getPathVar();
    return path ? path->getPath().value_or("") : std::string();
}

// Nothing is returned when there is no method core or the core has no source. That is kept apart
// from an empty source, because compareValues judges the two differently.
std::optional<std::string> sourceOf(const T& value) {
    MethodCore* core = value.getCore();
    if (!core || !core->source())
        return std::nullopt;
    return std::string(core->source());
}

// The children of a container in order.
std::vector<NwObj*> childrenOf(NwObj& container) {
    std::vector<NwObj*> children;
    // Returning true keeps the walk going to the last child.
    container.forEachContained([&children](NwObj* child) {
        children.push_back(child);
        return true;
    });
    return children;
}

// Null for anything but a node that carries a list; compareCarrierLists then has nothing to
// compare.
const List* carrierList(NwObj& object) {
    if (!object.isKindOf(Node::Class()))
        return nullptr;
    TolvaneObject* carrier = static_cast<Node&>(object).getCarrier();
    return carrier && carrier->isKindOf(List::Class()) ? static_cast<const List*>(carrier)
                                                       : nullptr;
}

// Never null, so that the result can serve as a map key and be copied without a check. Unnamed
// elements all share the empty name.
const char* nameOf(const NwObj& object) {
    const char* name = object.getName();
    return name ? name : "";
}

} // namespace

ObjectComparison::ObjectComparison(CompArena& arena) : arena_(arena) {}

// Accepts the English and the German name of the attribute, in any case.
bool ObjectComparison::isProgramName(const char* name) {
    return compareNamesNoCase(name, "program") == 0 || compareNamesNoCase(name, "programm") == 0;
}

// The message is loaded on first use and the arena's copy is kept, so that many records share one
// text. The two functions below work alike.
const char* ObjectComparison::formatDiffersText() {
    if (!formatDiffers_)
        formatDiffers_ = arena_.copy(loadResourceStringUtf8(formatDiffersMessage));
    return formatDiffers_;
}

const char* ObjectComparison::contentDiffersText() {
    if (!contentDiffers_)
        contentDiffers_ = arena_.copy(loadResourceStringUtf8(contentDiffersMessage));
    return contentDiffers_;
}

const char* ObjectComparison::encryptedSourceText() {
    if (!encryptedSource_)
        encryptedSource_ = arena_.copy(loadResourceStringUtf8(MethodCore::encryptedSourceMessage));
    return encryptedSource_;
}

// Whatever is neither frame nor folder counts as an object, even if it has children;
// compareObjects looks for those itself.
CompTreeEntry::Kind ObjectComparison::kindOf(const NwObj& element) {
    if (element.isKindOf(Network::Class()))
        return CompTreeEntry::kindFrame;
    if (element.isKindOf(NwObjFolder::Class()))
        return CompTreeEntry::kindFolder;
    return CompTreeEntry::kindObject;
}

std::int32_t ObjectComparison::compareFolderContents(CompTreeEntry& entry, NwObj& first,
                                                     NwObj& second) {
    return compareChildren(entry, first, second);
}

std::int32_t ObjectComparison::compareFrameContents(CompTreeEntry& entry, NwObj& first,
                                                    NwObj& second) {
    return compareChildren(entry, first, second);
}

// Goes through the first container's children in order and seeks a partner for each, then lists
// what is left of the second's. With children A, A against A, B the first A is paired, the second
// A becomes compOnlyFirst and B becomes compOnlySecond, and the returned state holds both bits.
std::int32_t ObjectComparison::compareChildren(CompTreeEntry& entry, NwObj& first, NwObj& second) {
    std::vector<NwObj*> mine = childrenOf(first);
    std::vector<NwObj*> theirs = childrenOf(second);
    std::vector<bool> matched(theirs.size(), false);
    // Their children of each name in their order, so that a frame of many objects is matched
    // in one pass; the first unmatched one of a fitting kind is the partner.
    std::unordered_map<std::string_view, std::vector<std::size_t>> theirsByName;
    theirsByName.reserve(theirs.size());
    // The keys are views of the objects' own names, so no child may be renamed or removed before
    // the loop is done. Indexes are added in ascending order, which keeps children of equal name
    // in sequence.
    for (std::size_t i = 0; i < theirs.size(); ++i)
        theirsByName[nameOf(*theirs[i])].push_back(i);
    std::int32_t state = compSame;
    for (NwObj* child : mine) {
        CompTreeEntry::Kind kind = kindOf(*child);
        // The size of the list, one past the last index, means that no partner was found.
        std::size_t partner = theirs.size();
        // A frame or folder accepts only a partner of its own kind. A plain object takes the first
        // free one of its name whatever its kind, and compareObjects then copes with children on
        // either side.
        if (auto named = theirsByName.find(nameOf(*child)); named != theirsByName.end())
            for (std::size_t i : named->second)
                if (!matched[i] &&
                    (kind == CompTreeEntry::kindObject || kindOf(*theirs[i]) == kind)) {
                    partner = i;
                    break;
                }
        if (partner == theirs.size()) {
            addOneSided(entry, *child, compOnlyFirst);
            state |= compOnlyFirst;
            continue;
        }
        // Keeps a later child of the same name from taking this partner again, and the loop at the
        // end from listing it.
        matched[partner] = true;
        // The entry starts as the same and gathers its state during the comparison. It is linked
        // to the first model's object only.
        CompTreeEntry* pair = entry.addChild(kind, compSame, arena_.copy(nameOf(*child)));
        pair->linkObject(child);
        state |= kind == CompTreeEntry::kindObject
                     ? compareObjects(*pair, *child, *theirs[partner])
                     : compareMatchedContainers(*pair, *child, *theirs[partner]);
    }
    // Elements found only in the second container come last, in their own order.
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        if (matched[i])
            continue;
        addOneSided(entry, *theirs[i], compOnlySecond);
        state |= compOnlySecond;
    }
    entry.addState(state);
    return state;
}

std::int32_t ObjectComparison::compareMatchedContainers(CompTreeEntry& entry, NwObj& first,
                                                        NwObj& second) {
    // The contents are compared before the container's own attributes. The result is the entry's
    // whole state, which includes bits that were added to it earlier.
    std::int32_t state = entry.kind() == CompTreeEntry::kindFrame
                             ? compareFrameContents(entry, first, second)
                             : compareFolderContents(entry, first, second);
    state |= compareAttributes(entry, first, second);
    entry.addState(state);
    return entry.state();
}

// Calls itself by way of listOneSidedSubtree, so every descendant gets an entry with the same
// side; the recursion ends at elements without children.
CompTreeEntry* ObjectComparison::addOneSided(CompTreeEntry& parent, NwObj& element,
                                             std::int32_t side) {
    const char* name;
    {
        CompPalete::SecondModelScope scope;
        name = arena_.copy(nameOf(element));
    }
    CompTreeEntry* entry = parent.addChild(kindOf(element), side, name);
    // An entry that exists only in the second model carries no object link.
    if (side == compOnlyFirst)
        entry->linkObject(&element);
    listOneSidedSubtree(*entry, element, side);
    listOneSidedAttributes(*entry, element, side);
    return entry;
}

void ObjectComparison::listOneSidedSubtree(CompTreeEntry& entry, NwObj& element,
                                           std::int32_t side) {
    for (NwObj* child : childrenOf(element))
        addOneSided(entry, *child, side);
}

void ObjectComparison::listOneSidedAttributes(CompTreeEntry& entry, NwObj& object,
                                              std::int32_t side) {
    listAttributes(entry, object, attributesOf(object), side, {});
}

void ObjectComparison::listImporterAttributes(CompTreeEntry& entry, NwObj& object, const char* slot,
                                              std::string_view shownSlot, std::int32_t side) {
    // The attributes hold this name's entry as their part, so it must stay in scope until they
    // have been listed. The slot is what the object is asked for, the shown slot is only what the
    // reader sees: a shown slot "Import" and a row "Active" give "Import.Active".
    ZYQ_TableString member(slot);
    listAttributes(entry, object, importerAttributes(member.getEntry()), side,
                   std::string(shownSlot) + ".");
}

void ObjectComparison::listAttributes(CompTreeEntry& entry, NwObj& object,
                                      const std::vector<Attribute>& attributes, std::int32_t side,
                                      const std::string& prefix) {
    // The scope spans the whole loop because both reading a value and turning it into a path or
    // text depend on the model. For the first side it is never entered.
    std::optional<CompPalete::SecondModelScope> scope;
    if (side == compOnlySecond)
        scope.emplace();
    T value;
    const DistributedTime* distribution;
    for (const Attribute& attribute : attributes) {
        // An attribute that cannot be read, or that yields an error, gets no record at all.
        if (!readValue(object, attribute, value, distribution) || value.getKind() == T::kindError)
            continue;
        const char* text = attributeText(object, attribute.text, value, distribution);
        // The text goes into the column of its own side and the other column stays null.
        entry.addRecord(arena_.newRecord(arena_.copy(prefix + attribute.text), side,
                                         side == compOnlyFirst ? text : nullptr,
                                         side == compOnlySecond ? text : nullptr));
    }
}

// The rows come from the importer's own member table and not from an object, so the list is the
// same for any object with that slot.
std::vector<Attribute> ObjectComparison::importerAttributes(const ZYQ_TableStringEntry* slot) {
    std::unique_ptr<MemberList> rows;
    {
        ModelLanguageRows language;
        rows = ResImporter::members.collectVisibleMembers();
    }
    return valueRows(*rows, slot);
}

// Compares the carried lists, the attributes, the children if either side has some, and finally
// the extras of MaterialFlowComparison. Each step adds its own records, and none is skipped
// because an earlier one found a difference.
std::int32_t ObjectComparison::compareObjects(CompTreeEntry& entry, NwObj& first, NwObj& second) {
    std::int32_t state = compareCarrierLists(entry, first, second);
    state |= compareAttributes(entry, first, second);
    std::vector<NwObj*> mine = childrenOf(first);
    std::vector<NwObj*> theirs = childrenOf(second);
    if (!mine.empty() || !theirs.empty())
        state |= compareChildren(entry, first, second);
    state |= MaterialFlowComparison(*this).compareObjectExtras(entry, first, second);
    entry.addState(state);
    return entry.state();
}

std::int32_t ObjectComparison::compareCarrierLists(CompTreeEntry& entry, NwObj& first,
                                                   NwObj& second) {
    const List* mine = carrierList(first);
    const List* theirs = carrierList(second);
    // If only one side carries a list, or neither does, nothing is reported here.
    if (!mine || !theirs)
        return compSame;
    // The record tells whether format or content differs, while the entry only learns that
    // something does. The record has no attribute name, since the list is the object itself.
    switch (compareLists(*mine, *theirs)) {
    case 1:
        entry.addRecord(
            arena_.newRecord(arena_.copy(""), compFormatDiffers, formatDiffersText(), nullptr));
        return compDiffers;
    case 2:
        entry.addRecord(
            arena_.newRecord(arena_.copy(""), compContentDiffers, contentDiffersText(), nullptr));
        return compDiffers;
    default:
        return compSame;
    }
}

std::int32_t ObjectComparison::compareAttributes(CompTreeEntry& entry, NwObj& first,
                                                 NwObj& second) {
    // Held in a variable because pairing sets the matched flags in it; the first object's list is
    // only read.
    std::vector<Attribute> theirs = attributesOf(second);
    return compareAttributeLists(entry, first, attributesOf(first), second, theirs);
}

std::int32_t ObjectComparison::compareImporterAttributes(CompTreeEntry& entry, NwObj& first,
                                                         NwObj& second, const char* slot) {
    ZYQ_TableString member(slot);
    const std::vector<Attribute> mine = importerAttributes(member.getEntry());
    // Both objects share the importer's rows, so a copy serves as the second list. Every attribute
    // finds its counterpart in it and the closing loop over unmatched ones has nothing to add.
    std::vector<Attribute> theirs = mine;
    return compareAttributeLists(entry, first, mine, second, theirs);
}

// Works in two passes: first each attribute of the first object with its partner, then the
// attributes that nobody claimed. The result is compSame or compDiffers; the finer states stay in
// the records.
std::int32_t ObjectComparison::compareAttributeLists(CompTreeEntry& entry, NwObj& first,
                                                     const std::vector<Attribute>& mine,
                                                     NwObj& second,
                                                     std::vector<Attribute>& theirs) {
    std::int32_t result = compSame;
    T firstValue;
    T secondValue;
    const DistributedTime* firstDistribution;
    const DistributedTime* secondDistribution;
    for (const Attribute& attribute : mine) {
        Attribute* partner = nullptr;
        // The first free attribute of equal kind and name is taken, so repeated names pair off one
        // to one.
        for (Attribute& other : theirs)
            if (!other.matched && other.kind == attribute.kind &&
                other.name.getEntry() == attribute.name.getEntry()) {
                partner = &other;
                break;
            }
        // An attribute that the open model's object cannot show is passed over in both.
        if (partner)
            partner->matched = true;
        if (!readValue(first, attribute, firstValue, firstDistribution) ||
            isAccessKind(firstValue.getKind()))
            continue;
        // The record begins as compOnlyFirst and keeps that state if there is no partner or the
        // partner cannot be read. Only a successful read of the second object replaces it.
        CompAttrRecord* record =
            arena_.newRecord(arena_.copy(attribute.text), compOnlyFirst, nullptr, nullptr);
        entry.addRecord(record);
        if (!partner) {
            // An attribute the second object lacks, such as a user-defined one.
            record->firstText = attributeText(first, attribute.text, firstValue, firstDistribution);
            result |= compDiffers;
            continue;
        }
        bool secondRead;
        {
            // Covers the second read alone; the first object's value must be read and formatted
            // outside it.
            CompPalete::SecondModelScope scope;
            secondRead = readValue(second, *partner, secondValue, secondDistribution);
        }
        if (!secondRead) {
            record->firstText = attributeText(first, attribute.text, firstValue, firstDistribution);
        } else if (secondValue.getKind() == T::kindError) {
            record->state = compBothErrors;
            record->firstText = formatValueText(firstValue);
            CompPalete::SecondModelScope scope;
            record->secondText = formatValueText(secondValue);
        } else if (!compareEncryptedPrograms(*record, first, second, attribute.text, firstValue,
                                             secondValue)) {
            // May already fill in both texts, as it does for distributions and method sources.
            // Further down only texts that are still null are formatted.
            record->state = compareValues(*record, firstValue, secondValue, firstDistribution,
                                          secondDistribution);
            // For lists a short message in the first column takes the place of the cells, and the
            // second text stays null.
            if (record->state & compFormatDiffers) {
                record->firstText = formatDiffersText();
            } else if (record->state & compContentDiffers) {
                record->firstText = contentDiffersText();
            } else {
                if (!record->firstText)
                    record->firstText = formatValueText(firstValue, firstDistribution);
                if (!record->secondText) {
                    CompPalete::SecondModelScope scope;
                    record->secondText = formatValueText(secondValue, secondDistribution);
                }
                // Marks the texts as method source, for method values as well as for the program
                // of a method object, and also when both are equal. The program of an encrypted
                // method object does not get here, because compareEncryptedPrograms has already
                // settled it.
                if ((firstValue.getKind() == T::kindMethod &&
                     secondValue.getKind() == T::kindMethod) ||
                    (first.isKindOf(Method::Class()) && isProgramName(attribute.text)))
                    record->contentKind = CompAttrRecord::methodSource;
            }
        }
        // Two errors tell of no difference: identical models give only equal entries.
        if (record->state != compSame && record->state != compBothErrors)
            result |= compDiffers;
    }
    // From here on only the second object is read, so the scope stays until the function ends.
    CompPalete::SecondModelScope scope;
    for (const Attribute& attribute : theirs) {
        if (attribute.matched)
            continue;
        // Unlike in the first pass, an unreadable attribute is still listed, with VOID as its
        // value: that the first object lacks it is a difference in itself.
        if (!readValue(second, attribute, secondValue, secondDistribution))
            secondValue.setVoid();
        if (isAccessKind(secondValue.getKind()))
            continue;
        entry.addRecord(arena_.newRecord(arena_.copy(attribute.text), compOnlySecond, nullptr,
                                         formatValueText(secondValue, secondDistribution)));
        result |= compDiffers;
    }
    entry.addState(result);
    return result;
}

// Returns false when it does not apply, which sends the caller on to the ordinary comparison. It
// applies if both objects are methods, the attribute is the program and at least one of the two is
// encrypted.
bool ObjectComparison::compareEncryptedPrograms(CompAttrRecord& record, NwObj& first, NwObj& second,
                                                const char* attribute, const T& firstValue,
                                                const T& secondValue) {
    if (!first.isKindOf(Method::Class()) || !second.isKindOf(Method::Class()) ||
        !isProgramName(attribute))
        return false;
    const MethodCore& mine = static_cast<Method&>(first).core();
    const MethodCore& theirs = static_cast<Method&>(second).core();
    if (!mine.isEncrypted() && !theirs.isEncrypted())
        return false;
    // The cores compare themselves, so the verdict does not rest on the texts shown. Two encrypted
    // programs that differ show the same message in both columns and still get compDiffers.
    record.state = mine.compareEncrypted(theirs) == 0 ? compSame : compDiffers;
    // An encrypted side shows the message, a readable one its source. There is no distribution to
    // pass on, as a program is not a time.
    record.firstText = attributeText(first, attribute, firstValue, nullptr);
    CompPalete::SecondModelScope scope;
    record.secondText = attributeText(second, attribute, secondValue, nullptr);
    return true;
}

// The guard in front of formatValueText that puts the message in place of an encrypted method's
// program. The caller must have set the scope of the object's model.
const char* ObjectComparison::attributeText(NwObj& object, const char* attribute, const T& value,
                                            const DistributedTime* distribution) {
    if (object.isKindOf(Method::Class()) && isProgramName(attribute) &&
        static_cast<Method&>(object).core().isEncrypted())
        return encryptedSourceText();
    return formatValueText(value, distribution);
}

// The first value's kind chooses the rule. Where kinds must agree, a mismatch gives
// compFormatDiffers for lists and compKindDiffers for the others; the remaining kinds go to the
// "=" at the end.
std::int32_t ObjectComparison::compareValues(CompAttrRecord& record, const T& firstValue,
                                             const T& secondValue,
                                             const DistributedTime* firstDistribution,
                                             const DistributedTime* secondDistribution) {
    const std::uint8_t kind = firstValue.getKind();
    const bool sameKind = kind == secondValue.getKind();
    if (sameKind) {
        // Two times drawn by distributions are the same when their distributions are; their
        // last draws tell nothing.
        std::optional<std::string> mine = distributionText(firstValue, firstDistribution);
        std::optional<std::string> theirs = distributionText(secondValue, secondDistribution);
        // Both sides must have a distribution. If one time is constant and the other drawn, the
        // values themselves are compared below.
        if (mine && theirs) {
            record.firstText = arena_.copy(*mine);
            record.secondText = arena_.copy(*theirs);
            return *mine == *theirs ? compSame : compKindDiffers;
        }
    }
    switch (kind) {
    case T::kindList:
    case T::kindListVar:
        if (!sameKind)
            return compFormatDiffers;
        // Translates the codes of compareLists: 1 is format, 2 is content, 0 is equal.
        switch (compareLists(firstValue, secondValue)) {
        case 1:
            return compFormatDiffers;
        case 2:
            return compContentDiffers;
        default:
            return compSame;
        }
    case T::kindTime:
    case T::kindArray:
        if (!sameKind)
            return compKindDiffers;
        // Times and arrays of equal kind are decided by the "=" below.
        break;
    case T::kindPathVar: {
        if (!sameKind)
            return compKindDiffers;
        // Each path is worked out in the context of its own model, so the second one needs the
        // scope. The texts must match exactly, whereas object paths further down ignore case.
        std::string mine = pathText(firstValue);
        std::string theirs;
        {
            CompPalete::SecondModelScope scope;
            theirs = pathText(secondValue);
        }
        return mine == theirs ? compSame : compDiffers;
    }
    case T::kindObject:
    case T::kindAccess: {
        if (!sameKind)
            return compKindDiffers;
        // The two models hold separate objects, so a reference counts as the same when it leads to
        // the same place in each, not when the pointers agree.
        std::string mine = objectPath(firstValue);
        std::string theirs;
        {
            CompPalete::SecondModelScope scope;
            theirs = objectPath(secondValue);
        }
        return compareNamesNoCase(mine.c_str(), theirs.c_str()) == 0 ? compSame : compDiffers;
    }
    case T::kindMethod: {
        if (!sameKind)
            return compKindDiffers;
        // If either source is missing there is nothing to compare, and the result is
        // compKindDiffers. Otherwise the sources are stored in the record at once, sparing the
        // caller a second formatting.
        std::optional<std::string> mine = sourceOf(firstValue);
        std::optional<std::string> theirs = sourceOf(secondValue);
        if (!mine || !theirs)
            return compKindDiffers;
        record.firstText = arena_.copy(*mine);
        record.secondText = arena_.copy(*theirs);
        return *mine == *theirs ? compSame : compDiffers;
    }
    // Any other kind goes on to the "=", even if the second value is of a different kind.
    default:
        break;
    }
    // The method language's "=", which tells nothing to a running method.
    return firstValue.compare(0, secondValue) ? compSame : compDiffers;
}

// The text is the arena's copy and stays valid after the value is reused. Paths depend on the
// current model, so for a value of the second one the caller must hold a SecondModelScope.
const char* ObjectComparison::formatValueText(const T& value, const DistributedTime* distribution) {
    if (std::optional<std::string> text = distributionText(value, distribution))
        return arena_.copy(*text);
    switch (value.getKind()) {
    case T::kindString:
        return arena_.copy(value.getString());
    case T::kindObject:
    case T::kindAccess:
        // A reference without an object reads VOID, just like an empty value; one whose object has
        // no path gives an empty text.
        return arena_.copy(value.getObjectIfObject() ? objectPath(value) : "VOID");
    case T::kindPathVar:
        return arena_.copy(pathText(value));
    case T::kindVoid:
        return arena_.copy("VOID");
    case T::kindMethod: {
        MethodCore* core = value.getCore();
        // Checked before the source is fetched, so that an encrypted method shows the message
        // instead.
        if (core && core->isEncrypted())
            return encryptedSourceText();
        std::optional<std::string> source = sourceOf(value);
        return arena_.copy(source ? *source : std::string());
    }
    default: {
        std::string text;
        value.printOn(text);
        return arena_.copy(text);
    }
    }
}

// Two values without a list count as equal, and a list against none as a difference of format.
int ObjectComparison::compareLists(const T& first, const T& second) {
    const List* mine = first.getList();
    const List* theirs = second.getList();
    if (!mine || !theirs)
        return mine == theirs ? 0 : 1;
    return compareLists(*mine, *theirs);
}

// Returns 0 for equal, 1 for a different format and 2 for different content. The cheap checks come
// first, and the first difference ends the comparison.
int ObjectComparison::compareLists(const List& mine, const List& theirs) {
    if (std::strcmp(mine.classKeyword(), theirs.classKeyword()) != 0 ||
        mine.dataType() != theirs.dataType() || mine.lastUsedColumn() != theirs.lastUsedColumn())
        return 1;
    // Columns and rows count from 1. The format of each column is judged by its cell in row 1.
    for (std::int32_t column = 1; column <= mine.lastUsedColumn(); ++column)
        if (mine.cellFormatType(column, 1) != theirs.cellFormatType(column, 1))
            return 1;
    // A different number of rows is a matter of content. Two tables of three like columns, with 2
    // and 5 rows, give 2 without a cell being read.
    if (mine.lastUsedRow() != theirs.lastUsedRow())
        return 2;
    T a;
    T b;
    std::string textA;
    std::string textB;
    for (std::int32_t row = 1; row <= mine.lastUsedRow(); ++row)
        for (std::int32_t column = 1; column <= mine.lastUsedColumn(); ++column) {
            // The column comes before the row in this call, although the loops run row by row.
            mine.getCell(column, row, a);
            theirs.getCell(column, row, b);
            // The texts are reused for every cell and must be emptied before each print.
            textA.clear();
            textB.clear();
            a.printOn(textA);
            b.printOn(textB);
            // Cells are equal when they print alike, whatever kind their values have.
            if (textA != textB)
                return 2;
        }
    return 0;
}
