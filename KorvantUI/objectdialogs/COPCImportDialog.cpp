#include "KorvantUI/objectdialogs/COPCImportDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <array>

namespace {

using Kind = DialogControlKind;
using Import = COPCImportDialog;

constexpr std::array<DialogControlRow, 6> importRows = {{
    {0, Kind::staticText, 0, 7, 9, 70, 10, u"Connection string:"},
    {Import::connectionId, Kind::edit, 0, 80, 7, 160, 12},
    {0, Kind::staticText, 0, 7, 27, 70, 10, u"Callback method:"},
    {Import::callbackId, Kind::edit, 0, 80, 25, 160, 12},
    {Import::okId, Kind::button, 0, 136, 46, 50, 14, u"OK"},
    {Import::cancelId, Kind::button, 0, 190, 46, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate importLayout{Import::templateId, 0, 247, 67, importRows};

} // namespace

COPCImportDialog::COPCImportDialog(QWidget* parent) : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("OPC Import Settings"));
    DialogTemplates::add(importLayout);
    DialogTemplates::build(importLayout, *this);
    connect(button(okId), &QAbstractButton::clicked, this, [this] { onOk(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
}

QLineEdit& COPCImportDialog::edit(int id) const {
    return *qobject_cast<QLineEdit*>(control(id));
}

void COPCImportDialog::onOk() {
    connection_ = edit(connectionId).text().toStdU16String();
    callback_ = edit(callbackId).text().toStdU16String();
    accept();
}
