// A placeholder of a report description at the caret: "[" path { ", " option } "]" for an
// object, "[!" path ", " icon name { ", " option } "]" for an image. Found by going back from
// the selection's start through its line to a "["; the path is the character after the
// opening and the word characters and dots after it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>
#include <QStringList>

#include <optional>

class KORVANT_UI_API ReportPlaceholder {
public:
    // None when the line holds no "[" before the position.
    static std::optional<ReportPlaceholder> find(const QString& text, int position);

    // The placeholder's range in the text: from its "[" to just after its "]" (or the text's
    // end when it has none).
    int start = 0;
    int end = 0;
    QString path;
    // An image placeholder with a path.
    bool image = false;

    // The comma-separated fields after the first `skip` ones, blanks around them removed, up
    // to the "]" or the line's end.
    QStringList options(const QString& text, int skip) const;
    // The second field without blanks and one pair of double quotes.
    QString iconName(const QString& text) const;
    // The path names the report itself.
    bool isSelf() const;

private:
    QStringList fields(const QString& text) const;
};
