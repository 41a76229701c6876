// The modal size of an icon: width and height in pixels or in lengths of the frame's unit, one
// pair recalculated from the other through the length per pixel. Read back as pixels, kept
// between 1 and 9999.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QString>

class QLineEdit;
class QRadioButton;

class KORVANT_UI_API CIconsizeDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1449;
    static constexpr int pixelsRadioId = 3547;
    static constexpr int lengthRadioId = 3548;
    static constexpr int pixelWidthId = 2666;
    static constexpr int pixelHeightId = 2667;
    static constexpr int lengthWidthId = 2668;
    static constexpr int lengthHeightId = 2670;
    static constexpr int widthUnitId = 3549;
    static constexpr int heightUnitId = 3550;
    static constexpr int factorId = 3551;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int leastSide = 1;
    static constexpr int mostSide = 9999;

    CIconsizeDialog(QWidget* parent, bool editable);

    void SetValues(int width, int height, double factor, const QString& unitText);
    // The pixel sizes read at OK.
    void GetValues(int& width, int& height) const;

    QLineEdit& edit(int id) const;
    QRadioButton& radio(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The chosen radio's pair is typed, the other follows.
    void chooseMode(bool pixels);
    void recalculate();
    void OnOK();

    bool editable_;
    bool pixelMode_ = true;
    QRadioButton* pixelsRadio_ = nullptr;
    QRadioButton* lengthRadio_ = nullptr;
    int width_ = 1;
    int height_ = 1;
};
