#include "KorvantCore/userdialogs/ui/NwDialogItemFields.h"

#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/userdialogs/DialogItem.h"
#include "KorvantCore/userdialogs/DialogItemTypes.h"
#include "KorvantCore/userdialogs/DlgItemEdit.h"
#include "KorvantCore/userdialogs/DlgItemImage.h"
#include "KorvantCore/userdialogs/DlgItemListCtrl.h"
#include "KorvantCore/userdialogs/DlgItemRadio.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "KorvantUI/tooldialogs/CNwDialogItemDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <string>

namespace {

using FieldsDialog = CNwDialogItemDialog;

void writeText(FieldsDialog& dialog, int id, const QString& text) {
    if (QLineEdit* field = dialog.textField(id))
        field->setText(text);
}

void writeNumber(FieldsDialog& dialog, int id, std::int32_t value) {
    writeText(dialog, id, QString::number(value));
}

void writeCheck(FieldsDialog& dialog, int id, bool checked) {
    if (QCheckBox* field = dialog.checkField(id))
        field->setChecked(checked);
}

std::optional<QString> readText(FieldsDialog& dialog, int id) {
    if (QLineEdit* field = dialog.textField(id))
        return field->text();
    return std::nullopt;
}

// A position or size the item takes: a whole number from 0 to 32767.
std::optional<std::int16_t> readPlace(FieldsDialog& dialog, int id) {
    const std::optional<QString> text = readText(dialog, id);
    bool number = false;
    const int value = text ? text->trimmed().toInt(&number) : 0;
    if (!number || value < 0 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

void NwDialogItemFields::fill(DialogItem& item, FieldsDialog& dialog) {
    writeText(dialog, FieldsDialog::nameId, QString::fromStdString(item.name()));
    writeText(dialog, FieldsDialog::captionId, QString::fromStdU16String(item.caption()));
    writeText(dialog, FieldsDialog::argumentId, QString::fromStdString(item.argument()));
    writeNumber(dialog, FieldsDialog::xId, item.x());
    writeNumber(dialog, FieldsDialog::yId, item.y());
    writeNumber(dialog, FieldsDialog::widthId, item.width());
    writeNumber(dialog, FieldsDialog::heightId, item.height());
    writeCheck(dialog, FieldsDialog::enableId, item.sensitive());
    writeCheck(dialog, FieldsDialog::passwordId, item.masking().value_or(false));
    if (QComboBox* types = dialog.dataTypeField()) {
        types->clear();
        for (std::int32_t type = 1; const char* name = DlgItemEdit::editTypeName(type); ++type)
            types->addItem(QString::fromUtf8(name));
        std::int32_t editType = item.editType().value_or(1);
        if (editType < 1 || editType > DlgItemEdit::lastEditType) {
            item.setEditType(1);
            editType = 1;
        }
        types->setCurrentIndex(editType - 1 < types->count() ? editType - 1 : -1);
    }
    if (item.type() == DialogItem::typeListCtrl)
        writeText(dialog, FieldsDialog::tableId,
                  QString::fromStdString(
                      static_cast<DlgItemListCtrl&>(item).tablePath().getPath().value_or("")));
    if (item.type() == DialogItem::typeRadio)
        writeNumber(dialog, FieldsDialog::groupIdId, static_cast<DlgItemRadio&>(item).groupId());
    if (item.type() == DialogItem::typeImage)
        writeText(dialog, FieldsDialog::imageIdId,
                  QString::fromStdString(static_cast<DlgItemImage&>(item).imageName()));
}

bool NwDialogItemFields::apply(DialogItem& item, FieldsDialog& dialog) {
    if (!item.inherited()) {
        // The name first: a refused one leaves the item as it was.
        const std::optional<QString> name = readText(dialog, FieldsDialog::nameId);
        if (name && !item.dialog().takeItemName(item, utf8(name->trimmed())))
            return false;
        if (std::optional<QString> caption = readText(dialog, FieldsDialog::captionId))
            item.setCaptionOnly(caption->toStdU16String());
        if (std::optional<QString> argument = readText(dialog, FieldsDialog::argumentId))
            item.setArgument(utf8(*argument));
        const std::optional<std::int16_t> x = readPlace(dialog, FieldsDialog::xId);
        const std::optional<std::int16_t> y = readPlace(dialog, FieldsDialog::yId);
        item.setPosition(x.value_or(item.x()), y.value_or(item.y()));
        const std::optional<std::int16_t> width = readPlace(dialog, FieldsDialog::widthId);
        const std::optional<std::int16_t> height = readPlace(dialog, FieldsDialog::heightId);
        item.setSize(width.value_or(item.width()), height.value_or(item.height()));
        if (QComboBox* types = dialog.dataTypeField(); types && types->currentIndex() >= 0)
            item.setEditType(types->currentIndex() + 1);
        if (QCheckBox* masking = dialog.checkField(FieldsDialog::passwordId))
            item.setMasking(masking->isChecked());
        if (std::optional<QString> group = readText(dialog, FieldsDialog::groupIdId)) {
            bool number = false;
            const int groupId = group->trimmed().toInt(&number);
            if (number)
                item.setGroupId(groupId);
        }
        if (std::optional<QString> image = readText(dialog, FieldsDialog::imageIdId);
            image && item.type() == DialogItem::typeImage)
            static_cast<DlgItemImage&>(item).setImageName(utf8(*image));
        if (std::optional<QString> table = readText(dialog, FieldsDialog::tableId);
            table && item.type() == DialogItem::typeListCtrl) {
            TransientObject path;
            const std::string text = utf8(table->trimmed());
            if (!text.empty())
                path.setString(text.c_str());
            static_cast<DlgItemListCtrl&>(item).setTable(path);
        }
    }
    if (QCheckBox* enable = dialog.checkField(FieldsDialog::enableId))
        item.setSensitive(enable->isChecked());
    return true;
}

void NwDialogItemFields::fillEntries(const DialogItem& item, QComboBox& list) {
    list.clear();
    for (const std::u16string& entry : item.entries())
        list.addItem(QString::fromStdU16String(entry));
    list.setEnabled(!item.inherited());
}

void NwDialogItemFields::takeEntries(DialogItem& item, const QComboBox& list) {
    std::u16string caption;
    for (int row = 0; row < list.count(); ++row) {
        caption += list.itemText(row).toStdU16String();
        caption += DialogItem::entrySeparator;
    }
    item.setCaptionOnly(std::move(caption));
}
