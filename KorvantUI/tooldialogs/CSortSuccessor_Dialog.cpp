/*
 * Keeps two sequences in step, the rows of the list and the numbers in order_, so that a row and
 * its number share one index. The constructor fills both in one loop, and both buttons end in
 * move, which applies the same take and insert to each. Cancel does not undo the moves in order_.
 */
#include "KorvantUI/tooldialogs/CSortSuccessor_Dialog.h"

#include "platform/ui/QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

CSortSuccessor_Dialog::CSortSuccessor_Dialog(const std::vector<std::u16string>& names,
                                             QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Reorder Successors"));
    list_->setObjectName(QStringLiteral("list"));
    for (std::size_t i = 0; i < names.size(); ++i) {
        list_->addItem(toQString(names[i]));
        order_.push_back(static_cast<int>(i) + 1);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    auto* up = new QPushButton(QStringLiteral("Up"), this);
    up->setObjectName(QStringLiteral("up"));
    auto* down = new QPushButton(QStringLiteral("Down"), this);
    down->setObjectName(QStringLiteral("down"));
    connect(up, &QPushButton::clicked, this, [this] { moveUp(); });
    connect(down, &QPushButton::clicked, this, [this] { moveDown(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(moves);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
}

void CSortSuccessor_Dialog::moveUp() {
    move(-1);
}

void CSortSuccessor_Dialog::moveDown() {
    move(1);
}

void CSortSuccessor_Dialog::move(int by) {
    const int from = list_->currentRow();
    const int count = list_->count();
    // from is -1 when no row is current, so it is tested before the item is read.
    if (from < 0 || list_->item(from)->text().isEmpty())
        return;
    // Adding count keeps the sum from going negative. With three rows, up on row 0 gives (0 - 1 +
    // 3) % 3 = 2: order_ goes from 1, 2, 3 to 2, 3, 1.
    const int to = (from + by + count) % count;
    QListWidgetItem* item = list_->takeItem(from);
    list_->insertItem(to, item);
    const int moved = order_[static_cast<std::size_t>(from)];
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, moved);
    // Taking the row out shifted the selection; setting it again lets repeated clicks move the
    // same line.
    list_->setCurrentRow(to);
}
