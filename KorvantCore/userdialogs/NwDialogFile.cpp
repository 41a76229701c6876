// The keyword block of a user-defined dialog and of its items, written in the present form and
// read in the older ones too.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/userdialogs/DialogItemRecord.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace NwDialogKeyword {
// Ids start at 1 because find reports an unknown keyword as 0, which readOwnKeyword relies on.
enum Id : std::int32_t {
    x = 1,
    y,
    callbackMethod,
    openEntry,
    applyEntry,
    cancelEntry,
    showSB,
    behavior,
    openModal,
    nestedElements,
    width,
    height,
    elements,
};

// The row with a null name ends the table. width, height and elements are read but not written by
// writeTo.
constinit const KeywordRow rows[] = {
    {x, "x"},
    {y, "y"},
    {callbackMethod, "callbackMethod"},
    {openEntry, "openEntry"},
    {applyEntry, "applyEntry"},
    {cancelEntry, "cancelEntry"},
    {showSB, "showSB"},
    {behavior, "behavior"},
    {openModal, "openModal"},
    {nestedElements, "nestedElements"},
    {width, "width"},
    {height, "height"},
    {elements, "elements"},
    {0, nullptr},
};
} // namespace NwDialogKeyword

constinit KeywordTable NwDialog::keywords("NwEnhancedDialog", NwDialogKeyword::rows);

namespace {

// Below this version a list's caption is narrow text whose entries end in character 247.
constexpr std::int64_t wideListCaptionVersion = 14000991;
constexpr char16_t oldEntrySeparator = 247;
constexpr char wideStringStart = '\x93';
// Below this major version a tab control's caption names its pages, and an own item of a nested
// list is placed by its path.
constexpr int pagesOfCaptionVersion = 11;

std::string text(const char* read) {
    return read ? read : "";
}

std::int16_t short16(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

} // namespace

// Writes a setting under its keyword only when its own mark is set. An inherited setting is left
// out, so that after loading it has no mark and afterLoad fetches it from the origin.
bool NwDialog::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwEnhancedDialog");
    if (!NwIcon::writeTo(writer))
        return false;
    if (flags_ & ownX) {
        writer.writeKeyword("x");
        writer.writeSpacedInt(dialogX_);
    }
    if (flags_ & ownY) {
        writer.writeKeyword("y");
        writer.writeSpacedInt(dialogY_);
    }
    if (flags_ & ownCallbackMethod) {
        writer.writeKeyword("callbackMethod");
        PathVar::writeTo(&callback_, writer);
    }
    // Runs parallel to argumentKeys, so both arrays must keep the same order; the close argument
    // is saved as cancelEntry.
    const std::pair<Flag, const std::string*> arguments[] = {{ownOpenArgument, &openArgument_},
                                                             {ownApplyArgument, &applyArgument_},
                                                             {ownCloseArgument, &closeArgument_}};
    const char* const argumentKeys[] = {"openEntry", "applyEntry", "cancelEntry"};
    for (std::size_t i = 0; i < std::size(arguments); ++i)
        if (flags_ & arguments[i].first) {
            writer.writeKeyword(argumentKeys[i]);
            writer.writeString(arguments[i].second->c_str());
        }
    if (flags_ & ownShowStandardButtons) {
        writer.writeKeyword("showSB");
        writer.writeBool(has(showStandardButtonsFlag));
    }
    if (flags_ & ownLocked) {
        writer.writeKeyword("behavior");
        // The saved digit is inverted: 0 means locked, 1 means not locked. readOwnKeyword turns it
        // back the same way.
        writer.writeSpacedInt(has(lockedFlag) ? 0 : 1);
    }
    if (flags_ & ownOpenModal) {
        writer.writeKeyword("openModal");
        writer.writeBool(has(openModalFlag));
    }
    if (!items_.empty()) {
        writer.beginBlock("nestedElements");
        writer.beginNumberedBlock("DE_array", static_cast<int>(items_.size()));
        for (const auto& item : items_)
            item->writeTo(writer);
        writer.endBlock();
        writer.endBlock();
    }
    writer.endBlock();
    return true;
}

int NwDialog::readFrom(ObjFileReader& reader) {
    // The keyword is still unread when it is looked up. readOwnKeyword consumes it only if it
    // knows it, so that NwIcon::readFrom finds an unknown one in place.
    while (const char* keyword = reader.nextBlockKeyword())
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    return 0;
}

bool NwDialog::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    using namespace NwDialogKeyword;
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    reader.consumeKeyword();
    switch (id) {
    case x:
        dialogX_ = short16(reader.readInt());
        flags_ |= ownX;
        break;
    case y:
        dialogY_ = short16(reader.readInt());
        flags_ |= ownY;
        break;
    case callbackMethod:
        callback_.readFrom(reader);
        flags_ |= ownCallbackMethod;
        break;
    case openEntry:
        openArgument_ = text(reader.readString());
        flags_ |= ownOpenArgument;
        break;
    case applyEntry:
        applyArgument_ = text(reader.readString());
        flags_ |= ownApplyArgument;
        break;
    case cancelEntry:
        closeArgument_ = text(reader.readString());
        flags_ |= ownCloseArgument;
        break;
    case showSB:
        // The value and the own mark are separate bits: reading false clears the value bit yet
        // still sets the mark, so the setting does not follow the origin.
        flags_ = reader.readBool() ? flags_ | showStandardButtonsFlag
                                   : flags_ & ~showStandardButtonsFlag;
        flags_ |= ownShowStandardButtons;
        break;
    case behavior:
        flags_ = reader.readDigit() == 0 ? flags_ | lockedFlag : flags_ & ~lockedFlag;
        flags_ |= ownLocked;
        break;
    case openModal:
        flags_ = reader.readBool() ? flags_ | openModalFlag : flags_ & ~openModalFlag;
        flags_ |= ownOpenModal;
        break;
    case width:
    case height:
        reader.readInt();
        break;
    case nestedElements:
        while (const char* inner = reader.nextBlockKeyword()) {
            if (std::strcmp(inner, "DE_array") != 0) {
                reader.skipKeyword();
                continue;
            }
            reader.consumeKeyword();
            // Marks where this block's items begin, so that placeByPaths leaves those already in
            // the list alone.
            const std::size_t first = items_.size();
            readItemList(reader, items_);
            if (reader.majorVersion() <= pagesOfCaptionVersion)
                placeByPaths(first);
        }
        break;
    case elements: {
        // The older form: a flat list, placed by the paths from the last item to the first.
        DialogItem::Children flat;
        // This list has no count in front, so it is read without readItemList, which would consume
        // one.
        readItemBlocks(reader, flat);
        const std::size_t first = items_.size();
        for (auto& item : flat)
            items_.push_back(std::move(item));
        placeByPaths(first);
        break;
    }
    }
    return true;
}

void NwDialog::readItemList(ObjFileReader& reader, DialogItem::Children& into) {
    // The count is consumed but not used; the blocks are read until the reader finds no further
    // keyword in this one.
    reader.readIntOpenBlock();
    readItemBlocks(reader, into);
}

// Reads items recursively: readItem comes back here through readItemList for its children. A null
// item, of a type that cannot be made, is left out and reading goes on with the next block.
void NwDialog::readItemBlocks(ObjFileReader& reader, DialogItem::Children& into) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "DE") != 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        if (std::unique_ptr<DialogItem> item = readItem(reader))
            into.push_back(std::move(item));
    }
}

// Collects the values in a record first and makes the item at the end, because the type decides
// which item is made and the keywords are accepted in any order. Children are read along the way,
// so they exist before the item that will hold them.
std::unique_ptr<DialogItem> NwDialog::readItem(ObjFileReader& reader) {
    DialogItemRecord record;
    DialogItem::Children children;
    std::string narrowCaption;
    bool narrow = false;
    const bool oldLists = reader.fileVersion() < wideListCaptionVersion;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string key = keyword;
        if (key == "DE_array") {
            reader.consumeKeyword();
            readItemList(reader, children);
            continue;
        }
        reader.consumeKeyword();
        if (key == "ptr") {
            record.savedNumber = reader.readHex();
        } else if (key == "org") {
            record.originNumber = reader.readHex();
        } else if (key == "type") {
            // Clamped before narrowing: 300 becomes 255, whereas a bare cast would give 44, a
            // different type number.
            record.type = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 255));
        } else if (key == "sensitive") {
            record.sensitive = reader.readBool();
        } else if (key == "ident") {
            record.name = text(reader.readString());
        } else if (key == "text" || key == "ValueStr") {
            // Even an old file can hold a wide string, so the first byte decides. Text without
            // that start is read raw and converted after the loop.
            if (oldLists && reader.peekByte() != wideStringStart) {
                // What the text holds shows once the type is known.
                narrowCaption = text(reader.readRawString());
                narrow = true;
            } else {
                const char16_t* read = reader.readWideString();
                record.caption = read ? read : u"";
            }
        } else if (key == "itemEntry") {
            record.argument = text(reader.readString());
        } else if (key == "tabName") {
            record.path = text(reader.readString());
        } else if (key == "x" || key == "y" || key == "width" || key == "height") {
            const std::int16_t value = short16(reader.readInt());
            (key == "x"       ? record.x
             : key == "y"     ? record.y
             : key == "width" ? record.width
                              : record.height) = value;
        } else if (key == "ValueInt") {
            record.selection = reader.readInt();
        } else if (key == "ValueActive") {
            // The value may be saved as a number or in the form that readBool takes; the next byte
            // tells which, and a number other than 0 counts as checked.
            const bool digit = std::isdigit(static_cast<unsigned char>(reader.peekByte())) != 0;
            record.checked = digit ? reader.readInt() != 0 : reader.readBool();
        } else if (key == "infoGroup") {
            record.groupId = reader.readInt();
        } else if (key == "infoEditType") {
            record.editType = reader.readInt();
        } else if (key == "editMasking") {
            record.masking = reader.readBool();
        } else if (key == "ValuePath" || key == "infoPath") {
            record.tablePath.readFrom(reader);
        } else if (key == "ValueImage" || key == "infoImage") {
            record.imageName = text(reader.readString());
        } else {
            reader.skipValue();
        }
    }
    if (narrow) {
        const bool list =
            record.type == DialogItem::typeComboBox || record.type == DialogItem::typeListBox;
        record.caption =
            list ? BaseDLL::toUnicodeString(BaseDLL::ConvertAnsiToUtf8(narrowCaption.c_str()))
                 : BaseDLL::toUnicodeString(narrowCaption.c_str());
        // Replaced after the conversion, where the old separator is a single UTF-16 unit: "A",
        // character 247, "B" becomes A and B split by entrySeparator. In UTF-8 that character
        // takes two bytes.
        if (list)
            std::replace(record.caption.begin(), record.caption.end(), oldEntrySeparator,
                         DialogItem::entrySeparator);
    }
    std::unique_ptr<DialogItem> item = DialogItem::make(*this, record);
    if (!item) {
        // The children go with the item, but they have registered their numbers and perhaps an
        // origin; both must be forgotten before the vector destroys them.
        for (const auto& child : children)
            dropReadItem(*child);
        return nullptr;
    }
    ObjFileReader::registerSavedRecord(item.get(), static_cast<int>(record.savedNumber),
                                       ObjFileReader::SavedRecordKind::dialogItem);
    // The origin may not have been read yet, so the link waits for relocate.
    if (record.originNumber)
        pendingOrigins_.emplace_back(item.get(), record.originNumber);
    // Old tabs save their pages as caption entries. A caption with the entries "One" and "Two"
    // adds two pages with these names and captions under the tab's full path; they join the
    // children so that the loop below puts them in like pages read from the file.
    if (item->type() == DialogItem::typeTab && reader.majorVersion() < pagesOfCaptionVersion)
        for (const std::u16string& page : item->entries()) {
            DialogItemRecord pageRecord;
            pageRecord.type = DialogItem::typeTabPage;
            pageRecord.name = BaseDLL::toUtf8String(page);
            pageRecord.caption = page;
            pageRecord.path = item->fullPath();
            children.push_back(DialogItem::make(*this, pageRecord));
        }
    for (auto& child : children) {
        if (item->children() && item->accepts(child->type()))
            item->children()->push_back(std::move(child));
        else
            dropReadItem(*child);
    }
    return item;
}

void NwDialog::placeByPaths(std::size_t first) {
    // Counts down from the last item to `first`: with 5 items and first 3 it visits 4, then 3.
    // Taking out entry i shifts just the entries behind it, which have been visited. If nothing
    // was added, the loop does not run.
    for (std::size_t i = items_.size(); i-- > first;) {
        if (items_[i]->path().empty() || items_[i]->inherited())
            continue;
        // Taken out of the list before placing, so that placeItem gets sole ownership and the
        // search for the container cannot meet the item itself.
        std::unique_ptr<DialogItem> item = std::move(items_[i]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
        placeReadItem(std::move(item));
    }
}

void NwDialog::placeReadItem(std::unique_ptr<DialogItem> item) {
    if (!item->path().empty() && !findByPath(item->path())) {
        // A path that names no container is dropped; the item stays at the top.
        consoleWriteLine(("NwDialog (" + getPath().value_or("") + "): DialogItem '" +
                          item->fullPath() + "' has an invalid path that will be removed")
                             .c_str(),
                         consoleMessage);
        item->setPath("");
    }
    // On failure placeItem leaves the item here, to be destroyed at the end of this method; its
    // number and those of its children are forgotten first.
    if (!placeItem(item))
        dropReadItem(*item);
}

// Does not delete the item; it removes the records that still point to it and to its children. An
// entry left in pendingOrigins_ would make relocate write through a dead pointer.
void NwDialog::dropReadItem(DialogItem& item) {
    if (item.children())
        for (const auto& child : *item.children())
            dropReadItem(*child);
    ObjFileReader::forgetSavedRecord(&item);
    std::erase_if(pendingOrigins_, [&](const auto& pending) { return pending.first == &item; });
}

void NwDialog::relocate() {
    NwIcon::relocate();
    callback_.relocate();
    // A saved number may name an item of any dialog: only one of the origin dialog's, of the
    // same type, is an origin.
    const NwDialog* from = originDialog();
    for (auto [item, number] : pendingOrigins_) {
        auto* found = static_cast<DialogItem*>(
            ObjFileReader::lookupSavedRecord(number, ObjFileReader::SavedRecordKind::dialogItem));
        const bool fits = found && from && found->type() == item->type() && from->holdsItem(*found);
        // An origin that does not fit becomes null, so the item counts as own; if it has no name
        // either, checkReadItems removes it.
        item->setOrigin(fits ? found : nullptr);
    }
    pendingOrigins_.clear();
}

void NwDialog::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    // Relies on relocate having linked the origins. Settings read from the file carry their mark,
    // so ~flags_ picks the rest.
    NwDialog* from = originDialog();
    if (from)
        takeSettingsFrom(*from, ~flags_ & ownAll);
    else
        flags_ |= ownOpenModal;
    checkReadItems(items_);
}

void NwDialog::checkReadItems(DialogItem::Children& list) {
    for (auto it = list.begin(); it != list.end();) {
        DialogItem& item = **it;
        // An item that is neither inherited nor named goes: an inherited item saves no name,
        // so this is also one whose origin was not found.
        if (!item.inherited() && item.name().empty()) {
            consoleWriteLine(("NwDialog (" + getPath().value_or("") + "): DialogItem ('" +
                              item.fullPath() + "') removed, because the origin is invalid")
                                 .c_str(),
                             consoleMessage);
            // Derived dialogs' items were linked to it already: they go with it.
            dropReadItem(item);
            forgetItem(item);
            it = list.erase(it);
            continue;
        }
        // Comes before the name check, since an inherited item has its name from the origin.
        item.updateFromOrigin();
        const std::size_t dot = item.name().find('.');
        if (dot != std::string::npos) {
            // A name may repeat its container's name: with path "tab1.page1" and name "page1.ok"
            // both sides are "page1" and the name becomes "ok". Under the same path, "a.b" does
            // not match and is renamed to "a_b", because a period would be read as a path
            // separator.
            const std::string before = item.name().substr(0, dot);
            const std::size_t lastDot = item.path().rfind('.');
            const std::string container =
                lastDot == std::string::npos ? item.path() : item.path().substr(lastDot + 1);
            if (before == container) {
                item.setName(item.name().substr(dot + 1));
            } else {
                std::string renamed = item.name();
                std::replace(renamed.begin(), renamed.end(), '.', '_');
                consoleWriteLine(("NwDialog (" + getPath().value_or("") + "): DialogItem '" +
                                  item.path() + "." + item.name() + "' renamed to '" + item.path() +
                                  "." + renamed + "' because the name contained periods")
                                     .c_str(),
                                 consoleMessage);
                item.setName(std::move(renamed));
            }
        }
        // Children are checked after the item itself, so those of a removed item are not visited;
        // they go with it.
        if (item.children())
            checkReadItems(*item.children());
        ++it;
    }
}
