// The modeless box shown while a print job writes its pages: "Click cancel to stop printing."
// and a Cancel button (Escape too), which only marks the job cancelled; the printing asks for
// the mark between its parts. While the box lives it is the current one; destroying it closes it.
#pragma once

#include "platform/PlatformExport.h"

#include <memory>

class QDialog;

class KORVANT_PLATFORM_API PrintingInfoBox {
public:
    static constexpr const char* objectName = "PrintingInfoBox";

    PrintingInfoBox();
    PrintingInfoBox(const PrintingInfoBox&) = delete;
    PrintingInfoBox& operator=(const PrintingInfoBox&) = delete;
    ~PrintingInfoBox();

    // Lets the box's pending window messages run first.
    bool wasCanceled();
    // The box of the job being printed; null while none is shown.
    static PrintingInfoBox* current();

private:
    std::unique_ptr<QDialog> dialog_;
    PrintingInfoBox* previous_;
    bool canceled_ = false;
};
