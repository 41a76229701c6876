// One tile of a tiles control: a large button with a name, an optional header line above it,
// an image, its colours and a number that tells its owner which command it stands for. A tile
// may own a view, which the control shows in place of the tiles when the tile is clicked.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class QRect;
class QWidget;

class KORVANT_UI_API CWinUITile {
public:
    // Makes the view of the tile, parented by the control.
    using ViewFactory = std::function<QWidget*(QWidget* parent)>;

    CWinUITile(const QString& name, bool wide, const QColor& background, const QColor& text);
    virtual ~CWinUITile();
    CWinUITile(const CWinUITile&) = delete;
    CWinUITile& operator=(const CWinUITile&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    const QString& header() const { return header_; }
    void setHeader(const QString& header) { header_ = header; }
    bool isWide() const { return wide_; }
    // The owner's number of the tile; 0 for none.
    int userData() const { return userData_; }
    void setUserData(int number) { userData_ = number; }

    const QColor& background() const { return background_; }
    void setBackground(const QColor& colour) { background_ = colour; }
    // Invalid: the background made a little lighter.
    const QColor& hoverBackground() const { return hoverBackground_; }
    void setHoverBackground(const QColor& colour) { hoverBackground_ = colour; }
    const QColor& textColor() const { return textColor_; }
    void setTextColor(const QColor& colour) { textColor_ = colour; }
    bool struckThrough() const { return struckThrough_; }
    void setStruckThrough(bool on) { struckThrough_ = on; }
    const QPixmap& image() const { return image_; }
    void setImage(const QPixmap& image) { image_ = image; }

    const QString& toolTipText() const { return toolTipText_; }
    void setToolTipText(const QString& text) { toolTipText_ = text; }
    const QString& toolTipDescription() const { return toolTipDescription_; }
    void setToolTipDescription(const QString& text) { toolTipDescription_ = text; }

    bool hasView() const { return static_cast<bool>(view_); }
    const QString& viewCaption() const { return viewCaption_; }
    void setView(ViewFactory view, const QString& caption);
    QWidget* makeView(QWidget* parent) const;

    // Paints the tile into its rectangle; hovered while the mouse is over it.
    virtual void paint(QPainter& painter, const QRect& rect, bool hovered) const;

protected:
    // The colour the tile is filled with as it is shown now.
    virtual QColor shownBackground(bool hovered) const;
    // Name and header at the tile's foot and head.
    void paintTexts(QPainter& painter, const QRect& rect) const;

private:
    QString name_;
    QString header_;
    bool wide_;
    int userData_ = 0;
    QColor background_;
    QColor hoverBackground_;
    QColor textColor_;
    bool struckThrough_ = false;
    QPixmap image_;
    QString toolTipText_;
    QString toolTipDescription_;
    ViewFactory view_;
    QString viewCaption_;
};
