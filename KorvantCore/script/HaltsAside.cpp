#include "KorvantCore/script/HaltsAside.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/ExecutionLevel.h"

#include <algorithm>

bool HaltsAside::holds(const CallFrame& frame) {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&frame](const Entry& entry) { return entry.frame == &frame; });
}

void HaltsAside::forget(const CallFrame* frame) {
    std::erase_if(entries_, [frame](const Entry& entry) { return entry.frame == frame; });
}

void HaltsAside::goOn() {
    if (!entries_.empty() && entries_.back().kind != Interpreter::Halt::halted)
        entries_.back().kind = Interpreter::Halt::none;
}

void HaltsAside::setAsideAsRead() {
    // Only a chain with work above it stands aside; the marks of other frames are not kept.
    for (std::size_t i = 1; i + 1 < Interpreter::levelCount(); ++i) {
        CallFrame* root = Interpreter::levelAt(i).root;
        if (!root)
            continue;
        CallFrame* innermost = root->innermost();
        if (std::find(read_.begin(), read_.end(), innermost) != read_.end())
            setAside(innermost,
                     innermost->failed() ? Interpreter::Halt::byError : Interpreter::Halt::halted);
    }
    read_.clear();
}
