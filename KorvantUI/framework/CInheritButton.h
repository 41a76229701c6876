// The small square beside an inheritable field: checked, the object takes the value from its
// class; not checked, the value is its own (the change flag). It draws itself: filled in one
// colour when inherited, in another and crossed by a bar when own; its frame lights up while
// the mouse is over it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QAbstractButton>
#include <QColor>

class KORVANT_UI_API CInheritButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr unsigned helpId = 0x89061546;
    static inline const QColor disabledColour{202, 200, 187};
    static inline const QColor hoverFrameColour{250, 200, 100};
    static inline const QColor frameColour{28, 81, 128};
    static inline const QColor inheritedFill{173, 220, 200};
    static inline const QColor ownFill{255, 225, 120};
    static inline const QColor barColour{28, 81, 128};

    explicit CInheritButton(QWidget* parent = nullptr);

    bool GetCheck() const { return isChecked(); }
    void SetCheck(bool checked, bool redraw = true);
    bool GetChangeFlag() const { return !isChecked(); }
    void SetChangeFlag(bool changed);
    bool hovering() const { return hovering_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);

    bool hovering_ = false;
};
