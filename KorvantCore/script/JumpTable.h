// The case table that a switch instruction owns: it maps the value switched on to the byte
// offset of the branch to run, from the table's operand cell. While the code is built a target
// is the index of the branch's first cell in the compiler's input; resolving turns the indexes
// into offsets in the finished code.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class TransientObject;

class KORVANT_CORE_API JumpTable {
public:
    JumpTable() = default;
    JumpTable& operator=(const JumpTable&) = delete;
    virtual ~JumpTable() = default;

    // A deep copy.
    virtual JumpTable* clone() const = 0;
    // The offset of the matching branch, or the default's. A value of a kind the table does not
    // take stops the running method (8467) and answers 0.
    virtual std::int32_t lookup(const TransientObject& value) const = 0;
    // Every target t becomes (map[t] - operandIndex) * 8.
    virtual void resolveTargets(const std::int32_t* map, std::int32_t operandIndex) = 0;
    virtual std::size_t memUsage() const = 0;

protected:
    // For clones.
    JumpTable(const JumpTable&) = default;

    static std::int32_t resolved(const std::int32_t* map, std::int32_t target,
                                 std::int32_t operandIndex) {
        return (map[target] - operandIndex) * 8;
    }
    // Stops the running method: the value is no `expected`.
    static std::int32_t refuse(const char* expected);
};
