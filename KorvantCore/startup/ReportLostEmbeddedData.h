// Objects whose embedded file could not be restored while a file was read, told once after the
// reading: the system's reason and at most eight of their paths.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"

#include <cstdint>
#include <string>

class NwObj;

class KORVANT_CORE_API ReportLostEmbeddedData : public AfterModelLoadAction {
public:
    static constexpr std::uint32_t lostDataMessage = 8022;
    static constexpr std::size_t listedObjects = 8;

    // The first object after the list was emptied keeps the error number (errno, 0 for none)
    // and queues the one report; later ones only join the list.
    static void add(NwObj& object, int error);
    // The message text the report would show now.
    static std::string messageText();

    // The list of the load goes with its report, shown or not.
    ~ReportLostEmbeddedData() override;

protected:
    void run() override;
};
