// The chooser of a unit-kind selection: it picks the table row of the next creation. It is
// prepared again whenever the selection has read its table anew.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class MuSelection;
class NwObj;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API MuSelectionStrategy {
public:
    MuSelectionStrategy() = default;
    MuSelectionStrategy(const MuSelectionStrategy&) = delete;
    MuSelectionStrategy& operator=(const MuSelectionStrategy&) = delete;
    virtual ~MuSelectionStrategy() = default;

    // Takes the entries just read; the source names the messages. 0 or a message number.
    virtual std::uint32_t prepare(const MuSelection& selection, const NwObj* source) = 0;
    // The table row of the next creation; 0 for none.
    virtual std::int32_t selectRow() = 0;
    // The state after the strategy's keyword, on the same line.
    virtual void readFrom(ObjFileReader& reader) = 0;
    virtual void writeTo(ObjFileWriter& writer) const = 0;
    virtual std::size_t memUsage() const = 0;
};
