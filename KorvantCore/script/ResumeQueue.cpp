#include "KorvantCore/script/ResumeQueue.h"

#include <algorithm>

void ResumeQueue::compact() {
    if (read_ == 0)
        return;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
}

void ResumeQueue::append(const ResumeItem& item) {
    if (!hasUnread())
        clear();
    items_.push_back(item);
}

void ResumeQueue::insertByPriority(const ResumeItem& item) {
    compact();
    auto position = std::find_if(items_.begin(), items_.end(), [&](const ResumeItem& queued) {
        return queued.priority < item.priority;
    });
    items_.insert(position, item);
}

void ResumeQueue::moveUnreadTo(ResumeQueue& other) {
    for (; hasUnread(); ++read_)
        other.append(items_[read_]);
    clear();
}

std::size_t ResumeQueue::removeFrame(const CallFrame* frame) {
    compact();
    auto kept = std::remove_if(items_.begin(), items_.end(),
                               [&](const ResumeItem& item) { return item.frame == frame; });
    std::size_t removed = static_cast<std::size_t>(items_.end() - kept);
    items_.erase(kept, items_.end());
    return removed;
}

void ResumeQueue::clear() {
    items_.clear();
    read_ = 0;
}
