/*
 * Builds the sheet's three tab pages once, in the order Period, Plausibility, Comment, which gives
 * them the page indexes 0 to 2. No values are set here; the members keep pointers to the controls
 * for whoever fills them. The controls belong to their Qt parents and so go with the dialog. The
 * same addDateTimeRow lays out both the period and the daylight-saving times.
 */
#include "gantt/CPredestDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gantt {

CPredestDialog::CPredestDialog()
    : ModelessDialog(QStringLiteral("Project")), pages_(new QTabWidget(this)) {
    body()->addWidget(pages_);

    auto* period = new QWidget(pages_);
    auto* periodGrid = new QGridLayout(period);
    periodStart_ = addDateTimeRow(*periodGrid, 0, QStringLiteral("Start:"), period);
    periodEnd_ = addDateTimeRow(*periodGrid, 1, QStringLiteral("End:"), period);
    periodGrid->addWidget(new QLabel(QStringLiteral("Duration:"), period), 2, 0);
    durationDays_ = new QLabel(period);
    durationTime_ = new QLabel(period);
    auto* duration = new QHBoxLayout;
    duration->addWidget(durationDays_);
    duration->addWidget(new QLabel(QStringLiteral("Days"), period));
    duration->addWidget(durationTime_);
    duration->addStretch();
    // One row high and two columns wide: columns 1 and 2, beside the label in column 0.
    periodGrid->addLayout(duration, 2, 1, 1, 2);
    daylightSaving_ = new QGroupBox(QStringLiteral("Daylight Saving Time"), period);
    auto* savingGrid = new QGridLayout(daylightSaving_);
    daylightSavingStart_ =
        addDateTimeRow(*savingGrid, 0, QStringLiteral("Start:"), daylightSaving_);
    daylightSavingEnd_ = addDateTimeRow(*savingGrid, 1, QStringLiteral("End:"), daylightSaving_);
    periodGrid->addWidget(daylightSaving_, 3, 0, 1, 3);
    // Hidden after it is built, so its edits exist and can be filled and read, while the layout
    // keeps no space for them.
    daylightSaving_->hide();
    // The empty row 4 takes the spare height and keeps the rows above together at the top.
    periodGrid->setRowStretch(4, 1);
    pages_->addTab(period, QStringLiteral("Period"));

    auto* plausibility = new QWidget(pages_);
    auto* checks = new QVBoxLayout(plausibility);
    byResource_ = new QCheckBox(QStringLiteral("Resources"), plausibility);
    byOrder_ = new QCheckBox(QStringLiteral("Orders"), plausibility);
    automaticCheck_ = new QCheckBox(QStringLiteral("Automatic check"), plausibility);
    for (QCheckBox* box : {byResource_, byOrder_, automaticCheck_})
        checks->addWidget(box);
    checks->addStretch();
    pages_->addTab(plausibility, QStringLiteral("Plausibility"));

    auto* commentPage = new QWidget(pages_);
    auto* commentLayout = new QVBoxLayout(commentPage);
    comment_ = new QLineEdit(commentPage);
    commentLayout->addWidget(comment_);
    commentLayout->addStretch();
    pages_->addTab(commentPage, QStringLiteral("Comment"));
}

} // namespace gantt
