// The display page of a chart's dialog: the category with its accumulated and step-curve
// switches (one of the two shows, as fits the category), graph or table, the 3D view, the gap
// for null values, and whether and how large the chart shows in the frame, each with its
// inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CNwChart_Display : public CBasePropertyPage {
public:
    static constexpr int templateId = 1363;
    static constexpr int categoryId = 2901;
    static constexpr int accumulatedId = 2146;
    static constexpr int stepCurveId = 3116;
    static constexpr int displayInFrameId = 2338;
    static constexpr int graphOrTableId = 2387;
    static constexpr int rotationId = 2340;
    static constexpr int heightId = 3204;
    static constexpr int viewInheritId = 2343;
    static constexpr int gapIfNullId = 3086;
    static constexpr int nullValueId = 2591;
    static constexpr int nullInheritId = 2592;
    static constexpr int frameWidthId = 1644;
    static constexpr int frameHeightId = 2133;
    static constexpr int frameWidthLabelId = 3156;
    static constexpr int frameHeightLabelId = 3157;
    static constexpr int frameUnitId = 1827;
    static constexpr int frameSizeInheritId = 3635;

    CNwChart_Display();

    // Entries filled by the core.
    ComboChCtrl category;
    CheckChCtrl displayInFrame;
    ComboChCtrl graphOrTable;
    // Pressed while the group is the origin's.
    CInheritButton viewInherit;
    CInheritButton nullInherit;
    CInheritButton frameSizeInherit;
    QCheckBox* accumulated() const;
    QCheckBox* stepCurve() const;
    QCheckBox* gapIfNull() const;
    QLineEdit* edit(int id) const;
    // The size in the frame shows only while the chart shows in the frame.
    void OnChangeDisplayInFrame();
    void showLengthUnit(const QString& unit);

protected:
    bool OnInitDialog() override;
};
