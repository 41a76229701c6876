// The table that names a model's fluid materials, one row each: column 1 the name, column 2 the
// density, column 3 the colour (the further columns are the mixer's ingredients). Sources find
// their material's density and colour there; every fluid object reports its run-time errors
// through reportFluidError.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class NwObj;
class PathVar;
class Table;
class TransientObject;
class ZYQ_TableString;

class KORVANT_CORE_API MaterialsTable {
public:
    static constexpr std::uint32_t notATableMessage = 8897;
    static constexpr std::uint32_t materialMissingMessage = 9667;
    static constexpr std::uint32_t tableFormatMessage = 8807;
    static constexpr std::uint32_t notATableObjectMessage = 8754;

    // The table the path names from the object's place: a table object in a frame stands for
    // its list. Null when it names no table.
    static Table* resolve(NwObj& object, const PathVar* path);

    // Gives the named table the materials layout (types, names, widths) and its display
    // formats, unless its columns already have their types; a table holding data is only
    // changed when the user agrees. An object that is no table is reported.
    static void format(NwObj& object, const PathVar* path);
    // The column names of the named table in the model's language.
    static void nameColumns(NwObj& object, const PathVar* path);

    struct Material {
        std::uint32_t color = 0;
        double density = 0;
    };
    // The row of the name in column 1, letters compared without regard to case; false, with the
    // error reported while the object runs, when there is no table, no such row, or the row's
    // colour or density is no number. The name keeps the letters passed in.
    static bool lookUp(NwObj& object, const PathVar* path, const char* name, Material& found);
    // The first row from the top whose column 1 holds the name, letters compared without
    // regard to case; 0 for none.
    static std::int32_t findRow(const Table& table, const char* name);
    // The colour and density of the row; false when either is no number.
    static bool rowMaterial(const Table& table, std::int32_t row, Material& found);
    // A number from an integer or a finite real; false for any other value.
    static bool readNumber(const TransientObject& value, double& number);
    // The path by which the object names a table object dropped onto it alone (its name when
    // it stands beside the object); none for any other drop.
    static std::optional<std::string> droppedTablePath(const NwObj& object,
                                                       const std::vector<NwObj*>& dropped);
    // Such a table dropped onto the object becomes its materials table through `take` (which
    // answers the path it now holds), gets the materials layout and is confirmed with a beep;
    // false for any other drop.
    static bool takeDroppedTable(NwObj& object, const std::vector<NwObj*>& dropped,
                                 const std::function<const PathVar*(const char*)>& take);
    // While such a table is dragged over the object: 8235; empty for any other drag.
    static constexpr std::uint32_t setsTableHint = 8235;
    static std::string droppedTableHint(const NwObj& object, const std::vector<NwObj*>& dragged);
};

// A run-time error of a fluid object while the model works normally: the text of the number,
// wrapped in 9679 "Error in '%':\n%" with the object's path; a failing method gets it as its
// error, otherwise it is shown.
KORVANT_CORE_API void reportFluidError(NwObj& object, std::uint32_t text);
