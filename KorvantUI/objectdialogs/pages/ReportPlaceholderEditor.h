// The Add object and Add image commands of a report description's editor. The placeholder at
// the caret is rebuilt through the "Object Parameters" wizard for the kind of object it names;
// otherwise the user picks an object or attribute, or an object and one of its images in the
// images overview, or a picture file that becomes an icon of the report, and the new
// placeholder goes in place of the selection.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>
#include <QStringList>

class ObjLink;
class QPlainTextEdit;
class QWidget;
class VantrixAPI;

class KORVANT_UI_API ReportPlaceholderEditor {
public:
    static constexpr const char16_t* selfRefused = u"The report must not contain itself.";

    // The page is the editor's, in the report's dialog.
    ReportPlaceholderEditor(QPlainTextEdit& editor, QWidget& page);

    // With Shift the object is picked anew even for a placeholder that names one.
    void addObject(bool shift);
    // With Ctrl an image placeholder's icon is kept, with Shift its object is picked anew.
    void addImage(bool ctrl, bool shift);
    // A picture file the user picks becomes a new icon of the report, shown by an image
    // placeholder in place of the one at the caret or of the selection.
    void newImage();

private:
    // The object the path names, with a user of the caller's: "self" the report, else the
    // absolute path, else the path from the report's frame; null when none.
    ObjLink* resolve(const QString& path) const;
    // The report's frame with a user of the caller's, and its path as seen from itself.
    ObjLink* reportFrame(QString& path) const;
    QString buildObjectPlaceholder(ObjLink* object, const QString& path,
                                   const QStringList& options) const;
    QString buildImagePlaceholder(ObjLink* object, const QString& path, const QString& icon,
                                  const QStringList& options) const;
    // The wizard's placeholder, empty after Cancel; it takes over the link.
    QString runWizard(ObjLink* object, int kind, bool image, const QString& pathText,
                      const QStringList& options) const;
    void select(int start, int end);
    void replaceSelection(const QString& text);

    QPlainTextEdit& editor_;
    QWidget& page_;
    VantrixAPI* facade_;
    ObjLink* report_;
};
