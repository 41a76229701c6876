#include "KorvantUI/tooldialogs/CPredestUI.h"

#include "KorvantUI/tooldialogs/NamedWidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QCheckBox* uiCheckBox(const char* name, const char* caption) {
    return named(new QCheckBox(QString::fromUtf8(caption)), name);
}

} // namespace

CPredestUI::CPredestUI()
    : debug(uiCheckBox("debug", "Debug")), confirmDelete(uiCheckBox("confirmDelete", "Confirm")),
      transparentDialogs(uiCheckBox("transparentDialogs", "Transparent dialogs")),
      windowCoverage(named(new QLineEdit, "windowCoverage")),
      transparency(named(new QLineEdit, "transparency")),
      listboxLanguage(
          uiCheckBox("listboxLanguage",
                     "Display drop-down list boxes in the Korscript language of the model")),
      objectNameTooltips(uiCheckBox("objectNameTooltips", "Show object names as tooltip")) {
    auto* layout = new QVBoxLayout(this);
    auto* console = new QGroupBox(QStringLiteral("Console filter"));
    (new QVBoxLayout(console))->addWidget(debug);
    layout->addWidget(console);
    auto* deletion = new QGroupBox(QStringLiteral("Delete objects"));
    (new QVBoxLayout(deletion))->addWidget(confirmDelete);
    layout->addWidget(deletion);
    layout->addWidget(transparentDialogs);
    auto* translucency = new QFormLayout;
    translucency->addRow(QStringLiteral("Window coverage: [%]"), windowCoverage);
    translucency->addRow(QStringLiteral("Transparency level: [%]"), transparency);
    layout->addLayout(translucency);
    layout->addWidget(listboxLanguage);
    layout->addWidget(objectNameTooltips);
    QObject::connect(transparentDialogs, &QCheckBox::clicked, this,
                     [this] { OnClickTranspCheck(); });
}

void CPredestUI::OnClickTranspCheck() {
    const bool translucent = transparentDialogs->isChecked();
    windowCoverage->setEnabled(translucent);
    transparency->setEnabled(translucent);
}
