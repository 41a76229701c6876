/*
 * Holds the configuration of a PLC coupling and moves it between the model file, the dialog tables
 * and a connected emulator instance. Loading fills the groups first, then prepares the name index,
 * and connects in a later phase if the object was connected when saved. Dialog changes to the
 * name, the remote address or the items disconnect before they are stored, and the connection is
 * made again at the end if wanted. A non-null instance_ is what counts as connected throughout,
 * for drawing, saving and the start of a simulation.
 */
#include "KorvantCore/comm/NwPlcemu.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/comm/PlcemuValueView.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"

#include <cstdio>
#include <cstdlib>

XQHRuntimeClass NwPlcemu::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwPlcemu",
                                               sizeof(NwPlcemu)};

const ClassFactory::Registration NwPlcemu::factory = {
    "NwPlcemu", "NwPlcemu", [](int mode) -> NwObj* { return new NwPlcemu(nullptr, mode); }};

namespace {

namespace PlcemuKeyword {
// Ids start at 1 because readOwnKeyword takes a find result of 0 to mean that the keyword is not
// one of this class.
enum Id : std::int32_t {
    instanceName = 1,
    interval,
    remote,
    active,
    groups,
};

// The spellings must match those in writeTo. Words used inside the groups block, such as "group",
// "acc" and "-", are not listed here because readOwnKeyword compares them directly.
constinit const KeywordRow rows[] = {
    {instanceName, "instName"}, {interval, "ivl"},  {remote, "remRtMgr"},
    {active, "activ"},          {groups, "groups"}, {0, nullptr},
};
} // namespace PlcemuKeyword

std::string utf8(const std::u16string& text) {
    return BaseDLL::toUtf8String(text.c_str());
}

} // namespace

constinit KeywordTable NwPlcemu::keywords("NwPlcemu", PlcemuKeyword::rows);

NwPlcemu::Remote NwPlcemu::parseRemote(const std::string& text) {
    Remote remote;
    std::uint32_t number = 0;
    bool inPort = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + static_cast<std::uint32_t>(c - '0');
        } else if (c == '.' && !inPort) {
            // Moves the octets read so far up by one byte: for "192.168." the address goes from
            // 0xC0 to 0xC0A8.
            remote.address = (remote.address << 8) | number;
            number = 0;
        } else if (c == ':' && !inPort) {
            remote.address = (remote.address << 8) | number;
            number = 0;
            // From here on the digits belong to the port, and further dots or colons are ignored.
            inPort = true;
        }
    }
    // The last number has no separator after it, so it is still pending here. Without a colon it
    // is the last octet, and the port stays 0.
    if (inPort)
        remote.port = static_cast<std::uint16_t>(number);
    else if (!text.empty())
        remote.address = (remote.address << 8) | number;
    return remote;
}

std::string NwPlcemu::formatRemote(Remote remote) {
    // Address 0 stands for the local runtime manager and becomes empty text, which parseRemote
    // turns back into address 0. A port without an address is therefore not shown.
    if (remote.address == 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", remote.address >> 24,
                  (remote.address >> 16) & 0xFF, (remote.address >> 8) & 0xFF,
                  remote.address & 0xFF, static_cast<unsigned>(remote.port));
    return text;
}

// Copies the configuration but not the connection, the dialog tables or the name index. A copy
// therefore starts disconnected, and cloneObject builds its index afterwards.
NwPlcemu::NwPlcemu(NwPlcemu* templateObject, int mode) : NwIcon(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy)
            selectIconByNameId(iconNameId);
        return;
    }
    instanceName_ = templateObject->instanceName_;
    remote_ = templateObject->remote_;
    interval_ = templateObject->interval_;
    usedGroups_ = templateObject->usedGroups_;
    // Groups are copied one by one with this object as their owner, so that the two objects do not
    // share groups or items.
    for (const auto& group : templateObject->groups_)
        groups_.push_back(std::make_unique<PlcemuGroup>(*group, *this));
}

NwPlcemu::~NwPlcemu() {
    // Disconnects while the groups and tables still exist, because members are destroyed after
    // this body has run.
    deactivate();
}

const XQHRuntimeClass* NwPlcemu::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwPlcemu::cloneObject(int mode) {
    auto* copy = new NwPlcemu(this, mode);
    // Index entries point to groups and items, so the copy needs an index over its own groups
    // rather than that of the template.
    copy->buildIndex(nullptr);
    return copy;
}

// Adds up the heap memory of the groups, items and strings by capacity, because reserved but
// unused space is occupied too.
std::size_t NwPlcemu::memUsage() const {
    std::size_t size = NwIcon::memUsage() + groups_.capacity() * sizeof(void*) +
                       instanceName_.capacity() * sizeof(char16_t);
    for (const auto& group : groups_) {
        size += sizeof(PlcemuGroup) + group->items.capacity() * sizeof(void*);
        for (const auto& item : group->items)
            size += sizeof(PlcemuItem) + item->identifier.capacity() * sizeof(char16_t) +
                    item->modelAttribute.capacity();
    }
    return size;
}

NwPlcemu::DialogState NwPlcemu::dialogState() {
    // An items table the user did not change follows the configuration.
    if (itemsTable_ && !itemsTableModified()) {
        getItems(*itemsTable_, false);
        itemsTableAddresses_ = false;
        ListEditor::postRefresh(*itemsTable_);
    }
    return {utf8(instanceName_), formatRemote(remote_), interval_, isConnected(),
            !instanceName_.empty()};
}

// An existing table is returned untouched when no addresses are asked for, which keeps edits the
// user has not applied yet. On first use, or with addresses, it is filled from the configuration.
Table& NwPlcemu::itemsTable(bool addresses) {
    if (!itemsTable_) {
        itemsTable_.reset(Table::createEmpty());
        itemsTable_->setName("Items");
        itemsTable_->setOwner(this);
    } else if (!addresses) {
        return *itemsTable_;
    }
    getItems(*itemsTable_, addresses);
    itemsTableAddresses_ = addresses;
    itemsTable_->setEditMode(List::editableEditMode);
    // Called for its side effect: it clears the modified marks, so that filling the table does not
    // count as a change by the user.
    itemsTableModified();
    return *itemsTable_;
}

void NwPlcemu::dropItemsTable() {
    itemsTable_.reset();
}

// Reading the marks also clears them, so a second call without edits in between returns false.
// Callers must act on the result at once.
bool NwPlcemu::itemsTableModified() {
    if (!itemsTable_)
        return false;
    bool modified = false;
    const auto take = [&](List& list) {
        modified = modified || (list.ownershipFlags() & List::modifiedInEditorFlag);
        // Stands outside the short-circuited expression, so that the mark is cleared on each list
        // even after one was found modified.
        list.setOwnershipFlag(List::modifiedInEditorFlag, false);
    };
    take(*itemsTable_);
    // The item tables are nested in the group table, and an edit in one of them marks that nested
    // list, so they are checked as well.
    itemsTable_->visitNestedLists([&](List& nested, std::int32_t, std::int32_t) { take(nested); });
    return modified;
}

void NwPlcemu::dialogCommand(int command) {
    const bool addresses = command & withAddresses;
    // Strips the flag before the comparisons: 0x104 becomes command 4 with addresses on.
    command &= ~withAddresses;
    if (command == showValuesCommand) {
        if (!instance_) {
            showMessageUtf8(notConnectedText, buttonsOk, iconError);
            return;
        }
        // The value table is created and filled once, then reused by later calls.
        if (!valueTable_) {
            valueTable_.reset(PlcemuValueView::create(*this));
            PlcemuValueView::refresh(*valueTable_, *this);
        }
        ListEditor::open(*valueTable_);
        PlcemuValueView::startRefreshing();
        return;
    }
    // Unknown commands leave here, before itemsTable could create or refill a table.
    if (command != openItemsCommand && command != importItemsCommand)
        return;
    Table& table = itemsTable(addresses);
    if (command == importItemsCommand) {
        if (!instance_) {
            showMessageUtf8(notConnectedText, buttonsOk, iconError);
            return;
        }
        // Passes the state of the table, not the flag of this command. After 0x104, a plain
        // command 5 finds a table that still has the address columns, and the imported item tables
        // must match it.
        importItems(table, itemsTableAddresses_);
    }
    ListEditor::open(table);
}

// Stores the name, the remote address and the items with the connection closed, and connects last
// so that the new values are used. deactivate can run several times in one call and must accept an
// object that is already disconnected.
void NwPlcemu::applyDialog(const DialogState& state) {
    std::u16string name = BaseDLL::toUnicodeString(state.instanceName.c_str());
    // Cut before the comparison: otherwise applying the same overlong name again would look like a
    // change and disconnect.
    if (name.size() > maxDialogText)
        name.resize(maxDialogText);
    if (name != instanceName_) {
        deactivate();
        instanceName_ = name;
    }
    const Remote remote = parseRemote(state.remote.substr(0, maxDialogText));
    if (!(remote == remote_)) {
        deactivate();
        remote_ = remote;
    }
    interval_ = state.interval;
    if (itemsTableModified()) {
        deactivate();
        TransientObject result;
        setItems(*itemsTable_, result);
        // A void result means there is nothing to report. Error values get the error icon, other
        // results such as a warning text the warning icon.
        if (result.getKind() != TransientObject::kindVoid) {
            char text[1024];
            result.printOn(text, sizeof text);
            showMessageUtf8(text, buttonsOk,
                            result.getKind() == TransientObject::kindError ? iconError
                                                                           : iconWarning);
        }
    }
    if (state.active)
        activate(nullptr);
    else
        deactivate();
}

bool NwPlcemu::handleMenuCommand(std::int32_t command) {
    if (command == enableCommand) {
        // The result is not passed on: the command counts as handled even when connecting fails.
        activate(nullptr);
        return true;
    }
    if (command == disableCommand) {
        deactivate();
        return true;
    }
    return NwIcon::handleMenuCommand(command);
}

void NwPlcemu::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t) {
    const std::optional<Rect> area = getIconRect(true);
    if (!record.dc || !area || size <= 0 || !instance_)
        return;
    constexpr DeviceContext::Color connectedColour = 245 << 8;
    record.dc->setPen(DeviceContext::solid, 0, 0x000000);
    record.dc->setBrush(connectedColour);
    // The lamp is a circle one size to the right of the icon's left edge: with left 100, top 50
    // and size 4 it spans 104 to 108 across and 50 to 54 down.
    record.dc->ellipse(area->left + size, area->top, area->left + 2 * size, area->top + size);
}

void NwPlcemu::simReset(EventCtl& controller) {
    if (instance_)
        instance_->setSynchronized(false);
    NwIcon::simReset(controller);
}

void NwPlcemu::simInit(EventCtl& controller) {
    NwIcon::simInit(controller);
    if (!instance_)
        return;
    // In lock-step the halt is requested before the exchange and the clock reading, so that both
    // follow it.
    if (PlcemuCouplings::lockStep())
        waitForSyncHalt();
    // Groups from usedGroups_ on take no part, so the used ones must stand at the front of the
    // vector.
    for (std::size_t g = 0; g < usedGroups_; ++g)
        groups_[g]->exchange(*instance_);
    // The emulator clock read here belongs to simulation time 0, so referenceBase and emulatorTime
    // restart at 0 with it.
    instance_->systemTime(&reference);
    referenceBase = 0;
    emulatorTime = 0;
}

// Leaves out values that equal the defaults. The keywords and the order of fields within an item
// must stay in step with readOwnKeyword.
bool NwPlcemu::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwPlcemu");
    if (!NwIcon::writeTo(writer))
        return false;
    writer.writeKeyword("instName");
    writer.writeWideString(instanceName_.c_str());
    if (interval_ != 0) {
        writer.writeKeyword("ivl");
        writer.writeSpacedHex(interval_);
    }
    if (remote_.address != 0) {
        writer.writeKeyword("remRtMgr");
        writer.writeSpacedHex(remote_.address);
        writer.writeSpacedHex(remote_.port);
    }
    // A keyword without a value: its presence alone makes the object connect again after loading.
    if (instance_)
        writer.writeKeyword("activ");
    if (!groups_.empty()) {
        writer.writeKeyword("groups");
        writer.writeSpacedInt(static_cast<int>(groups_.size()));
        writer.writeRaw(" {", 2);
        for (const auto& group : groups_) {
            writer.writeKeyword("group");
            writer.writeString(group->name.getText());
            // An omitted "acc" relies on a newly made group starting with plcInOut.
            if (group->direction != PlcemuGroup::plcInOut) {
                writer.writeKeyword("acc");
                writer.writeSpacedChar(static_cast<char>('0' + group->direction));
            }
            if (group->interval != 0) {
                writer.writeKeyword("ivl");
                writer.writeSpacedHex(group->interval);
            }
            if (!group->items.empty()) {
                writer.writeKeyword("items");
                writer.writeSpacedHex(static_cast<std::uint32_t>(group->items.size()));
            }
            std::uint32_t position = 0;
            for (const auto& item : group->items) {
                ++position;
                writer.writeKeyword("-");
                writer.writeString(item->alias.getText());
                writer.writeWideString(item->identifier.c_str());
                // The type is stored as one character, offset by 48: type 3 becomes '3' and type
                // 10 becomes ':'. The reader subtracts 48 again.
                writer.writeSpacedChar(static_cast<char>(item->dataType + 48));
                if (!item->modelAttribute.empty())
                    writer.writeString(item->modelAttribute.c_str());
                // The row is written only where it differs from the 1-based position: with rows 1,
                // 2 and 5, just the third item stores its row.
                if (item->row != position)
                    writer.writeSpacedHex(item->row);
            }
        }
        writer.writeKeyword("}");
    }
    writer.endBlock();
    return true;
}

// Offers each keyword to this class first and leaves the others to NwIcon.
int NwPlcemu::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (!readOwnKeyword(reader, keyword))
            NwIcon::readFrom(reader);
    }
    return 0;
}

bool NwPlcemu::readOwnKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return false;
    // Consumed only once it is known to be ours, because NwIcon must still find a foreign keyword
    // unread.
    reader.consumeKeyword();
    switch (id) {
    case PlcemuKeyword::instanceName: {
        const char16_t* wide = reader.readWideString();
        instanceName_ = wide ? wide : u"";
        break;
    }
    case PlcemuKeyword::interval:
        interval_ = reader.readHex();
        break;
    case PlcemuKeyword::remote:
        remote_.address = reader.readHex();
        remote_.port = static_cast<std::uint16_t>(reader.readHex());
        break;
    case PlcemuKeyword::active:
        // Just noted, because writeTo puts "activ" before "groups" and the items are not loaded
        // yet. afterLoad connects later.
        activeWhenSaved_ = true;
        break;
    case PlcemuKeyword::groups: {
        // The stored number of groups is not used; the loop below runs to the end of the block.
        reader.readIntOpenBlock();
        groups_.clear();
        while (const char* inner = reader.nextBlockKeyword()) {
            if (std::string_view(inner) != "group") {
                reader.skipKeyword();
                continue;
            }
            reader.consumeKeyword();
            auto group = std::make_unique<PlcemuGroup>(*this);
            const char* name = reader.readString();
            group->name.assign(name ? name : "");
            // A group ends at the first keyword that is none of its own.
            for (const char* own = reader.peekKeyword(); own && *own; own = reader.peekKeyword()) {
                const std::string_view key(own);
                if (key == "acc") {
                    reader.consumeKeyword();
                    reader.skipBlanks();
                    group->direction = static_cast<std::int8_t>(reader.readChar() - '0');
                } else if (key == "ivl") {
                    reader.consumeKeyword();
                    group->interval = reader.readHex();
                } else if (key == "items") {
                    reader.consumeKeyword();
                    const std::uint32_t count = reader.readHex();
                    // The count is an upper limit: the loop also stops at the first keyword other
                    // than "-".
                    for (std::uint32_t i = 0; i < count; ++i) {
                        if (std::string_view(reader.peekKeyword()) != "-")
                            break;
                        reader.consumeKeyword();
                        auto item = std::make_unique<PlcemuItem>();
                        const char* alias = reader.readString();
                        item->alias.assign(alias ? alias : "");
                        const char16_t* identifier = reader.readWideString();
                        item->identifier = identifier ? identifier : u"";
                        reader.skipBlanks();
                        item->dataType = static_cast<std::uint8_t>(
                            static_cast<unsigned char>(reader.readChar()) - 48);
                        // Copies the direction the group has at this point, so "acc" must come
                        // before "items" in the file, as writeTo arranges.
                        item->direction = group->direction;
                        // Default for an omitted row, matching the 1-based position in writeTo. A
                        // stored row replaces it below.
                        item->row = static_cast<std::uint16_t>(i + 1);
                        // The model attribute and the row number are optional.
                        bool rowFollows = false;
                        if (reader.peekByte() == ' ') {
                            reader.skipBytes(1);
                            // A quote tells the attribute from the row: after the type, a quoted
                            // text is the attribute and may be followed by a row, while anything
                            // else is read as the hexadecimal row.
                            if (reader.peekByte() == '"') {
                                const char* attribute = reader.readString();
                                item->modelAttribute = attribute ? attribute : "";
                                rowFollows = reader.peekByte() == ' ';
                            } else {
                                rowFollows = true;
                            }
                        }
                        if (rowFollows)
                            item->row = static_cast<std::uint16_t>(reader.readHex());
                        group->items.push_back(std::move(item));
                    }
                } else {
                    // The keyword stays unread, so the outer loop can take it as the next group or
                    // skip it.
                    break;
                }
            }
            groups_.push_back(std::move(group));
        }
        break;
    }
    }
    return true;
}

// Phase 0 puts the groups in order and builds the name index, which reading does not fill.
// Connecting waits for phase 1, when both are ready.
void NwPlcemu::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 0) {
        moveEmptyGroupsBack();
        if (index_.empty())
            buildIndex(nullptr);
    } else if (phase == 1 && activeWhenSaved_) {
        // Cleared before connecting, so that a later phase 1 call does not connect again on the
        // strength of the same saved mark.
        activeWhenSaved_ = false;
        activate(nullptr);
    }
}
