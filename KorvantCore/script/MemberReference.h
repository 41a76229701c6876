// The member of an object or the cell of a list named as the target of an assignment: a value of
// kind 19 holds the object and the member's interned name, one of kind 21 the list and the
// indexes of the cell, a method value (27) with a member name its method core and the name.
// Assigning writes through the object's member access (a cell is the list's member without a name,
// addressed by the indexes); a compound assignment reads the target, combines it by the rules for
// variables and writes it back, so a refused combination leaves the target unchanged.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ValueArithmetic.h"

#include <cstdint>

class CallFrame;
class List;
class Table;
class TransientObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API MemberReference {
public:
    // Each raises what fails on the frame: 9174 for a member the object does not have, or the
    // text of an error value the member answers.
    static void write(CallFrame& frame, const TransientObject& reference,
                      const TransientObject& value);
    // Writes the array read from the member back into it with the element at the position
    // changed, so that the member may take that element alone.
    static void writeElement(CallFrame& frame, const TransientObject& reference,
                             const TransientObject& array, std::int32_t position);
    // Reads in the reference's own mode; false after raising the failure.
    static bool read(CallFrame& frame, const TransientObject& reference, TransientObject& result);
    // Reads the member's present value, as a compound assignment does before it writes back.
    static bool readCurrent(CallFrame& frame, const TransientObject& reference,
                            TransientObject& result);
    static void combine(CallFrame& frame, const TransientObject& reference,
                        ValueArithmetic::Operation operation, const TransientObject& operand);
    // A cell of the list by one or two indexes, read in the mode or written, as a reference to
    // the cell would: for code that addresses the cell without making the reference.
    static bool readCell(CallFrame& frame, List& list, TransientObject* const* indexes,
                         std::int32_t count, std::int32_t mode, TransientObject& result);
    static void writeCell(CallFrame& frame, List& list, TransientObject* const* indexes,
                          std::int32_t count, const TransientObject& value);
    // A cell of a table by its column and row numbers, as readCell and writeCell address it
    // by two integer indexes.
    static bool readTableCell(CallFrame& frame, Table& table, std::int32_t column, std::int32_t row,
                              std::int32_t mode, TransientObject& result);
    // The same for a cell known to be addressable, which the table does not check again.
    static bool readAddressableTableCell(CallFrame& frame, Table& table, std::int32_t column,
                                         std::int32_t row, std::int32_t mode,
                                         TransientObject& result);
    static void writeTableCell(CallFrame& frame, Table& table, std::int32_t column,
                               std::int32_t row, const TransientObject& value);
    // 9174 "Unknown identifier %" naming the member.
    static void raiseUnknown(CallFrame& frame, const ZYQ_TableStringEntry* name);
};
