/*
 * Fills the about box with a caption, two lines of text from GanttStrings and an OK button that
 * accepts and so closes the dialog. The controls belong to the dialog and are deleted with it.
 */
#include "gantt/CAboutDlg.h"

#include "gantt/GanttStrings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace gantt {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(GanttStrings::aboutCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(GanttStrings::aboutProduct), this));
    layout->addWidget(new QLabel(QString::fromUtf8(GanttStrings::aboutVersion), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace gantt
