#include "platform/ui/QtDeviceContext.h"

#include "platform/ui/DeviceContextTarget.h"

std::unique_ptr<DeviceContext> QtDeviceContext::over(QPainter& painter) {
    auto target = std::make_unique<DeviceContext::Target>();
    target->painter = &painter;
    std::unique_ptr<DeviceContext> context(new DeviceContext(std::move(target)));
    context->applyTransform();
    return context;
}
