// A value shown as a bar that grows from one edge as the value nears its maximum.
#pragma once

#include "KorvantCore/displays/DashboardValue.h"

// The public constructor makes a bar with its own new records; the private one builds a bar on
// existing ones, which is how a clone comes to share its layout and text.
class KORVANT_CORE_API DashboardBar : public DashboardValue {
public:
    DashboardBar();

    int elementType() const override { return barType; }
    void draw(DeviceContext& dc, DeviceContext::Point origin) const override;
    std::unique_ptr<DashboardElement> cloneFor(NwIcon* icon) const override {
        return cloneAs<DashboardBar>(icon);
    }

protected:
    bool readKindKey(std::string_view key, ObjFileReader& reader) override;
    void writeKindKeys(ObjFileWriter& writer) const override;
    void writeKindCells(List& table, std::int32_t row) const override;
    int readKindCells(const List& table, std::int32_t row, int fault) override;

private:
    // Gives DashboardValue access to the private constructor below, which takes shared records.
    friend class DashboardValue;
    DashboardBar(std::shared_ptr<DashboardElementData> data,
                 std::shared_ptr<const std::string> text)
        : DashboardValue(std::move(data), std::move(text)) {}
};
