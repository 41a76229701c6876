// The case table of a switch statement from its branches: the labels are checked at the
// statement's end, and the table is built when the code is flattened.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class JumpTable;
class TransientObject;

struct CaseBranch {
    std::int32_t start = 0;               // the input index of the branch's first cell
    std::int32_t endJump = 0;             // the jump behind the branch
    std::vector<TransientObject*> labels; // constant values, owned by the list
    std::int32_t line = 0;
};

// The branches of one switch in source order. Releases the labels it still holds.
class KORVANT_CORE_API CaseBranchList {
public:
    CaseBranchList() = default;
    CaseBranchList(const CaseBranchList&) = delete;
    CaseBranchList& operator=(const CaseBranchList&) = delete;
    ~CaseBranchList() { clear(); }

    // Releases the labels and forgets the branches.
    void clear();

    std::vector<CaseBranch> branches;
    std::int32_t defaultTarget = 0; // the else branch, or the position behind the switch
    std::int32_t labelClass = 0;
    // While the code is built: the first-pass cells where the branches and the default start,
    // turned into input indexes when the code is flattened.
    std::vector<const void*> startCells;
    const void* defaultCell = nullptr;
};

class KORVANT_CORE_API CaseTable {
public:
    enum LabelClass : std::int32_t {
        classInteger = 0,
        classReal = 1,
        classString = 12,
        classError = -1,
    };

    // The label class, or classError with the message and the line of the offending branch:
    // 8169 for a label of the wrong kind, 8168 for a label given twice.
    static std::int32_t checkLabels(CaseBranchList& list, std::string& message, std::int32_t& line);
    // The table of the list's class; the list is cleared, string labels give up their texts.
    static JumpTable* build(CaseBranchList& list);
};
