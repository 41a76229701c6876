// The icon editor's view: the number of the icon, its name, "Current" with the inherit button,
// the previous and next buttons, the information text, the pixel canvas in a scroll area and,
// on the left, the icon at its size, the palette, the transparency swatch and the current
// colours. The core fills and paints it; its buttons are commands of the editor.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>
#include <QWidget>

#include <string>

class CIconEditorCanvas;
class CIconEditorFrame;
class CIconEditorGrid;
class CInheritButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class KORVANT_UI_API CIconEditorDlg : public QWidget {
public:
    static constexpr int numberId = 3321;
    static constexpr int nameId = 3323;
    static constexpr int currentId = 3324;
    static constexpr int infoId = 3325;
    static constexpr int inheritId = 3331;
    static constexpr int previousId = 34278;
    static constexpr int nextId = 34280;
    // The longest name read back, in bytes of UTF-8.
    static constexpr int mostNameBytes = 119;

    explicit CIconEditorDlg(CIconEditorFrame& frame);

    CIconEditorGrid& grid() const { return *grid_; }
    // The small surface of that kind (1 to 4).
    CIconEditorCanvas& surface(int kind) const { return *surfaces_[kind - 1]; }
    // The canvas and the surfaces are painted again.
    void repaintSurfaces();
    // The canvas's size in pixels; the scroll area scrolls beyond the window.
    void setGridAreaSize(int width, int height);
    // The name; the field is enabled unless the image is inherited.
    void setIconName(const QString& name, bool editable);
    // At most 119 bytes of UTF-8, cut at a character boundary.
    std::string getIconName() const;
    void setIconNumber(int number, int count);
    void setCurrent(bool current, bool own);
    void setInfoText(const QString& text);

    QLineEdit& nameField() const { return *name_; }
    QCheckBox& currentBox() const { return *current_; }
    QPushButton& previousButton() const { return *previous_; }
    QPushButton& nextButton() const { return *next_; }
    const QLabel& numberText() const { return *number_; }
    const QLabel& infoText() const { return *info_; }

private:
    void currentClicked(bool checked);

    CIconEditorFrame& frame_;
    QLabel* number_;
    QLineEdit* name_;
    QCheckBox* current_;
    CInheritButton* inherit_;
    QLabel* info_;
    QPushButton* previous_;
    QPushButton* next_;
    QScrollArea* scroll_;
    CIconEditorGrid* grid_;
    CIconEditorCanvas* surfaces_[4];
};
