/*
 * Collects what a condition reads as machine words and writes them out as operands. Zero is an end
 * marker, an odd word a tagged integer, any other word a name's pointer, so names must lie at even
 * addresses.
 */
#include "KorvantCore/script/DependencyList.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CodeList.h"

#include <cstring>

void DependencyList::addName(ZYQ_TableStringEntry* name) {
    items_.push_back(reinterpret_cast<std::uintptr_t>(name));
}

void DependencyList::addNameText(const char* text) {
    addName(ZYQ_TableStringEntry::intern(text));
}

void DependencyList::addSlot(std::int32_t slot) {
    items_.push_back(tag(slot));
}

void DependencyList::addClassIndex(std::int32_t k) {
    addNameText(":");
    // k = 4 is kept as -3, k = 5 as 5.
    items_.push_back(tag((k & 1) ? k : 1 - k));
}

void DependencyList::endDesignator() {
    // Keeps a marker from opening the list or following another one.
    if (!items_.empty() && items_.back() != 0)
        items_.push_back(0);
}

bool DependencyList::emitOperands(CodeList& code) const {
    if (items_.empty())
        return false;
    // The count goes out ahead of the items, hence a pass of its own.
    std::int32_t ends = 0;
    for (std::uintptr_t item : items_)
        ends += item == 0;
    code.emitInt(ends);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        std::uintptr_t item = items_[i];
        if (item == 0) {
            code.emitInt(0);
        } else if (item & 1) {
            code.emitInt(untag(item));
        } else {
            auto* name = reinterpret_cast<ZYQ_TableStringEntry*>(item);
            if (std::strcmp(name->getText(), "result") == 0) {
                code.emitInt(0);
                continue;
            }
            code.emitName(name);
            if (std::strcmp(name->getText(), ":") == 0 && i + 1 < items_.size()) {
                // Takes the index along with its ":", so the loop does not emit it twice.
                std::int32_t tagged = untag(items_[++i]);
                code.emitInt((tagged & 1) ? tagged : 1 - tagged);
            }
        }
    }
    return true;
}

void DependencyList::release() {
    // Only names carry a count. Clearing afterwards lets the destructor call this again without
    // releasing a name twice.
    for (std::uintptr_t item : items_)
        if (item != 0 && !(item & 1))
            reinterpret_cast<ZYQ_TableStringEntry*>(item)->release();
    items_.clear();
}
