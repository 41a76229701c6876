#include "gantt/ModelessDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace gantt {

ModelessDialog::ModelessDialog(const QString& caption)
    : body_(new QVBoxLayout), ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)),
      apply_(new QPushButton(QStringLiteral("Apply"), this)) {
    setWindowTitle(caption);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok_, cancel_, apply_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    ok_->setDefault(true);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] {
        notify(applyNotice);
        notify(closedAfterOk);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { notify(cancelNotice); });
    connect(apply_, &QPushButton::clicked, this, [this] { notify(applyNotice); });
}

void ModelessDialog::notify(int notice) {
    // A copy: the holder may dismiss the dialog from inside the call.
    if (NoticeHandler handler = handler_)
        handler(notice);
}

void ModelessDialog::dismiss() {
    handler_ = nullptr;
    hide();
    deleteLater();
}

void ModelessDialog::reject() {
    if (handler_)
        notify(cancelNotice);
    else
        QDialog::reject();
}

} // namespace gantt
