// The pieces of the settings' value texts that several kinds share. Readers skip blanks and line
// breaks between items and answer false at the end of the text, on a token that is no value and
// on a count beyond the limit (the text is damaged then, so nothing is sized from it).
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

// More items than this in one value are a damaged text.
inline constexpr int maxValueItems = 1 << 20;

// A blank and the double; NaN as "0", since no reader takes it back.
KORVANT_3D_API void writeValueReal(ObjFileWriter& writer, double value);
KORVANT_3D_API bool readValueReal(ObjFileReader& reader, double& value);
KORVANT_3D_API bool readValueInt(ObjFileReader& reader, int& value);
KORVANT_3D_API bool readValueInt64(ObjFileReader& reader, std::int64_t& value);
// A count from 0 to maxValueItems; a damaged count stops the reading as a format error.
KORVANT_3D_API bool readValueCount(ObjFileReader& reader, int& count);
// The next byte after blanks and line breaks, not consumed; 0 at the end of the text.
KORVANT_3D_API char peekValueByte(ObjFileReader& reader);
// Behind the keyword still pending, its blank and an optional "{", where a record starts.
KORVANT_3D_API void enterRecordText(ObjFileReader& reader);
// The "[n]" that older lists hold before each entry, skipped when it stands next; false for a
// damaged one.
KORVANT_3D_API bool skipOlderListIndex(ObjFileReader& reader);
// "{", the doubles, " } "; read: "{", doubles up to "}".
KORVANT_3D_API void writeRealBlock(ObjFileWriter& writer, const std::vector<double>& values);
KORVANT_3D_API bool readRealBlock(ObjFileReader& reader, std::vector<double>& values);
