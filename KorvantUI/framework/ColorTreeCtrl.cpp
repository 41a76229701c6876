#include "KorvantUI/framework/ColorTreeCtrl.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints the coloured items of its tree; the others as a tree paints them.
class ColouredTextDelegate : public QStyledItemDelegate {
public:
    explicit ColouredTextDelegate(ColorTreeCtrl& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QTreeWidgetItem* item = tree_.itemFromIndex(index);
        auto found = tree_.colours.constFind(item);
        bool highlighted = (option.state & QStyle::State_Selected) && tree_.hasFocus();
        if (found == tree_.colours.constEnd() || found->count <= 0 || highlighted) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        tree_.style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, &tree_);
        QRect textArea = tree_.style()->subElementRect(QStyle::SE_ItemViewItemText, &plain, &tree_);
        int x = textArea.left() + 2;
        const QStringList parts = ColorTreeCtrl::segments(index.data().toString(), found->count);
        for (int j = 0; j < parts.size(); ++j) {
            QColor colour = found->colours[static_cast<std::size_t>(j)];
            painter->setPen(colour.isValid() ? colour : option.palette.color(QPalette::Text));
            painter->drawText(QRect(x, textArea.top(), textArea.width(), textArea.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, parts[j]);
            x += option.fontMetrics.horizontalAdvance(parts[j]);
        }
    }

private:
    ColorTreeCtrl& tree_;
};

} // namespace

ColorTreeCtrl::ColorTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setItemDelegate(new ColouredTextDelegate(*this));
}

QStringList ColorTreeCtrl::segments(const QString& text, int count) {
    QString padded = text;
    if (padded.size() < count)
        padded += QString(count - padded.size(), '*');
    QStringList parts;
    int at = 0;
    for (int j = 0; j < count; ++j) {
        int length = (static_cast<int>(padded.size()) + j) / count;
        parts << padded.mid(at, length);
        at += length;
    }
    return parts;
}
