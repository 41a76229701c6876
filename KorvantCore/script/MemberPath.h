// The names behind a member that the member answers itself rather than its value does
// (".t.rollDice", "Station.Failures.F1.Active"): the member-of instructions that follow it in the
// code, which the interpreter passes over and hands to the one request as its rest.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"

#include <cstdint>
#include <memory>

class NwObj;
class TransientObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API MemberPath {
public:
    using Cell = ByteCode::Cell;
    static constexpr std::uint8_t longest = 255;

    MemberPath() = default;
    // The instructions at the frame's position that belong to the member `name` of `base`,
    // passed over: up to an assignment or a call, which then covers the whole path. Empty when
    // the member's value answers the next name.
    static MemberPath takeAhead(CallFrame& frame, const NwObj& base,
                                const ZYQ_TableStringEntry* name) {
        // Most member reads have no member read behind them: one comparison, no call.
        if (ByteCode::opcodeOf(*frame.pc()) != static_cast<int>(Opcode::MemberOf))
            return {};
        return takeMemberReadsAhead(frame, base, name);
    }
    // The path a name access carries.
    static MemberPath of(const TransientObject& access);

    bool empty() const { return count_ == 0; }
    bool assigns() const { return assigns_; }
    const Cell* first() const { return first_; }
    std::uint8_t count() const { return count_; }

    // The names joined by ".", as long as the code and this record live; null for none.
    class Text {
    public:
        explicit Text(const MemberPath& path);
        const char* get() const { return text_; }

    private:
        char inline_[192];
        std::unique_ptr<char[]> long_;
        const char* text_ = nullptr;
    };

private:
    static MemberPath takeMemberReadsAhead(CallFrame& frame, const NwObj& base,
                                           const ZYQ_TableStringEntry* name);
    MemberPath(const Cell* first, std::uint8_t count, bool assigns)
        : first_(first), count_(count), assigns_(assigns) {}

    const Cell* first_ = nullptr;
    std::uint8_t count_ = 0;
    bool assigns_ = false;
};
