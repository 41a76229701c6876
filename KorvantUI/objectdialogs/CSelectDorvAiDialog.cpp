#include "KorvantUI/objectdialogs/CSelectDorvAiDialog.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CDorhavenListCtrl.h"

#include <QAbstractButton>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QResizeEvent>
#include <QTime>

#include <array>

namespace {

using Kind = DialogControlKind;
using SelectAi = CSelectDorvAiDialog;

constexpr std::array<DialogControlRow, 5> selectRows = {{
    {SelectAi::interfacesLabelId, Kind::staticText, 0, 7, 7, 150, 10, u"Application interfaces:"},
    {SelectAi::syncsLabelId, Kind::staticText, 0, 7, 7, 150, 10, u"Syncs:"},
    {SelectAi::listId, Kind::placeholder, 0, 7, 19, 286, 140},
    {SelectAi::okId, Kind::button, 0, 189, 165, 50, 14, u"OK"},
    {SelectAi::cancelId, Kind::button, 0, 243, 165, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate selectLayout{SelectAi::templateId, 0, 300, 186, selectRows};

constexpr std::array<CBCGPListCtrlHeaderToolTipFix::Column, 3> dorhavenColumns = {{
    {2660, Qt::AlignLeft, 0, 120},
    {2661, Qt::AlignLeft, 0, 160},
    {2662, Qt::AlignLeft, 0, 120},
}};

// The user's short date, a blank and the time without seconds.
QString creationDateText(double value) {
    const PhysDate::dtStruct& parts = PhysDate::mkTmStruct(value);
    const QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid())
        return QString();
    const QLocale locale;
    return locale.toString(date, QLocale::ShortFormat) + u' ' +
           locale.toString(QTime(parts.hour, parts.minute), QStringLiteral("HH:mm"));
}

} // namespace

CSelectDorvAiDialog::CSelectDorvAiDialog(std::vector<DorhavenAPI::ObjectInfo> objects, bool syncs,
                                         QWidget* parent)
    : CBaseDialog(parent), objects_(std::move(objects)), syncs_(syncs) {
    setWindowTitle(QStringLiteral("Select application interface"));
    DialogTemplates::add(selectLayout);
    DialogTemplates::build(selectLayout, *this);
    list_ = DialogTemplates::withControlId(new CDorhavenListCtrl(this), listId);
    QWidget* placeholder = control(listId);
    list_->setGeometry(placeholder->geometry());
    placeholder->hide();
    control(syncs_ ? interfacesLabelId : syncsLabelId)->hide();
    if (syncs_)
        setWindowTitle(QStringLiteral("Select sync"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->InsertListColumns(dorhavenColumns);
    list_->setRecords(&objects_);
    for (int i = 0; i < static_cast<int>(objects_.size()); ++i)
        list_->addRecordRow(i, creationDateText(objects_[static_cast<std::size_t>(i)].created));
    list_->setSortingEnabled(true);
    list_->sortByColumn(2, Qt::DescendingOrder);
    button(okId)->setEnabled(false);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { onSelectionChanged(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selected_ >= 0)
            accept();
    });
    connect(button(okId), &QAbstractButton::clicked, this, [this] { accept(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    setMinimumSize(minimumWidth, minimumHeight);
    const QSize client = size();
    listMargin_ = QSize(client.width() - list_->geometry().right(),
                        client.height() - list_->geometry().bottom());
    okFromCorner_ = QPoint(client.width(), client.height()) - button(okId)->pos();
    cancelFromCorner_ = QPoint(client.width(), client.height()) - button(cancelId)->pos();
}

const DorhavenAPI::ObjectInfo& CSelectDorvAiDialog::getSelectedObject() const {
    return objects_.at(static_cast<std::size_t>(selected_));
}

void CSelectDorvAiDialog::onSelectionChanged() {
    const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    selected_ = chosen.isEmpty() ? -1 : CDorhavenListCtrl::itemData(*chosen.front());
    button(okId)->setEnabled(selected_ >= 0);
}

void CSelectDorvAiDialog::resizeEvent(QResizeEvent* event) {
    CBaseDialog::resizeEvent(event);
    if (!list_)
        return;
    const QSize client = event->size();
    const QPoint corner(client.width(), client.height());
    QRect geometry = list_->geometry();
    geometry.setRight(client.width() - listMargin_.width());
    geometry.setBottom(client.height() - listMargin_.height());
    list_->setGeometry(geometry);
    button(okId)->move(corner - okFromCorner_);
    button(cancelId)->move(corner - cancelFromCorner_);
}
