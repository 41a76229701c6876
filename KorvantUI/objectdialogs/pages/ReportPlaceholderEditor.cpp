/*
 * Rewrites the placeholder at the caret, or inserts a new one, by running pickers and a wizard and
 * putting the result over the selection. addObject and addImage find the placeholder, select its
 * range, turn its path into an object link, build the new text and hand it to replaceSelection.
 * Links from resolve and reportFrame carry a reference that the command gives back with
 * ForgetObjLink on every way out. The build methods only borrow the link they are given and look
 * up a second one, which they release or pass to the wizard.
 */
#include "KorvantUI/objectdialogs/pages/ReportPlaceholderEditor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CImagesOverview.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/pages/ReportContentMarkup.h"
#include "KorvantUI/objectdialogs/pages/ReportPlaceholder.h"
#include "KorvantUI/tooldialogs/CHtmlReportExWizard.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"
#include "KorvantUI/tooldialogs/CObjectSelection.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <optional>
#include <string>
#include <vector>

namespace {

// The mode in which a relative path is completed to the object itself.
constexpr char objectItselfMode = 4;

bool namesSelf(const QString& path) {
    return path.compare(QStringLiteral("self"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The facade and the report's link are read once here, so the page must already belong to the
// report's dialog. Either may be null; the three commands check both before they do anything.
ReportPlaceholderEditor::ReportPlaceholderEditor(QPlainTextEdit& editor, QWidget& page)
    : editor_(editor), page_(page), facade_(DialogIF::facade()),
      report_(CBasePropertyPage::getOwnerObjLink(&page)) {}

ObjLink* ReportPlaceholderEditor::resolve(const QString& path) const {
    if (path.isEmpty() || !facade_)
        return nullptr;
    if (namesSelf(path)) {
        // The other results carry a reference of their own, so the report needs an extra one:
        // callers release what they get without asking which case applied.
        if (report_)
            report_->newReference();
        return report_;
    }
    const std::string utf8 = path.toStdString();
    if (ObjLink* absolute = facade_->GetObjLink(utf8.c_str()))
        return absolute;
    QString unused;
    ObjLink* frame = reportFrame(unused);
    if (!frame)
        return nullptr;
    const char* completed =
        facade_->GetStartObjPath(frame, utf8.c_str(), nullptr, objectItselfMode);
    // The copy is taken before the next facade calls, so the result no longer depends on the
    // returned pointer.
    const std::string found = completed ? completed : "";
    facade_->ForgetObjLink(frame);
    return found.empty() ? nullptr : facade_->GetObjLink(found.c_str());
}

ObjLink* ReportPlaceholderEditor::reportFrame(QString& path) const {
    NwObj* frame = facade_ ? facade_->GetParentNetwork(report_) : nullptr;
    if (!frame)
        return nullptr;
    path = QString::fromUtf8(facade_->GetRelObjPath(frame));
    return facade_->GetObjLink(frame);
}

QString ReportPlaceholderEditor::runWizard(ObjLink* object, int kind, bool image,
                                           const QString& pathText,
                                           const QStringList& options) const {
    std::vector<std::u16string> fields;
    for (const QString& option : options)
        fields.push_back(option.toStdU16String());
    CHtmlReportExWizard wizard(object, kind, image, pathText.toStdU16String(), std::move(fields),
                               &page_);
    return wizard.DoModal() == QDialog::Accepted ? QString::fromStdU16String(wizard.resultText())
                                                 : QString();
}

QString ReportPlaceholderEditor::buildObjectPlaceholder(ObjLink* object, const QString& path,
                                                        const QStringList& options) const {
    ObjLink* found = nullptr;
    const int kind =
        facade_->GetHtmlReportObjectType(false, object, path.toStdString().c_str(), found);
    if (kind < 0) {
        // A negative kind skips the wizard, which would have taken over the found link, so it is
        // released here instead.
        facade_->ForgetObjLink(found);
        return u'[' + path + u']';
    }
    return runWizard(found, kind, false, path, options);
}

QString ReportPlaceholderEditor::buildImagePlaceholder(ObjLink* object, const QString& path,
                                                       const QString& icon,
                                                       const QStringList& options) const {
    // Path self with icon pump gives self, "pump"; with one option w, the text built without the
    // wizard is [!self, "pump", w].
    const QString pathText = icon.isEmpty() ? path : path + QStringLiteral(", \"") + icon + u'"';
    ObjLink* found = nullptr;
    const int kind =
        facade_->GetHtmlReportObjectType(true, object, path.toStdString().c_str(), found);
    if (kind < 0) {
        facade_->ForgetObjLink(found);
        QString text = QStringLiteral("[!") + pathText;
        for (const QString& option : options)
            text += QStringLiteral(", ") + option;
        return text + u']';
    }
    return runWizard(found, 0, true, pathText, options);
}

void ReportPlaceholderEditor::select(int start, int end) {
    QTextCursor cursor = editor_.textCursor();
    // Offsets from toPlainText serve as cursor positions because a line break counts as one
    // character in both.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor_.setTextCursor(cursor);
}

void ReportPlaceholderEditor::replaceSelection(const QString& text) {
    // A cancelled wizard yields an empty text; inserting it would delete the selected placeholder,
    // so the editor is left as it is.
    if (!text.isEmpty())
        ReportContentMarkup::insert(editor_, text);
}

void ReportPlaceholderEditor::addObject(bool shift) {
    if (!facade_ || !report_)
        return;
    const QString text = editor_.toPlainText();
    const std::optional<ReportPlaceholder> found =
        ReportPlaceholder::find(text, editor_.textCursor().selectionStart());
    if (found) {
        // Selected before the type check, so a refused placeholder is still highlighted and an
        // accepted one is overwritten as a whole.
        select(found->start, found->end);
        if (found->image) {
            QApplication::beep();
            return;
        }
    }
    const QStringList options = found ? found->options(text, 1) : QStringList();
    QString path = found ? found->path : QString();
    ObjLink* object = found ? resolve(path) : nullptr;
    // Without an object the report's frame is the starting point; if there is one, path is
    // overwritten with the frame's path.
    if (!object)
        object = reportFrame(path);
    if (found && !shift && object && facade_->GetNwObj(object) && !namesSelf(path)) {
        replaceSelection(buildObjectPlaceholder(object, path, options));
        facade_->ForgetObjLink(object);
        return;
    }
    std::string chosen = path.toStdString();
    CObjAttrSelection selection(&page_, &chosen, report_, nullptr);
    if (selection.DoModal() == QDialog::Accepted) {
        const QString picked = QString::fromStdString(chosen);
        if (selection.IsAttributeSelected()) {
            // An attribute picked without a dot gets a qualifier: Name becomes [current.Name],
            // while Pump.Name stays [Pump.Name].
            replaceSelection(u'[' +
                             (picked.contains(u'.') ? QString() : QStringLiteral("current.")) +
                             picked + u']');
        } else if (!namesSelf(picked)) {
            // A pick that can't be resolved falls back on the earlier object. The two links are
            // released separately, this one in the branch and the other at the end, as each holds
            // its own reference.
            ObjLink* pickedObject = resolve(picked);
            replaceSelection(
                buildObjectPlaceholder(pickedObject ? pickedObject : object, picked, options));
            facade_->ForgetObjLink(pickedObject);
        } else {
            if (IFrameWindowViewers* shell = facade_->mainFrame())
                shell->SetStatusText(selfRefused);
            QApplication::beep();
        }
    }
    facade_->ForgetObjLink(object);
}

void ReportPlaceholderEditor::addImage(bool ctrl, bool shift) {
    if (!facade_ || !report_)
        return;
    const QString text = editor_.toPlainText();
    const std::optional<ReportPlaceholder> found =
        ReportPlaceholder::find(text, editor_.textCursor().selectionStart());
    if (found) {
        select(found->start, found->end);
        if (!found->image) {
            QApplication::beep();
            return;
        }
    }
    QString path = found ? found->path : QString();
    ObjLink* object = found ? resolve(path) : nullptr;
    if (!object)
        object = reportFrame(path);
    // Without a placeholder there is no object to keep, so the picker opens even without Shift.
    if (!found || shift) {
        std::string chosen = path.toStdString();
        CObjectSelection selection(&page_, &chosen, nullptr, report_, true);
        if (selection.DoModal() != QDialog::Accepted) {
            facade_->ForgetObjLink(object);
            return;
        }
        path = QString::fromStdString(chosen);
        // The old link goes back before the variable is reused, or its reference would be lost.
        facade_->ForgetObjLink(object);
        object = resolve(path);
    }
    if (!object || !facade_->GetNwObj(object)) {
        facade_->ForgetObjLink(object);
        return;
    }
    QString icon = found ? found->iconName(text) : QString();
    // Ctrl keeps the icon only if the placeholder names one; an empty name opens the overview in
    // either case.
    if (icon.isEmpty() || !ctrl) {
        CImagesOverview overview(object, &page_);
        overview.SetSelImageName(icon.toStdString().c_str());
        if (overview.DoModal() != QDialog::Accepted) {
            facade_->ForgetObjLink(object);
            return;
        }
        const char* picked = overview.GetSelImageName();
        icon = picked ? QString::fromUtf8(picked) : QString();
    }
    // Two fields are skipped, the path and the icon, since both are written anew.
    replaceSelection(
        buildImagePlaceholder(object, path, icon, found ? found->options(text, 2) : QStringList()));
    facade_->ForgetObjLink(object);
}

void ReportPlaceholderEditor::newImage() {
    if (!facade_ || !report_)
        return;
    const QString text = editor_.toPlainText();
    const std::optional<ReportPlaceholder> found =
        ReportPlaceholder::find(text, editor_.textCursor().selectionStart());
    if (found)
        select(found->start, found->end);
    const char* imported = facade_->ImportImageFileToObject(report_);
    if (!imported)
        return;
    const QString icon = QString::fromUtf8(imported);
    // The new icon is the report's: a placeholder that names another object names the report
    // instead.
    QString path = QStringLiteral("self");
    if (found) {
        ObjLink* named = resolve(found->path);
        // Objects are compared, not links, because two links can lead to the same object. If the
        // old path already names the report, its spelling is kept.
        if (named && facade_->GetNwObj(named) == facade_->GetNwObj(report_))
            path = found->path;
        facade_->ForgetObjLink(named);
    }
    // report_ is only lent here, so no release follows; the old placeholder's options are not
    // carried over.
    replaceSelection(buildImagePlaceholder(report_, path, icon, {}));
}
