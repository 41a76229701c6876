// The segments of a curve as a table, one row per segment: tangential angle, length, curve angle,
// radius, vertical curve and height change, the time of an animation path's segment, and the
// end point of each segment (written only). A curve's own table starts with its start record.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <vector>

class List;
class NwObj;
class PolycurveData;
class Table;
class TransientObject;

class KORVANT_CORE_API PolycurveTable {
public:
    // 8754 "Object is not a table.", 8755 "%: No valid table specified.", 9213 "Invalid value
    // in cell (column %, row %)."
    static constexpr std::uint32_t notATableMessage = 8754;
    static constexpr std::uint32_t noValidTableMessage = 8755;
    static constexpr std::uint32_t invalidCellMessage = 9213;
    // The time of a segment that has none.
    static constexpr double noTime = -99.99;

    // The segments (and with `times` an animation path's times) from the table; the owner's
    // class restricts the shape. False with the error set and the target unchanged when a row
    // is refused.
    static bool segmentsFromTable(const List* table, const NwObj* owner, PolycurveData& target,
                                  std::vector<double>* times, TransientObject& error);
    // Writes the segments into the table, cleared and formatted first, or into a new one (which
    // the caller owns); the end points walked from (0, 0, startHeight) and placed by origin,
    // angle about the axis, scale and mirror bits.
    static Table* segmentsToTable(Table* table, const PolycurveData& segments,
                                  const std::vector<double>* times, double startHeight,
                                  const DCoordinate3d& origin, double angle,
                                  const DCoordinate3d& axis, const DCoordinate3d& scale,
                                  int mirror);
};
