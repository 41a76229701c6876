// The windows that show an attribute's value statistics, its charts and its table, belong to
// the user interface; the kernel only tells it when statistics go, so that their windows go
// with them. With none installed there are no such windows.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class FAStatistics;

class KORVANT_CORE_API IFAStatisticsWindows {
public:
    virtual ~IFAStatisticsWindows();

    // Called while the statistics are being destroyed: their windows close.
    virtual void statisticsDestroyed(const FAStatistics& statistics) = 0;

    // The installed implementation, or null.
    static IFAStatisticsWindows* installed();
    // The caller keeps it alive while it is installed; null removes it.
    static void install(IFAStatisticsWindows* windows);
};
