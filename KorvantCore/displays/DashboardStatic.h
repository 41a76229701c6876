// A fixed text on a display panel.
#pragma once

#include "KorvantCore/displays/DashboardElement.h"

class KORVANT_CORE_API DashboardStatic : public DashboardElement {
public:
    DashboardStatic();

    int elementType() const override { return staticType; }
    void draw(DeviceContext& dc, DeviceContext::Point origin) const override;
    const std::string& getText() const override { return data_->text; }
    // Writes into the element data, so clones that still share it show the new text too.
    void setText(std::string text) override { data_->text = std::move(text); }
    // Equals setText here, because a fixed text has no channel that would have to be bound again.
    void setTextNoFree(std::string text) override { data_->text = std::move(text); }
    std::unique_ptr<DashboardElement> cloneFor(NwIcon* icon) const override;

private:
    explicit DashboardStatic(std::shared_ptr<DashboardElementData> data);
};
