// The type statistics of a drain: from its statistics start, the figures of the units it
// deleted under each unit name (names that differ only in letter case share one entry) and
// under the empty name, which collects all units.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/units/TypeStatistics.h"

#include <cstddef>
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

    // Books the unit under its name and under "" at the controller's absolute time; without a
    // controller only its state times are booked.
    void book(const MatToken& unit, const EventCtl* controller);
    TypeStatistics& findOrAdd(const char* name);
    const TypeStatistics* find(const char* name) const;
    const TypeStatistics* totals() const { return find(""); }
    const Entries& entries() const { return entries_; }
    void clear();
    std::size_t memUsage() const;

    // The "typeStatistics" block, and its reading after the consumed key.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

private:
    Entries::iterator findOrAddEntry(const char* name);

    Entries entries_;
    // The entries of the last booking: a drain mostly deletes units of a few names, and every
    // unit books into the all-units entry.
    const std::string* lastName_ = nullptr;
    TypeStatistics* lastNamed_ = nullptr;
    TypeStatistics* allUnits_ = nullptr;
};
