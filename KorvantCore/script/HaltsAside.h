// Methods halted in the debugger that work queued on their level set aside: each stands aside,
// between two statements as it halted, while that work runs, and halts again where it stood when
// its chain's turn comes back. The work may halt and be set aside in turn, one level higher, so
// the last set aside comes back first. Only halts in the modeless debugger: a modal one holds its
// run, and the work waits for the halted method to return. A model saved meanwhile marks each
// frame set aside, and the model read sets them aside again.
#pragma once

#include "KorvantCore/script/Interpreter.h"

#include <optional>
#include <vector>

class CallFrame;

class HaltsAside {
public:
    static void setAside(CallFrame* frame, Interpreter::Halt kind) {
        entries_.push_back({frame, kind});
    }
    // The halt the frame comes back with when it is the one set aside last, which then stands
    // aside no more: Halt::none when the user went on from a halt at its error meanwhile (its
    // chain then ends). Nothing for any other frame.
    static std::optional<Interpreter::Halt> comeBack(const CallFrame* frame) {
        if (entries_.empty() || entries_.back().frame != frame)
            return std::nullopt;
        Interpreter::Halt kind = entries_.back().kind;
        entries_.pop_back();
        return kind;
    }
    // The one set aside last, which the debugger shows; null when none stands aside.
    static CallFrame* last() { return entries_.empty() ? nullptr : entries_.back().frame; }
    // The user goes on from the halt of the one set aside last: it halts again where it stood
    // when it comes back, or, from a halt at its error, ends its chain then.
    static void goOn();
    // Whether the frame stands aside.
    static bool holds(const CallFrame& frame) { return haltOf(frame).has_value(); }
    // The halt the frame comes back with; nothing when it does not stand aside.
    static std::optional<Interpreter::Halt> haltOf(const CallFrame& frame);
    // The frame's chain ends: it does not come back.
    static void forget(const CallFrame* frame);
    static void clear() { entries_.clear(); }

    // A model read: the frame stood aside when the model was saved; `letGo` when the user had
    // gone on from its halt at its error.
    static void markRead(const CallFrame& frame, bool letGo) { read_.push_back({&frame, letGo}); }
    // The model is read: each chain on a level below the top whose innermost frame was marked
    // stands aside again, with the halt at its error for a frame that has one, or ending its
    // chain when let go, the lowest level first. The marks go.
    static void setAsideAsRead();
    static void forgetRead() { read_.clear(); }

private:
    struct Entry {
        CallFrame* frame;
        Interpreter::Halt kind;
    };
    struct Mark {
        const CallFrame* frame;
        bool letGo;
    };
    static inline std::vector<Entry> entries_;
    static inline std::vector<Mark> read_;
};
