// The "Attributes" page of a crossing's dialog: the lengths of its four arms and the diameter
// of its centre, each a non-negative number with its inherit state and the length unit beside
// it. The core fills and reads the fields and writes the unit.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <array>

class QLabel;

class KORVANT_UI_API CNwCrossingAttribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 1447;
    static constexpr int fieldCount = 5;
    // The arms of sides 0 to 3, then the centre's diameter.
    static constexpr std::array<int, fieldCount> fieldIds = {1724, 2049, 2061, 2151, 2238};
    static constexpr std::array<int, fieldCount> unitIds = {1711, 1085, 1115, 1461, 1462};

    CNwCrossingAttribute();
    std::optional<QColor> getTabColor() const override;

    EditChCtrl& length(int field) { return lengths_[field]; }
    // The unit text after the field.
    QLabel* unit(int field) const;

protected:
    bool OnInitDialog() override;

private:
    std::array<EditChCtrl, fieldCount> lengths_;
};
