/*
 * Shows properties as a two-column tree with the current item's description below. A row's value
 * lives in value_, in the text of column 1 and, for a row with options, in a combo box laid over
 * that cell, so each change must reach all three. The box is made when a row with options is added
 * to the list. An event filter on the tree offers clicks on names and typed characters to the row
 * first, and the tree handles what the row declines.
 */
#include "KorvantUI/framework/PropertyList.h"

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace {

// The tree's protected item option, for the geometry of the check indicator.
class OptionTree : public QTreeWidget {
public:
    void optionFor(QStyleOptionViewItem& option) const { initViewItemOption(&option); }
};

} // namespace

PropertyRow::PropertyRow(const QString& name, const QString& value, const QString& description)
    : QTreeWidgetItem(rowType), value_(value) {
    setText(0, name);
    setText(1, value);
    setDescription(description);
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void PropertyRow::setValue(const QString& value) {
    value_ = value;
    setText(1, value);
    if (chooser_) {
        const QSignalBlocker quiet(chooser_);
        // A value that is not among the options gives index -1 and an empty box, while value_ and
        // the cell text still hold it.
        chooser_->setCurrentIndex(chooser_->findText(value));
    }
}

void PropertyRow::setOptions(const QStringList& options) {
    options_ = options;
    if (chooser_) {
        // Refilling moves the current index several times; the blocker keeps listeners from seeing
        // these intermediate states.
        const QSignalBlocker quiet(chooser_);
        chooser_->clear();
        chooser_->addItems(options);
        chooser_->setCurrentIndex(chooser_->findText(value_));
    }
}

void PropertyRow::enableRow(bool on) {
    setDisabled(!on);
    // The box is a widget of its own and does not follow the item's disabled flag.
    if (chooser_)
        chooser_->setEnabled(on);
}

void PropertyRow::setNameColor(const QColor& color) {
    // An empty QVariant removes the colour, so the item falls back to the tree's palette.
    setData(0, Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
}

void PropertyRow::setValueColor(const QColor& color) {
    setData(1, Qt::ForegroundRole, color.isValid() ? QVariant(color) : QVariant());
    // The box paints its own text and ignores the item's foreground role. Both text roles are set,
    // since styles differ in which one they draw with; without a valid colour they take the tree's
    // text colour.
    if (chooser_) {
        QPalette palette = chooser_->palette();
        palette.setColor(QPalette::ButtonText,
                         color.isValid() ? color : treeWidget()->palette().color(QPalette::Text));
        palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
        chooser_->setPalette(palette);
    }
}

void PropertyRow::markModified(bool on) {
    QFont font = this->font(0);
    font.setBold(on);
    setFont(0, font);
    setFont(1, font);
    if (chooser_)
        chooser_->setFont(font);
}

PropertyList::PropertyList(QWidget* parent)
    : QWidget(parent), tree_(new OptionTree), description_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_->setColumnCount(2);
    tree_->setRootIsDecorated(true);
    tree_->setAlternatingRowColors(true);
    tree_->header()->setStretchLastSection(true);
    // Mouse events of a scroll area arrive at its viewport and key events at the tree itself, so
    // the filter is needed on both.
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);
    layout->addWidget(tree_, 1);
    // Four rows of description.
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 4 + 6);
    layout->addWidget(description_);
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* current) {
                         description_->setText(
                             current ? current->data(0, Qt::StatusTipRole).toString() : QString());
                     });
}

void PropertyList::setHeaders(const QString& name, const QString& value) {
    tree_->setHeaderLabels({name, value});
}

QTreeWidgetItem* PropertyList::addGroup(const QString& name, const QString& description,
                                        QTreeWidgetItem* parent) {
    auto* group = new QTreeWidgetItem(QStringList{name});
    group->setData(0, Qt::StatusTipRole, description);
    group->setFirstColumnSpanned(true);
    QFont font = group->font(0);
    font.setBold(true);
    group->setFont(0, font);
    if (parent)
        parent->addChild(group);
    else
        tree_->addTopLevelItem(group);
    // The tree keeps the expanded state, so the group has to be in it first.
    group->setExpanded(true);
    return group;
}

void PropertyList::addRow(PropertyRow* row, QTreeWidgetItem* group) {
    if (group)
        group->addChild(row);
    else
        tree_->addTopLevelItem(row);
    // Options have to be set before this call for the row to get a box; setOptions later just
    // refills an existing one.
    if (!row->options_.isEmpty())
        attachChooser(*row);
}

void PropertyList::attachChooser(PropertyRow& row) {
    auto* chooser = new QComboBox;
    chooser->addItems(row.options_);
    chooser->setCurrentIndex(chooser->findText(row.value_));
    chooser->setEnabled(row.isRowEnabled());
    row.chooser_ = chooser;
    // The tree takes ownership of the box, and the item must already be in the tree for the box to
    // be attached.
    tree_->setItemWidget(&row, 1, chooser);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so setValue
    // cannot call OnSelectCombo through it. With the box as context, the connection ends when the
    // box is destroyed.
    QObject::connect(chooser, &QComboBox::activated, chooser, [&row, chooser](int index) {
        if (row.isDisabled())
            return;
        // The new value is stored before OnSelectCombo runs, so the handler already reads the
        // chosen one.
        row.value_ = chooser->itemText(index);
        row.setText(1, row.value_);
        row.OnSelectCombo();
    });
}

void PropertyList::removeAll() {
    description_->clear();
    // Clearing deletes the rows and groups, so pointers obtained from addGroup or rows() are
    // invalid afterwards.
    tree_->clear();
}

QList<PropertyRow*> PropertyList::rows() const {
    QList<PropertyRow*> found;
    auto take = [&found](QTreeWidgetItem* item) {
        if (item->type() == PropertyRow::rowType)
            found.push_back(static_cast<PropertyRow*>(item));
    };
    // Visits top items, their children and their grandchildren, each parent before its children,
    // so the list follows the displayed order.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        take(top);
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem* sub = top->child(j);
            take(sub);
            for (int k = 0; k < sub->childCount(); ++k)
                take(sub->child(k));
        }
    }
    return found;
}

int PropertyList::rowCount() const {
    return static_cast<int>(rows().size());
}

QRect PropertyList::checkRect(const PropertyRow& row) const {
    const QModelIndex index = tree_->indexFromItem(const_cast<PropertyRow*>(&row), 0);
    const QRect cell = tree_->visualRect(index);
    // A row inside a collapsed group has no visible cell and gives an empty rectangle.
    if (cell.isEmpty())
        return {};
    QStyleOptionViewItem option;
    static_cast<const OptionTree*>(tree_)->optionFor(option);
    // The style places the indicator inside this cell, so the result is in viewport coordinates,
    // the same as the point given to OnClickName.
    option.rect = cell;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return tree_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree_);
}

bool PropertyList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint point = mouse->position().toPoint();
        QTreeWidgetItem* item = tree_->itemAt(point);
        if (item && item->type() == PropertyRow::rowType && tree_->columnAt(point.x()) == 0) {
            // The row is made current before it is asked, because a true answer swallows the press
            // and the tree would then not select it.
            tree_->setCurrentItem(item);
            if (static_cast<PropertyRow*>(item)->OnClickName(point))
                return true;
        }
    } else if (watched == tree_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* item = tree_->currentItem();
        // Arrow keys carry no text, so they skip PushChar and still move through the tree.
        if (item && item->type() == PropertyRow::rowType && !key->text().isEmpty() &&
            static_cast<PropertyRow*>(item)->PushChar(key->text().front()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
