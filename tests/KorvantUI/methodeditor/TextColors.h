// The colour in which a text editor draws the character at an offset.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

// Black where nothing colours the character.
inline QColor colorAt(const QPlainTextEdit& editor, int offset) {
    const QTextBlock block = editor.document()->findBlock(offset);
    const int inBlock = offset - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (inBlock >= range.start && inBlock < range.start + range.length &&
            range.format.hasProperty(QTextFormat::ForegroundBrush))
            return range.format.foreground().color();
    return QColor(Qt::black);
}
