/*
 * Turns the interpreter's state into rows of text for the pages of a WatchPageSheet. fill() picks
 * the pages the sheet has, and each page builds its rows completely before handing them over. The
 * Variables page also keeps its last two different fills in process-wide state, shared by all
 * sheets, to find the values that changed. The call stack, suspended and scheduled pages have
 * companion functions that list or find the frames in the same order as the rows, so both sides
 * must change together.
 */
#include "KorvantCore/script/ui/DebuggerPages.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/ExecutionLevel.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/script/WatchEvaluation.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/WatchPageSheet.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t wokenUp = 8164;
constexpr std::uint32_t methodAtLine = 8958;
constexpr std::size_t valueLimit = 2000;
// An expression's error, and the note that it has no result.
constexpr std::uint32_t errorColor = 0x960090;
constexpr std::uint32_t noResultColor = 0x666666;

using Row = WatchPage::Row;

std::u16string objectText(const TolvaneObject* object) {
    if (!object)
        return u"VOID";
    std::optional<std::string> path = object->getPath();
    return BaseDLL::toUnicodeString(path ? path->c_str() : "");
}

std::u16string valueText(std::string text) {
    // The limit counts chars before the conversion, so a text of 2500 chars keeps its first 2000.
    if (text.size() > valueLimit)
        text.resize(valueLimit);
    return BaseDLL::toUnicodeString(text.c_str());
}

std::u16string valueText(const TransientObject* value) {
    std::string text;
    if (value)
        value->printOn(text);
    return valueText(std::move(text));
}

std::int32_t lineOf(const CallFrame& frame) {
    const ByteCode* code = frame.method().code();
    // A counter equal to cellsEnd() is accepted here, so a frame standing just behind its last
    // cell still gets a line.
    if (frame.kind() != CallFrame::kindMethod || !code || frame.pc() < code->cells() ||
        frame.pc() > code->cellsEnd())
        return 0;
    return code->lineOfCell(frame.pc() - code->cells());
}

std::u16string methodText(const CallFrame& frame) {
    std::string path = frame.kind() == CallFrame::kindFormula ? std::string("<FORMULA>")
                                                              : frame.method().getPathName();
    std::int32_t line = lineOf(frame);
    if (line <= 1)
        return BaseDLL::toUnicodeString(path.c_str());
    return BaseDLL::toUnicodeString(ResMessage::loadUtf8With2(methodAtLine,
                                                              MsgArg::fromString(path.c_str()),
                                                              MsgArg::fromInt(line))
                                        .formatUtf8());
}

// Where the keyword of a waiting statement starts in the text, or npos: "waituntil",
// "stopuntil", "wait" or "sleep", whatever the case, followed by a character not above "(".
std::size_t findWaitStatement(std::string_view text, std::size_t from) {
    static constexpr std::string_view keywords[] = {"waituntil", "stopuntil", "wait", "sleep"};
    for (std::size_t at = from; at < text.size(); ++at)
        for (std::string_view keyword : keywords) {
            // At least one character must follow the keyword, which also keeps the read at text[at
            // + keyword.size()] inside the text.
            if (text.size() - at <= keyword.size())
                continue;
            bool same =
                std::equal(keyword.begin(), keyword.end(), text.begin() + at, [](char a, char b) {
                    return a == std::tolower(static_cast<unsigned char>(b));
                });
            // This keeps longer words out: "wait(5)" and "sleep 5" match, while "waiting" fails at
            // its "i", which lies above "(".
            if (same && static_cast<unsigned char>(text[at + keyword.size()]) <= '(')
                return at;
        }
    return std::string_view::npos;
}

std::size_t lineStart(std::string_view text, std::int32_t line) {
    std::size_t at = 0;
    for (std::int32_t i = 1; i < line && at < text.size(); ++i) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            return text.size();
        at = end + 1;
    }
    return at;
}

// The statement from `at`: runs of blanks and control characters as one blank, up to the end
// or the first line end after a ";", cut to the limit with an ellipsis.
std::u16string statementText(std::string_view text, std::size_t at) {
    std::string copy;
    bool sawSemicolon = false;
    bool blank = false;
    for (; at < text.size(); ++at) {
        auto c = static_cast<unsigned char>(text[at]);
        // Tested before the blanks are folded, since a line end is itself a control character. A
        // statement may therefore span lines until its first semicolon: "waituntil(a\n  and
        // b);\nx" becomes "waituntil(a and b);".
        if (sawSemicolon && (c == '\n' || c == '\r'))
            break;
        if (c <= ' ') {
            blank = true;
            continue;
        }
        // A run of blanks is written only once a visible character follows, so the copy neither
        // starts nor ends with a blank.
        if (blank && !copy.empty())
            copy += ' ';
        blank = false;
        sawSemicolon = sawSemicolon || c == ';';
        copy += static_cast<char>(c);
    }
    std::u16string statement = BaseDLL::toUnicodeString(copy.c_str());
    // The limit is applied after the conversion and leaves out the ellipsis: 300 characters become
    // 254 and the ellipsis, 255 in all.
    if (statement.size() > DebuggerPages::statementLimit) {
        statement.resize(DebuggerPages::statementLimit);
        statement += u'\u2026';
    }
    return statement;
}

// The Variables rows of the last fill and of the fill before it, for the same method.
struct VariablesFill {
    // The three pointers are only compared, never followed, so they may outlive what they point
    // to.
    const MethodCore* method = nullptr;
    const CallFrame* frame = nullptr;
    const ByteCode::Cell* position = nullptr;
    std::vector<Row> last;
    std::vector<Row> before;
};

VariablesFill& variablesFill() {
    static VariablesFill fill;
    return fill;
}

// Records the fill; answers the rows to compare with (empty when the method changed).
const std::vector<Row>& noteVariablesFill(const CallFrame* shown, const std::vector<Row>& rows) {
    VariablesFill& fill = variablesFill();
    const MethodCore* method = shown ? &shown->method() : nullptr;
    const ByteCode::Cell* position = shown ? shown->pc() : nullptr;
    // Another method starts with nothing to compare, so none of its values is marked at its first
    // fill.
    if (method != fill.method) {
        fill = {method, shown, position, rows, {}};
    } else if (shown != fill.frame || position != fill.position || rows != fill.last) {
        // The fills move on only when the frame, the position or a row differs. Say x goes from 1
        // to 2 in a step: before holds 1, last holds 2, and x is marked. Filling a second sheet at
        // the same halt changes nothing here and marks x again. After the next step with x still
        // 2, before holds 2 and the mark is gone.
        fill.before = std::move(fill.last);
        fill.last = rows;
        fill.frame = shown;
        fill.position = position;
    }
    return fill.before;
}

bool changedSince(const Row& row, const std::vector<Row>& before) {
    auto same = std::find_if(before.begin(), before.end(), [&row](const Row& old) {
        // The placeholder row of an empty page has no name.
        return !row.empty() && !old.empty() && old[0] == row[0];
    });
    // A name that the earlier fill lacks does not count as changed. Rows with a name also have a
    // value, so index 1 exists on both sides.
    return same != before.end() && (*same)[1] != row[1];
}

} // namespace

void DebuggerPages::fill(WatchPageSheet& sheet, CallFrame* shown) {
    // Expressions run code: only while the user looks at them (showing the page refills it),
    // and first, so that the other pages show what they changed.
    if (WatchPage* page = sheet.page(WatchPageKind::expressions);
        page && page == sheet.activePage())
        fillExpressionsPage(*page, shown);
    if (WatchPage* page = sheet.page(WatchPageKind::callStack))
        fillCallStackPage(*page, shown);
    if (WatchPage* page = sheet.page(WatchPageKind::variables))
        fillVariablesPage(*page, shown);
    if (WatchPage* page = sheet.page(WatchPageKind::anonymous))
        fillAnonymousPage(*page, shown);
    if (WatchPage* page = sheet.page(WatchPageKind::suspended))
        fillSuspendedPage(*page);
    if (WatchPage* page = sheet.page(WatchPageKind::scheduled))
        fillScheduledPage(*page);
}

void DebuggerPages::fillCallStackPage(WatchPage& page, CallFrame* shown) {
    std::vector<Row> rows;
    int selected = -1;
    if (shown) {
        // The list starts at the innermost frame, not at the shown one, so the frames that the
        // shown one has called stand above it.
        CallFrame* frame = shown->innermost();
        const CallFrame* root = frame->chainRoot();
        for (; frame && rows.size() < callStackRows; frame = frame->caller()) {
            if (frame == shown)
                selected = static_cast<int>(rows.size());
            rows.push_back({methodText(*frame)});
        }
        // A frame left over means that the chain is longer than the limit. Rows 0 to 2998 then
        // hold frames, row 2999 the "  ..." and row 3000 the root.
        if (frame) {
            rows.push_back({u"  ..."});
            rows.push_back({methodText(*root)});
            // Beyond the cut: the root's row, else the last frame listed, which it called.
            if (selected < 0)
                selected = static_cast<int>(shown == root ? callStackRows + 1 : callStackRows - 1);
        }
    }
    page.setRows(rows);
    if (selected >= 0)
        page.selectRow(selected);
    else
        page.clearSelection();
}

CallFrame* DebuggerPages::callStackFrame(CallFrame& shown, std::size_t row) {
    CallFrame* frame = shown.innermost();
    // The counterpart of the rows written by fillCallStackPage(): row 0 is the innermost frame,
    // row 2 its caller's caller, and row 3000 the root. Row 2999, the "  ...", gives the first
    // frame left out.
    if (row > callStackRows)
        return frame->chainRoot();
    for (; frame && row > 0; --row)
        frame = frame->caller();
    return frame;
}

void DebuggerPages::fillVariablesPage(WatchPage& page, CallFrame* shown) {
    std::vector<Row> rows;
    if (shown && Debugger::shownSource(shown->method())) {
        CallFrame& frame = *shown;
        // Slot 0 holds the result, the parameters follow from slot 1 and the locals come right
        // after them. With two parameters and three locals these are slots 1 to 2 and 3 to 5.
        // Unnamed entries use up a slot too, so the counter advances even when no row is written,
        // and the comparison with slots keeps the access inside the frame's values.
        std::uint32_t slots = frame.values().count();
        if (slots > 0 && frame.method().resultType())
            rows.push_back({u"result", valueText(frame.slot(0))});
        if (frame.kind() == CallFrame::kindMethod && frame.method().declarations()) {
            const MethodCore& core = frame.method();
            std::int32_t line = lineOf(frame);
            std::uint32_t slot = 1;
            for (std::uint32_t i = 0; i < core.parameters().count(); ++i, ++slot)
                if (slot < slots && core.parameters()[i].name)
                    rows.push_back({BaseDLL::toUnicodeString(core.parameters()[i].name),
                                    valueText(frame.slot(static_cast<std::int32_t>(slot)))});
            for (std::uint32_t i = 0; i < core.locals().count(); ++i, ++slot)
                if (slot < slots && core.locals()[i].name && core.locals()[i].line < line)
                    rows.push_back({BaseDLL::toUnicodeString(core.locals()[i].name),
                                    valueText(frame.slot(static_cast<std::int32_t>(slot)))});
        }
    }
    // An empty page gets one row without cells, which changedSince() has to skip.
    if (rows.empty())
        rows.push_back({});
    // Must run once per fill and before the marking, because it both records these rows and
    // chooses the ones to compare with.
    const std::vector<Row>& before = noteVariablesFill(shown, rows);
    page.setRows(rows);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (changedSince(rows[row], before))
            page.markChanged(static_cast<int>(row), 1);
        else
            page.setTextColor(static_cast<int>(row), 1, std::nullopt);
    }
}

void DebuggerPages::forgetVariables() {
    variablesFill() = {};
}

void DebuggerPages::fillAnonymousPage(WatchPage& page, CallFrame* shown) {
    std::vector<Row> rows;
    if (shown) {
        rows.push_back({u"@", objectText(shown->trigger())});
        rows.push_back({u"?", objectText(shown->self())});
        rows.push_back({u"current", objectText(shown->location())});
        // The row named self shows the owner of the method, whereas the frame's own self() stands
        // in the row "?".
        rows.push_back({u"self", objectText(&shown->method().owner())});
    } else {
        rows.push_back({});
    }
    page.setRows(rows);
}

void DebuggerPages::fillSuspendedPage(WatchPage& page) {
    std::vector<Row> rows;
    // One row per entry in the order of parkedEntries(), so a row number is also an index into
    // that list while the interpreter's lists stay unchanged.
    for (const Parked& parked : parkedEntries()) {
        const CallFrame& frame = *parked.entry->frame;
        rows.push_back({BaseDLL::toUnicodeString(frame.method().getPathName()),
                        objectText(frame.self()), frameStatusText(frame, parked.suspended)});
    }
    page.setRows(rows);
}

std::vector<DebuggerPages::Parked> DebuggerPages::parkedEntries() {
    std::vector<Parked> parked;
    for (bool suspended : {true, false}) {
        const IntpBufferList& list =
            suspended ? Interpreter::suspendedList() : Interpreter::sleepingList();
        for (IntpBufferListEntry* entry = list.head(); entry; entry = entry->next)
            if (entry->frame)
                parked.push_back({entry, suspended});
    }
    return parked;
}

void DebuggerPages::fillScheduledPage(WatchPage& page) {
    std::vector<Row> rows;
    for (const CallFrame* root : scheduledChains())
        rows.push_back({methodText(*root), objectText(root->self())});
    page.setRows(rows);
}

std::vector<CallFrame*> DebuggerPages::scheduledChains() {
    std::vector<CallFrame*> roots;
    auto add = [&roots](CallFrame* root) {
        if (root)
            roots.push_back(root);
    };
    // The index is tested before it is lowered, so the unsigned counter ends properly at 0: three
    // levels are visited as 2, 1, 0.
    for (std::size_t i = Interpreter::levelCount(); i-- > 0;) {
        const ExecutionLevel& level = Interpreter::levelAt(i);
        // Within a level the wakeups come before the priority queue. Both are walked from the
        // back, as are the queued calls below, and null roots are dropped by add().
        for (const ResumeQueue* queue : {&level.wakeups, &level.priority}) {
            std::span<const ResumeItem> unread = queue->unread();
            for (auto item = unread.rbegin(); item != unread.rend(); ++item)
                add(item->root);
        }
        for (auto call = level.queued.rbegin(); call != level.queued.rend(); ++call)
            add(*call);
        // A level whose running chain starts in an anonymous method contributes no row for that
        // chain.
        if (level.root && !AnonymousMethod::owns(level.root->method()))
            add(level.root);
    }
    return roots;
}

void DebuggerPages::fillExpressionsPage(WatchPage& page, CallFrame* shown) {
    std::vector<Row> rows;
    std::vector<WatchEvaluation::Outcome::Kind> kinds;
    std::size_t globalCount = 0;
    // Nothing is evaluated without a frame, without source that may be shown, or during protected
    // execution; the page then has only its empty row.
    if (shown && Debugger::shownSource(shown->method()) && !Interpreter::inProtectedExecution()) {
        auto add = [&](const std::string& text) {
            WatchEvaluation::Outcome outcome = WatchEvaluation::evaluate(*shown, text);
            rows.push_back({BaseDLL::toUnicodeString(text.c_str()), valueText(outcome.text)});
            kinds.push_back(outcome.kind);
        };
        // A copy: a text may run code that edits the lists.
        for (const std::string& text : WatchExpressions::List(WatchExpressions::global()))
            add(text);
        // Taken between the two lists, so that the rows below this count are the global ones. With
        // two global expressions and one of the method, rows 0 and 1 are checked and row 2 is not.
        globalCount = rows.size();
        if (shown->kind() == CallFrame::kindMethod)
            if (const WatchExpressions::List* own =
                    WatchExpressions::forMethod(shown->method().owner()))
                for (const std::string& text : WatchExpressions::List(*own))
                    add(text);
    }
    rows.push_back({});
    page.setRows(rows);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        page.setChecked(static_cast<int>(row), row < globalCount);
        std::optional<std::uint32_t> color;
        // The empty last row has no entry in kinds, so the index is tested before each read. A row
        // with neither an error nor a missing result gets no colour of its own.
        if (row < kinds.size() && kinds[row] == WatchEvaluation::Outcome::Kind::error)
            color = errorColor;
        else if (row < kinds.size() && kinds[row] == WatchEvaluation::Outcome::Kind::noResult)
            color = noResultColor;
        page.setTextColor(static_cast<int>(row), 1, color);
    }
}

std::u16string DebuggerPages::frameStatusText(const CallFrame& frame, bool suspended) {
    // Tested before the source, so a suspended frame that watches nothing any more reads as woken
    // up even when its source cannot be shown.
    if (suspended && !frame.watches())
        return BaseDLL::toUnicodeString(loadResourceStringUtf8(wokenUp));
    const char* source = Debugger::shownSource(frame.method());
    if (!source)
        return BaseDLL::toUnicodeString(loadResourceStringUtf8(MethodCore::encryptedSourceMessage));
    std::string_view text = source;
    // The search begins at the start of the frame's line and runs to the end of the text. An
    // unknown line, 0, is raised to 1 and so searches the whole text; if nothing is found the
    // status is empty.
    std::size_t at = findWaitStatement(text, lineStart(text, std::max(lineOf(frame), 1)));
    return at == std::string_view::npos ? std::u16string() : statementText(text, at);
}
