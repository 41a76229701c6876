// The one tip window that the method editor shows beside the caret or the mouse: a pop-up
// with a bold first part and plain further text, broken into lines at a separator of the
// caller's choice. It closes when the mouse moves more than 2 pixels from where it opened.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class KORVANT_UI_API ZYQ_ToolTipWnd : public QWidget {
public:
    // Shows a new tip at (x + dx, y + dy) of the owner's client area, replacing a shown one. A
    // background colour other than black gives black text on it; otherwise the system's tip
    // colours.
    static void openToolTip(const QString& text, int x, int y, int dx, int dy, QWidget* owner,
                            const QColor& background, QChar separator, int boldCount);
    // Changes the shown tip in place; -1 for x or y keeps the place, -1 for the bold count keeps
    // it. False when nothing was done: no tip, or the same text at the same place.
    static bool updateToolTip(int x, int y, int dx, int dy, const QString& text, QChar separator,
                              int boldCount);
    // A mouse move over the owner (client coordinates); the first after showing is skipped.
    static void trackToolTipMouse(QWidget* control, int x, int y);
    static void closeToolTipOrHover();
    static void closeToolTip();
    // The tip shown, or null.
    static ZYQ_ToolTipWnd* current();

    int boldWidth() const { return boldWidth_; }
    const QStringList& lines() const { return lines_; }
    int boldCount() const { return boldCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZYQ_ToolTipWnd(QWidget* owner, const QString& text, QChar separator, int boldCount);
    // The lines' extent; sets the bold width.
    QSize measureText(QChar separator);
    // The place at the anchor on its screen's work area; false when the tip stands there.
    bool place(int x, int y, int dx, int dy, QSize text, QRect& geometry) const;

    QPointer<QWidget> owner_;
    QString text_;
    QStringList lines_;
    QSize textSize_;
    int boldWidth_ = 0;
    int boldCount_ = 0;
};
