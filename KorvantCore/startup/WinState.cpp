#include "KorvantCore/startup/WinState.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "platform/ui/ScreenAreas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

struct KindName {
    std::string_view keyword;
    WinState::Kind kind;
};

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

struct State {
    std::vector<WinState::Entry> entries;
    std::vector<std::int32_t> tabOrder;
    bool started3D = false;
};

State& state() {
    static State read;
    return read;
}

bool visible(std::int32_t x, std::int32_t y) {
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
    if (!heldByMainWindow && !visible(entry.left, entry.top)) {
        entry.left = std::abs(entry.left) % 700;
        entry.top = std::abs(entry.top) % 500;
    }
    return entry;
}

} // namespace

void WinState::write(ObjFileWriter& writer) {
    writer.beginBlock("WinState");
    writer.endBlock();
}

void WinState::read(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != "WinState")
        return;
    reader.consumeKeyword();
    State& read = state();
    read = State();
    for (;;) {
        std::string_view keyword = reader.peekKeyword();
        if (keyword.empty())
            return;
        if (keyword == "}") {
            reader.consumeKeyword();
            return;
        }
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
            const int count = std::clamp(reader.readInt(), 0, 4096);
            for (int i = 0; i < count; ++i)
                read.tabOrder.push_back(reader.readInt());
        } else {
            reader.skipKeyword();
        }
    }
}

const std::vector<WinState::Entry>& WinState::entries() {
    return state().entries;
}

const std::vector<std::int32_t>& WinState::tabOrder() {
    return state().tabOrder;
}

bool WinState::started3D() {
    return state().started3D;
}
