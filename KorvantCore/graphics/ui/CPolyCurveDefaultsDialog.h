// "Line/Arc Parameters": the floating dialog beside the drawing of a poly-curve that shows the
// values of the segment under construction and lets the user fix them. The values live in the
// process's settings record, which the drawing reads whether or not the dialog is open; the
// dialog shows the record, takes what is typed into it and keeps radius, centre angle and arc
// length consistent. One dialog at a time.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"

#include <QDialog>

#include <string>

class PolyCurveDefaultsSettings;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class KORVANT_CORE_API CPolyCurveDefaultsDialog : public QDialog {
public:
    static constexpr int templateId = 1403;
    static constexpr int lineAngleId = 2618;
    static constexpr int lineLengthId = 3068;
    static constexpr int arcAngleId = 2624;
    static constexpr int arcLengthId = 3069;
    static constexpr int curveAngleId = 2533;
    static constexpr int radiusId = 2863;
    static constexpr int heightId = 3658;
    static constexpr int lineAngleFixedId = 3066;
    static constexpr int lineLengthFixedId = 3063;
    static constexpr int arcAngleFixedId = 3070;
    static constexpr int arcLengthFixedId = 3062;
    static constexpr int curveAngleFixedId = 3064;
    static constexpr int radiusFixedId = 3065;
    static constexpr int finishId = 3627;
    static constexpr int abortId = 3628;
    static constexpr int deleteLastPointId = 2599;

    CPolyCurveDefaultsDialog();
    ~CPolyCurveDefaultsDialog() override;

    static PolyCurveDefaultsSettings& settings();
    // The open dialog, null while none is.
    static CPolyCurveDefaultsDialog*& dialogPtr();
    static bool isDialogOpen();
    // The open dialog gives back what it fixed for a corner, leaves its place in the settings
    // and goes.
    static void closeDialog();

    // Shows the dialog, filled for the anchor height and the class's restriction; the unit
    // text (none: unchanged) labels the lengths.
    int CreateDlg(double height, int restrictionCount, double restrictionAngle, bool unrestricted,
                  const std::u16string* unitText);
    // The same filling for the open dialog, which stays where it is.
    void resetDlg(double height, int restrictionCount, double restrictionAngle, bool unrestricted,
                  const std::u16string* unitText);
    // The fields open for typing in the stage of the segment being drawn.
    void enableEditFields(ArcEditingState state, int pointCount, bool resetLineAngle);
    // The live values of the segment under the pointer, in metres and radians, where not fixed.
    void updateDefaultsDialog(double length, double angle, double radius, double curveAngle,
                              ArcEditingState state);
    void setHeight(double metres);
    // A corner's second segment: the line angle fixed to the restriction's, the length to the
    // current one; the values before come back at closing.
    void fixSettingsAndSaveOldValues();
    // Every field and check box into the settings.
    void WriteDialogValuesToSettings();

    // The control of the id, or null.
    QWidget* control(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fill(double height, int restrictionCount, double restrictionAngle, bool unrestricted,
              const std::u16string* unitText);
    void showSettings();
    void restoreSavedValues();
    // A field's value in the settings' units: lengths in metres, angles in radians.
    double lengthIn(const QLineEdit& field) const;
    double angleIn(const QLineEdit& field) const;
    // The typed value, or the stored one while the field shows what it was given.
    double typedLength(const QLineEdit& field, double stored) const;
    double typedAngle(const QLineEdit& field, double stored) const;
    static bool wasTyped(const QLineEdit& field);
    void showValue(QLineEdit& field, double shown, bool fixed);
    void showLength(QLineEdit& field, double metres, bool fixed);
    void showAngle(QLineEdit& field, double radians, bool fixed);
    // A fixed length must stay above 0: a beep and the least length.
    bool refuseEmptyLength(QLineEdit& field, const QCheckBox& fixed);
    bool refuseWideAngle(QLineEdit& field, const QCheckBox& fixed, double stored);
    void fixDependency(QCheckBox& clicked);
    void curveAngleFixClicked();
    void arcLengthFixClicked();
    void radiusFixClicked();
    // Escape and closing finish a curve that may finish, else abort it.
    void finishOrAbort();

    QLineEdit* lineAngle_;
    QLineEdit* lineLength_;
    QLineEdit* arcAngle_;
    QLineEdit* arcLength_;
    QLineEdit* curveAngle_;
    QLineEdit* radius_;
    QLineEdit* height_;
    QCheckBox* lineAngleFixed_;
    QCheckBox* lineLengthFixed_;
    QCheckBox* arcAngleFixed_;
    QCheckBox* arcLengthFixed_;
    QCheckBox* curveAngleFixed_;
    QCheckBox* radiusFixed_;
    QLabel* lineLabels_[2];
    QLabel* arcLabels_[4];
    QLabel* unitLabels_[4];
    QPushButton* finish_;
    QPushButton* abort_;
    QPushButton* deleteLastPoint_;
    // Display units per metre.
    double unitFactor_;
    bool filling_ = false;
    bool savedValues_ = false;
};
