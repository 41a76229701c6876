// The members that the method language reaches on an XML interface.
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/XmlNodeTable.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/BuiltinCall.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/ModelFolderAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

namespace {

namespace NwXMLMember {
// The ids tie the names in the rows below to the cases of accessXmlMember. The names of one member
// in different languages share its id, and so do outdated spellings: close is reached by three
// names. A new member needs an id, its rows and a case.
enum Id : std::int32_t {
    filename = 1,
    context = 2,
    importTable = 3,
    importMethod = 4,
    write = 5,
    openDocument = 6,
    close = 7,
    remove = 8,
    setContext = 9,
    getNodes = 10,
    deleteNodes = 11,
    getContainer = 12,
    insertNodes = 13,
    updateNodes = 14,
    newDocument = 15,
    openRead = 16,
    openWrite = 17,
    startElement = 18,
    writeElement = 19,
    endElement = 20,
    addAttribute = 21,
    writeProcessing = 22,
    selectNodes = 23,
    selectChildren = 24,
    getNextNode = 25,
    getNodeName = 26,
    getNodeValue = 27,
    closeChildren = 28,
    getNumberAttributes = 29,
    getAttributeValue = 30,
    getAttributeName = 31,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(filename, "Filename", english, dtString).writable(),
    member(filename, "Dateiname", german, dtString).writable(),
    member(context, "Context", english, dtString).writable(),
    member(context, "Kontext", german, dtString).writable(),
    member(importMethod, "ImportMethod", english, dtMethod).writable(),
    member(importMethod, "ImportMethode", german, dtMethod).writable(),
    member(remove, "remove", english, dtBoolean).method(),
    member(remove, "löschen", german, dtBoolean).method(),
    member(close, "close", english, dtBoolean).method(),
    member(close, "schließen", german, dtBoolean).method(),
    member(openRead, "openRead", english, dtBoolean).method(),
    member(openRead, "öffneLesen", german, dtBoolean).method(),
    member(openWrite, "openWrite", english, dtBoolean).method(),
    member(openWrite, "öffneSchreiben", german, dtBoolean).method(),
    member(startElement, "startElement", english, dtBoolean).method().args({dtString}, 1).help("Element:string"),
    member(startElement, "beginnElement", german, dtBoolean).method().args({dtString}, 1).help("Element:string"),
    member(addAttribute, "addAttribute", english, dtBoolean).method().args({dtString, dtString}, 2).help("Name:string, Value:string"),
    member(addAttribute, "erzeugeAttribut", german, dtBoolean).method().args({dtString, dtString}, 2).help("Name:string, Wert:string"),
    member(writeElement, "writeElement", english, dtBoolean).method().args({dtString, dtString}, 2).help("Name:string, Value:string"),
    member(writeElement, "schreibeElement", german, dtBoolean).method().args({dtString, dtString}, 2).help("Name:string, Wert:string"),
    member(endElement, "endElement", english, dtBoolean).method(),
    member(endElement, "endeElement", german, dtBoolean).method(),
    member(writeProcessing, "writeProcessing", both, dtBoolean).method().args({dtString, dtString}, 2),
    member(openDocument, "openDocument", english, dtBoolean).method(),
    member(openDocument, "öffneDokument", german, dtBoolean).method(),
    member(write, "write", english, dtBoolean).method(),
    member(write, "schreiben", german, dtBoolean).method(),
    member(newDocument, "newDocument", english, dtBoolean).method().args({dtString}, 1).help("Name:string"),
    member(newDocument, "neuesDokument", german, dtBoolean).method().args({dtString}, 1).help("Name:string"),
    member(setContext, "setContext", english, dtBoolean).method().args({dtString}, 1).help("Node:string"),
    member(setContext, "setzeKontext", german, dtBoolean).method().args({dtString}, 1).help("Knoten:string"),
    member(getNodes, "getNodes", english, dtTable).method().args({dtString, dtInteger}, 2).help("Instruction:string, NumberOfLevels:integer"),
    member(getNodes, "holeKnoten", german, dtTable).method().args({dtString, dtInteger}, 2).help("Anweisung:string, AnzahlEbenen:integer"),
    member(deleteNodes, "deleteNodes", english, dtBoolean).method().args({dtString}, 1).help("Instruction:string"),
    member(deleteNodes, "löscheKnoten", german, dtBoolean).method().args({dtString}, 1).help("Anweisung:string"),
    member(insertNodes, "insertNodes", english, dtBoolean).method().args({dtList}, 1).help("NodesTable:list"),
    member(insertNodes, "einfügeKnoten", german, dtBoolean).method().args({dtList}, 1).help("KnotenTabelle:list"),
    member(updateNodes, "updateNodes", english, dtBoolean).method().args({dtList}, 1).help("NodesTable:list"),
    member(updateNodes, "aktualisiereKnoten", german, dtBoolean).method().args({dtList}, 1).help("KnotenTabelle:list"),
    member(getContainer, "getContainer", english, dtTable).method().args({dtInteger}, 1).help("Depth:integer"),
    member(getContainer, "holeContainer", german, dtTable).method().args({dtInteger}, 1).help("Tiefe:integer"),
    member(selectNodes, "selectNodes", english, dtBoolean).method().args({dtString}, 1).help("Instruction:string"),
    member(selectNodes, "selektiereKnoten", german, dtBoolean).method().args({dtString}, 1).help("Anweisung:string"),
    member(getNextNode, "getNextNode", english, dtBoolean).method(),
    member(getNextNode, "holeNächstenKnoten", german, dtBoolean).method(),
    member(getNodeName, "getNodeName", english, dtString).method(),
    member(getNodeName, "holeKnotenNamen", german, dtString).method(),
    member(getNodeValue, "getNodeValue", english, dtString).method(),
    member(getNodeValue, "holeKnotenWert", german, dtString).method(),
    member(selectChildren, "selectChildren", english, dtBoolean).method(),
    member(selectChildren, "selektiereKinder", german, dtBoolean).method(),
    member(closeChildren, "closeChildren", english, dtBoolean).method(),
    member(closeChildren, "schliesseKinder", german, dtBoolean).method(),
    member(getNumberAttributes, "getNumberAttributes", english, dtInteger).method(),
    member(getNumberAttributes, "holeAnzahlAttribute", german, dtInteger).method(),
    member(getAttributeValue, "getAttributeValue", english, dtString).method().args({dtAny}, 1).help("Parameter:any"),
    member(getAttributeValue, "holeAttributWert", german, dtString).method().args({dtAny}, 1).help("Parameter:any"),
    member(getAttributeName, "getAttributeName", english, dtString).method().args({dtInteger}, 1).help("Position:integer"),
    member(getAttributeName, "holeAttributName", german, dtString).method().args({dtInteger}, 1).help("Position:integer"),
    member(importTable, "ImportTable", outdated, dtPath).writable(),
    member(importTable, "ImportTabelle", outdated, dtPath).writable(),
    member(close, "schliessen", outdated, dtBoolean).method().help("schließen"),
    endOfRows(NwXML::members),
};
// clang-format on
} // namespace NwXMLMember

// The index counts from 0 and must stay below the number of arguments that the member's row
// declares, as with 0 and 1 for the two strings of writeElement. An argument without text reads as
// an empty string.
std::string stringArgument(const MemberAccess& request, std::int32_t index) {
    const char* text = request.arguments[index]->getString();
    return text ? text : "";
}

// A table result: held by a new list variable named as the member was called.
void answerTable(MemberAccess& request, Table* table) {
    // The table is wrapped because the result carries a list variable, not a bare table. Taking
    // the text from the request makes the variable answer to the name the script used, English or
    // German; without a name it gets none.
    ListVar* variable = ListVar::constructForList(table, true);
    variable->setText(request.name ? request.name->getText() : nullptr, 0);
    request.result->setOwnedObject(TransientObject::kindListVar, variable, true);
}

// Whether the object is a table or a list object holding one.
bool isImportTable(const TolvaneObject* target) {
    // An NwList2D passes by its kind alone. Whether it has a list at the time of the import is
    // tested by openRead, which needs the list itself.
    if (!target)
        return false;
    if (target->isKindOf(Table::Class()))
        return true;
    return target->isKindOf(NwList2D::Class());
}

} // namespace

// The member table and its rows refer to each other, which works because only addresses are
// needed. With constinit both are set up without code at program start, so no initializer
// elsewhere can meet them half built.
constinit MemberTable NwXML::members("NwXML", NwXMLMember::rows);

// Starts from the list the base class built, so the icon's members stay visible beside the ones
// added here.
std::unique_ptr<MemberList> NwXML::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

// The base class is handed over as a callable, so NwIcon is asked only if the member table makes
// the call.
int NwXML::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

bool NwXML::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// Gives the member table two ways on: an id found in the rows goes to accessXmlMember, and the
// other callable passes the unchanged request to the base class.
bool NwXML::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessXmlMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Serves ImportMethod and ImportTable, which share one stored path; readMode_ tells which of them
// it belongs to. The mode parameter names the member being accessed, not the current state.
bool NwXML::accessImportDestination(MemberAccess& request, std::int32_t mode) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        // Only the member that matches the mode shows the path. While a method is the destination,
        // readMode_ is 2, so reading ImportTable, which asks with mode 1, gives void.
        if (readMode_ == mode)
            result.setObjectFromPath(&readDestination_, location());
        else
            result.setVoid();
        // The ownership flag belongs to the shared path, so it is reported the same for both
        // members, even when the value read is void.
        request.ownership = (ownFlags_ & ownReadDestination) ? 1 : 0;
        return true;
    }
    const PathVar destination = PathVar::fromValue(*request.assigned);
    // Resolved here only to test it. What is kept is the path, not the object found, so openRead
    // resolves it again and can still find it missing if the object was renamed or deleted
    // meanwhile.
    const bool valid = mode == readsMethod
                           ? destination.resolveMethod(location(), this) != nullptr
                           : isImportTable(destination.resolveTarget(location(), this));
    // A refused assignment leaves both the old path and the old mode in place. The error travels
    // in the result; the answer is still true, since the member itself was recognized.
    if (!valid) {
        const std::string text = destination.getPath().value_or("");
        result.setErrorIdArg(mode == readsMethod ? noValidMethodMessage : noValidTableMessage,
                             MsgArg::fromString(text.c_str()));
        return true;
    }
    // Path and mode change together. Assigning a table to ImportTable while a method was set
    // therefore turns the mode to 1, and ImportMethod reads as void from then on.
    setReadDestination(destination, mode);
    return true;
}

// The answer says whether the id is handled here, not whether the operation worked. Success or
// failure goes into the result, so a failed openDocument still returns true with false as its
// value.
bool NwXML::accessXmlMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool assign = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwXMLMember::filename:
    case NwXMLMember::context:
        if (assign) {
            // A value without text is taken as an empty string, so the setters get a valid string
            // in either case.
            const char* text = request.assigned->getString();
            if (id == NwXMLMember::filename)
                setFileName(text ? text : "");
            else
                setContext(text ? text : "");
        } else {
            result.setString(id == NwXMLMember::filename ? fileName_.c_str() : context_.c_str());
            // The masked flag is reduced to 0 or 1, as its bit differs by member. With all flags
            // set (15) the context gives 15 & 2 = 2, which is reported as 1.
            request.ownership =
                (ownFlags_ & (id == NwXMLMember::filename ? ownFilename : ownContext)) ? 1 : 0;
        }
        return true;
    case NwXMLMember::importMethod:
        return accessImportDestination(request, readsMethod);
    case NwXMLMember::importTable:
        return accessImportDestination(request, readsTable);
    // When access is refused, the document is not opened and this case leaves the result as the
    // check left it. The same pattern is used by the other cases that reach the file.
    case NwXMLMember::openDocument:
        // A model reads files outside its own folder only where it may reach the computer.
        if (!ModelFolderAccess::refuseForMember(request, fileName_))
            result.setBoolean(this->openDocument());
        return true;
    // No access check is made here; write makes one before the document goes to the file.
    case NwXMLMember::newDocument:
        result.setBoolean(this->newDocument(stringArgument(request, 0)));
        return true;
    // Stricter than opening: the check here takes no file name, so unlike openDocument it makes no
    // distinction for the model's own folder.
    case NwXMLMember::write:
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(writeDocument());
        return true;
    case NwXMLMember::close:
        result.setBoolean(this->close());
        return true;
    // Closing comes before the check, so a refused removal still releases the open document, the
    // selections and the nodes.
    case NwXMLMember::remove: {
        this->close();
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(removeFile());
        return true;
    }
    // Starts the sequential way of writing, which goes through writer_ and not through the
    // document tree. The document is closed first, even when the check then refuses. The intended
    // order of calls is openWrite, then startElement, addAttribute or writeElement, then
    // endElement.
    case NwXMLMember::openWrite:
        this->close();
        if (!Interpreter::refuseComputerAccess(request))
            result.setBoolean(writer_.open(fileName_));
        return true;
    // This case and the other writer_ cases below make no access check of their own: openWrite is
    // the one case here that gives writer_ a file, and it checks first.
    case NwXMLMember::startElement:
        result.setBoolean(writer_.startElement(stringArgument(request, 0)));
        return true;
    case NwXMLMember::writeElement:
        result.setBoolean(
            writer_.writeElement(stringArgument(request, 0), stringArgument(request, 1)));
        return true;
    case NwXMLMember::addAttribute:
        result.setBoolean(
            writer_.addAttribute(stringArgument(request, 0), stringArgument(request, 1)));
        return true;
    case NwXMLMember::endElement:
        result.setBoolean(writer_.endElement());
        return true;
    case NwXMLMember::writeProcessing:
        result.setBoolean(
            writer_.writeProcessing(stringArgument(request, 0), stringArgument(request, 1)));
        return true;
    // The import method may delete this object while openRead runs. Afterwards only the result is
    // touched, which belongs to the request, and no member of this object may be read here.
    case NwXMLMember::openRead:
        // A model reads files outside its own folder only where it may reach the computer.
        if (!ModelFolderAccess::refuseForMember(request, fileName_))
            result.setBoolean(this->openRead());
        return true;
    case NwXMLMember::setContext:
        result.setBoolean(setContextNode(stringArgument(request, 0)));
        return true;
    case NwXMLMember::selectNodes:
        result.setBoolean(this->selectNodes(stringArgument(request, 0)));
        return true;
    // The script gets a list in every case, so a failed selection shows as a table without rows
    // rather than as void.
    case NwXMLMember::getNodes:
        answerTable(request,
                    this->getNodes(stringArgument(request, 0), request.arguments[1]->getInteger()));
        return true;
    // Hands out an empty node table for the script to fill with rows and pass to insertNodes or
    // updateNodes.
    case NwXMLMember::getContainer:
        answerTable(request, XmlNodeTable::newNodeTable());
        return true;
    case NwXMLMember::getNextNode:
        result.setBoolean(this->getNextNode());
        return true;
    case NwXMLMember::getNodeName:
        result.setString(currentNodeName().c_str());
        return true;
    case NwXMLMember::getNodeValue:
        result.setString(currentNodeValue().c_str());
        return true;
    case NwXMLMember::selectChildren:
        result.setBoolean(this->selectChildren());
        return true;
    case NwXMLMember::closeChildren:
        result.setBoolean(this->closeChildren());
        return true;
    case NwXMLMember::getNumberAttributes:
        result.setInteger(attributeCount());
        return true;
    case NwXMLMember::getAttributeName:
        result.setString(attributeName(request.arguments[0]->getInteger()).c_str());
        return true;
    // The kind of the argument selects the overload: a string is looked up as an attribute name,
    // an integer as a position. So 2 asks for the attribute at position 2, while "2" asks for one
    // that is named 2.
    case NwXMLMember::getAttributeValue: {
        const TransientObject& parameter = *request.arguments[0];
        const std::uint8_t kind = parameter.getKind();
        if (kind == TransientObject::kindString) {
            result.setString(attributeValue(stringArgument(request, 0)).c_str());
        } else if (kind == TransientObject::kindInteger) {
            // The integer kind is handled apart from the other number kinds. Those must pass
            // fitsInteger first, because converting a floating-point value outside the range of
            // the target type is undefined in C++.
            result.setString(attributeValue(parameter.getInteger()).c_str());
        } else if (TransientObject::isNumberKind(kind) &&
                   TransientObject::fitsInteger(parameter.getNumber())) {
            result.setString(
                attributeValue(static_cast<std::int32_t>(parameter.getNumber())).c_str());
        } else {
            // The message counts arguments from 1, so this is the parameter read above as
            // arguments[0].
            BuiltinCall::argEitherTypeError(request, 1, dtInteger, dtString);
        }
        return true;
    }
    // Both members take the same kind of table and differ only in the method called. When the
    // argument holds no list, the result is left as it came in.
    case NwXMLMember::insertNodes:
    case NwXMLMember::updateNodes:
        // Without a table the call does nothing.
        if (const List* table = request.arguments[0]->getList())
            result.setBoolean(id == NwXMLMember::insertNodes ? this->insertNodes(*table)
                                                             : this->updateNodes(*table));
        return true;
    case NwXMLMember::deleteNodes:
        result.setBoolean(this->deleteNodes(stringArgument(request, 0)));
        return true;
    // Each id of the enum has a case above, so this is reached only by an id that was added to the
    // rows without one.
    default:
        return false;
    }
}
