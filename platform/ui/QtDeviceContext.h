// Device contexts for the windows' own painting: the views make one from the painter of their
// paint event and hand it to the core.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/DeviceContext.h"

#include <memory>

class QPainter;

class KORVANT_PLATFORM_API QtDeviceContext {
public:
    // Draws through the painter, which must outlive the context.
    static std::unique_ptr<DeviceContext> over(QPainter& painter);
};
