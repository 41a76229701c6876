// The "Curve" page of the dialog of a block that lies along a curve: the curve's width, pen
// width and base height (in the length unit shown beside it), how moving units are drawn
// along it, its fill and pen colours, its mid line, on which pixel units are animated and
// whether its segments are the class's, each with its inherit state. The core fills and reads
// the controls. "Segments" opens the modeless table of the curve's segments.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/CmyColorButton.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>

class QLabel;

class KORVANT_UI_API CPolyCurveAttr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1541;
    enum Id {
        curveWidthCaptionId = 1545,
        curveWidthId,
        penWidthCaptionId,
        penWidthId,
        baseHeightCaptionId,
        baseHeightId,
        unitId,
        colorCaptionId,
        colorId,
        colorInheritId,
        penColorCaptionId,
        penColorId,
        penColorInheritId,
        midLineCaptionId,
        midLineId,
        animationCaptionId,
        animationId,
        rotateMovablesId,
        transferLengthId,
        transparentId,
        segmentsCaptionId,
        segmentsInheritId,
        segmentsId,
    };
    // The entries of the animation list: every 1st to every 10th pixel.
    static constexpr int animationEntries = 10;

    CPolyCurveAttr();
    ~CPolyCurveAttr() override;
    // The page for a block along a curve; none in a model shown in 3D only, where the curve is
    // edited in the 3D view.
    static CPolyCurveAttr* unless3DOnly();

    std::optional<QColor> getTabColor() const override;

    EditChCtrl curveWidth;
    EditChCtrl penWidth;
    EditChCtrl baseHeight;
    CmyColorButton color;
    CInheritButton colorInherit;
    CmyColorButton penColor;
    CInheritButton penColorInherit;
    // "None", then the pen styles of the line along the middle.
    ComboChCtrl midLine;
    // 1 to 10, and any other number typed or shown.
    ComboChCtrl animation;
    CheckChCtrl rotateMovables;
    CheckChCtrl transferLength;
    CheckChCtrl transparent;
    // Pressed while the curve's segments are the class's.
    CInheritButton segmentsInherit;
    QPushButton segments;
    // The open segments table, at most one; the page closes it when it goes.
    QPointer<QDialog> segmentsDialog;

    // The table open on the page's object, brought to the top when it is already open; editable
    // while the segments are the object's own.
    void OnSegmentsButton();
    // The table handed its segments back: the dialog applies them and fills its pages again.
    void ApplySegmentsDialog();
    void CloseSegmentsDialog();

    // The abbreviation of the length unit beside the base height.
    void showLengthUnit(const QString& unit);
    QString lengthUnit() const;
    // The curve width is the object's width while the length goes to the object: its row goes.
    void showCurveWidth(bool shown);
    bool isCurveWidthShown() const;
    // A pipe's curve carries no units: no animation step, mid line, turning of units, length
    // transfer or transparency.
    void showPipeRows();

protected:
    bool OnInitDialog() override;
};
