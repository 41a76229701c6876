// The facade's service of an object's attribute list window: in-place edits of a row's value,
// which editor such an edit takes, the refill with a new filter and the rows' sort order.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ShowAttrListView.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/ui/UserAttributesPage.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int nameOrder = 1;
constexpr int kindOrder = 4;
constexpr int signatureOrder = 5;
constexpr std::size_t longestSignature = 1023;

NwObj* listedObject(const ShowAttrListView* view) {
    OLObject* object = view && view->object() ? view->object()->getOLObject() : nullptr;
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

// A text that is one number and nothing else.
bool isOneNumber(const char* text) {
    char* end = nullptr;
    std::strtod(text, &end);
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

// The member's signature from its argument list on, or the type behind the arrow.
std::string signatureTail(const MemberRow& member) {
    std::string tail = member.formatSignature();
    if (const std::size_t open = tail.find('('); open != std::string::npos)
        tail.erase(0, open);
    else if (const std::size_t arrow = tail.find("-> "); arrow != std::string::npos)
        tail.erase(0, arrow + 3);
    if (tail.size() > longestSignature)
        tail.resize(longestSignature);
    return tail;
}

int compareRows(std::uintptr_t first, std::uintptr_t second, int key) {
    const auto* a = reinterpret_cast<const ShowAttrListView::Row*>(first);
    const auto* b = reinterpret_cast<const ShowAttrListView::Row*>(second);
    // The least int has no reverse, so it names no key.
    if (!a || !b || key == std::numeric_limits<int>::min())
        return 0;
    int order = 0;
    switch (key < 0 ? -key : key) {
    case nameOrder:
        order = compareNamesNoCase(a->member->name, b->member->name);
        break;
    case kindOrder:
        order = int{b->member->kind} - int{a->member->kind};
        break;
    case signatureOrder:
        order = compareNamesNoCase(signatureTail(*a->member).c_str(),
                                   signatureTail(*b->member).c_str());
        break;
    default:
        return 0;
    }
    return key < 0 ? -order : order;
}

// The values a string member allows: column 1 of the table its "putValuesIntoTable" fills.
void allowedValues(NwObj& object, const MemberRow& member, std::vector<std::string>& choices) {
    Table table(nullptr, List::copyMode);
    TransientObject argument;
    argument.setList(&table);
    TransientObject* arguments[] = {&argument};
    TransientObject result;
    ZYQ_TableString name(member.name);
    MemberAccess request;
    request.result = &result;
    request.name = name.getEntry();
    request.rest = "putValuesIntoTable";
    request.arguments = arguments;
    request.argumentCount = 1;
    if (!object.accessMember(request) || result.getKind() != TransientObject::kindVoid)
        return;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject cell;
        table.getCell(1, row, cell);
        const char* text = cell.getKind() == TransientObject::kindString ? cell.getString() : "";
        choices.emplace_back(text ? text : "");
    }
}

} // namespace

void VantrixAPI::EditShowAttributList(const char* text, ShowAttrListView* view, int row) {
    NwObj* object = listedObject(view);
    const ShowAttrListView::Row* record = object ? view->row(row) : nullptr;
    if (!record || !text)
        return;
    const MemberRow& member = *record->member;
    const std::uint8_t kind =
        member.resultType == dtAny
            ? static_cast<std::uint8_t>(isOneNumber(text) ? TransientObject::kindReal
                                                          : TransientObject::kindString)
            : ShowAttrListView::valueKind(member.resultType);
    TransientObject value;
    value.setFromText(text, kind);
    TransientObject result;
    if (const char* refusal = MemberAccess::assignNamed(*object, member.name, value, result))
        showMessageUtf8(refusal, buttonsOk, iconError);
    // The row shows what the object holds now, taken or refused.
    view->showValue(row);
}

const char* VantrixAPI::EditAttributListAllowed(ShowAttrListView* view, int row,
                                                std::vector<std::string>& choices) {
    static std::string editor;
    editor.clear();
    NwObj* object = listedObject(view);
    const ShowAttrListView::Row* record = object ? view->row(row) : nullptr;
    if (!record)
        return editor.c_str();
    if (NwObjFolder* locking = NwObjFolder::lockingFolder(object->location());
        locking && locking->askUnlockPassword() != 0)
        return editor.c_str();
    const MemberRow& member = *record->member;
    if (record->level == 1 && ShowAttrListView::hasOwnValueKind(member.resultType)) {
        if (member.resultType == dtString)
            allowedValues(*object, member, choices);
        editor = dataTypeName(member.resultType);
        return editor.c_str();
    }
    if (record->level < 0 && object->isKindOf(NwIcon::Class())) {
        ZYQ_TableString name(member.name);
        if (const FreeAttr* attribute =
                static_cast<NwIcon*>(object)->findAttribute(name.getEntry()))
            UserAttributesPage::openValue(*attribute);
    }
    return editor.c_str();
}

ObjLink* VantrixAPI::GetShowAttributListObjLink(ShowAttrListView* view) {
    return view ? view->object() : nullptr;
}

void VantrixAPI::RefreshShowAttributList(ShowAttrListView* view, const ShowAttrListFilter* filter) {
    if (view)
        view->fill(filter ? *filter : ShowAttrListFilter{});
}

VantrixAPI::AttributeListCompare VantrixAPI::GetShowAttributListSortFunc() {
    return compareRows;
}

void VantrixAPI::DeleteShowAttributList(ShowAttrListView* view) {
    delete view;
}
