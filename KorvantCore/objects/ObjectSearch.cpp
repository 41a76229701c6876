#include "KorvantCore/objects/ObjectSearch.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/infoflow/ListNode.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One member of an object as the attribute and table searches see it.
struct Member {
    const char* name;
    std::uint8_t dataType;
    bool userDefined;
};

// The built-in members that are plain values, then the user-defined attributes, by name.
// Methods and members with arguments are left out: reading them would call them.
std::vector<Member> valueMembersOf(NwObj& object) {
    std::vector<Member> members;
    if (const std::unique_ptr<MemberList> table = object.memberTable())
        for (const MemberRow* row : table->rows())
            if (row->kind != memberMethod && row->argumentCount == 0)
                members.push_back({row->name, row->resultType, false});
    if (object.isKindOf(NwIcon::Class())) {
        const FreeAttrList& attributes = static_cast<NwIcon&>(object).userAttributes();
        for (std::int32_t index = 0; index < attributes.count(); ++index) {
            const FreeAttr& attribute = attributes.at(index);
            if (attribute.type() != FreeAttr::typeMethod)
                members.push_back(
                    {attribute.nameText(), FreeAttr::dataTypeOf(attribute.type()), true});
        }
    }
    std::stable_sort(members.begin(), members.end(), [](const Member& first, const Member& second) {
        return compareNamesNoCase(first.name, second.name) < 0;
    });
    return members;
}

// The member's value; false when it cannot be read. `own` tells whether the object sets it.
bool readMember(NwObj& object, const char* name, TransientObject& value, bool& own) {
    ZYQ_TableString interned(name);
    MemberAccess request;
    request.result = &value;
    request.name = interned.getEntry();
    request.ownership = -1;
    const bool read = object.accessMember(request) && value.getErrorNumber() == 0;
    own = request.ownership != 0;
    return read;
}

// A value as the search reads it: a string as it is, anything else printed and cut.
std::string textOf(const TransientObject& value) {
    if (value.getKind() == TransientObject::kindString)
        return value.getString() ? value.getString() : "";
    std::string text;
    value.printOn(text);
    BaseDLL::CutUtf8(text, ObjectSearch::valueTextLimit);
    return text;
}

bool isListData(std::uint8_t dataType) {
    return dataType >= dtList && dataType <= dtListRange;
}

} // namespace

ObjectSearch::ObjectSearch(const Settings& settings)
    : settings_(settings),
      text_(settings.mode == byCondition ? std::string() : settings.text, settings.options) {
    if (settings_.mode != byCondition || settings_.text.empty())
        return;
    condition_ = std::make_unique<Formula>(settings_.text.c_str(), TransientObject::kindBoolean);
    condition_->compile();
}

ObjectSearch::~ObjectSearch() = default;

void ObjectSearch::run(NwObj& start, const HitLine& hit) {
    if (settings_.text.empty() || !valid())
        return;
    if (settings_.mode == byCondition && !(condition_ && condition_->isCompiled()))
        return;
    // A condition or a formula cell that fails on one object neither stops in the debugger
    // nor reports: the object is just no hit.
    std::optional<RuntimeErrorReport::Silence> silence;
    if (settings_.mode == byCondition || settings_.mode == byTable)
        silence.emplace();
    const auto each = [&](NwObj* object) {
        test(*object, hit);
        return true;
    };
    if (settings_.includeSubframes)
        start.visitWith(each);
    else
        start.forEachContained(each);
}

void ObjectSearch::test(NwObj& object, const HitLine& hit) {
    if (settings_.mode == byCondition) {
        testCondition(object, hit);
        return;
    }
    std::string path = object.getPath().value_or("");
    if (path.empty())
        path = ".";
    switch (settings_.mode) {
    case byName:
        testName(object, path, hit);
        break;
    case byAttribute:
        testAttributes(object, path, hit);
        break;
    case bySourceCode:
        testSource(object, path, hit);
        break;
    case byTable:
        testTables(object, path, hit);
        break;
    default:
        break;
    }
}

List* ObjectSearch::listMember(NwObj& owner, const char* name, TransientObject& value) {
    bool own = true;
    return name && *name && readMember(owner, name, value, own) ? value.getList() : nullptr;
}

void ObjectSearch::testCondition(NwObj& object, const HitLine& hit) {
    const TransientObject* result = Formula::evaluate(*condition_, &object, &object, nullptr);
    if (result && result->getKind() == TransientObject::kindBoolean && result->getBoolean()) {
        const std::string path = object.getPath().value_or("");
        hit(path.empty() ? "." : path);
    }
}

void ObjectSearch::testName(NwObj& object, const std::string& path, const HitLine& hit) {
    if (settings_.ignoreInherited && !object.hasOwnName())
        return;
    if (text_.matches(object.getName()))
        hit(path);
}

bool ObjectSearch::passesSource(const char* source, bool own) {
    return source && (own || !settings_.ignoreInherited) && text_.matches(source);
}

void ObjectSearch::testUserMethods(const NwIcon& icon, const std::string& path,
                                   const HitLine& hit) {
    const FreeAttrList& attributes = icon.userAttributes();
    for (std::int32_t index = attributes.count() - 1; index >= 0; --index) {
        const FreeAttr& attribute = attributes.at(index);
        const MethodCore* method = attribute.method();
        if (attribute.type() == FreeAttr::typeMethod && method &&
            passesSource(method->source(), method->ownsSource()))
            hit(path + "." + attribute.nameText());
    }
}

void ObjectSearch::testSource(NwObj& object, const std::string& path, const HitLine& hit) {
    if (!*object.getName() || !object.isKindOf(NwIcon::Class()))
        return;
    testUserMethods(static_cast<NwIcon&>(object), path, hit);
    if (object.isKindOf(Method::Class())) {
        const MethodCore& core = static_cast<Method&>(object).core();
        if (passesSource(core.source(), core.ownsSource()))
            hit(path);
    }
}

void ObjectSearch::testAttributes(NwObj& object, const std::string& path, const HitLine& hit) {
    TransientObject value;
    for (const Member& member : valueMembersOf(object)) {
        if (isListData(member.dataType) ||
            (settings_.options.regularExpression && member.dataType == dtMethod))
            continue;
        bool own = true;
        if (!readMember(object, member.name, value, own) || (settings_.ignoreInherited && !own))
            continue;
        if (text_.matches(textOf(value).c_str()))
            hit(member.userDefined ? path + "." + member.name : path + " (" + member.name + ")");
    }
    if (object.isKindOf(NwIcon::Class()))
        testUserMethods(static_cast<NwIcon&>(object), path, hit);
}

bool ObjectSearch::anyCellMatches(const List& list) {
    // The index column and the header row are searched where the list shows them.
    const ListFormat* format = list.format();
    const std::int32_t firstRow = format && format->hasColumnIndex() ? 0 : 1;
    const std::int32_t firstColumn = format && format->hasRowIndex() ? 0 : 1;
    TransientObject cell;
    for (std::int32_t row = list.lastUsedRow(); row >= firstRow; --row)
        for (std::int32_t column = list.lastUsedColumn(); column >= firstColumn; --column) {
            list.getCell(column, row, cell);
            if (text_.matches(textOf(cell).c_str()))
                return true;
        }
    return false;
}

void ObjectSearch::testTables(NwObj& object, const std::string& path, const HitLine& hit) {
    if (object.isKindOf(ListNode::Class())) {
        const List* list = static_cast<ListNode&>(object).list();
        if (list && anyCellMatches(*list))
            hit(path);
        return;
    }
    TransientObject value;
    for (const Member& member : valueMembersOf(object)) {
        if (member.dataType != dtList && member.dataType != dtTable)
            continue;
        const List* list = listMember(object, member.name, value);
        if (list && (list->ownsContents() || !settings_.ignoreInherited) && anyCellMatches(*list))
            hit(path + "." + member.name);
    }
}
