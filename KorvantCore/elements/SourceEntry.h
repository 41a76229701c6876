// One stream of creations in a source's admin: it answers the absolute time of its next
// creation and, when taken, what to make. It owns the copy of the source's settings that it was
// made from.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SourceParam.h"

#include <cstdint>
#include <memory>
#include <string>

class EventCtl;
class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class SourceBase;
class TransientObject;

class KORVANT_CORE_API SourceEntry {
public:
    // What a take yields: the unit class, how many units it stands for, and the name and the
    // attribute values a table row gives its units.
    struct Take {
        NwObj* unitClass = nullptr;
        std::int32_t number = 1;
        const char* name = nullptr;
        List* attributes = nullptr;
    };

    explicit SourceEntry(std::unique_ptr<SourceParam> param) : param_(std::move(param)) {}
    SourceEntry(const SourceEntry&) = delete;
    SourceEntry& operator=(const SourceEntry&) = delete;
    virtual ~SourceEntry() = default;

    // The absolute time of the next creation; negative when the entry makes no more.
    virtual double nextTime(double now, double startDate) = 0;
    // Consumes the creation (a time is consumed with the first unit of its batch); false when
    // nothing can be made.
    virtual bool take(Take& out, std::int32_t numStillToProduce) = 0;
    // Units still to take from the current table row.
    virtual std::int32_t remainingInRow() const { return 0; }
    // Counts the interval anew from the time.
    virtual void restartAt(double) {}
    // A new run: the first times are drawn again.
    virtual void reset(EventCtl*) {}
    // The seed number the source's station was given: a random unit-kind choice draws from a
    // stream seeded from it until the next run reseeds it.
    virtual void reseed(std::int32_t) {}
    virtual std::size_t memUsage() const = 0;
    // The entry's block, and its reading after the consumed keyword.
    virtual void writeTo(ObjFileWriter& writer) const = 0;
    virtual void readFrom(ObjFileReader& reader) = 0;

    SourceParam& param() const { return *param_; }

protected:
    // The number of units a table cell gives: an integer, or a real truncated toward zero
    // within the 32-bit range (else 0); 1 for any other value.
    static std::int32_t unitCount(const TransientObject& cell);
    // "Error in '%':\nEntry in table '%' (row '%') is not an MU."
    void reportRowWithoutUnit(std::int32_t row) const;
    // The name of the row's units from a text in the column, and their attribute values from
    // the list of a list variable in the next column, bound to the table's owner.
    void takeNameAndAttributes(List& table, std::int32_t row, std::int32_t nameColumn, Take& out);

private:
    std::unique_ptr<SourceParam> param_;
    // The name a table row gives its units, while the take is made.
    std::string rowName_;
};
