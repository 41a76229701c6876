#include "KorvantUI/objectdialogs/pages/CFlowControlBase.h"

#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

#include <map>
#include <vector>

namespace {

// The method, property and distribution rows share one place: a kind shows one of them.
std::vector<DialogControlRow> flowPageRows(const CFlowControlBase::Ids& ids) {
    using Page = CFlowControlBase;
    return {
        {ids.strategyId, DialogControlKind::placeholder, 0, 7, 6, 130, 12},
        {ids.blockingId, DialogControlKind::placeholder, 0, 150, 6, 70, 12, u"Blocking"},
        {ids.openListId, DialogControlKind::button, 0, 7, 24, 45, 14, u"Open List"},
        {Page::listInheritId, DialogControlKind::placeholder, 0, 55, 26, 10, 10},
        {Page::methodLabelId, DialogControlKind::staticText, 0, 7, 44, 60, 10, u"Method:"},
        {ids.methodId, DialogControlKind::placeholder, 0, 70, 42, 170, 12},
        {Page::propertyLabelId, DialogControlKind::staticText, 0, 7, 44, 60, 10, u"Property:"},
        {ids.propertyId, DialogControlKind::placeholder, 0, 70, 42, 130, 12},
        {Page::distributionLabelId, DialogControlKind::staticText, 0, 7, 44, 60, 10,
         u"Distribution:"},
        {ids.distributionId, DialogControlKind::placeholder, 0, 70, 42, 170, 12},
        {Page::hintId, DialogControlKind::staticText, 0, 70, 56, 170, 10},
        {ids.previewId, DialogControlKind::staticText, 0, 7, 110, 240, 10},
    };
}

struct FlowPageLayout {
    std::vector<DialogControlRow> rows;
    DialogTemplate dialogTemplate;
};

} // namespace

void CFlowControlBase::addLayout(const Ids& ids, std::span<const DialogControlRow> ownRows) {
    // One layout per template id, kept for as long as the templates are registered.
    static std::map<int, FlowPageLayout> layouts;
    auto [found, added] = layouts.try_emplace(ids.templateId);
    if (added) {
        FlowPageLayout& layout = found->second;
        layout.rows = flowPageRows(ids);
        layout.rows.insert(layout.rows.end(), ownRows.begin(), ownRows.end());
        layout.dialogTemplate = {ids.templateId, 0, 260, 130, layout.rows};
    }
    DialogTemplates::add(found->second.dialogTemplate);
}

CFlowControlBase::CFlowControlBase(const Ids& ids, std::string_view pageClass,
                                   std::span<const DialogControlRow> ownRows)
    : CBasePropertyPage(ids.templateId), ids_(ids) {
    addLayout(ids, ownRows);
    setWindowTitle(SharedPages::tabTitle(pageClass));
}

bool CFlowControlBase::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {blocking, ids_.blockingId},         {strategy, ids_.strategyId},
        {property, ids_.propertyId},         {method, ids_.methodId},
        {distribution, ids_.distributionId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    if (!PageRows::takePlace(*this, listInherit, listInheritId))
        return false;
    blocking.SetCheckBoxName(QStringLiteral("Blocking"));
    connect(&blocking.checkBox(), &QCheckBox::clicked, this, [this] { blockingClicked_ = true; });
    connect(&strategy.list(), &QComboBox::activated, this, [this] { sendAction(ids_.kindAction); });
    connect(&property.list(), &QComboBox::activated, this, [this] { sendAction(ids_.kindAction); });
    if (auto* openList = button(ids_.openListId))
        connect(openList, &QAbstractButton::clicked, this, [this] { sendAction(ids_.listAction); });
    connect(&listInherit, &QAbstractButton::clicked, this,
            [this] { sendAction(ids_.inheritAction); });
    connect(&distribution, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::selectionChange)
            updateDistributionHint();
    });
    distribution.field().installEventFilter(this);
    return true;
}

bool CFlowControlBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == &distribution.field())
        updateDistributionHint();
    return CBasePropertyPage::eventFilter(watched, event);
}

// The flow control may close the dialog on an action, so nothing of the page is touched after.
void CFlowControlBase::sendAction(int action) {
    invokeOwnerAttribute(this, action, false);
}

void CFlowControlBase::updateDistributionHint() {
    if (auto* hint = qobject_cast<QLabel*>(control(hintId)))
        DialogHelpers::ShowSelectionHelpText(distribution.list(), *hint);
}

void CFlowControlBase::show(std::initializer_list<int> ids, bool visible) {
    PageRows::show(*this, ids, visible);
}

bool CFlowControlBase::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

void CFlowControlBase::showRow(Row row, bool shown) {
    switch (row) {
    case Row::method:
        show({methodLabelId, ids_.methodId}, shown);
        break;
    case Row::property:
        show({propertyLabelId, ids_.propertyId}, shown);
        break;
    case Row::distribution:
        show({distributionLabelId, ids_.distributionId, hintId}, shown);
        break;
    case Row::valueList:
        show({ids_.openListId, listInheritId}, shown);
        break;
    case Row::attributeKind:
    case Row::defaultSuccessor:
        break;
    }
}

void CFlowControlBase::showPreview(const std::optional<QString>& text) {
    auto* preview = qobject_cast<QLabel*>(control(ids_.previewId));
    if (!preview)
        return;
    preview->setText(text.value_or(QString()));
    preview->setVisible(text.has_value());
}
