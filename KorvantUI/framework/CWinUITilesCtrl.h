// A tiles control: groups of large buttons under their captions, laid out left to right below
// the control's caption, on a vertical gradient. A group fills columns two small tiles wide
// (a wide tile takes a whole row) and starts a new column when the control's height is used
// up. A click on a tile goes to onTileClick, whose default shows the tile's view in place of
// the tiles, under its caption with a back button. The arrow keys move the focus frame from
// tile to tile; Return and Space click the tile that has it. The control asks to be as wide as
// its tiles are laid out; in a scroll area it then scrolls sideways.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

class CWinUITile;
class QToolButton;

class KORVANT_UI_API CWinUITilesCtrl : public QWidget {
public:
    // A small tile; a wide one is two small ones and the room between them.
    static constexpr int tileWidth = 130;
    static constexpr int tileHeight = 100;
    static constexpr int spacing = 10;

    explicit CWinUITilesCtrl(QWidget* parent = nullptr);
    ~CWinUITilesCtrl() override;

    // The caption over all groups; extraHeight adds to (or, negative, takes from) its height.
    void setCaption(const QString& caption, int extraHeight);
    const QString& caption() const { return caption_; }
    void setGroupCaption(int group, const QString& caption);
    QString groupCaption(int group) const;
    void setFill(const QColor& top, const QColor& bottom);
    // The room between two rows of tiles.
    void setVerticalMargin(int margin);
    int verticalMargin() const { return verticalMargin_; }

    // The tile joins the end of the group; the control keeps it.
    CWinUITile* add(std::unique_ptr<CWinUITile> tile, int group);
    // The tiles in the order they were added, with their groups.
    std::vector<CWinUITile*> tiles() const;
    int groupOf(const CWinUITile* tile) const;
    // Where the tile is drawn now; empty while a view is shown.
    QRect tileRect(const CWinUITile* tile) const;
    CWinUITile* tileAt(const QPoint& point) const;
    CWinUITile* hoveredTile() const { return hovered_; }
    void redrawTile(const CWinUITile* tile);

    // The view shown in place of the tiles, or null.
    QWidget* shownView() const { return view_; }
    // Back to the tiles.
    void closeView();

protected:
    // A tile was clicked (by mouse or key).
    virtual void onTileClick(CWinUITile& tile);
    // The tool tip over a tile; empty shows none.
    virtual QString toolTipFor(const CWinUITile& tile) const;
    // The mouse went from one tile (or none) to another (or none).
    virtual void onHoverChange(CWinUITile* previous, CWinUITile* current);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        std::unique_ptr<CWinUITile> tile;
        int group;
        QRect rect;
    };
    void relayout();
    int captionHeight() const;
    void showView(const CWinUITile& tile);
    void setHovered(CWinUITile* tile);

    QString caption_;
    int captionExtra_ = 0;
    std::vector<QString> groupCaptions_;
    std::vector<QRect> groupCaptionRects_;
    QColor fillTop_;
    QColor fillBottom_;
    int verticalMargin_ = spacing;
    std::vector<Entry> entries_;
    CWinUITile* hovered_ = nullptr;
    CWinUITile* pressed_ = nullptr;
    int focusIndex_ = -1;
    QWidget* view_ = nullptr;
    QToolButton* back_ = nullptr;
    QString viewCaption_;
};
