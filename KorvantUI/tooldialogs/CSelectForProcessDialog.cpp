#include "KorvantUI/tooldialogs/CSelectForProcessDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using Dlg = CSelectForProcessDialog;

constexpr std::array<DialogControlRow, 3> processRows = {{
    {Dlg::createIn3DId, Kind::placeholder, 0, 7, 7, 120, 12, u"Create in 3D"},
    {Dlg::okId, Kind::button, 0, 23, 28, 50, 14, u"OK"},
    {Dlg::cancelId, Kind::button, 0, 77, 28, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate processLayout{Dlg::templateId, 0, 134, 49, processRows};

} // namespace

CSelectForProcessDialog::CSelectForProcessDialog(QWidget* parent, NwObj* object)
    : CBaseDialog(parent) {
    setWindowTitle(QStringLiteral("3D"));
    if (VantrixAPI* facade = DialogIF::facade(); facade && object)
        link_ = facade->GetObjLink(object);
    DialogTemplates::add(processLayout);
    DialogTemplates::build(processLayout, *this);
    createIn3D_.createControl(*this, createIn3DId, 0);
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

CSelectForProcessDialog::~CSelectForProcessDialog() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ForgetObjLink(link_);
}

void CSelectForProcessDialog::showEvent(QShowEvent* event) {
    if (!filled_) {
        filled_ = true;
        if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
            facade->ReadWriteCreateIn3D(link_, createIn3D_, true);
    }
    CBaseDialog::showEvent(event);
}

void CSelectForProcessDialog::OnOK() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && link_)
        facade->ReadWriteCreateIn3D(link_, createIn3D_, false);
    accept();
}
