// The page base of moving units: on top of the material-flow fields six inheritable number
// fields and their label and unit texts.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/UnitSizeIds.h"

#include <array>

class KORVANT_UI_API CMatTokenPropertyPage : public CMatFlowPropertyPage {
public:
    // The size rows as every moving unit has them; the extents and booking points are fields.
    using enum UnitSizeIds::Id;
    static constexpr std::array<int, 6> fieldIds = {
        lengthBookingPointId, lengthId, widthId,
        widthBookingPointId,  heightId, heightBookingPointId};
    static constexpr int destinationId = 3352;

    explicit CMatTokenPropertyPage(int templateId);
    ~CMatTokenPropertyPage() override;

    bool isDestinationVisible() const { return control(destinationId) != nullptr; }
    // The field of one of the six ids, or null.
    EditChCtrl* field(int id) const;

protected:
    bool OnInitDialog() override;

private:
    std::array<std::unique_ptr<EditChCtrl>, fieldIds.size()> fields_;
};
