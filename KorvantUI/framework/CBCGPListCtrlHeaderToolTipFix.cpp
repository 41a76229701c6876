#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"

#include "KorvantUI/framework/DialogIF.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

CBCGPListCtrlHeaderToolTipFix::CBCGPListCtrlHeaderToolTipFix(QWidget* parent)
    : CBCGPListCtrlSelectionColorFix(parent) {
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->viewport()->installEventFilter(this);
}

bool CBCGPListCtrlHeaderToolTipFix::InsertListColumn(int index, const Column& column) {
    const std::u16string* caption = DialogIF::LoadString(column.captionId);
    if (!caption || index != columnCount())
        return false;
    QString text = QString::fromStdU16String(*caption);
    QFontMetrics metrics(header()->font());
    int full = metrics.horizontalAdvance(text);
    int leading = column.leadingCharacters > 0
                      ? metrics.horizontalAdvance(text.left(column.leadingCharacters))
                      : full;
    minimumCaptionWidths_.push_back(full + captionMargin);
    setColumnCount(index + 1);
    headerItem()->setText(index, text);
    headerItem()->setTextAlignment(index, column.format);
    if (column.width == widthByHeader)
        header()->resizeSection(index, header()->sectionSizeHint(index));
    else if (column.width == widthByContents)
        resizeColumnToContents(index);
    else
        setColumnWidth(index, std::max(column.width, leading + captionMargin));
    return true;
}

bool CBCGPListCtrlHeaderToolTipFix::InsertListColumns(std::span<const Column> columns) {
    int index = columnCount();
    for (const Column& column : columns)
        if (!InsertListColumn(index++, column))
            return false;
    return true;
}

std::optional<QString> CBCGPListCtrlHeaderToolTipFix::headerTipAt(const QPoint& point) const {
    int column = header()->logicalIndexAt(point);
    if (column < 0 || column >= static_cast<int>(minimumCaptionWidths_.size()))
        return std::nullopt;
    if (header()->sectionSize(column) >= minimumCaptionWidths_[static_cast<std::size_t>(column)])
        return std::nullopt;
    return headerItem()->text(column);
}

bool CBCGPListCtrlHeaderToolTipFix::eventFilter(QObject* watched, QEvent* event) {
    if (watched != header()->viewport() || event->type() != QEvent::ToolTip)
        return CBCGPListCtrlSelectionColorFix::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (std::optional<QString> tip = headerTipAt(help->pos()))
        QToolTip::showText(help->globalPos(), *tip, header()->viewport());
    else
        QToolTip::hideText();
    return true;
}
