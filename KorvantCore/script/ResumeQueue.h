// A queue of parked frames to resume on one level: each item names the frame, the root of its
// chain and the priority it goes on with. Items are read from the front; the array keeps its
// room, so that waking frames allocates nothing once warm.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CallFrame;

struct ResumeItem {
    CallFrame* root = nullptr;
    CallFrame* frame = nullptr;
    std::int32_t priority = 0;
};

class KORVANT_CORE_API ResumeQueue {
public:
    bool hasUnread() const { return read_ < items_.size(); }
    // The items not read yet, the next first.
    std::span<const ResumeItem> unread() const {
        return {items_.data() + read_, items_.size() - read_};
    }
    ResumeItem take() { return items_[read_++]; }
    void append(const ResumeItem& item);
    // By priority, higher first, behind the unread items of equal priority.
    void insertByPriority(const ResumeItem& item);
    // The unread items move to the other queue, which must have none; this one is left empty.
    void moveUnreadTo(ResumeQueue& other);
    // Drops the unread items of the frame; answers how many.
    std::size_t removeFrame(const CallFrame* frame);
    void clear();

private:
    // Items before the read index are read; they are dropped once all are.
    void compact();

    std::vector<ResumeItem> items_;
    std::size_t read_ = 0;
};
