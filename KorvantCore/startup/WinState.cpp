/*
 * Saves which object windows are open and brings them back. Two stores serve this: openList holds
 * the windows listed now, state the last block read from a file. read fills state; restoreWinState
 * looks up each entry's object, reopens the windows this program can show, lists the others at
 * their placement and then empties state. write turns the list back into a block, so windows not
 * shown here survive loading and saving. Each list entry holds a user of its object's link, which
 * must be given back whenever the entry goes.
 */
#include "KorvantCore/startup/WinState.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/startup/WinStateWindows.h"
#include "platform/ui/ScreenAreas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

struct KindName {
    std::string_view keyword;
    WinState::Kind kind;
};

// Used in both directions, by read and by keywordOf. A changed keyword would make read pass over
// such entries in files saved before.
constexpr KindName kindNames[] = {
    {"NW_Ptr", WinState::normalWindow},
    {"SmpObjPtr", WinState::dialogWindow},
    {"SpecialWin", WinState::eventDebuggerWindow},
    {"Minimzd", WinState::minimizedWindow},
    {"Maximized", WinState::maximizedWindow},
    {"ListPtr", WinState::listWindow},
};

// Older entries of windows that no longer exist; their values fill the rest of the line.
constexpr std::string_view retiredEntries[] = {"Toolbox", "BBL"};

// The block as read, kept until restoreWinState has used it; tabOrder runs parallel to the first
// of the entries.
struct State {
    std::vector<WinState::Entry> entries;
    std::vector<std::int32_t> tabOrder;
    bool started3D = false;
};

State& state() {
    static State read;
    return read;
}

// One listed object: the list holds a user of its link, so a deleted object reads empty.
struct OpenWindow {
    // Has to be given back with forgetIt before the entry is dropped, because OpenWindow has no
    // destructor that does it.
    ObjLink* link;
    // A window this program shows; the others are remembered at their placement.
    bool shown;
    // Counts only while shown is false; a shown window's place is asked for at the moment of
    // writing.
    WinState::Entry placement;
    // The window's value from TabOrder; -1 when it has none.
    std::int32_t tab = -1;

    NwObj* object() const { return static_cast<NwObj*>(link->getOLObject()); }
};

struct OpenWindows {
    // Windows still listed when the process ends give their users of the links back.
    ~OpenWindows() {
        for (OpenWindow& window : windows)
            window.link->forgetIt();
    }

    std::vector<OpenWindow> windows;
    // A 3D view the file recorded while no 3D engine runs.
    bool view3D = false;
};

OpenWindows& openList() {
    static OpenWindows list;
    return list;
}

// Where the window this program shows for the object is; none when it has none open.
std::optional<WinStateWindows::Placement> shownWindow(const NwObj* object) {
    WinStateWindows* windows = WinStateWindows::installed();
    return windows ? windows->placement(*object) : std::nullopt;
}

void forgetWindow(OpenWindow& window) {
    window.link->forgetIt();
}

// Objects that are gone, and windows this program showed that were closed, leave the list.
void dropClosedWindows() {
    // erase_if tests each entry once, so the predicate may give back the link's user as it
    // decides. With no WinStateWindows installed, shownWindow finds nothing and every entry marked
    // as shown goes too.
    std::erase_if(openList().windows, [](OpenWindow& window) {
        NwObj* object = window.object();
        bool closed = !object || (window.shown && !shownWindow(object));
        if (closed)
            forgetWindow(window);
        return closed;
    });
}

std::string_view keywordOf(WinState::Kind kind) {
    // The kind must have a row in kindNames, as the result is used without a test for the end.
    const auto* named = std::find_if(std::begin(kindNames), std::end(kindNames),
                                     [kind](const KindName& k) { return k.kind == kind; });
    return named->keyword;
}

WinState::Entry placementOf(const OpenWindow& window) {
    if (!window.shown)
        return window.placement;
    // Expects dropClosedWindows to have run just before: it takes out shown windows without a
    // placement, so dialog holds a value here.
    const std::optional<WinStateWindows::Placement> dialog = shownWindow(window.object());
    WinState::Entry entry;
    entry.kind = WinState::dialogWindow;
    entry.left = dialog->left;
    entry.top = dialog->top;
    entry.width = dialog->width;
    entry.height = dialog->height;
    return entry;
}

void writeEntry(ObjFileWriter& writer, std::uint32_t number, const WinState::Entry& entry) {
    writer.writeKeyword(keywordOf(entry.kind));
    writer.writeSpacedHex(number);
    for (std::int32_t value : {entry.left, entry.top, entry.width, entry.height})
        writer.writeSpacedInt(value);
    // Only these kinds carry scroll positions; readEntry tells the two forms apart by whether the
    // line ends after the height.
    const bool scrolls = entry.kind == WinState::normalWindow ||
                         entry.kind == WinState::minimizedWindow ||
                         entry.kind == WinState::listWindow;
    if (scrolls) {
        writer.writeSpacedInt(entry.scrollX);
        writer.writeSpacedInt(entry.scrollY);
    }
}

bool visible(std::int32_t x, std::int32_t y) {
    // The second point lets a window count whose corner lies slightly outside: on a screen that
    // starts at 0, 0 a corner at -5, -5 passes by way of 5, 5.
    return ScreenAreas::contains(x, y) || ScreenAreas::contains(x + 10, y + 10);
}

WinState::Entry readEntry(ObjFileReader& reader, WinState::Kind kind) {
    WinState::Entry entry;
    entry.kind = kind;
    entry.object = reader.readHex();
    entry.left = reader.readInt();
    entry.top = reader.readInt();
    entry.width = reader.readInt();
    entry.height = reader.readInt();
    if (!reader.atLineEnd()) {
        entry.scrollX = reader.readInt();
        entry.scrollY = reader.readInt();
    }
    const bool heldByMainWindow =
        kind == WinState::normalWindow || kind == WinState::minimizedWindow;
    // A position on no screen, say from a monitor since unplugged, is folded into 0 to 699 across
    // and 0 to 499 down: left -1900 becomes 500, top 1200 becomes 200. Normal and minimised
    // windows keep their stored position.
    if (!heldByMainWindow && !visible(entry.left, entry.top)) {
        entry.left = std::abs(entry.left) % 700;
        entry.top = std::abs(entry.top) % 500;
    }
    return entry;
}

// Finds the object's entry or appends one marked as shown; only a new entry takes a user of the
// link. The reference holds until the list next changes.
OpenWindow& listedWindow(NwObj* object) {
    std::vector<OpenWindow>& windows = openList().windows;
    auto found = std::find_if(windows.begin(), windows.end(),
                              [object](const OpenWindow& w) { return w.object() == object; });
    return found != windows.end()
               ? *found
               : windows.emplace_back(OpenWindow{object->getObjLink(), true, {}});
}

// Reopens the dialog of a dialog entry at its place; false when this program shows no such
// window now.
bool reopenDialog(NwObj* object, const WinState::Entry& entry) {
    // openDialog stands last because it acts: it is reached only for a dialog entry of an EventCtl
    // while message boxes are allowed.
    if (entry.kind != WinState::dialogWindow || CommandLineOptions::noMessageBox() ||
        !object->isKindOf(EventCtl::Class()) || !static_cast<EventCtl*>(object)->openDialog())
        return false;
    if (WinStateWindows* windows = WinStateWindows::installed())
        windows->move(*object, entry.left, entry.top);
    return true;
}

// Reopens the event debugger of a controller's entry at its place; false when this program
// shows none now.
bool reopenEventDebugger(NwObj* object, const WinState::Entry& entry) {
    // The order of the tests matters here too: openEventDebugger is called only once the kind, the
    // option and the installed windows allow it.
    WinStateWindows* windows = WinStateWindows::installed();
    return entry.kind == WinState::eventDebuggerWindow && !CommandLineOptions::noMessageBox() &&
           windows &&
           windows->openEventDebugger(*object, {entry.left, entry.top, entry.width, entry.height});
}

} // namespace

// With a placement the window is only remembered; without one it counts as shown here. An object
// already listed keeps its position in the list and its tab.
void WinState::registerOpenWindow(NwObj* object, const Entry* placement) {
    OpenWindow& window = listedWindow(object);
    window.shown = !placement;
    if (placement)
        window.placement = *placement;
}

void WinState::unregisterOpenWindow(const NwObj* object) {
    std::erase_if(openList().windows, [object](OpenWindow& window) {
        bool listed = window.object() == object;
        if (listed)
            forgetWindow(window);
        return listed;
    });
}

std::vector<NwObj*> WinState::openWindows() {
    // Dropping first keeps null pointers of deleted objects out of the result.
    dropClosedWindows();
    std::vector<NwObj*> objects;
    for (const OpenWindow& window : openList().windows)
        objects.push_back(window.object());
    return objects;
}

Network* WinState::topmostFrame() {
    dropClosedWindows();
    const std::vector<OpenWindow>& windows = openList().windows;
    // The entry listed last counts as the topmost, so the search runs backwards. Minimised frames
    // are passed over.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (window->shown)
            continue; // a window this program shows is a dialog, never a frame's view
        NwObj* object = window->object();
        Kind kind = window->placement.kind;
        if (object->isKindOf(Network::Class()) && kind != minimizedWindow && kind != dialogWindow)
            return static_cast<Network*>(object);
    }
    return nullptr;
}

// Goes from the last listed window to the first. The users of the links are given back one by one,
// since clear() would not do it. view3D is reset as well, so that the next model does not inherit
// it.
void WinState::closeAllObjectWindows() {
    OpenWindows& list = openList();
    for (auto window = list.windows.rbegin(); window != list.windows.rend(); ++window) {
        WinStateWindows* windows = WinStateWindows::installed();
        if (NwObj* object = window->object(); object && window->shown && windows)
            windows->close(*object);
        forgetWindow(*window);
    }
    list.windows.clear();
    list.view3D = false;
}

void WinState::write(ObjFileWriter& writer) {
    dropClosedWindows();
    const OpenWindows& list = openList();
    writer.beginBlock("WinState");
    // Written also when no engine runs but a file had recorded a 3D view, so that saving does not
    // lose it.
    if (list.view3D || Vantrix3dAPI::startedForModel()) {
        writer.writeKeyword("3dStarted");
        writer.writeBool(true);
    }
    int tabs = 0;
    for (const OpenWindow& window : list.windows) {
        writeEntry(writer, static_cast<std::uint32_t>(writer.objectNumber(window.object())),
                   placementOf(window));
        tabs += window.tab >= 0 ? 1 : 0;
    }
    // The event debuggers follow the listed windows, whose tab order they do not take part in.
    if (WinStateWindows* windows = WinStateWindows::installed())
        for (const auto& [controller, place] : windows->eventDebuggers())
            writeEntry(writer, static_cast<std::uint32_t>(writer.objectNumber(controller)),
                       Entry{0, place.left, place.top, place.width, place.height, 0, 0,
                             eventDebuggerWindow});
    // Needs at least two windows with a tab, yet writes a value for every listed window, so that
    // values and entries line up: tabs 0, none and 1 give the count 3 and then 0, -1, 1.
    if (tabs >= 2) {
        writer.writeKeyword("TabOrder");
        writer.writeSpacedInt(static_cast<int>(list.windows.size()));
        for (const OpenWindow& window : list.windows)
            writer.writeSpacedInt(window.tab);
    }
    writer.endBlock();
}

void WinState::read(ObjFileReader& reader) {
    State& read = state();
    // Emptied before the keyword is tested, so that a file without the block leaves nothing over
    // from the one read before.
    read = State();
    if (std::string_view(reader.peekKeyword()) != "WinState")
        return;
    reader.consumeKeyword();
    while (const char* next = reader.nextBlockKeyword()) {
        const std::string_view keyword = next;
        const auto* named = std::find_if(std::begin(kindNames), std::end(kindNames),
                                         [&](const KindName& k) { return k.keyword == keyword; });
        const auto* retired =
            std::find(std::begin(retiredEntries), std::end(retiredEntries), keyword);
        if (named != std::end(kindNames)) {
            reader.consumeKeyword();
            read.entries.push_back(readEntry(reader, named->kind));
        } else if (retired != std::end(retiredEntries)) {
            reader.consumeKeyword();
            reader.skipToNextLine();
        } else if (keyword == "3dStarted") {
            reader.consumeKeyword();
            read.started3D = reader.readBool();
        } else if (keyword == "TabOrder") {
            reader.consumeKeyword();
            // Bounds what a damaged count can cause: -3 reads no values, 5000 reads 4096.
            const int count = std::clamp(reader.readInt(), 0, 4096);
            for (int i = 0; i < count; ++i)
                read.tabOrder.push_back(reader.readInt());
        } else {
            reader.skipKeyword();
        }
    }
}

void WinState::restoreWinState() {
    State& read = state();
    // A 3D view recorded earlier stays recorded; only closeAllObjectWindows clears it.
    openList().view3D = openList().view3D || read.started3D;
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        const Entry& entry = read.entries[i];
        Object* found = ObjFileReader::savedObjects().find(static_cast<int>(entry.object));
        // Entries whose number finds no NwObj are left out, so this has to run while the table
        // still holds the objects of the file just read.
        if (!found || !found->isKindOf(NwObj::Class()))
            continue;
        auto* object = static_cast<NwObj*>(found);
        if (reopenDialog(object, entry) || reopenEventDebugger(object, entry))
            continue;
        OpenWindow& window = listedWindow(object);
        window.shown = false;
        window.placement = entry;
        // i counts the file's entries, skipped ones included, so that each window gets its own
        // value. Event debuggers are written after the listed windows, lie beyond the end of the
        // order and get -1.
        window.tab = i < read.tabOrder.size() ? read.tabOrder[i] : -1;
    }
    // The block is used up: entries, tabOrder and started3D answer as empty until the next read.
    read = State();
}

// Has contents only between read and restoreWinState. The reference stays valid, but both of them
// change what it refers to.
const std::vector<WinState::Entry>& WinState::entries() {
    return state().entries;
}

const std::vector<std::int32_t>& WinState::tabOrder() {
    return state().tabOrder;
}

bool WinState::started3D() {
    return state().started3D;
}
