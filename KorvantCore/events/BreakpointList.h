// The breakpoints of an event controller: lines numbered from 1, each saying which events stop a
// run before they are handled (receiver, sender, a window of absolute times, a type, a condition
// formula), or, with a trace file and tracing on, which events are written to that file instead.
// The list is edited through a list of rows and one edit form at a time in the process, whose
// fields are texts as the user types them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/BreakpointFields.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class EventCtl;
class EventRecord;
class Formula;
class NwObj;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API BreakpointList {
public:
    // More lines than any dialog shows: a line number beyond it is refused, never allocated.
    static constexpr std::int32_t lineLimit = 10000;
    static constexpr double noStopTime = 1e308;
    // The trace file name that stands for the console.
    static constexpr const char* consoleTrace = ".";

    struct Entry {
        Entry();
        Entry(Entry&&) noexcept;
        Entry& operator=(Entry&&) noexcept;
        ~Entry();

        PathVar receiver;
        PathVar sender;
        double startTime = -1; // none
        double stopTime = noStopTime;
        std::int32_t type = 0; // any
        // Boolean, evaluated in the controller's frame with the event's receiver as "?".
        std::unique_ptr<Formula> condition;
        std::string traceFile;
        // Open from the first traced event on; a file the model may not write is not retried.
        std::unique_ptr<std::ofstream> trace;
        bool traceRefused = false;

        // Whether nothing is set: such a breakpoint matches every event.
        bool isEmpty() const;
        // The text as it stands, compiled later (a saved breakpoint); empty removes the condition.
        void setCondition(const char* text);
        // The text compiled becomes the condition, an empty text removing it. A text that does
        // not compile is refused: false, the condition kept, and the message and the compiler's
        // text in `refusal`.
        bool acceptCondition(const char* text, std::string& refusal);
        void setTraceFile(const std::string& name);
    };

    // The list dialog's commands and the edit form's operations.
    enum Command : std::int32_t {
        commandNew = 223,
        commandEdit = 224,
        commandDelete = 225,
        commandRefresh = -3,
        commandClose = -2,
    };
    enum EditOperation : std::int32_t {
        editFill = -3,
        editAccept = -2,
        editCancel = -1,
    };
    using Row = BreakpointRow;

    explicit BreakpointList(EventCtl& controller);
    BreakpointList(const BreakpointList&) = delete;
    BreakpointList& operator=(const BreakpointList&) = delete;
    // The edit form of one of its breakpoints closes.
    ~BreakpointList();

    // The entry of the line, made with the lines before it; null for a line outside 1 to the
    // limit.
    Entry* line(std::int32_t number);
    // Null for a line that does not exist.
    const Entry* find(std::int32_t number) const;
    // The gap closes; false when the line did not exist. The edit form closes.
    bool remove(std::int32_t number);
    std::int32_t count() const { return static_cast<std::int32_t>(entries_.size()); }

    // The first line the event, due at the absolute time, satisfies; null for none. Receiver
    // and sender paths are resolved from the controller's frame; a receiver matches the
    // receiving node itself, its location or its class, a sender the sending node or its class.
    Entry* findMatch(const EventRecord& record, double absoluteTime);
    // The event as a trace line, appended to the entry's trace file or written to the console
    // for "."; a file outside what the model may write is refused as the controller's own trace
    // file is, and receives nothing.
    void trace(Entry& entry, const EventRecord& record);

    // "breakPointList" with a "breakPoint" block per line; nothing without lines.
    void write(ObjFileWriter& writer) const;
    // When the next keyword is "breakPointList", the list it holds for the controller; else none.
    static std::unique_ptr<BreakpointList> read(ObjFileReader& reader, EventCtl& controller);

    // The list dialog: shown, its rows, and its commands on the first selected row (1 on, 0
    // none). False when a command does nothing: a second edit form (with a beep), no row
    // selected. A list that is empty when its dialog closes answers true and leaves
    // wantsDeletion() set: the controller then drops it.
    void openDialog() { dialogShown_ = true; }
    bool dialogShown() const { return dialogShown_; }
    std::vector<Row> rows() const;
    // 32 and 8 bytes a slot of the vector, then per breakpoint 56, its two paths, its
    // condition and its trace file's name as wide text.
    std::size_t memUsage() const;
    bool onCommand(std::int32_t command, std::int32_t selectedRow);
    bool wantsDeletion() const { return wantsDeletion_; }

    // The edit form: the line it edits (0 when it is not open on this list), and its
    // operations. Fill gives the fields; accept takes them, and a breakpoint left without any
    // setting goes; cancel drops a breakpoint made for the form. Both close the form, except
    // for an accept refused for a condition that does not compile: the form then stays open
    // with the breakpoint as it was, the message is shown and left in the fields' refusal.
    std::int32_t editedLine() const;
    bool edit(std::int32_t operation, BreakpointFields& fields);

private:
    bool receiverMatches(const Entry& entry, const NwObj* node) const;
    bool senderMatches(const Entry& entry, const NwObj* node) const;
    bool conditionHolds(const Entry& entry, const EventRecord& record) const;
    bool openEditForm(std::int32_t number, bool made);
    void closeEditForm();
    BreakpointFields fill(const Entry& entry) const;
    void accept(Entry& entry, const BreakpointFields& fields);
    NwObj* context() const;

    EventCtl& controller_;
    std::vector<Entry> entries_;
    bool dialogShown_ = false;
    bool wantsDeletion_ = false;
    std::string traceLine_;
};
