// A value shown as a text: numbers with the chosen decimal places or as a percentage, times,
// dates and any other value in its own text form.
#pragma once

#include "KorvantCore/displays/DashboardValue.h"

class KORVANT_CORE_API DashboardText : public DashboardValue {
public:
    DashboardText();

    int elementType() const override { return textType; }
    void draw(DeviceContext& dc, DeviceContext::Point origin) const override;
    // The current value as the element shows it.
    std::u16string shownText() const;
    std::unique_ptr<DashboardElement> cloneFor(NwIcon* icon) const override {
        return cloneAs<DashboardText>(icon);
    }

protected:
    bool readKindKey(std::string_view key, ObjFileReader& reader) override;
    void writeKindKeys(ObjFileWriter& writer) const override;
    void writeKindCells(List& table, std::int32_t row) const override;
    int readKindCells(const List& table, std::int32_t row, int fault) override;

private:
    friend class DashboardValue;
    DashboardText(std::shared_ptr<DashboardElementData> data,
                  std::shared_ptr<const std::string> text)
        : DashboardValue(std::move(data), std::move(text)) {}
};
