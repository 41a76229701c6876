// The colour picker of the 3D pages: a button showing its colour whose popup offers the
// system's palette ten to a row, the colours used lately under "Recently used colors", and
// "More Colors..." for any other. A pick joins the recent colours, becomes the reported colour
// and tells the page at once; the page reads the reported colour when it commits. Colours are
// 0x00BBGGRR.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QToolButton>

#include <cstdint>

class ColorSwatchGrid;
class QMenu;

class KORVANT_3D_API CColorBtn : public QToolButton {
    Q_OBJECT

public:
    static constexpr int columns = 10;

    explicit CColorBtn(QWidget* parent = nullptr);

    // Shows the colour without reporting it.
    void SetColor(std::uint32_t colour);
    std::uint32_t GetColor() const { return colour_; }
    // The colour a page loads: shown and reported, not changed.
    void loadColor(std::uint32_t colour);
    std::uint32_t reportedColor() const { return reportedColour_; }
    // Whether a pick differed from the reported colour since the page last cleared it.
    bool isChanged() const { return changed_; }
    void clearChanged() { changed_ = false; }

    // The user picked the colour.
    virtual void UpdateColor(std::uint32_t colour);
    // Fills the popup, the recent colours as they are now, and opens it below the button.
    virtual void OnShowColorPopup();

    QMenu* popup() const { return popup_; }
    ColorSwatchGrid* paletteGrid() const { return paletteGrid_; }
    // Null while the popup has no recent colours.
    ColorSwatchGrid* recentGrid() const { return recentGrid_; }

Q_SIGNALS:
    // After every pick, with the button's control id, so that the page reacts at once.
    void colorUpdated(int controlId);

private:
    void fillPopup();
    void pickFromColorDialog();

    std::uint32_t colour_ = 0;
    std::uint32_t reportedColour_ = 0;
    bool changed_ = false;
    QMenu* popup_;
    ColorSwatchGrid* paletteGrid_ = nullptr;
    ColorSwatchGrid* recentGrid_ = nullptr;
};
