#include "KorvantCore/userdialogs/ui/UserDialogEditor.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/objects/ui/PathFieldContext.h"
#include "KorvantCore/userdialogs/DialogElement.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantUI/tooldialogs/CDialogElementDialog.h"
#include "KorvantUI/tooldialogs/CUserDialogDialog.h"
#include "KorvantUI/tooldialogs/CUserDialogElements.h"
#include "KorvantUI/tooldialogs/CUserDialogMethods.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The entries the Items dialog gave back; the element takes them only with OK.
struct PendingEntries {
    const DialogElement* element = nullptr;
    std::optional<std::string> text;
} pending;

bool isAction(std::string_view action, const char* name) {
    return compareNamesNoCase(std::string(action).c_str(), name) == 0;
}

CUserDialogDialog* userDefinitionDialogOf(const UserDialog& object) {
    return dynamic_cast<CUserDialogDialog*>(ObjectDialogs::dialogOf(object));
}

CUserDialogElements* elementsPageOf(const UserDialog& object) {
    CUserDialogDialog* dialog = userDefinitionDialogOf(object);
    CUserDialogElements* page = dialog ? dialog->GetUserDialogElementsPage() : nullptr;
    return page && page->isCreated() ? page : nullptr;
}

CDialogElementDialog* elementDialogOf(const DialogElement& element) {
    CUserDialogElements* page = elementsPageOf(element.dialog());
    CDialogElementDialog* dialog = page ? page->inqElemDlg() : nullptr;
    return dialog && dialog->inqElement() == &element ? dialog : nullptr;
}

// "Name (Kind, C)": C marks an element of the dialog's own.
QString lineOf(const DialogElement& element) {
    return QString::fromStdString(element.name()) + QStringLiteral(" (") +
           QString::fromUtf8(DialogElement::kindName(element.kind())) +
           (element.inherited() ? QStringLiteral(")") : QStringLiteral(", C)"));
}

QString fieldText(const CDialogElementDialog& dialog, int id) {
    QLineEdit* field = dialog.textField(id);
    return field ? field->text() : QString();
}

void setFieldText(CDialogElementDialog& dialog, int id, const QString& text) {
    if (QLineEdit* field = dialog.textField(id))
        field->setText(text);
}

std::int16_t elementCoordinateField(const CDialogElementDialog& dialog, int id) {
    return static_cast<std::int16_t>(std::clamp(fieldText(dialog, id).toInt(), -32768, 32767));
}

void fillElementDialog(const DialogElement& element, CDialogElementDialog& dialog) {
    QComboBox* types = dialog.typeList();
    types->clear();
    for (std::int32_t kind = DialogElement::staticText; kind <= DialogElement::dropDownList; ++kind)
        types->addItem(QString::fromUtf8(DialogElement::kindName(kind)));
    types->setCurrentIndex(std::max(element.kind() - 1, 0));
    // An inherited element is changed in its class.
    dialog.okButton()->setEnabled(!element.inherited());
    setFieldText(dialog, CDialogElementDialog::nameId, QString::fromStdString(element.name()));
    setFieldText(dialog, CDialogElementDialog::stringId, QString::fromStdString(element.text()));
    setFieldText(dialog, CDialogElementDialog::xId, QString::number(element.x()));
    setFieldText(dialog, CDialogElementDialog::yId, QString::number(element.y()));
    // Callback paths name methods from the dialog's place.
    PathFieldContext::linkToFrame(element.dialog(), dialog.methodField());
    dialog.methodField().SetEditFieldUtf8(element.callback().getPath().value_or(""));
}

// An element never named goes when its dialog closes without a name.
void dropUnnamed(DialogElement& element) {
    UserDialog& object = element.dialog();
    if (element.name().empty())
        object.eraseElement(object.indexOf(element));
}

void takeElementDialog(DialogElement& element, CDialogElementDialog& dialog) {
    UserDialog::ElementEdit edit;
    edit.name = fieldText(dialog, CDialogElementDialog::nameId).toStdString();
    edit.kind = std::clamp(dialog.typeList()->currentIndex() + 1,
                           static_cast<int>(DialogElement::staticText),
                           static_cast<int>(DialogElement::dropDownList));
    if (edit.kind == DialogElement::dropDownList)
        edit.text = pending.element == &element && pending.text ? *pending.text : element.text();
    else
        edit.text = fieldText(dialog, CDialogElementDialog::stringId).toStdString();
    edit.x = elementCoordinateField(dialog, CDialogElementDialog::xId);
    edit.y = elementCoordinateField(dialog, CDialogElementDialog::yId);
    edit.callback =
        QString::fromStdString(dialog.methodField().GetEditFieldUtf8()).trimmed().toStdString();
    if (!element.dialog().editElement(element, edit))
        dropUnnamed(element);
}

// The open element lists of the dialog and of every dialog derived from it, which its
// changes reach.
void refreshWithDerived(UserDialog& object) {
    UserDialogEditor::refreshList(object);
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (NwObj* derived = object.derivativeAt(i);
            derived && derived->isKindOf(UserDialog::Class()))
            refreshWithDerived(static_cast<UserDialog&>(*derived));
}

} // namespace

void UserDialogEditor::install() {
    ObjectDialogs::registerClass({UserDialog::Class(),
                                  [](NwObj& object) -> CVantrixDialog* {
                                      return new CUserDialogDialog(object.getObjLink());
                                  },
                                  onDialogEvent, false});
}

void UserDialogEditor::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* definition = dynamic_cast<CUserDialogDialog*>(dialog);
    if (!definition || !object.isKindOf(UserDialog::Class()))
        return;
    auto& userDialog = static_cast<UserDialog&>(object);
    if (code == actionFill)
        fill(userDialog, *definition);
    else if (code == actionApply)
        apply(userDialog, *definition);
}

void UserDialogEditor::fill(UserDialog& object, CUserDialogDialog& dialog) {
    const UserDialog::DefinitionSettings settings = object.definitionSettings();
    const auto own = [&](std::uint32_t mark) { return (settings.own & mark) != 0; };
    if (CUserDialogElements* elements = dialog.GetUserDialogElementsPage();
        elements && elements->isCreated()) {
        elements->showDefaultButtons.WriteChBox(settings.showStandardButtons,
                                                own(UserDialog::ownShowStandardButtons));
        refreshList(object);
    }
    if (CUserDialogPosition* position = dialog.GetUserDialogPositionPage();
        position && position->isCreated()) {
        position->x.SetEditFieldUtf8(std::to_string(settings.x));
        position->x.SetChangeFlag(own(UserDialog::ownX));
        position->y.SetEditFieldUtf8(std::to_string(settings.y));
        position->y.SetChangeFlag(own(UserDialog::ownY));
    }
    if (CUserDialogMethods* methods = dialog.GetUserDialogMethodsPage();
        methods && methods->isCreated()) {
        const std::pair<EditChCtrl*, std::uint32_t> fields[] = {
            {&methods->openMethod, UserDialog::ownOpenCallback},
            {&methods->applyMethod, UserDialog::ownApplyCallback},
            {&methods->cancelMethod, UserDialog::ownCancelCallback}};
        for (int which = UserDialog::onOpen; which <= UserDialog::onCancel; ++which) {
            fields[which].first->SetEditFieldUtf8(settings.callbacks[which]);
            fields[which].first->SetChangeFlag(own(fields[which].second));
        }
    }
}

void UserDialogEditor::apply(UserDialog& object, CUserDialogDialog& dialog) {
    UserDialog::DefinitionSettings settings = object.definitionSettings();
    std::uint32_t own = settings.own;
    const auto mark = [&](std::uint32_t bit, bool isOwn) { own = isOwn ? own | bit : own & ~bit; };
    if (CUserDialogElements* elements = dialog.GetUserDialogElementsPage();
        elements && elements->isCreated()) {
        bool isOwn = false;
        elements->showDefaultButtons.ReadChBox(settings.showStandardButtons, isOwn);
        mark(UserDialog::ownShowStandardButtons, isOwn);
    }
    if (CUserDialogPosition* position = dialog.GetUserDialogPositionPage();
        position && position->isCreated()) {
        // A coordinate that is no number keeps the dialog's.
        const auto read = [](EditChCtrl& field, std::int32_t& value) {
            bool number = false;
            const int typed = QString::fromStdString(field.GetEditFieldUtf8()).toInt(&number);
            if (number)
                value = typed;
        };
        read(position->x, settings.x);
        mark(UserDialog::ownX, position->x.GetChangeFlag());
        read(position->y, settings.y);
        mark(UserDialog::ownY, position->y.GetChangeFlag());
    }
    if (CUserDialogMethods* methods = dialog.GetUserDialogMethodsPage();
        methods && methods->isCreated()) {
        const std::pair<EditChCtrl*, std::uint32_t> fields[] = {
            {&methods->openMethod, UserDialog::ownOpenCallback},
            {&methods->applyMethod, UserDialog::ownApplyCallback},
            {&methods->cancelMethod, UserDialog::ownCancelCallback}};
        for (int which = UserDialog::onOpen; which <= UserDialog::onCancel; ++which) {
            settings.callbacks[which] =
                QString::fromStdString(fields[which].first->GetEditFieldUtf8())
                    .trimmed()
                    .toStdString();
            mark(fields[which].second, fields[which].first->GetChangeFlag());
        }
    }
    settings.own = own;
    object.applyDefinitionSettings(settings);
    fill(object, dialog);
}

void UserDialogEditor::action(UserDialog& object, std::string_view action, int index) {
    if (isAction(action, "insert")) {
        CUserDialogElements* page = elementsPageOf(object);
        if (!page)
            return;
        DialogElement& element = object.appendElement();
        refreshList(object);
        page->editElement(&element);
    } else if (isAction(action, "change")) {
        CUserDialogElements* page = elementsPageOf(object);
        if (page && index >= 1 && static_cast<std::size_t>(index) <= object.elements().size())
            page->editElement(object.elements()[index - 1].get());
    } else if (isAction(action, "erase")) {
        object.action(action, index);
        refreshWithDerived(object);
    } else {
        object.action(action, index);
    }
}

void UserDialogEditor::elementDialogEvent(DialogElement& element, int code) {
    CDialogElementDialog* dialog = elementDialogOf(element);
    if (!dialog)
        return;
    UserDialog& object = element.dialog();
    switch (code) {
    case elementFill:
        pending = {};
        fillElementDialog(element, *dialog);
        return;
    case elementOk:
        takeElementDialog(element, *dialog);
        break;
    case elementCancel:
        dropUnnamed(element);
        break;
    default:
        std::cerr << "Unknown button for DialogElement !" << std::endl;
        return;
    }
    pending = {};
    refreshWithDerived(object);
}

void UserDialogEditor::itemsListEvent(DialogElement& element, int code) {
    CDialogElementDialog* dialog = elementDialogOf(element);
    QComboBox* list = dialog ? dialog->inqItemsList() : nullptr;
    if (!list)
        return;
    if (code == elementFill) {
        list->clear();
        const bool edited = pending.element == &element && pending.text;
        for (const std::string& entry :
             edited ? DialogElement::entriesOf(*pending.text) : element.entries())
            list->addItem(QString::fromStdString(entry));
    } else if (code == elementOk) {
        std::string text;
        for (int i = 0; i < list->count(); ++i)
            text += list->itemText(i).toStdString() + DialogElement::entrySeparator;
        pending = {&element, std::move(text)};
    }
}

void UserDialogEditor::refreshList(UserDialog& object) {
    CUserDialogElements* page = elementsPageOf(object);
    QListWidget* list = page ? page->elementList() : nullptr;
    if (!list)
        return;
    const int selected = list->currentRow();
    object.sortElementsByPosition();
    list->clear();
    for (const auto& element : object.elements())
        list->addItem(lineOf(*element));
    if (selected >= 0 && list->count() > 0)
        list->setCurrentRow(std::min(selected, list->count() - 1));
}
