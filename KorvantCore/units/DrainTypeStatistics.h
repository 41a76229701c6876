// The type statistics of a drain: from its statistics start, the figures of the units it
// deleted under each unit name (names that differ only in letter case share one entry) and
// under the empty name, which collects all units.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/units/TypeStatistics.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class EventCtl;
class MatToken;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API DrainTypeStatistics {
public:
    struct NameLess {
        using is_transparent = void;
        bool operator()(const std::string& a, const std::string& b) const;
        bool operator()(const std::string& a, const char* b) const;
        bool operator()(const char* a, const std::string& b) const;
    };
    using Entries = std::map<std::string, std::unique_ptr<TypeStatistics>, NameLess>;

    double start = 0;

    // Books the unit under its name and under "" (once for a unit without a name) at the
    // controller's absolute time; without a controller only its state times are booked.
    void book(const MatToken& unit, const EventCtl* controller);
    TypeStatistics& findOrAdd(const char* name);
    const TypeStatistics* find(const char* name) const;
    const TypeStatistics* totals() const { return find(""); }
    const Entries& entries() const {
        settleAllUnits();
        return entries_;
    }
    void clear();
    std::size_t memUsage() const;

    // The "typeStatistics" block, and its reading after the consumed key.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    Entries::iterator findOrAddEntry(const char* name);
    // Makes the all-units entry from the entry that stands for it, if one does.
    void settleAllUnits() const;

    // Mutable for the all-units entry, which is made when it is first looked at.
    mutable Entries entries_;
    // The entries of the last booking: a drain mostly deletes units of a few names, and every
    // unit books into the all-units entry, unless its name's entry stands for it.
    const std::string* lastName_ = nullptr;
    TypeStatistics* lastNamed_ = nullptr;
    // The text of the unit name last booked, and the count of name releases then.
    const char* lastText_ = nullptr;
    std::uint64_t lastTextReleases_ = 0;
    mutable TypeStatistics* allUnits_ = nullptr;
    // While every unit since the figures began bore one name, the all-units entry would hold
    // the very figures of that name's entry: that entry stands for it, and it is made as a copy
    // when it is looked at or a unit of another name comes.
    mutable const TypeStatistics* standsForAll_ = nullptr;
};
