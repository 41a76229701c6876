#include "KorvantUI/tooldialogs/CManageClassLibPage.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/PropertyList.h"

#include <QLabel>
#include <QVBoxLayout>

CManageClassLibPage::CManageClassLibPage(PageType type) : CBasePropertyPage(0), type_(type) {}

QString CManageClassLibPage::caption() const {
    return type_ == basicObjects ? QStringLiteral("Basic Objects") : QStringLiteral("Libraries");
}

void CManageClassLibPage::OnInit() {
    if (list_)
        return;
    auto* layout = new QVBoxLayout(this);
    list_ = new PropertyList;
    list_->setHeaders(type_ == basicObjects ? QStringLiteral("Object") : QStringLiteral("Library"),
                      type_ == basicObjects ? QString() : QStringLiteral("Version"));
    layout->addWidget(list_, 1);
    if (type_ == libraries) {
        scanning_ = DialogTemplates::withControlId(
            new QLabel(QStringLiteral("Scanning libraries...")), scanningTextId);
        scanning_->setAlignment(Qt::AlignCenter);
        layout->addWidget(scanning_, 1);
        list_->hide();
    }
}

void CManageClassLibPage::ShowPropertyGrid() {
    if (scanning_)
        scanning_->hide();
    if (list_)
        list_->show();
}

bool CManageClassLibPage::isPropertyGridShown() const {
    return list_ && !list_->isHidden();
}
