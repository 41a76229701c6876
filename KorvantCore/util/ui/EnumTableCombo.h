// An enumerated attribute's drop-down list in an object dialog: filled with the offered rows of
// the attribute's table in the language choices show, and read back with regard to
// inheritance. A value stored one lower than the table's (the one-based operations) or in a byte
// is read the same way; an inherited value is taken as it is stored.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ComboInterface;
class EnumTable;

class KORVANT_CORE_API EnumTableCombo {
public:
    // Empties the list and inserts the shown texts of the offered rows in table order.
    static void fillCombo(const EnumTable& table, ComboInterface& combo);
    // Fills the list, selects the value's row (nothing when no offered row has it) and sets the
    // change flag: whether the value is the object's own.
    static void selectInCombo(const EnumTable& table, ComboInterface& combo, std::int32_t value,
                              bool own);
    static void selectInComboOneBased(const EnumTable& table, ComboInterface& combo,
                                      std::int32_t value, bool own);
    // The value of the selected row; the first offered row's without a selection, 0 when the
    // selection lies beyond the offered rows.
    static std::int32_t valueAtComboIndex(const EnumTable& table, ComboInterface& combo);
    // With an inherited value while the change flag is off: the inherited value, and false (the
    // value is not the object's own). Otherwise the selected value, and true.
    static bool readChangedCombo(const EnumTable& table, ComboInterface& combo, std::int32_t& value,
                                 const std::int32_t* inherited);
    static bool readCombo(const EnumTable& table, ComboInterface& combo, std::int32_t& value,
                          const std::int32_t* inherited);
    static bool readChangedComboByValue(const EnumTable& table, ComboInterface& combo,
                                        std::int32_t& value, std::int32_t inherited,
                                        bool hasInherited);
    static bool readChangedComboByte(const EnumTable& table, ComboInterface& combo,
                                     std::uint8_t& value, const std::uint8_t* inherited);
    static bool readChangedComboByteOneBased(const EnumTable& table, ComboInterface& combo,
                                             std::uint8_t& value, const std::uint8_t* inherited);
};
