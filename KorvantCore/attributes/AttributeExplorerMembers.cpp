/*
 * Gives scripts access to the explorer's settings and tables under English and German names. A
 * request for one of the explorer's members reaches accessOwnMember with the member's id, while
 * other names go on to Node. Reading answers from the fields and, for the settings and the three
 * stored tables, reports whether the value is the explorer's own; those tables go out as copies.
 * Assigning either stores the value here, marks it as own and tells the derivatives, or hands it
 * to a setter of the class. A value of the wrong type or an unknown name is reported in the
 * request's result.
 */
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"

#include <span>
#include <string>
#include <strings.h>

namespace {

namespace ExplorerMember {
using enum AttributeExplorer::Member;
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(activeMember, "Active", english, dtBoolean).observable().writable(),
    member(activeMember, "Aktiv", german, dtBoolean).observable().writable(),
    member(modeMember, "Mode", english, dtString).writable(),
    member(modeMember, "Modus", german, dtString).writable(),
    member(showCommentMember, "ShowComment", english, dtBoolean).writable(),
    member(showCommentMember, "ZeigeKommentar", german, dtBoolean).writable(),
    member(commentMember, "Comment", english, dtString).writable(),
    member(commentMember, "Kommentar", german, dtString).writable(),
    member(objectRepresentationMember, "ObjectRepresentation", english, dtString).writable(),
    member(objectRepresentationMember, "ObjektBezeichnung", german, dtString).writable(),
    member(attributeRepresentationMember, "AttributeRepresentation", english, dtString).writable(),
    member(attributeRepresentationMember, "AttributBezeichnung", german, dtString).writable(),
    member(objectTableMember, "ObjectTable", english, dtAny).writable(),
    member(objectTableMember, "ObjektTabelle", german, dtAny).writable(),
    member(attributeTableMember, "AttributeTable", english, dtAny).writable(),
    member(attributeTableMember, "AttributTabelle", german, dtAny).writable(),
    member(explorerTableMember, "ExplorerTable", english, dtTable).method().writable(),
    member(explorerTableMember, "ExplorerTabelle", german, dtTable).method().writable(),
    member(queryTableMember, "QueryTable", english, dtTable).writable(),
    member(queryTableMember, "AbfrageTabelle", german, dtTable).writable(),
    member(startNodeMember, "StartNode", english, dtPath).writable(),
    member(startNodeMember, "StartKnoten", german, dtPath).writable(),
    member(includeSubframesMember, "IncludeSubframes", english, dtBoolean).writable(),
    member(includeSubframesMember, "UnternetzwerkeEinbeziehen", german, dtBoolean).writable(),
    member(includeMUsMember, "IncludeMUs", english, dtBoolean).writable(),
    member(includeMUsMember, "BEsEinbeziehen", german, dtBoolean).writable(),
    endOfRows(AttributeExplorer::members),
};
// clang-format on
} // namespace ExplorerMember

// Members of the node that an explorer has no use for: left out of its member list.
constinit const char* const hiddenNames[] = {"CloseCtrl",
                                             "SchliessenSt",
                                             "AvailableCtrl",
                                             "VerfügbarSt",
                                             "NotAvailableCtrl",
                                             "NichtVerfügbarSt",
                                             "FailCtrl",
                                             "StörenSt",
                                             "PauseCtrl",
                                             "PausierenSt",
                                             "ConnectCtrl",
                                             "VerbindenSt",
                                             "initStat",
                                             "statistics",
                                             "statistik",
                                             "getHTMLCode",
                                             "holeHTMLCode",
                                             "setAniPoint",
                                             "setzeAniPunkt",
                                             "delAniPoint",
                                             "löscheAniPunkt",
                                             "delAniPoints",
                                             "löscheAniPunkte",
                                             "linkAniPoint",
                                             "verbindeAniPunkt",
                                             "unlinkAniPoint",
                                             "löseAniPunkt",
                                             "deleteMovables",
                                             "vernichteBEs",
                                             "connectAutomatically",
                                             "verbindeAutomatisch",
                                             nullptr};

// The names of an enumeration's values, English and German, by member value from 1.
struct EnumName {
    const char* english;
    const char* german;
};
// The position is the value less 1, and the value is cast straight to and from
// AttributeList::Mode, so the order must follow that enumeration: Watch is 3.
constexpr EnumName modeNames[] = {
    {"Edit", "Bearbeiten"}, {"Read Only", "Nur lesen"}, {"Watch", "Beobachten"}};
// showObject_ counts from 0 but member values from 1, so Label is member value 3 and stored as 2.
// The attribute names below are shifted in the same way.
constexpr EnumName objectNames[] = {{"Path", "Pfad"}, {"Name", "Name"}, {"Label", "Beschriftung"}};
constexpr EnumName attributeNames[] = {{"Name", "Name"}, {"Alias", "Alias"}};

// Expects a value from 1 to the number of names and does not test it; 0 would wrap around to a
// huge index. The names are string literals, so they outlive a result that shares them.
void answerName(TransientObject& result, std::span<const EnumName> names, std::int32_t value) {
    const EnumName& name = names[static_cast<std::size_t>(value) - 1];
    result.setStringShared(modelLanguage == memberGerman ? name.german : name.english);
}

// The member value (from 1) of a name in either language, any letter case; 0 for none.
std::int32_t valueOfName(std::span<const EnumName> names, const TransientObject& value) {
    const char* text = value.getKind() == TransientObject::kindString ? value.getString() : nullptr;
    if (!text)
        return 0;
    // Both languages are tried whatever modelLanguage is, so a script with German names also works
    // in an English model: "nur lesen" gives 2 in modeNames.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(text, names[i].english) == 0 || strcasecmp(text, names[i].german) == 0)
            return static_cast<std::int32_t>(i) + 1;
    return 0;
}

// False also when the value yields no list, so a caller that got true may dereference getList().
bool holdsTwoDimensionalTable(const TransientObject& value) {
    const List* table = value.getList();
    return table && table->isTwoDimensional();
}

} // namespace

// constinit demands that the table is initialised at compile time, so static initialisers
// elsewhere can use it in whatever order they run.
constinit MemberTable AttributeExplorer::members("AttributeExplorer", ExplorerMember::rows,
                                                 hiddenNames);

std::unique_ptr<MemberList> AttributeExplorer::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

// Node's answer is wrapped in a lambda, so Node is asked when the member table calls for it and
// not beforehand. The id and user attribute lookups below do the same.
int AttributeExplorer::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return Node::memberKind(name); });
}

std::int32_t AttributeExplorer::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return Node::memberId(name); });
}

bool AttributeExplorer::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool AttributeExplorer::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

void AttributeExplorer::readTableMember(MemberAccess& request, const Table* table,
                                        std::int32_t id) {
    TransientObject& result = *request.result;
    if (!table) {
        result.setVoid();
        return;
    }
    // The script gets a copy, so changing it leaves the explorer's table as it is. The copy is
    // named after the explorer and the member: ObjectTable of an explorer called Exp becomes
    // Exp.ObjectTable. If the request carries no name, the member's name is looked up by id.
    auto* copy = static_cast<Table*>(table->clone(List::copyMode));
    const std::string name = std::string(getName()) + "." +
                             (request.name ? request.name->getText() : members.nameById(id, 0));
    copy->setName(name.c_str());
    // The copy is detached from any owner before the result takes it over.
    copy->setOwner(nullptr);
    result.setOwnedObject(TransientObject::kindList, copy, true);
}

bool AttributeExplorer::assignTableMember(MemberAccess& request, std::int32_t id) {
    const TransientObject& value = *request.assigned;
    // Stands before the test for two dimensions, so writeExplorerTable gets the value as it was
    // assigned.
    if (id == explorerTableMember)
        return writeExplorerTable(value, *request.result, request.name);
    if (!holdsTwoDimensionalTable(value)) {
        request.result->setWrongDataTypeError(request.name, &value, dtTable);
        return false;
    }
    List& table = *value.getList();
    // Any id but the two tested here is taken for the query table, so callers may pass table ids
    // alone.
    if (id == objectTableMember)
        assignObjectsTable(table);
    else if (id == attributeTableMember)
        assignAttributesTable(table);
    else
        assignQueryTable(table);
    return true;
}

void AttributeExplorer::readStartNode(TransientObject& result) const {
    if (NwObj* start = startNode())
        result.setObject(start);
    else
        result.setVoid();
}

void AttributeExplorer::writeStartNode(const TransientObject& value) {
    // A new PathVar, because frame_ can be shared with the origin and with derivatives; assigning
    // into the old one would change their start node as well.
    auto frame = std::make_shared<PathVar>();
    frame->assignValue(value);
    frame_ = std::move(frame);
    own_ |= ownFrame;
    propagateToDerivatives();
}

bool AttributeExplorer::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Indexed by member id: entry 2 belongs to the mode, 11 to the start node, 13 to the MU
    // switch, and 0 marks a member without a flag in own_. The positions must follow the Member
    // enumeration, so a new id needs an entry here.
    static constexpr std::uint16_t settingFlags[] = {
        0, 0, ownMode, ownShowComment, ownComment,   ownShowObject, ownShowAttribute, 0,
        0, 0, 0,       ownFrame,       ownRecursive, ownIncludeMUs};
    // The same for ownTables_, with flags at ids 7, 8 and 10. The array ends at 10, so the lookup
    // below sends larger ids to entry 0, which holds no flag.
    static constexpr std::uint8_t tableFlags[] = {
        0, 0, 0, 0, 0, 0, 0, ownObjects, ownAttributes, 0, ownQuery};
    if (request.mode != MemberAccess::assignment) {
        // ownership is 1 for the explorer's own value and 0 for an inherited one. The active state
        // has no origin's value and answers 1; for the explorer table the field is left untouched.
        // IncludeSubframes, id 12, tests own_ & ownRecursive, and tableFlags[0] adds nothing to
        // it.
        if (id == activeMember)
            request.ownership = 1;
        else if (id != explorerTableMember)
            request.ownership =
                (own_ & settingFlags[id]) || (ownTables_ & tableFlags[id < 11 ? id : 0]) ? 1 : 0;
        switch (id) {
        case activeMember:
            result.setBoolean(active_);
            break;
        case modeMember:
            answerName(result, modeNames, static_cast<std::int32_t>(mode_));
            break;
        case showCommentMember:
            result.setBoolean(showComment_);
            break;
        case commentMember:
            result.setString(comment());
            break;
        case objectRepresentationMember:
            answerName(result, objectNames, showObject_ + 1);
            break;
        case attributeRepresentationMember:
            answerName(result, attributeNames, showAttribute_ + 1);
            break;
        case objectTableMember:
            readTableMember(request, objects_.get(), id);
            break;
        case attributeTableMember:
            readTableMember(request, attributes_.get(), id);
            break;
        case queryTableMember:
            readTableMember(request, query_.get(), id);
            break;
        case explorerTableMember:
            // Needs no copy through readTableMember: the table that computeExplorerTable returns
            // is handed over and the result owns it.
            result.setOwnedObject(TransientObject::kindList, computeExplorerTable(), true);
            break;
        case startNodeMember:
            readStartNode(result);
            break;
        case includeSubframesMember:
            result.setBoolean(recursive_);
            break;
        case includeMUsMember:
            result.setBoolean(includeMUs_);
            break;
        default:
            return false;
        }
        return true;
    }
    // Dereferenced on this path alone, so a read request need not carry a value.
    const TransientObject& value = *request.assigned;
    // The derivatives are told last, when both the value and its flag are in place.
    const auto setFlag = [&](bool& setting, Own flag) {
        setting = value.getBoolean();
        own_ |= flag;
        propagateToDerivatives();
    };
    // A name that fits neither language leaves the setting as it was and answers an out-of-range
    // error. Otherwise apply gets the value counted from 1: "beobachten" gives 3 and becomes mode
    // 3, while "Label" gives 3 and is passed on as representation 2.
    const auto setEnumeration = [&](std::span<const EnumName> names, auto apply) {
        const std::int32_t chosen = valueOfName(names, value);
        if (chosen == 0)
            result.setErrorId(CommonMessages::outOfRange);
        else
            apply(chosen);
    };
    switch (id) {
    case activeMember:
        setActive(value.getBoolean());
        break;
    case modeMember:
        setEnumeration(modeNames, [&](std::int32_t chosen) {
            setModeValue(static_cast<AttributeList::Mode>(chosen));
        });
        break;
    case showCommentMember:
        setFlag(showComment_, ownShowComment);
        break;
    case commentMember:
        // A value that is no string reaches setComment as a null pointer; it is not converted to
        // text.
        setComment(value.getKind() == TransientObject::kindString ? value.getString() : nullptr);
        propagateToDerivatives();
        break;
    case objectRepresentationMember:
        setEnumeration(objectNames, [&](std::int32_t chosen) {
            setObjectRepresentation(static_cast<std::uint8_t>(chosen - 1));
        });
        break;
    case attributeRepresentationMember:
        setEnumeration(attributeNames, [&](std::int32_t chosen) {
            setAttributeRepresentation(static_cast<std::uint8_t>(chosen - 1));
        });
        break;
    case objectTableMember:
    case attributeTableMember:
    case queryTableMember:
    case explorerTableMember:
        assignTableMember(request, id);
        break;
    case startNodeMember:
        writeStartNode(value);
        break;
    case includeSubframesMember:
        setFlag(recursive_, ownRecursive);
        break;
    case includeMUsMember:
        setFlag(includeMUs_, ownIncludeMUs);
        break;
    default:
        // False stands for an id that has no case here. A rejected value still returns true,
        // because the member was handled and its error is in the result; the answer of
        // assignTableMember is dropped for the same reason.
        return false;
    }
    return true;
}
