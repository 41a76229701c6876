// "Graphic Settings": colour, fill, gradient, weight, style, layer, font size and text of the
// vector graphics drawn in a frame, for the selected graphics or as the defaults for new ones.
// The core fills the public fields, runs the dialog and reads them after OK; Apply hands the
// dialog to the core at once. Which controls apply follows the kind of graphic edited.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class CmyColorButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class KORVANT_UI_API CNwGraphicDisplay : public CBaseDialog {
public:
    static constexpr int templateId = 1540;
    static constexpr int colorId = 3033;
    static constexpr int filledId = 3035;
    static constexpr int gradientId = 3267;
    static constexpr int weightId = 2291;
    static constexpr int styleId = 2274;
    static constexpr int layerId = 2276;
    static constexpr int fontSizeId = 3050;
    static constexpr int textId = 3049;
    static constexpr int applyId = 1568;
    // A field left as the graphics have it (several graphics only).
    static constexpr int unchanged = -9999;
    // The kinds the core sets: the defaults for new graphics, several graphics or a group, a
    // text, a line, a rectangle; any other is an ellipse.
    enum Kind : int {
        defaultsKind = -1,
        severalKind = 0,
        textKind = 1,
        lineKind = 2,
        rectangleKind = 3,
        ellipseKind = 5,
    };

    // `forDefaults` edits the defaults for new graphics rather than the selection.
    CNwGraphicDisplay(QWidget* parent, bool forDefaults);

    // The fields shown from DoModal on, read back by OK and Apply.
    const bool defaults;
    int weight = 0; // -1 filled
    int layer = 0;
    int style = 0; // 0 to 4 the line patterns, -1 and -2 the arrow heads
    int kind = defaultsKind;
    int fontSize = 8;
    int gradient = 0;
    std::u16string text;
    int colour = 0; // a colour reference: red in the low byte

    int DoModal();

    // The controls shown from the fields, and the fields taken from the controls.
    void loadFields();
    void saveFields();

private:
    void enableForKind();
    void weightChanged();
    void styleChanged();
    void filledClicked();
    void apply();

    CmyColorButton* colour_;
    QCheckBox* filled_;
    QComboBox* gradient_;
    QLineEdit* weight_;
    QComboBox* style_;
    QLineEdit* layer_;
    QComboBox* fontSize_;
    QPlainTextEdit* text_;
    QPushButton* apply_;
};
