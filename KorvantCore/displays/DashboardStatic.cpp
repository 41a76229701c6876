/*
 * Draws the text held in the element data. A clone takes the same data pointer and ignores the
 * icon, since a fixed text has nothing to evaluate for it.
 */
#include "KorvantCore/displays/DashboardStatic.h"

#include "KorvantBase/TextConversion.h"

DashboardStatic::DashboardStatic() : DashboardElement(std::make_shared<DashboardElementData>()) {}

DashboardStatic::DashboardStatic(std::shared_ptr<DashboardElementData> data)
    : DashboardElement(std::move(data)) {}

void DashboardStatic::draw(DeviceContext& dc, DeviceContext::Point origin) const {
    drawText(dc, origin, BaseDLL::toUnicodeString(data_->text.c_str()));
}

std::unique_ptr<DashboardElement> DashboardStatic::cloneFor(NwIcon*) const {
    return std::unique_ptr<DashboardElement>(new DashboardStatic(data_));
}
