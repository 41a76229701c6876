// What the condition of a waituntil or stopuntil statement reads: interned names (counted),
// null end markers that close one designator, and tagged integers (odd values) for a local
// slot or a class index. The list becomes the operands of the suspending instruction.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class CodeList;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API DependencyList {
public:
    DependencyList() = default;
    DependencyList(const DependencyList&) = delete;
    DependencyList& operator=(const DependencyList&) = delete;
    ~DependencyList() { release(); }

    // Takes over one count of the name.
    void addName(ZYQ_TableStringEntry* name);
    void addNameText(const char* text);
    void addSlot(std::int32_t slot);
    // The name ":" and the class index k, tagged odd (k when odd, 1 - k when even).
    void addClassIndex(std::int32_t k);
    // An end marker, unless the last item already is one.
    void endDesignator();
    // The count of end markers, then one operand per item; whether anything was recorded.
    bool emitOperands(CodeList& code) const;
    // Gives back the names' counts and empties the list.
    void release();

    bool empty() const { return items_.empty(); }

private:
    static std::uintptr_t tag(std::int32_t value) {
        return static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value)) << 1 | 1;
    }
    static std::int32_t untag(std::uintptr_t item) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(item >> 1));
    }

    std::vector<std::uintptr_t> items_;
};
