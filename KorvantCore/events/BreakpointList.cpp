/*
 * Keeps the breakpoints of an event controller, finds the one that an event hits, and writes trace
 * lines for them. findMatch tests the entries in order against an event's time, type, receiver,
 * sender and condition; trace appends an event to the file of a given entry or to the console.
 * Lines are numbered from 1 and are edited through a single form that refers to a list and a line
 * number, so code that removes lines closes the form first. write and read store the list as
 * nested keyword blocks.
 */
#include "KorvantCore/events/BreakpointList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <string_view>
#include <utility>

namespace {

// The keys of a "breakPoint" block; read in any order.
enum class BreakpointKey : std::uint8_t {
    // Result of keyOf for a keyword without a row; read then skips that line.
    none,
    starttime,
    stoptime,
    type,
    sender,
    recv,
    filename,
    method
};
struct KeyRow {
    BreakpointKey key;
    std::string_view text;
};
// These texts are the keywords that write puts out, so both have to change together.
constexpr KeyRow keyRows[] = {
    {BreakpointKey::starttime, "starttime"}, {BreakpointKey::stoptime, "stoptime"},
    {BreakpointKey::type, "type"},           {BreakpointKey::sender, "sender"},
    {BreakpointKey::recv, "recv"},           {BreakpointKey::filename, "filename"},
    {BreakpointKey::method, "method"},
};

BreakpointKey keyOf(std::string_view keyword) {
    for (const KeyRow& row : keyRows)
        if (row.text == keyword)
            return row.key;
    return BreakpointKey::none;
}

// The one edit form of the process: the list and line it edits, and whether the line was made
// for it.
struct EditForm {
    BreakpointList* list = nullptr;
    // Counted from 1; 0 means that no line is being edited.
    std::int32_t line = 0;
    // Makes a cancel remove the line again.
    bool made = false;
};

EditForm& editForm() {
    static EditForm form;
    return form;
}

// The class the node is made from: the first class up its origins; null for a class itself.
const NwObj* classOf(const NwObj& node) {
    if (node.isClass())
        return nullptr;
    for (const NwObj* origin = node.origin(); origin; origin = origin->origin())
        if (origin->isClass())
            return origin;
    return nullptr;
}

std::string pathText(const PathVar& path) {
    return path.isVoid() ? std::string() : path.getPath().value_or("");
}

std::string timeText(double seconds) {
    return PhysTime(seconds).getTimeString();
}

void assignPath(PathVar& path, const std::string& text) {
    if (text.empty())
        path.clear();
    else
        path.assignText(text.c_str());
}

} // namespace

// Defined here because destroying the owned condition needs the full Formula type.
BreakpointList::Entry::Entry() = default;
// Declaring the moves rules out implicit copies, so a condition keeps a single owning entry.
BreakpointList::Entry::Entry(Entry&&) noexcept = default;
BreakpointList::Entry& BreakpointList::Entry::operator=(Entry&&) noexcept = default;
BreakpointList::Entry::~Entry() = default;

bool BreakpointList::Entry::isEmpty() const {
    // Start times of 0 and -1 both count as unset, as does a stop time at noStopTime or beyond;
    // edit removes an accepted line for which this holds.
    return receiver.isVoid() && sender.isVoid() && !condition && traceFile.empty() && type == 0 &&
           startTime <= 0 && stopTime >= noStopTime;
}

void BreakpointList::Entry::setCondition(const char* text) {
    if (!text || !*text) {
        condition.reset();
        return;
    }
    // An existing formula takes the new text. Nothing is compiled here, so a caller that needs a
    // compiled condition does that itself, as read does.
    if (condition)
        condition->setText(text);
    else
        condition = std::make_unique<Formula>(text, TransientObject::kindBoolean);
}

bool BreakpointList::Entry::acceptCondition(const char* text, std::string& refusal) {
    if (!*text) {
        condition.reset();
        return true;
    }
    // Compiled apart from the current condition, so a syntax error leaves the old one in force.
    auto compiled = std::make_unique<Formula>(text, TransientObject::kindBoolean);
    compiled->compile();
    if (!compiled->isCompiled()) {
        refusal = loadResourceStringUtf8(Formula::syntaxErrorMessage);
        refusal += '\n';
        refusal += compileFailureText();
        return false;
    }
    condition = std::move(compiled);
    return true;
}

void BreakpointList::Entry::setTraceFile(const std::string& name) {
    traceFile = name;
    // The old stream and the refusal belong to the former name; without the reset the next trace
    // would go on writing to the old file or not try to open the new one.
    trace.reset();
    traceRefused = false;
}

BreakpointList::BreakpointList(EventCtl& controller) : controller_(controller) {}

BreakpointList::~BreakpointList() {
    // The form holds a plain pointer to its list, which would dangle after this.
    if (editForm().list == this)
        closeEditForm();
}

BreakpointList::Entry* BreakpointList::line(std::int32_t number) {
    if (number < 1 || number > lineLimit)
        return nullptr;
    if (number > count())
        entries_.resize(static_cast<std::size_t>(number));
    return &entries_[static_cast<std::size_t>(number) - 1];
}

const BreakpointList::Entry* BreakpointList::find(std::int32_t number) const {
    if (number < 1 || number > count())
        return nullptr;
    return &entries_[static_cast<std::size_t>(number) - 1];
}

bool BreakpointList::remove(std::int32_t number) {
    if (number < 1 || number > count())
        return false;
    // The form shows a breakpoint whose place may change.
    if (editForm().list)
        editForm().list->closeEditForm();
    entries_.erase(entries_.begin() + (number - 1));
    return true;
}

NwObj* BreakpointList::context() const {
    return controller_.location() ? controller_.location() : &controller_;
}

bool BreakpointList::receiverMatches(const Entry& entry, const NwObj* node) const {
    if (entry.receiver.isVoid())
        return true;
    const NwObj* named = entry.receiver.resolveObject(context());
    if (!named || !node)
        return false;
    // Naming a node also catches events for nodes whose direct location it is, and naming a class
    // catches the nodes made from it.
    return named == node || named == node->location() || named == classOf(*node);
}

bool BreakpointList::senderMatches(const Entry& entry, const NwObj* node) const {
    if (entry.sender.isVoid())
        return true;
    const NwObj* named = entry.sender.resolveObject(context());
    if (!named || !node)
        return false;
    // The location is not compared here, unlike for the receiver.
    return named == node || named == classOf(*node);
}

bool BreakpointList::conditionHolds(const Entry& entry, const EventRecord& record) const {
    if (!entry.condition)
        return true;
    TolvaneObject* receiver = record.receiverObject();
    const TransientObject* value =
        Formula::evaluate(*entry.condition, controller_.location(), receiver, receiver);
    // A missing or non-boolean result counts as false, so the breakpoint does not match.
    return value && value->getKind() == TransientObject::kindBoolean && value->getBoolean();
}

BreakpointList::Entry* BreakpointList::findMatch(const EventRecord& record, double absoluteTime) {
    const NwObj* receiver = record.visibleReceiver();
    const NwObj* sender = record.visibleSender();
    for (Entry& entry : entries_) {
        // Both ends belong to the range: 10 to 20 matches events at 10 and at 20.
        if (absoluteTime < entry.startTime || absoluteTime > entry.stopTime)
            continue;
        if (entry.type != 0 && entry.type != record.type)
            continue;
        if (!receiverMatches(entry, receiver) || !senderMatches(entry, sender))
            continue;
        // The condition comes last, so its formula runs only for events that pass the other tests.
        // The first entry that passes them all wins, and later ones are not looked at.
        if (conditionHolds(entry, record))
            return &entry;
    }
    return nullptr;
}

void BreakpointList::trace(Entry& entry, const EventRecord& record) {
    traceLine_.clear();
    record.printOn(traceLine_, controller_);
    if (entry.traceFile == consoleTrace) {
        consoleWriteLine(traceLine_.c_str(), consolePrint);
        return;
    }
    // A failed opening is remembered, so later events do not try again until setTraceFile clears
    // the flag.
    if (entry.traceRefused)
        return;
    if (!entry.trace) {
        entry.trace = controller_.openTraceFile(entry.traceFile, true);
        if (!entry.trace) {
            entry.traceRefused = true;
            return;
        }
    }
    traceLine_ += '\n';
    entry.trace->write(traceLine_.data(), static_cast<std::streamsize>(traceLine_.size()));
    // Flushing after each event hands the line over at once rather than when the buffer fills or
    // the stream closes.
    entry.trace->flush();
}

void BreakpointList::write(ObjFileWriter& writer) const {
    // An empty list leaves no block, and read then returns null instead of an empty list.
    if (entries_.empty())
        return;
    writer.beginBlock("breakPointList");
    for (const Entry& entry : entries_) {
        writer.beginBlock("breakPoint");
        if (entry.startTime >= 0) {
            writer.writeKeyword("starttime");
            writer.writeSpacedDouble(entry.startTime);
        }
        if (entry.stopTime != noStopTime) {
            writer.writeKeyword("stoptime");
            writer.writeSpacedDouble(entry.stopTime);
        }
        if (entry.type != 0) {
            writer.writeKeyword("type");
            writer.writeSpacedInt(entry.type);
        }
        const std::pair<const char*, const PathVar*> paths[] = {{"sender", &entry.sender},
                                                                {"recv", &entry.receiver}};
        for (auto [key, path] : paths) {
            if (path->isVoid())
                continue;
            writer.writeKeyword(key);
            PathVar::writeTo(path, writer);
        }
        if (!entry.traceFile.empty()) {
            writer.writeKeyword("filename");
            writer.writeWideString(BaseDLL::toUnicodeString(entry.traceFile.c_str()).c_str());
        }
        if (entry.condition) {
            writer.writeKeyword("method");
            writer.writeString(entry.condition->text());
        }
        writer.endBlock();
    }
    writer.endBlock();
}

std::unique_ptr<BreakpointList> BreakpointList::read(ObjFileReader& reader, EventCtl& controller) {
    // Nothing is consumed before the keyword matches, so the reader stays in place for a caller
    // whose data has no breakpoints.
    if (std::string_view(reader.peekKeyword()) != "breakPointList")
        return nullptr;
    reader.consumeKeyword();
    auto list = std::make_unique<BreakpointList>(controller);
    while (const char* block = reader.nextBlockKeyword()) {
        if (std::string_view(block) != "breakPoint") {
            reader.skipValue();
            continue;
        }
        reader.consumeKeyword();
        Entry& entry = list->entries_.emplace_back();
        while (const char* keyword = reader.nextBlockKeyword()) {
            const BreakpointKey key = keyOf(keyword);
            // Unknown keys are reported and skipped with their line, so the rest of the block
            // still loads.
            if (key == BreakpointKey::none) {
                const std::string line = std::string("BreakPoint::read: Unknown Key: ") + keyword;
                consoleWriteLine(line.c_str(), consoleMessage);
                reader.consumeKeyword();
                reader.skipLine();
                continue;
            }
            reader.consumeKeyword();
            switch (key) {
            case BreakpointKey::none:
                break;
            case BreakpointKey::starttime:
                entry.startTime = reader.readDouble();
                break;
            case BreakpointKey::stoptime:
                entry.stopTime = reader.readDouble();
                // A negative stop time means none; kept as it is, it would make findMatch reject
                // events from time 0 on.
                if (entry.stopTime < 0)
                    entry.stopTime = noStopTime;
                break;
            case BreakpointKey::type:
                entry.type = reader.readInt();
                // Code 1 was an event that no longer exists.
                if (entry.type == 1)
                    entry.type = 0;
                break;
            case BreakpointKey::sender:
                entry.sender.readFrom(reader);
                break;
            case BreakpointKey::recv:
                entry.receiver.readFrom(reader);
                break;
            case BreakpointKey::filename: {
                const char16_t* name = reader.readWideString();
                entry.traceFile = name ? BaseDLL::toUtf8String(name) : "";
                break;
            }
            case BreakpointKey::method:
                entry.setCondition(reader.readString());
                if (entry.condition)
                    entry.condition->compile();
                break;
            }
        }
    }
    return list;
}

std::size_t BreakpointList::memUsage() const {
    constexpr std::size_t listBytes = 32;
    constexpr std::size_t slotBytes = 8;
    constexpr std::size_t entryBytes = 56;
    // An estimate from fixed sizes: one entry with capacity 1 gives 32 + 8 + 56 = 96 bytes before
    // paths, condition and file name are added.
    std::size_t bytes = listBytes + entries_.capacity() * slotBytes;
    for (const Entry& entry : entries_) {
        bytes += entryBytes + entry.receiver.contentSize() + entry.sender.contentSize();
        if (entry.condition)
            bytes += entry.condition->memUsage();
        if (!entry.traceFile.empty())
            bytes += (entry.traceFile.size() + 1) * sizeof(char16_t);
    }
    return bytes;
}

std::vector<BreakpointList::Row> BreakpointList::rows() const {
    std::vector<Row> shown;
    shown.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        // One row per entry in list order, so row i, counted from 0, shows line i + 1. Cells that
        // are not assigned, such as the start time when it is 0 or less, stay empty.
        Row& row = shown.emplace_back();
        row[0] = entry.type == 0 ? "*" : eventTypeNameUtf8(entry.type);
        if (entry.startTime > 0)
            row[1] = timeText(entry.startTime);
        if (entry.stopTime < noStopTime)
            row[2] = timeText(entry.stopTime);
        row[3] = pathText(entry.receiver);
        row[4] = pathText(entry.sender);
        if (entry.condition)
            row[5] = entry.condition->text();
        row[6] = entry.traceFile;
    }
    return shown;
}

bool BreakpointList::onCommand(std::int32_t command, std::int32_t selectedRow) {
    switch (command) {
    case commandNew:
        // The line has to exist before the form can refer to its number; if a form is already
        // open, the line is taken back.
        entries_.emplace_back();
        if (!openEditForm(count(), true)) {
            entries_.pop_back();
            return false;
        }
        break;
    case commandEdit:
        if (!find(selectedRow) || !openEditForm(selectedRow, false))
            return false;
        break;
    case commandDelete:
        if (!remove(selectedRow))
            return false;
        break;
    case commandRefresh:
        break;
    case commandClose:
        dialogShown_ = false;
        // An empty list asks for its deletion once the dialog closes. The return skips the line at
        // the end that would mark the dialog as shown again.
        wantsDeletion_ = entries_.empty();
        return true;
    default:
        return false;
    }
    dialogShown_ = true;
    return true;
}

bool BreakpointList::openEditForm(std::int32_t number, bool made) {
    EditForm& form = editForm();
    // An open form blocks a second one even for the same list and line.
    if (form.list) {
        UiApplication::beep();
        return false;
    }
    form = {this, number, made};
    return true;
}

void BreakpointList::closeEditForm() {
    editForm() = {};
}

std::int32_t BreakpointList::editedLine() const {
    return editForm().list == this ? editForm().line : 0;
}

BreakpointFields BreakpointList::fill(const Entry& entry) const {
    BreakpointFields fields;
    fields.receiver = pathText(entry.receiver);
    fields.sender = pathText(entry.sender);
    // The limits match those in rows: a start of 0 or less shows as an empty field, which accept
    // turns into -1.
    if (entry.startTime > 0)
        fields.startTime = timeText(entry.startTime);
    if (entry.stopTime < noStopTime)
        fields.stopTime = timeText(entry.stopTime);
    fields.type = entry.type;
    if (entry.condition)
        fields.condition = entry.condition->text();
    fields.traceFile = entry.traceFile;
    fields.typeChoices.push_back({0, "*"});
    for (std::int32_t code = 1; code <= lastEventType; ++code)
        if (eventTypeNameId(code) != 0)
            fields.typeChoices.push_back({code, eventTypeNameUtf8(code)});
    return fields;
}

// The condition is not handled here; edit has already stored it through acceptCondition, the step
// that can refuse the input.
void BreakpointList::accept(Entry& entry, const BreakpointFields& fields) {
    assignPath(entry.receiver, fields.receiver);
    assignPath(entry.sender, fields.sender);
    entry.startTime = fields.startTime.empty() ? -1.0 : double(PhysTime(fields.startTime.c_str()));
    entry.stopTime =
        fields.stopTime.empty() ? noStopTime : double(PhysTime(fields.stopTime.c_str()));
    if (entry.stopTime < 0)
        entry.stopTime = noStopTime;
    // A code outside 0 to lastEventType falls back to 0, which matches events of any type.
    entry.type = fields.type >= 0 && fields.type <= lastEventType ? fields.type : 0;
    // A first trace file switches tracing on, so that it is written.
    if (!fields.traceFile.empty() && entry.traceFile.empty())
        controller_.setTraceActive(true);
    // An unchanged name keeps the open stream. The test above needs the old name, so the new one
    // is stored last.
    if (fields.traceFile != entry.traceFile)
        entry.setTraceFile(fields.traceFile);
}

bool BreakpointList::edit(std::int32_t operation, BreakpointFields& fields) {
    const std::int32_t number = editedLine();
    if (number == 0)
        return false;
    Entry& entry = entries_[static_cast<std::size_t>(number) - 1];
    switch (operation) {
    case editFill:
        fields = fill(entry);
        return true;
    case editAccept: {
        fields.refusal.clear();
        // Comes before accept so that a refused condition leaves the whole entry unchanged and the
        // form open for correction.
        if (!entry.acceptCondition(fields.condition.c_str(), fields.refusal)) {
            showMessageUtf8(fields.refusal.c_str(), buttonsOk, iconError);
            return false;
        }
        accept(entry, fields);
        closeEditForm();
        // An entry accepted with nothing filled in is removed. number was read before the form was
        // closed, since closing resets the form's line to 0.
        if (entry.isEmpty())
            entries_.erase(entries_.begin() + (number - 1));
        dialogShown_ = true;
        return true;
    }
    case editCancel: {
        // Must be read before closeEditForm clears it.
        const bool made = editForm().made;
        closeEditForm();
        if (made)
            entries_.erase(entries_.begin() + (number - 1));
        // While the dialog is shown the list stays even if it is empty; the decision then falls to
        // commandClose.
        wantsDeletion_ = !dialogShown_ && entries_.empty();
        return true;
    }
    default:
        return false;
    }
}
