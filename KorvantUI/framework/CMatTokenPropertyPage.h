// The page base of moving units: on top of the material-flow fields six inheritable number
// fields and their label and unit texts.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CMatFlowPropertyPage.h"

#include <array>

class KORVANT_UI_API CMatTokenPropertyPage : public CMatFlowPropertyPage {
public:
    static constexpr std::array<int, 6> fieldIds = {1826, 3182, 3161, 3163, 3746, 3748};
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
