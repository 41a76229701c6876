// The workspace-grid file: the boxes, render size and grid size that define the grid, then
// every grid point, so that classification and triangulation can run on a stored grid.
#include "Redulite/sweep/SweepFileStream.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"

#include <new>

namespace Jt {
namespace {

constexpr const char* gridFileClass = "SweptVolumeSimplifier";
// A point's record: its six distances, the flag fields of e[6] and its tag.
constexpr std::size_t recordBytes = 12;

// Writes x, y, z and stops at the first failure; readVec3 must keep the same order.
bool writeVec3(JtDataStream& stream, const JtFixedVec<float, 3>& v) {
    return stream.write(v[0]) && stream.write(v[1]) && stream.write(v[2]);
}
bool readVec3(JtDataStream& stream, JtFixedVec<float, 3>& v) {
    return stream.read(v[0]) && stream.read(v[1]) && stream.read(v[2]);
}

} // namespace

// Writes the byte order, the two boxes, the height before the width, the grid size and then the
// points. _deserialize reads by position, so a change to order or type must be made in both.
bool SweptVolumeSimplifier::_serialize(const char* fileName) const {
    return withFileStream(gridFileClass, fileName, false, "_serialize", [&](JtDataStream& stream) {
        // One raw byte ahead of everything else, so the reader can set its byte order before the
        // first value of several bytes.
        const std::uint8_t order = stream.byteOrder();
        try {
            if (!stream.writeRaw(&order, 1))
                return false;
        } catch (...) {
            reportCaughtAs(gridFileClass, "_serialize");
            return false;
        }
        if (!writeVec3(stream, _xRawBbox.min()) || !writeVec3(stream, _xRawBbox.max()) ||
            !writeVec3(stream, _xGridBbox.min()) || !writeVec3(stream, _xGridBbox.max()) ||
            !stream.write(std::int32_t{_h}) || !stream.write(std::int32_t{_w}) ||
            !stream.write(_viGridSize[0]) || !stream.write(_viGridSize[1]) ||
            !stream.write(_viGridSize[2]))
            return false;
        // No point count is written. The reader derives it from the three sizes, so _vGrid must
        // hold exactly their product.
        for (const JtGridPoint& point : _vGrid) {
            std::uint8_t record[recordBytes];
            for (int m = 0; m < 6; ++m)
                record[m] = point.e[m];
            // Splits e[6] into its bit fields, one per byte. Bytes 9 and 10 are not in bit order:
            // bits 6 and 7 go to byte 9, bit 5 to byte 10. For 0xB6 bytes 6 to 10 are 2, 1, 1, 2,
            // 1.
            record[6] = point.e[6] & 3;
            record[7] = (point.e[6] >> 2) & 3;
            record[8] = (point.e[6] >> 4) & 1;
            record[9] = (point.e[6] >> 6) & 3;
            record[10] = (point.e[6] >> 5) & 1;
            record[11] = point.e[7];
            if (!stream.writeRaw(record, recordBytes))
                return false;
        }
        return true;
    });
}

// Loads a stored grid in place of a computed one and prepares the members that later phases use.
// After a false return the grid must not be used, as the points may have been read only in part.
bool SweptVolumeSimplifier::_deserialize(const char* fileName) {
    const bool read =
        withFileStream(gridFileClass, fileName, true, "_deserialize", [&](JtDataStream& stream) {
            std::uint8_t order = 0;
            try {
                if (!stream.readRaw(&order, 1))
                    return false;
            } catch (...) {
                reportCaughtAs(gridFileClass, "_deserialize");
                return false;
            }
            if (!stream.setByteOrder(order))
                return false;
            // The header goes into locals first, so that a short file or a size out of range
            // leaves the boxes and sizes of this object unchanged.
            JtFixedVec<float, 3> rawMin, rawMax, gridMin, gridMax;
            std::int32_t h = 0, w = 0;
            GridSize size;
            if (!readVec3(stream, rawMin) || !readVec3(stream, rawMax) ||
                !readVec3(stream, gridMin) || !readVec3(stream, gridMax) || !stream.read(h) ||
                !stream.read(w) || !stream.read(size[0]) || !stream.read(size[1]) ||
                !stream.read(size[2]))
                return false;
            // The classification's seeds hold coordinates in 16 bits.
            for (int axis = 0; axis < 3; ++axis)
                if (!(size[axis] >= 1 && size[axis] < 32768))
                    return refuse("_deserialize", "viGridSize >= 1 && viGridSize < 32768", 5);
            // From here on the members are replaced, before the grid's memory is admitted and its
            // points are read.
            _xRawBbox = Box(rawMin, rawMax);
            _xGridBbox = Box(gridMin, gridMax);
            _h = h;
            _w = w;
            _viGridSize = size;
            // A grid larger than the memory figures allow is refused before it is made.
            if (!admitGrid("_deserialize", _vGrid,
                           std::size_t(size[0]) * std::size_t(size[1]) * std::size_t(size[2])))
                return false;
            for (JtGridPoint& point : _vGrid) {
                point.e.fill(JtGridPoint::none);
                std::uint8_t record[recordBytes];
                if (!stream.readRaw(record, recordBytes))
                    return false;
                for (int m = 0; m < 6; ++m)
                    point.e[m] = record[m];
                // Reverses the split made in _serialize, with byte 10 going back to bit 5 and byte
                // 9 to bits 6 and 7: 2, 1, 1, 2, 1 give 2 + 4 + 16 + 32 + 128 = 0xB6. The masks
                // keep a stray value in one byte from spilling into a neighbouring field.
                point.e[6] = static_cast<std::uint8_t>(
                    (record[6] & 3) | (record[7] & 3) << 2 | (record[8] & 1) << 4 |
                    (record[10] & 1) << 5 | (record[9] & 3) << 6);
                point.e[7] = record[11];
            }
            return true;
        });
    if (!read)
        return false;
    // _postProcessFinalModel inserts the result into _pNode as a group, so a loaded run needs a
    // fresh one. The nothrow form gives null on failure, which is refused like other errors.
    _pNode = JtRef<JtNode>(new (std::nothrow) JtGroup);
    if (!_pNode)
        return refuse("_deserialize", "Allocation failed: _pNode = new JtGroup", 31);
    // The next phase begun is the classification.
    if (progCBEnabled())
        progress_.resumeAfter(3);
    return _ensurePgonPreTess();
}

} // namespace Jt
