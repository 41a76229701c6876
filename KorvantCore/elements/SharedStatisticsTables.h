// The shared statistics tables: for each statistics kind at most one table that belongs to no
// object, made on the first request of its kind and handed out again until its window closes,
// and the rectangle where the kind's window opens next. Kinds 7 and 8 share one slot. The slots
// live in memory for the program's run; no model saves, loads or resets them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class Table;

class KORVANT_CORE_API SharedStatisticsTables {
public:
    static constexpr int slotCount = 7;

    // The kind's table (1 to 8): the one in its slot, unchanged, or a new one laid out for the
    // kind, entered in the slot and opening at the slot's rectangle.
    static Table& tableFor(int kind);
    // A new empty read-only table that drops its reference and reports here when its window
    // closes; it is in no slot yet and has no layout.
    static Table* createTable();
    // The slot holding the table forgets it and keeps where its window stood.
    static void tableClosed(List& table, void* data);

    // Where the kind's next window opens: left, top, width, height.
    static const std::int16_t* windowRect(int kind);
    // The table in the kind's slot, or null.
    static Table* current(int kind);

private:
    struct Slot {
        Table* table = nullptr;
        std::int16_t rect[4] = {100, 100, 700, 200};
    };
    static Slot& slotOf(int kind);
    static Slot slots_[slotCount];
};
