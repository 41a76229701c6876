/*
 * Keeps a menu's entries and active flag and converts them to and from an object-file block and a
 * two-column table. Entries hold only the path of a method; runEntry resolves it when the entry is
 * chosen and queues the call instead of making it directly. writeTo and readBody must agree on the
 * keywords, as toTable and fromTable must on text in column 1 and path in column 2.
 */
#include "KorvantCore/reports/BaseMenu.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>

BaseMenu::BaseMenu(const BaseMenu& other) : entries_(other.entries_), active_(other.active_) {}

bool BaseMenu::equal(const BaseMenu* a, const BaseMenu* b) {
    // With at least one pointer null, a == b holds only when both are.
    if (!a || !b)
        return a == b;
    return a->active_ == b->active_ && a->entries_ == b->entries_;
}

void BaseMenu::toTable(const BaseMenu* menu, TransientObject& result, const char* name) {
    constexpr std::uint8_t tableType = 6;
    ListVar* variable = ListVar::withNewList(tableType, name);
    List& table = *variable->list();
    for (std::int32_t column = 1; column <= 2; ++column)
        table.setColumnDataType(column, dtString);
    table.makeOwn(List::formatPart);
    table.format()->setMaxColumn(2);
    table.format()->setMaxRow(tableRows);
    TransientObject cell;
    // Entries beyond the table's rows are left out: of 20 entries the first 15 appear. Vector
    // index 0 goes to row 1.
    const std::size_t count =
        menu ? std::min(menu->entries_.size(), static_cast<std::size_t>(tableRows)) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t row = static_cast<std::int32_t>(i) + 1;
        cell.setString(BaseDLL::toUtf8String(menu->entries_[i].text).c_str());
        table.setCell(1, row, cell, false);
        cell.setString(menu->entries_[i].path.c_str());
        table.setCell(2, row, cell, false);
    }
    result.setOwnedObject(TransientObject::kindListVar, variable, true);
}

void BaseMenu::fromTable(const List& table, std::size_t limit) {
    entries_.clear();
    TransientObject text;
    TransientObject path;
    const std::int32_t last = table.lastUsedRow();
    // The limit counts rows, not entries added: with limit 3 and no string in row 2, at most two
    // entries result.
    for (std::int32_t row = 1; row <= last && static_cast<std::size_t>(row) <= limit; ++row) {
        table.getCell(1, row, text);
        if (text.getKind() != TransientObject::kindString)
            continue;
        table.getCell(2, row, path);
        const char* method = path.getKind() == TransientObject::kindString ? path.getString() : "";
        addEntry(BaseDLL::toUnicodeString(text.getString()), method ? method : "");
    }
}

void BaseMenu::addEntry(std::u16string text, std::string path) {
    entries_.push_back({std::move(text), std::move(path)});
}

void BaseMenu::showNoMethod(const NwObj* object, const std::string& path) {
    const char* name = object ? object->getName() : nullptr;
    ResMessage::loadUtf8With2(noMethodMessage, MsgArg::fromString(name && *name ? name : "void"),
                              MsgArg::fromString(path.c_str()))
        .showErrorUtf8();
}

// The index counts from 0. An index past the end returns false silently, while a path without a
// method also shows the message.
bool BaseMenu::runEntry(std::size_t index, NwObj& object, bool useParentSelection) const {
    if (index >= entries_.size())
        return false;
    const std::string& pathText = entries_[index].path;
    PathVar path;
    path.assignText(pathText.c_str());
    MethodCore* method = path.resolveMethod(&object, &object);
    if (!method) {
        showNoMethod(&object, pathText);
        return false;
    }
    if (method->parameterCount() == 0) {
        Interpreter::queueCall(*method, &object);
        return true;
    }
    // A method with parameters gets the objects selected in the frame, or in the frame around
    // it when the menu is the frame's context menu there.
    if (object.getClass() != Network::Class())
        return true;
    const Network* frame = static_cast<Network*>(&object);
    NwObj* parent = frame->location();
    // The class is compared before the cast, since static_cast checks nothing at run time. Without
    // a parent frame the selection comes from the frame itself.
    if (useParentSelection && parent && parent->getClass() == Network::Class())
        frame = static_cast<Network*>(parent);
    std::vector<NwObj*> selection;
    frame->collectSelection(selection);
    ListVar* variable = ListVar::withNewList(ldtList, nullptr);
    // The objects fill rows 1 upwards of column 1; with nothing selected the method still gets a
    // list, an empty one.
    variable->list()->setColumnDataType(1, ldtObject);
    TransientObject cell;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        cell.setObject(selection[i]);
        variable->list()->setCell(1, static_cast<std::int32_t>(i) + 1, cell, false);
    }
    // Allocated instead of local because the call is only queued and may run after this function
    // has returned. This single argument is passed whatever number of parameters the method has.
    TransientObject* argument = TransientObject::allocate();
    argument->setOwnedObject(TransientObject::kindListVar, variable, true);
    Interpreter::queueCallWithArgs(*method, &object, nullptr,
                                   Interpreter::ArgumentView(&argument, 1));
    return true;
}

std::size_t BaseMenu::memUsage() const {
    // Two pointers per slot of capacity, used or not, then both string lengths plus 2 per entry: a
    // text of 4 units and a path of 10 characters add 16.
    std::size_t bytes = entries_.capacity() * 2 * sizeof(void*);
    for (const Entry& entry : entries_)
        bytes += entry.path.size() + entry.text.size() + 2;
    return bytes;
}

void BaseMenu::writeTo(ObjFileWriter& writer, const char16_t* title) const {
    // Written only when true; a menu being read starts inactive, so a missing keyword means the
    // same as false.
    if (active_) {
        writer.writeKeyword("Active");
        writer.writeBool(true);
    }
    if (title) {
        writer.writeKeyword("Title");
        writer.writeWideString(title);
    }
    for (const Entry& entry : entries_) {
        writer.writeKeyword("-");
        writer.writeWideString(entry.text.c_str());
        writer.writeString(entry.path.c_str());
    }
}

std::unique_ptr<BaseMenu> BaseMenu::readMenuBlock(ObjFileReader& reader) {
    auto menu = std::make_unique<BaseMenu>();
    // Passing no title means that a title in the block is read and dropped. The move is needed
    // because the conditional expression would otherwise copy the unique_ptr.
    return menu->readBody(reader, nullptr) ? std::move(menu) : nullptr;
}

// Adds to the entries already held. The result is true once any keyword was met, even an unknown
// one or an entry that was not kept.
bool BaseMenu::readBody(ObjFileReader& reader, std::u16string* title) {
    bool read = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        read = true;
        if (std::strcmp(keyword, "Active") == 0) {
            reader.consumeKeyword();
            active_ = reader.readBool();
        } else if (std::strcmp(keyword, "Title") == 0) {
            reader.consumeKeyword();
            // Read even when no title is wanted, so that the reader moves past the value. An empty
            // title leaves the caller's string unchanged.
            const char16_t* text = reader.readWideString();
            if (title && text && *text)
                *title = text;
        } else if (std::strcmp(keyword, "-") == 0) {
            reader.consumeKeyword();
            // This read hides the outer flag, which is already true.
            const char16_t* read = reader.readWideString();
            // Copied before the path is read, so it does not depend on the reader keeping its
            // earlier string.
            std::u16string text = read ? read : u"";
            const char* path = reader.readOptionalString();
            // An entry without text is dropped; one without a path stays, with an empty path.
            if (!text.empty())
                addEntry(std::move(text), path ? path : "");
            reader.skipToNextLine();
        } else {
            // Unknown keywords are passed over, so a block that contains them still loads.
            reader.skipKeyword();
        }
    }
    return read;
}
