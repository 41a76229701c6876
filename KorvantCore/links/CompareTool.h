// The outside file-compare program to which the comparison window hands a method source or a
// comment text of both models: the program named in the settings ("CompareToolPath"), else a
// known compare program's own setting. It is started with the two files as a list of
// arguments, never through a shell; a method source edited in it may be taken back.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

struct CompAttrRecord;
class NwObj;

class KORVANT_CORE_API CompareTool {
public:
    static constexpr std::uint32_t noToolMessage = 9972;
    static constexpr std::uint32_t cannotExecuteMessage = 9973;
    static constexpr std::uint32_t applyChangesQuestion = 9974;

    // The program's path; empty when none is set. Once found it is kept until the program
    // ends; while none is found every call looks again.
    static const std::string& toolPath();
    // Writes both texts of the record into fresh files, runs the program on them (the compared
    // model's file first), and for a method source edited in the first file offers to take
    // the edit into the open model's method. Both files are deleted afterwards.
    static void compare(const CompAttrRecord& record, NwObj* object);
    // Forgets the program found, so that the settings are read again.
    static void forgetToolPath();
};
