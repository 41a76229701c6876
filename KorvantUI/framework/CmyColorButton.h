// The colour picker of the object dialogs: a button showing its colour, whose pop-up offers
// standard colours ten to a row, the model's icon colours and "More Colors..." for any other.
// Beside an inherit button, a colour the user picks makes the attribute the object's own.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QToolButton>

#include <cstdint>
#include <vector>

class CInheritButton;
class QAction;
class ColorSwatchGrid;

class KORVANT_UI_API CmyColorButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr int columns = 10;

    // Black; the icon colours are the core's at the time the button is made.
    explicit CmyColorButton(QWidget* parent = nullptr);

    // The core's colours keep red in their lowest byte.
    static QColor fromCoreColour(std::uint32_t colour);
    static std::uint32_t toCoreColour(const QColor& colour);

    // Automatic when the colour is the automatic entry's.
    void WriteBox(const QColor& colour);
    // An entry above the swatches, labelled so, that stands for the colour.
    void setAutomatic(const QString& label, const QColor& colour);
    bool isAutomatic() const { return automaticColour_.isValid() && colour_ == automaticColour_; }
    QColor colour() const { return colour_; }
    // With an inherited colour and the inherit button checked: the inherited colour, false;
    // otherwise the button's colour, true.
    bool ReadChBox2(QColor& colour, const QColor* inherited, const CInheritButton& inherit) const;
    // The user picked the colour.
    virtual void UpdateColor(const QColor& colour);
    // After a pick the colour is the object's own: the inherit button's change flag is set,
    // once per pick.
    void PickColorFromDialog(CInheritButton* inherit);

    const std::vector<QColor>& documentColours() const { return documentColours_; }
    ColorSwatchGrid* standardGrid() const { return standardGrid_; }
    ColorSwatchGrid* documentGrid() const { return documentGrid_; }

Q_SIGNALS:
    void colourPicked(const QColor& colour);

private:
    void buildPopup();
    void showColour();
    void pickFromColourDialog();

    QColor colour_{Qt::black};
    QColor automaticColour_;
    QAction* automaticEntry_ = nullptr;
    bool picked_ = false;
    std::vector<QColor> documentColours_;
    ColorSwatchGrid* standardGrid_ = nullptr;
    ColorSwatchGrid* documentGrid_ = nullptr;
};
