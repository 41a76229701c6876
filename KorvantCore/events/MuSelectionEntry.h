// One usable row of a unit-kind table: the unit class to create, how many units one choice of
// the row makes, its frequency or portion, and the name and attribute table for the new units.
// The entry holds a link on the class and on the attribute table; while a file is being read it
// holds their saved numbers until the links are resolved.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class List;
class NwObj;
class ObjLink;

class KORVANT_CORE_API MuSelectionEntry {
public:
    MuSelectionEntry(std::int32_t row, std::int32_t number, double portion, NwObj* unitClass,
                     std::optional<std::string> name, List* attributeTable);
    // An entry read from a file: the class and the table are saved numbers until resolveLinks.
    MuSelectionEntry(std::int32_t row, std::int32_t number, double portion,
                     std::optional<std::string> name, std::uint64_t savedClass,
                     std::uint64_t savedAttributes);
    MuSelectionEntry(MuSelectionEntry&& other) noexcept;
    MuSelectionEntry& operator=(MuSelectionEntry&& other) noexcept;
    ~MuSelectionEntry();

    std::int32_t row() const { return row_; }
    std::int32_t number() const { return number_; }
    double portion() const { return portion_; }
    // Null once the object has gone.
    NwObj* unitClass() const;
    List* attributeTable() const;
    const char* name() const { return name_ ? name_->c_str() : nullptr; }

    // The saved numbers become links; a number that names nothing leaves no link and says so
    // on the console.
    void resolveLinks();

private:
    void release();

    std::int32_t row_;
    std::int32_t number_;
    double portion_;
    ObjLink* unitClass_ = nullptr;
    ObjLink* attributeTable_ = nullptr;
    std::optional<std::string> name_;
    std::uint64_t savedClass_ = 0;
    std::uint64_t savedAttributes_ = 0;
};
