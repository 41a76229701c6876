/*
 * Moves a comment's settings between the object and the content and display pages of its dialog.
 * The dialog event handler checks that object, dialog and pages fit together, then either fills
 * the pages from a settings snapshot or reads them into a changed copy and hands that back. Each
 * value travels with a flag that tells whether the comment owns it or inherits it.
 */
#include "KorvantCore/displays/ui/CommentDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/Comment.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/objectdialogs/CComment_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CComment_Content.h"
#include "KorvantUI/objectdialogs/pages/CComment_Display.h"
#include "platform/ui/QtText.h"

#include <QString>

#include <string>

namespace {

CVantrixDialog* createCommentDialog(NwObj& object) {
    return new CComment_Dialog(object.getObjLink());
}

void fill(Comment& comment, CComment_Content& content, CComment_Display& look) {
    const Comment::Settings settings = comment.settings();
    const QString name = QString::fromStdString(settings.name);
    look.name.SetEditField(reinterpret_cast<const char16_t*>(name.utf16()));
    look.name.SetChangeFlag(settings.ownName);
    look.font.SetCurSel(settings.font);
    look.font.SetChangeFlag(settings.ownFont);
    look.transparent.WriteChBox(settings.transparent, settings.ownTransparent);
    look.text.setPlainText(toQString(settings.text));
    look.textInherit.SetChangeFlag(settings.ownText);
    // The conversion takes a C string, so the content shown ends at its first zero byte.
    std::u16string shown = BaseDLL::toUnicodeString(settings.content.c_str());
    // A leading byte-order mark is no part of the text.
    if (!shown.empty() && shown.front() == u'\uFEFF')
        shown.erase(0, 1);
    content.content.UpdateTextMode(settings.rtf);
    content.content.setPlainText(shown.c_str());
    // Filling is no edit by the user, so the document is marked unmodified after the text went in.
    content.content.document()->setModified(false);
    content.contentInherit.SetChangeFlag(settings.ownContent);
    content.setSaveAsRtf(settings.rtf);
}

void apply(Comment& comment, CComment_Content& content, CComment_Display& look) {
    // Starting from the present settings keeps the value of anything the pages do not write.
    Comment::Settings wanted = comment.settings();
    wanted.name = look.name.GetEditFieldUtf8();
    wanted.ownName = look.name.GetChangeFlag();
    const long font = look.font.GetCurSel();
    // Only rows 0 to 3 are fonts: row 2 stays 2, while -1 for no selection, or 4, becomes 0 before
    // the narrowing cast could turn it into another number.
    wanted.font = static_cast<std::uint8_t>(font >= 0 && font < 4 ? font : 0);
    wanted.ownFont = look.font.GetChangeFlag();
    look.transparent.ReadChBox(wanted.transparent, wanted.ownTransparent);
    wanted.text = look.text.toPlainText().remove(QLatin1Char('\r')).toStdU16String();
    wanted.ownText = look.textInherit.GetChangeFlag();
    wanted.content = content.content.toPlainText().toStdString();
    wanted.rtf = content.saveAsRtf.isChecked();
    wanted.ownContent = content.contentInherit.GetChangeFlag();
    // A result other than 0 is the number of the message that tells the user why the settings were
    // refused.
    if (const std::uint32_t refused = comment.applySettings(wanted))
        showMessageId(refused, buttonsOk, iconError);
}

} // namespace

void CommentDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* comment = dynamic_cast<Comment*>(&object);
    auto* commentDialog = dynamic_cast<CComment_Dialog*>(dialog);
    CComment_Content* content = commentDialog ? commentDialog->GetContentPage() : nullptr;
    CComment_Display* look = commentDialog ? commentDialog->GetDisplayPage() : nullptr;
    // The pages' controls are used only after the pages are created, so an event that comes
    // earlier is dropped.
    if (!comment || !content || !look || !content->isCreated() || !look->isCreated())
        return;
    if (code == actionFill)
        fill(*comment, *content, *look);
    else if (code == actionApply)
        apply(*comment, *content, *look);
}

void CommentDialog::install() {
    ObjectDialogs::registerClass({Comment::Class(), createCommentDialog, onDialogEvent, false});
}
