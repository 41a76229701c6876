// A list written to and read from one worksheet of a BIFF8 workbook without a spreadsheet
// program: which cells go where, how values become cell records and back, and how column data
// types follow the values read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <string>

class List;
class TransientObject;

class KORVANT_CORE_API ListExcelExchange {
public:
    // With a result value a failure goes into it (false when quiet), else into a message box.
    // The sheet name is taken without regard to case; none reads the first sheet.
    static bool writeExcelFile(List& list, const std::filesystem::path& path,
                               const std::string& sheet, TransientObject* result, bool quiet);
    static bool readExcelFile(List& list, const std::filesystem::path& path,
                              const std::string& sheet, TransientObject* result, bool quiet);
    // Seconds from the start of the base year and Excel's serial days (1 = 1 January 1900).
    static double serialOfSeconds(double seconds, int baseYear);
    static double secondsOfSerial(double serial, int baseYear);
};
