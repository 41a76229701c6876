/*
 * Reads the files' state once, in the constructor, and afterwards paints and hit-tests the rows it
 * built. The constructor measures the columns and the row height, and nameRect turns these into
 * each row's place; painting, cursor, clicks and tooltips all ask nameRect, so they agree on where
 * a row is. The inner Table works on the view's own rows and reports a click as a row index, which
 * is also the index in the list of files passed in.
 */
#include "KorvantUI/framework/CRecentModelsView.h"

#include "KorvantUI/framework/CLastLoadedModelTile.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "platform/ui/QtText.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// The constructor measures with this weight and paintEvent draws the rows with it, so the measured
// name column fits the drawn names.
QFont recentRowFont(const QFont& base) {
    QFont font = base;
    font.setWeight(QFont::Normal);
    return font;
}

QFont recentHeaderFont(const QFont& base) {
    QFont font = base;
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

// The table the view scrolls: it paints the rows and takes the clicks on their names.
class CRecentModelsView::Table : public QWidget {
public:
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor
    // would not appear on hovering.
    explicit Table(CRecentModelsView& view) : view_(view) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override {
        setCursor(rowAt(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        // The point of release decides the row, wherever the button went down. open_ is called
        // without a test, so the view must be given a callable function.
        if (std::optional<std::size_t> row = rowAt(event->position().toPoint()))
            view_.open_(*row);
    }
    bool event(QEvent* event) override;

private:
    // The row whose name is a link under the point.
    std::optional<std::size_t> rowAt(const QPoint& point) const {
        // Rows of missing files never match, so they get neither the hand cursor nor a click.
        // Files on a network path are never marked missing and stay links.
        for (std::size_t i = 0; i < view_.rows_.size(); ++i)
            if (!view_.rows_[i].missing && view_.nameRect(i).contains(point))
                return i;
        return std::nullopt;
    }

    CRecentModelsView& view_;
};

void CRecentModelsView::Table::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor outline = CTilesStartWindow::s_clrLabelNormal;
    const QColor cellBackground = CTilesStartWindow::themedColor(Qt::white, true);
    const int widths[] = {view_.nameWidth_, view_.dateWidth_, view_.sizeWidth_};
    // Paints one table row, the header as well as a file's. An outline drawn with a one pixel pen
    // reaches one pixel past the cell at the right and bottom, so neighbouring cells share their
    // line instead of doubling it.
    auto cells = [&](int y, const QString(&texts)[3], const QColor& fill, const QColor& nameInk,
                     const QFont& nameFont, const QFont& font) {
        int x = origin;
        for (int column = 0; column < 3; ++column) {
            const QRect cell(x, y, widths[column], view_.rowHeight_);
            painter.fillRect(cell, fill);
            painter.setPen(outline);
            painter.drawRect(cell);
            painter.setPen(column == 0 ? nameInk : CTilesStartWindow::s_clrLabelNormal);
            painter.setFont(column == 0 ? nameFont : font);
            painter.drawText(cell.adjusted(4, 0, -4, 0),
                             (column == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             texts[column]);
            x += widths[column];
        }
    };
    const QFont header = recentHeaderFont(font());
    const QString headers[3] = {CTilesStartWindow::text(fileNameHeader),
                                CTilesStartWindow::text(modifiedHeader),
                                CTilesStartWindow::text(sizeHeader)};
    cells(origin, headers, CTilesStartWindow::s_clrBackground2, CTilesStartWindow::s_clrLabelNormal,
          header, header);
    const QFont row = recentRowFont(font());
    QFont struck = row;
    struck.setStrikeOut(true);
    for (std::size_t i = 0; i < view_.rows_.size(); ++i) {
        const Row& entry = view_.rows_[i];
        const QString texts[3] = {entry.name, entry.date, entry.size};
        // Only the vertical place comes from nameRect; the lambda starts at origin itself, which
        // is also the left edge of nameRect.
        cells(view_.nameRect(i).y(), texts, cellBackground,
              entry.missing ? CTilesStartWindow::s_clrLabelNormal
                            : CTilesStartWindow::s_clrLabelInteractive,
              entry.missing ? struck : row, row);
    }
}

// The tooltip gives the full path, since the name shown may be cut. It answers over the name
// column alone, and for missing files too.
bool CRecentModelsView::Table::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    for (std::size_t i = 0; i < view_.rows_.size(); ++i)
        if (view_.nameRect(i).contains(help->pos())) {
            // With the rectangle passed, Qt hides the tip as soon as the mouse leaves this name.
            QToolTip::showText(help->globalPos(), toQString(view_.rows_[i].path), this,
                               view_.nameRect(i));
            return true;
        }
    QToolTip::hideText();
    return true;
}

CRecentModelsView::CRecentModelsView(const std::vector<std::u16string>& files, Open open,
                                     QWidget* parent)
    : QScrollArea(parent), open_(std::move(open)) {
    auto* table = new Table(*this);
    const QFontMetrics metrics(recentRowFont(table->font()));
    for (const std::u16string& path : files) {
        Row row{path, displayedName(path), false, {}, {}};
        // A network path is not looked up on the disk, so no time is spent waiting for a server
        // here; the row keeps missing false and its date and size empty.
        if (!CLastLoadedModelTile::isNetworkPath(path)) {
            std::error_code error;
            const std::filesystem::path file(path);
            // The overload with an error code does not throw. It returns false on an error, so a
            // file that cannot be queried counts as missing too.
            row.missing = !std::filesystem::exists(file, error);
            if (!row.missing) {
                row.date = CLastLoadedModelTile::changedText(path);
                const std::uintmax_t bytes = std::filesystem::file_size(file, error);
                // On failure file_size returns the largest possible number, which must not reach
                // sizeText; the size then stays empty.
                if (!error)
                    row.size = sizeText(bytes);
            }
        }
        // Starts from 400, which is thus the least width: a name of 350 pixels leaves 400, one of
        // 450 gives 460. The 10 pixels hold the text inset of 4 at both sides. The name is read
        // before the row is moved away.
        nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(row.name) + 10);
        rows_.push_back(std::move(row));
    }
    // Date and size columns are sized from sample texts, not from the rows.
    dateWidth_ = metrics.horizontalAdvance(QStringLiteral("22/08/2013 11:38 PM")) + 5;
    sizeWidth_ = metrics.horizontalAdvance(QStringLiteral("999.99 MB")) + 5;
    rowHeight_ = metrics.height() + 2;
    // One row more than there are files, for the header. With 3 files and a row height of 18 the
    // table is at least 20 + 4 * 18 + 20 = 112 pixels high, and the scroll range follows from
    // that.
    table->setMinimumSize(origin + nameWidth_ + dateWidth_ + sizeWidth_ + origin,
                          origin + static_cast<int>(rows_.size() + 1) * rowHeight_ + origin);
    // The table was made without a parent; from here the scroll area owns and deletes it.
    setWidget(table);
    setFrameShape(QFrame::NoFrame);
    // The tiles' background shows through, a little darker.
    QColor fill = CTilesStartWindow::s_clrBackground2.darker(105);
    fill.setAlphaF(0.55);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, fill);
    table->setAutoFillBackground(true);
    table->setPalette(shade);
    // The viewport and the view must stay unfilled, or the half transparent table would blend with
    // their colour and not with the tiles behind.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

// Row 0 lies below the header, hence the + 1: with a row height of 18 it starts at 20 + 18 = 38.
// The index is not checked against the rows.
QRect CRecentModelsView::nameRect(std::size_t row) const {
    return QRect(origin, origin + static_cast<int>(row + 1) * rowHeight_, nameWidth_, rowHeight_);
}

// Lengths count UTF-16 units. A name of 61 is shown whole; one of 62 becomes 60 and the ellipsis.
QString CRecentModelsView::displayedName(const std::u16string& path) {
    const std::u16string name = CLastLoadedModelTile::fileName(path);
    if (name.size() < longName)
        return toQString(name);
    return toQString(name.substr(0, shownNameLength)) + QChar(0x2026);
}

// 1024 gives "1024 bytes", 1025 gives "1 KB" and 2047 still "1 KB", as the division drops the
// rest. Exactly 1048576 is "1024 KB"; 1572864 is "1.50 MB".
QString CRecentModelsView::sizeText(std::uint64_t bytes) {
    if (bytes > 1048576)
        return QString::asprintf("%.2f MB", static_cast<double>(bytes) / 1048576.0);
    if (bytes < 1025)
        return QString::number(bytes) + QStringLiteral(" bytes");
    return QString::number(bytes / 1024) + QStringLiteral(" KB");
}
