// The colours of a method text: keywords of the colour groups in the words of the syntax shown,
// and the block rows (comments, strings, placeholders), paler while the source is inherited.
// A block comment that spans lines is carried from one line to the next.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QHash>
#include <QSyntaxHighlighter>

class KORVANT_UI_API CMethodEditCtrlHighlighter : public QSyntaxHighlighter {
public:
    explicit CMethodEditCtrlHighlighter(QTextDocument* document);

    // Switches the words and rows to the syntax; false when it was shown already.
    bool setSyntax(bool newSyntax);
    bool newSyntax() const { return newSyntax_; }
    void setInherited(bool inherited);
    bool inherited() const { return inherited_; }
    // The words of a colour group that the core lists, once per process.
    static void addCoreWords(int coreList, const QStringList& words);
    // The words again, after the core's lists came.
    void reloadWords();
    // The colour a word is drawn in, or an invalid colour for one that is not coloured.
    QColor wordColor(const QString& word) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    void loadWords();

    bool newSyntax_ = true;
    bool loaded_ = false;
    bool inherited_ = false;
    QHash<QString, int> wordGroups_; // upper-cased word -> colour group
};
