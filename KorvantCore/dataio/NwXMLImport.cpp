// The import: a whole file streamed into calls of the import method or into the import table.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/XmlDocument.h"
#include "KorvantCore/dataio/XmlNodeTable.h"
#include "KorvantCore/dataio/XmlReport.h"
#include "KorvantCore/dataio/XmlSaxImport.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// "The % '%' specified in the object '%' does not exist."
constexpr std::uint32_t missingDestinationMessage = 8583;
// "Error in XML control '%' of object '%': %"
constexpr std::uint32_t methodErrorMessage = 8172;

// Rows count from 1 and keep the order of the element's attributes. An element without attributes
// gives a table without rows, never null, so the import method gets a list in every call.
Table* importedAttributes(const XmlSaxImport::Element& element) {
    Table* table = XmlNodeTable::newAttributeTable();
    std::int32_t row = 1;
    for (const auto& [name, value] : element.attributes) {
        XmlNodeTable::setStringCell(*table, XmlNodeTable::attributeNameColumn, row, name);
        XmlNodeTable::setStringCell(*table, XmlNodeTable::attributeValueColumn, row, value);
        ++row;
    }
    return table;
}

// Rows appended level by level: deeper elements go into the children table of the last row.
class TableImport {
public:
    explicit TableImport(List& table) : current_(&table) {}

    // Compares the element's level with that of the current table. For levels 2, 3, 2 the first
    // element sets the base to 2 and fills row 1, the second opens a children table in row 1 and
    // raises the base to 3, and the third returns to the outer table and fills row 2.
    bool deliver(const XmlSaxImport::Element& element) {
        if (first_) {
            baseLevel_ = element.level;
            first_ = false;
        }
        // The first element cannot come here, since its own level is the base. So an element has
        // been delivered before, and its row, the last one, takes the children table.
        if (element.level > baseLevel_) {
            Table* children = XmlNodeTable::newNarrowNodeTable();
            XmlNodeTable::setTableCell(*current_, XmlNodeTable::narrowChildrenColumn,
                                       current_->lastUsedRow(), children);
            stack_.push_back(current_);
            // Read back from the cell rather than taken from the local pointer, so the following
            // rows go into the table that the cell really holds.
            current_ = XmlNodeTable::tableCell(*current_, XmlNodeTable::narrowChildrenColumn,
                                               current_->lastUsedRow());
            ++baseLevel_;
        }
        // The empty stack ends the climb at the outermost table. If the first element had level 3
        // and one of level 2 follows, it is appended to the outermost table and the base stays 3.
        while (element.level < baseLevel_ && !stack_.empty()) {
            current_ = stack_.back();
            stack_.pop_back();
            --baseLevel_;
        }
        const std::int32_t row = current_->lastUsedRow() + 1;
        XmlNodeTable::setStringCell(*current_, XmlNodeTable::narrowNameColumn, row,
                                    element.localName);
        XmlNodeTable::setStringCell(*current_, XmlNodeTable::narrowValueColumn, row, element.value);
        if (!element.attributes.empty())
            XmlNodeTable::setTableCell(*current_, XmlNodeTable::narrowAttributesColumn, row,
                                       importedAttributes(element));
        return current_ != nullptr;
    }

private:
    // The lists are only pointed to: the outermost is the caller's and the nested ones are reached
    // through the cells of their parent rows.
    List* current_;
    std::vector<List*> stack_;
    // Equals the level of the first element plus the size of stack_, so each push must come with
    // an increment and each pop with a decrement.
    int baseLevel_ = 0;
    bool first_ = true;
};

} // namespace

// The destination is resolved before the file is read, so a missing one is reported without
// touching the file. After the resolving step exactly one of method and table is set, and it
// decides which of the two imports runs.
bool NwXML::openRead() {
    close();
    const std::string destination = readDestination_.getPath().value_or("");
    const std::string objectPath = getPath().value_or("");
    // Kept apart: the method may delete this object.
    const std::string objectName = getName();
    MethodCore* method = nullptr;
    List* table = nullptr;
    if (readMode_ == readsMethod) {
        method = readDestination_.resolveMethod(location(), this);
        if (!method) {
            ResMessage::loadUtf8With3(
                missingDestinationMessage, MsgArg::fromString("Callback Method"),
                MsgArg::fromString(destination.c_str()), MsgArg::fromString(objectPath.c_str()))
                .reportErrorUtf8();
            return false;
        }
    } else {
        // Two kinds of target will do: a table itself, or an NwList2D, whose list is used. An
        // NwList2D that answers no list counts as a missing destination.
        TolvaneObject* target = readDestination_.resolveTarget(location(), this);
        if (target && target->isKindOf(Table::Class()))
            table = static_cast<Table*>(target);
        else if (target && target->isKindOf(NwList2D::Class()))
            table = static_cast<NwList2D*>(target)->list();
        if (!table) {
            ResMessage::loadUtf8With3(missingDestinationMessage, MsgArg::fromString("Table:"),
                                      MsgArg::fromString(destination.c_str()),
                                      MsgArg::fromString(objectPath.c_str()))
                .reportErrorUtf8();
            return false;
        }
        // Done before the file is read, so the table is already reformatted when the file turns
        // out to be unreadable.
        XmlNodeTable::formatNarrow(*table);
    }
    std::string bytes;
    std::string why;
    if (!XmlDocument::readFile(fileName_, bytes, why)) {
        XmlReport::line("openSAXReader: couldn't open file " + XmlReport::quoted(fileName_) + ": " +
                        why);
        return false;
    }
    if (table) {
        TableImport import(*table);
        return XmlSaxImport(
                   context_,
                   [&](const XmlSaxImport::Element& element) { return import.deliver(element); })
            .run(bytes, fileName_);
    }
    // The method may delete this object or itself: the import ends with either.
    ObjLink* self = getObjLink();
    // Both links are asked before each element, ahead of the call, so that neither this object nor
    // the method is used once its object is gone. The links are fetched while both still exist.
    ObjLink* methodObject = method->owner().getObjLink();
    const bool read = XmlSaxImport(context_, [&](const XmlSaxImport::Element& element) {
                          return self->getOLObject() && methodObject->getOLObject() &&
                                 callImportMethod(*method, element, destination, objectName);
                      }).run(bytes, fileName_);
    // From here on only local variables are used, because this object may no longer exist. Each
    // link obtained above is given back once.
    methodObject->forgetIt();
    self->forgetIt();
    return read;
}

// Runs the method to its end for one element before the next is delivered, passing level, local
// name, value and attribute list in this order. The destination and object name come in as
// parameters because the error line may be needed after the method has deleted this object.
bool NwXML::callImportMethod(MethodCore& method, const XmlSaxImport::Element& element,
                             const std::string& destination, const std::string& objectName) {
    ListVar* attributes = ListVar::constructForList(importedAttributes(element), true);
    Interpreter::Arguments arguments;
    for (int i = 0; i < 4; ++i)
        arguments.push_back(TransientObject::allocate());
    arguments[0]->setInteger(element.level);
    arguments[1]->setString(element.localName.c_str());
    arguments[2]->setString(element.value.c_str());
    arguments[3]->setOwnedObject(TransientObject::kindListVar, attributes, true);
    // The method's return value is discarded. Only the interpreter's error text decides whether
    // the import goes on.
    TransientObject::recycle(Interpreter::runUntilReturn(
        Interpreter::pushSynchronousCall(method, this, nullptr, std::move(arguments))));
    const std::string& error = Interpreter::lastSynchronousError();
    if (error.empty())
        return true;
    ResMessage::loadUtf8With3(
        methodErrorMessage, MsgArg::fromString(destination.empty() ? "void" : destination.c_str()),
        MsgArg::fromString(objectName.c_str()), MsgArg::fromString(error.c_str()))
        .showErrorUtf8();
    return false;
}
