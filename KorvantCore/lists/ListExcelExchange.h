// A list written to and read from one worksheet of a BIFF8 workbook without a spreadsheet
// program: which cells go where, how values become cell records and back, and how column data
// types follow the values read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class List;
class TransientObject;

class KORVANT_CORE_API ListExcelExchange {
public:
    // Asks which of the workbook's sheets to read: its index, none when the user cancels.
    using SheetChoice = std::function<std::optional<std::size_t>(const std::vector<std::string>&)>;

    // With a result value a failure goes into it (false when quiet), else into a message box.
    // The sheet name is taken without regard to case; none reads the first sheet, or, of a
    // workbook of several, the one `ask` chooses when it is given.
    static bool writeExcelFile(List& list, const std::filesystem::path& path,
                               const std::string& sheet, TransientObject* result, bool quiet);
    static bool readExcelFile(List& list, const std::filesystem::path& path,
                              const std::string& sheet, TransientObject* result, bool quiet,
                              const SheetChoice& ask = {});
    // Whether the name is that of a workbook format of 2007 and later: ".xlsx", ".xlsm" or
    // ".xlsb" in any case. This writer writes none of them.
    static bool namesOpenXmlWorkbook(const std::filesystem::path& path);
    // The name under which a chosen name is written here: one of a newer workbook format takes
    // ".xls", the extension of the format written, which spreadsheet programs open it by.
    static std::filesystem::path nameOfWrittenFormat(std::filesystem::path path);
    // The names of the workbook's sheets in their order; none for a file that is no workbook.
    static std::vector<std::string> sheetNames(const std::filesystem::path& path);
    // Seconds from the start of the base year and Excel's serial days (1 = 1 January 1900).
    static double serialOfSeconds(double seconds, int baseYear);
    static double secondsOfSerial(double serial, int baseYear);
};
