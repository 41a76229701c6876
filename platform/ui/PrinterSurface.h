// Print surfaces on the system's printers, or writing a PDF file.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/PrintSurface.h"

#include <memory>
#include <string_view>

class KORVANT_PLATFORM_API PrinterSurface {
public:
    // The printer of that name; null when there is no such printer or no application.
    static std::unique_ptr<PrintSurface> named(std::string_view printerName);
    // The print dialog (copies and collation, no page range, no selection) on the settings
    // chosen last, the system's default printer the first time; OK makes its choice the one
    // kept. Null when it is not confirmed or offers no printer.
    static std::unique_ptr<PrintSurface> chosen();
    // A PDF file at the path (UTF-8), A4 at 300 pixels an inch.
    static std::unique_ptr<PrintSurface> pdfFile(std::string_view path);
};
