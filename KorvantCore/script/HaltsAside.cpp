/*
 * Treats the halts set aside as a stack whose back is the last one, though forget takes entries
 * from anywhere in it. Marks gathered as a model is read wait in a second list until
 * setAsideAsRead turns them into entries.
 */
#include "KorvantCore/script/HaltsAside.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/ExecutionLevel.h"

#include <algorithm>

std::optional<Interpreter::Halt> HaltsAside::haltOf(const CallFrame& frame) {
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&frame](const Entry& entry) { return entry.frame == &frame; });
    if (entry == entries_.end())
        return std::nullopt;
    return entry->kind;
}

void HaltsAside::forget(const CallFrame* frame) {
    std::erase_if(entries_, [frame](const Entry& entry) { return entry.frame == frame; });
}

void HaltsAside::goOn() {
    // A plain halt is left as it is, so the frame halts again; another kind becomes none.
    if (!entries_.empty() && entries_.back().kind != Interpreter::Halt::halted)
        entries_.back().kind = Interpreter::Halt::none;
}

// With four levels only 1 and 2 are visited, upwards, so a chain on level 2 is set aside last and
// comes back first.
void HaltsAside::setAsideAsRead() {
    // Only a chain with work above it stands aside; the marks of other frames are not kept.
    for (std::size_t i = 1; i + 1 < Interpreter::levelCount(); ++i) {
        CallFrame* root = Interpreter::levelAt(i).root;
        if (!root)
            continue;
        CallFrame* innermost = root->innermost();
        auto mark = std::find_if(read_.begin(), read_.end(),
                                 [innermost](const Mark& mark) { return mark.frame == innermost; });
        if (mark == read_.end())
            continue;
        if (mark->letGo)
            setAside(innermost, Interpreter::Halt::none);
        else
            setAside(innermost,
                     innermost->failed() ? Interpreter::Halt::byError : Interpreter::Halt::halted);
    }
    read_.clear();
}
