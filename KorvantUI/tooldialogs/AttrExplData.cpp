#include "KorvantUI/tooldialogs/AttrExplData.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <array>

namespace {

constexpr int labelId = 0;

constexpr std::array<DialogControlRow, 9> dataRows = {{
    {AttrExplData::watchId, DialogControlKind::placeholder, 0, 7, 7, 60, 10},
    {AttrExplData::editId, DialogControlKind::placeholder, 0, 7, 19, 60, 10},
    {AttrExplData::readOnlyId, DialogControlKind::placeholder, 0, 7, 31, 60, 10},
    {labelId, DialogControlKind::staticText, 0, 7, 50, 80, 10, u"Show objects with:"},
    {AttrExplData::showObjectsId, DialogControlKind::placeholder, 0, 90, 48, 100, 12},
    {labelId, DialogControlKind::staticText, 0, 7, 66, 80, 10, u"Show attributes with:"},
    {AttrExplData::showAttributesId, DialogControlKind::placeholder, 0, 90, 64, 100, 12},
    {AttrExplData::showCommentId, DialogControlKind::placeholder, 0, 7, 84, 100, 12},
    {AttrExplData::commentId, DialogControlKind::placeholder, 0, 7, 100, 250, 12},
}};
constexpr DialogTemplate dataLayout{AttrExplData::templateId, 0, 270, 140, dataRows};

// A radio button over its placeholder.
QRadioButton* radioOver(QWidget* placeholder, const QString& text) {
    if (!placeholder)
        return nullptr;
    auto* button = new QRadioButton(text, placeholder->parentWidget());
    button->setGeometry(placeholder->geometry());
    button->setObjectName(text);
    placeholder->hide();
    return button;
}

} // namespace

AttrExplData::AttrExplData() : CBasePropertyPage(templateId), modeInherit(this) {
    DialogTemplates::add(dataLayout);
    setWindowTitle(QStringLiteral("Data"));
}

bool AttrExplData::OnInitDialog() {
    watch = radioOver(control(watchId), QStringLiteral("Watch"));
    edit = radioOver(control(editId), QStringLiteral("Edit"));
    readOnly = radioOver(control(readOnlyId), QStringLiteral("Read Only"));
    if (!watch || !edit || !readOnly || !showObjects.createControl(*this, showObjectsId, 0) ||
        !showAttributes.createControl(*this, showAttributesId, 0) ||
        !showComment.createControl(*this, showCommentId, 0) ||
        !comment.createControl(*this, commentId, 0))
        return false;
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* button : {watch, edit, readOnly})
        modes->addButton(button);
    modeInherit.setObjectName(QStringLiteral("modeInherit"));
    const QRect readOnlyPlace = readOnly->geometry();
    modeInherit.setGeometry(readOnlyPlace.right() + 8, readOnlyPlace.top(), 14, 14);
    for (const char16_t* name : {u"Path", u"Name", u"Label"})
        showObjects.AddString(name);
    for (const char16_t* name : {u"Name", u"Alias"})
        showAttributes.AddString(name);
    showComment.SetCheckBoxName(QStringLiteral("Show comment"));
    return true;
}
