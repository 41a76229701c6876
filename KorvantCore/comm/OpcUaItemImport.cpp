/*
 * Walks a server's address space from the Objects folder and writes the variables it can read into
 * item tables of a groups table. The walk keeps a stack of Objects still to browse and a set of
 * the keys already queued, so loops in the address space come to an end. Each Browse answer is
 * used at once: Objects join the stack, variables are read and, if they qualify, get a row in
 * their namespace's group. Large groups are split last, also after a failed browse, because rows
 * are added through the row remembered per namespace, which must hold the whole group until then.
 */
#include "KorvantCore/comm/OpcUaItemImport.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>

namespace {

using Binding = OpcUaStackBinding;
using Value = TransientObject;

// Opaque identifiers are cut to this many bytes for the item table; the walk itself keeps and
// compares the full bytes.
constexpr std::size_t longestOpaqueText = 47;

// Columns 3 and 4 are left alone: a new row has no intervals, and a row rewritten by the split
// keeps what it had.
void putItemTable(Table& groups, std::int32_t row, ListVar* variable, std::uint16_t ns) {
    Value cell;
    cell.setOwnedObject(Value::kindListVar, variable, true);
    groups.setCell(1, row, cell, false);
    OpcUaItemsTable::putInteger(groups, 2, row, ns);
}

// Null for a cell without a list variable. The callers dereference the result at once, so they may
// only ask for rows that putItemTable has filled.
List* itemTableAt(const Table& groups, std::int32_t row) {
    Value cell;
    groups.getCell(1, row, cell);
    return cell.getKind() == Value::kindListVar ? cell.getList() : nullptr;
}

void deleteResponse(OpcUa_BrowseResponse* response) {
    if (!response)
        return;
    // The delete call takes the address of an untyped pointer, hence the local copy. One type id
    // serves the answers of Browse and BrowseNext.
    void* object = response;
    Binding::calls().OpcUa_EncodeableObject_Delete(OpcUa_BrowseResponse_TypeId, &object);
}

} // namespace

// The result borrows the node's text, so it must not be used once the node is changed or
// destroyed.
OpcUa_NodeId OpcUaItemImport::Node::view() const {
    OpcUa_NodeId node{};
    node.namespaceIndex = ns;
    node.identifierType = type;
    node.numeric = numeric;
    node.guid = guid;
    if (type == OpcUa_IdentifierType_String)
        node.string = text.c_str();
    else if (type == OpcUa_IdentifierType_Opaque)
        node.opaque = {reinterpret_cast<const std::uint8_t*>(text.data()),
                       static_cast<std::int32_t>(text.size())};
    return node;
}

// Namespace and type lead the key so that equal identifiers of different kinds stay apart: in
// namespace 2 the number 5 gives "2:0:5", the string "5" gives "2:1:5".
std::string OpcUaItemImport::Node::key() const {
    std::string key = std::to_string(ns) + ":" + std::to_string(type) + ":";
    if (type == OpcUa_IdentifierType_Numeric)
        return key + std::to_string(numeric);
    if (type == OpcUa_IdentifierType_Guid)
        return key.append(reinterpret_cast<const char*>(&guid), sizeof guid);
    return key + text;
}

// Nodes that wait need their own copy, as the texts of a reference go away with its browse
// response. Null texts become empty, and a negative opaque length counts as 0.
OpcUaItemImport::Node OpcUaItemImport::copyOf(const OpcUa_NodeId& from) {
    Node node;
    node.ns = from.namespaceIndex;
    node.type = from.identifierType;
    node.numeric = from.numeric;
    node.guid = from.guid;
    if (from.identifierType == OpcUa_IdentifierType_String && from.string)
        node.text = from.string;
    else if (from.identifierType == OpcUa_IdentifierType_Opaque && from.opaque.data)
        node.text.assign(reinterpret_cast<const char*>(from.opaque.data),
                         static_cast<std::size_t>(std::max(from.opaque.length, 0)));
    return node;
}

bool OpcUaItemImport::run() {
    // A default Node is numeric in namespace 0, so the number alone names the Objects folder.
    Node objects;
    objects.numeric = OpcUa_ObjectsFolder;
    waiting_.push_back(objects);
    browsed_.insert(objects.key());
    while (!waiting_.empty()) {
        // Copied out before the pop, since browsing pushes onto the same vector. Taking from the
        // back makes the walk depth first.
        const Node node = waiting_.back();
        waiting_.pop_back();
        if (const OpcUa_StatusCode status = browse(node); OpcUa_IsBad(status)) {
            showMessageUtf8(Binding::statusText(status).c_str(), buttonsOk, iconError);
            splitLargeGroups();
            return false;
        }
    }
    splitLargeGroups();
    return true;
}

OpcUa_StatusCode OpcUaItemImport::browse(const Node& node) {
    const OpcUaStackCalls& c = Binding::calls();
    // A zero-filled view stands for the whole address space, and the null reference type id below
    // asks for references of every type.
    const OpcUa_ViewDescription view{};
    const OpcUa_BrowseDescription description{node.view(),
                                              OpcUa_BrowseDirection_Forward,
                                              OpcUa_NodeId{},
                                              0,
                                              OpcUa_NodeClass_Object | OpcUa_NodeClass_Variable,
                                              OpcUa_BrowseResultMask_NodeClass |
                                                  OpcUa_BrowseResultMask_DisplayName};
    OpcUa_BrowseResponse* response = nullptr;
    OpcUa_StatusCode status =
        c.OpcUa_ClientApi_Browse(client_.channel(), &client_.nextRequest(), &view, 0, 1,
                                 &description, &Binding::responseHeader(), &response);
    for (;;) {
        // The call, the service and the single result can each fail. The shared header must be
        // checked before take, because the reads made there overwrite it.
        if (!OpcUa_IsBad(status))
            status = Binding::responseHeader().serviceResult;
        if (!OpcUa_IsBad(status))
            status = response && response->noOfResults == 1 ? response->results[0].statusCode
                                                            : OpcUa_BadInternalError;
        if (OpcUa_IsBad(status)) {
            deleteResponse(response);
            return status;
        }
        take(response->results[0]);
        const OpcUa_ByteString point = response->results[0].continuationPoint;
        if (!point.data || point.length <= 0) {
            deleteResponse(response);
            return OpcUa_Good;
        }
        // The point stays valid until its response is deleted.
        OpcUa_BrowseResponse* next = nullptr;
        status = c.OpcUa_ClientApi_BrowseNext(client_.channel(), &client_.nextRequest(), 0, 1,
                                              &point, &Binding::responseHeader(), &next);
        deleteResponse(response);
        // This may be null after a failed call; the next turn then returns the bad status, and
        // deleteResponse accepts the null.
        response = next;
    }
}

// Only Objects pass through browsed_ and are followed further; a variable is imported wherever it
// is referenced. An Object met while maxWaitingNodes are waiting is left out, but its key is not
// stored, so a later reference can still queue it.
void OpcUaItemImport::take(const OpcUa_BrowseResult& result) {
    for (std::int32_t i = 0; i < result.noOfReferences; ++i) {
        const OpcUa_ReferenceDescription& reference = result.references[i];
        if (reference.nodeClass == OpcUa_NodeClass_Variable) {
            importVariable(reference);
        } else if (reference.nodeClass == OpcUa_NodeClass_Object &&
                   waiting_.size() < maxWaitingNodes) {
            Node node = copyOf(reference.nodeId);
            if (browsed_.insert(node.key()).second)
                waiting_.push_back(std::move(node));
        }
    }
}

// The value is read only for its status and type, so the response can be deleted before the row is
// written. The reference belongs to the browse response, which browse keeps until take returns.
void OpcUaItemImport::importVariable(const OpcUa_ReferenceDescription& reference) {
    const OpcUa_ReadValueId read{reference.nodeId, OpcUa_Attributes_Value, nullptr, nullptr};
    OpcUa_ReadResponse* response = nullptr;
    const OpcUa_StatusCode status = Binding::calls().OpcUa_ClientApi_Read(
        client_.channel(), &client_.nextRequest(), 0, OpcUa_TimestampsToReturn_Neither, 1, &read,
        &Binding::responseHeader(), &response);
    const bool readable =
        !OpcUa_IsBad(status) && !OpcUa_IsBad(Binding::responseHeader().serviceResult) && response &&
        response->noOfResults == 1 && !OpcUa_IsBad(response->results[0].statusCode) &&
        response->results[0].value.builtInType >= OpcUaType_Boolean &&
        response->results[0].value.builtInType <= OpcUaType_DateTime;
    if (response) {
        void* object = response;
        Binding::calls().OpcUa_EncodeableObject_Delete(OpcUa_ReadResponse_TypeId, &object);
    }
    if (!readable)
        return;
    const OpcUa_NodeId& node = reference.nodeId;
    List& items = groupOf(node.namespaceIndex);
    const std::int32_t row = items.lastUsedRow() + 1;
    std::string identifier;
    const char* type = "String";
    switch (node.identifierType) {
    case OpcUa_IdentifierType_Numeric:
        type = "Numeric";
        identifier = std::to_string(node.numeric);
        break;
    case OpcUa_IdentifierType_Guid: {
        type = "Guid";
        char text[40] = {};
        Binding::calls().OpcUa_Guid_ToStringA(&node.guid, text);
        identifier = text;
        break;
    }
    case OpcUa_IdentifierType_Opaque:
        identifier = copyOf(node).text.substr(0, longestOpaqueText);
        break;
    default:
        identifier = node.string ? node.string : "";
        break;
    }
    OpcUaItemsTable::putString(items, 1, row, type);
    OpcUaItemsTable::putString(items, 2, row, identifier.c_str());
    OpcUaItemsTable::putString(items, 4, row, reference.displayName ? reference.displayName : "");
}

// Looks only among the groups this import added: a group already in the table for the same
// namespace is not extended.
List& OpcUaItemImport::groupOf(std::uint16_t ns) {
    if (const auto found = groupRows_.find(ns); found != groupRows_.end())
        return *itemTableAt(groups_, found->second);
    const std::int32_t row = groups_.lastUsedRow() + 1;
    ListVar* variable = OpcUaItemsTable::newItemTable(("Group" + std::to_string(ns)).c_str());
    List& items = *variable->list();
    putItemTable(groups_, row, variable, ns);
    groupRows_[ns] = row;
    return items;
}

// With 2500 items, "Group2" becomes "Group2a" with rows 1 to 1000, "Group2b" with 1001 to 2000 and
// "Group2c" with 2001 to 2500. New parts go below the last used row, so the row numbers in
// groupRows_ stay right during the loop.
void OpcUaItemImport::splitLargeGroups() {
    for (const auto& [ns, row] : groupRows_) {
        List& first = *itemTableAt(groups_, row);
        const std::int32_t rows = first.lastUsedRow();
        if (rows <= groupSize)
            continue;
        const std::string base = "Group" + std::to_string(ns);
        Value cell;
        groups_.getCell(1, row, cell);
        // The first group keeps its table under the name with "a".
        ListVar* renamed =
            static_cast<ListVar*>(cell.getPointer())->cloneWithName((base + "a").c_str());
        putItemTable(groups_, row, renamed, ns);
        // Fetched again because the cell now holds the renamed variable, not the one that first
        // was taken from.
        List& kept = *itemTableAt(groups_, row);
        char letter = 'b';
        for (std::int32_t start = groupSize + 1; start <= rows; start += groupSize) {
            ListVar* variable = OpcUaItemsTable::newItemTable((base + letter).c_str());
            List& part = *variable->list();
            for (std::int32_t from = start; from < start + groupSize && from <= rows; ++from)
                for (std::int32_t column = 1; column <= 5; ++column) {
                    kept.getCell(column, from, cell);
                    if (cell.getKind() != Value::kindVoid)
                        part.setCell(column, from - start + 1, cell, false);
                }
            putItemTable(groups_, groups_.lastUsedRow() + 1, variable, ns);
            // The letter stops at "z", so the 26th part and later ones carry the same name.
            if (letter < 'z')
                ++letter;
        }
        // Removed from the bottom up, so that no removal shifts a row still to be removed.
        for (std::int32_t from = rows; from > groupSize; --from)
            kept.removeRow(from);
        ListEditor::refreshEditorsOf(kept);
    }
}
