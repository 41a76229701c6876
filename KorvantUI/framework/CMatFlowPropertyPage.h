// The page base of material-flow objects: dimensions, capacity, length and accumulation, each
// field made only when its placeholder is in the page's template.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <memory>

class CheckChCtrl;
class EditChCtrl;

class KORVANT_UI_API CMatFlowPropertyPage : public CBasePropertyPage {
public:
    static constexpr int xDimensionId = 1635;
    static constexpr int yDimensionId = 1636;
    static constexpr int zDimensionId = 3954;
    static constexpr int capacityId = 1669;
    static constexpr int lengthId = 1712;
    static constexpr int accumulatingId = 1782;
    static constexpr std::uint32_t accumulatingTextId = 1015;

    explicit CMatFlowPropertyPage(int templateId);
    ~CMatFlowPropertyPage() override;

    bool isXDimVisible() const { return xDimension_ != nullptr; }
    bool isYDimVisible() const { return yDimension_ != nullptr; }
    bool isZDimVisible() const { return zDimension_ != nullptr; }
    bool isCapacityVisible() const { return capacity_ != nullptr; }
    bool isJamableVisible() const { return accumulating_ != nullptr; }
    // The length or one of the fields that stand for it.
    bool isLengthVisible() const;

    EditChCtrl* xDimension() const { return xDimension_.get(); }
    EditChCtrl* yDimension() const { return yDimension_.get(); }
    EditChCtrl* zDimension() const { return zDimension_.get(); }
    EditChCtrl* capacity() const { return capacity_.get(); }
    EditChCtrl* length() const { return length_.get(); }
    CheckChCtrl* accumulating() const { return accumulating_.get(); }

protected:
    bool OnInitDialog() override;
    // The inheritable field on the template's placeholder of that id, validating by the set;
    // null when the template has none.
    std::unique_ptr<EditChCtrl> makeField(int id, int validationSet);

private:
    std::unique_ptr<EditChCtrl> xDimension_;
    std::unique_ptr<EditChCtrl> yDimension_;
    std::unique_ptr<EditChCtrl> zDimension_;
    std::unique_ptr<EditChCtrl> capacity_;
    std::unique_ptr<EditChCtrl> length_;
    std::unique_ptr<CheckChCtrl> accumulating_;
};
