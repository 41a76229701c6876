/*
 * Gathers the member-of instructions behind a member into one path and spells that path as dotted
 * text. The walk moves the frame's program counter behind what it took, while a path built from a
 * name access takes its cells and length from there. A path points into the code and copies
 * nothing.
 */
#include "KorvantCore/script/MemberPath.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstring>

namespace {

using Cell = ByteCode::Cell;

// A member-of instruction: its opcode, its mode and its name.
constexpr int memberOperandCells = 3;

bool isMemberOf(Cell cell) {
    return ByteCode::opcodeOf(cell) == static_cast<int>(Opcode::MemberOf);
}

const ZYQ_TableStringEntry* nameAt(const Cell* instruction) {
    return ByteCode::pointerOf<const ZYQ_TableStringEntry>(instruction[2]);
}

} // namespace

MemberPath MemberPath::takeMemberReadsAhead(CallFrame& frame, const NwObj& base,
                                            const ZYQ_TableStringEntry* name) {
    Cell* pc = frame.pc();
    // Reading a name at the program counter relies on takeAhead having found a member-of
    // instruction there.
    const NwObj::MemberPathReach reach = base.memberPathReach(name, nameAt(pc));
    if (reach == NwObj::MemberPathReach::none)
        return {};
    Cell* at = pc;
    std::uint8_t count = 0;
    bool assigns = false;
    while (isMemberOf(at[0]) && count < longest) {
        const std::int32_t mode = ByteCode::lowOf(at[1]);
        // A cell read for an update belongs to the list the member answers.
        if (mode == MemberAccess::readForUpdate)
            break;
        ++count;
        at += memberOperandCells;
        // An assignment or a following argument list closes the path, and a reach of nextName
        // takes one name only.
        assigns = mode == MemberAccess::assignment;
        if (assigns || reach == NwObj::MemberPathReach::nextName ||
            ByteCode::opcodeOf(at[0]) == static_cast<int>(Opcode::ArgumentListMarker))
            break;
    }
    if (count == 0)
        return {};
    // The program counter moves only when something was taken; otherwise the instructions are left
    // to run on their own.
    frame.setPc(at);
    return {pc, count, assigns};
}

MemberPath MemberPath::of(const TransientObject& access) {
    return {static_cast<const Cell*>(access.accessPathCells()), access.accessPathLength(), false};
}

MemberPath::Text::Text(const MemberPath& path) {
    if (path.empty())
        return;
    if (path.count() == 1) {
        text_ = nameAt(path.first())->getText();
        return;
    }
    // Each name counts one character more for its dot, and the last dot's place becomes the
    // closing zero: "ab" and "cde" need 3 + 4 = 7, for "ab.cde" and its end.
    std::size_t length = 0;
    for (std::uint8_t i = 0; i < path.count(); ++i)
        length += std::strlen(nameAt(path.first() + i * memberOperandCells)->getText()) + 1;
    char* out = inline_;
    if (length > sizeof inline_) {
        long_ = std::make_unique<char[]>(length);
        out = long_.get();
    }
    text_ = out;
    for (std::uint8_t i = 0; i < path.count(); ++i) {
        const char* part = nameAt(path.first() + i * memberOperandCells)->getText();
        const std::size_t size = std::strlen(part);
        std::memcpy(out, part, size);
        out += size;
        *out++ = '.';
    }
    out[-1] = '\0';
}
