#include "KorvantCore/api/WindowCaption.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr QChar ellipsis(0x2026);

bool isSeparator(QChar c) {
    return c == u'.' || c == ellipsis;
}

// The dots not followed by another dot, from the part's start on.
int lastDotsOfRuns(const QString& caption, qsizetype from) {
    int count = 0;
    for (qsizetype i = from; i < caption.size(); ++i)
        if (caption[i] == u'.' && (i + 1 == caption.size() || caption[i + 1] != u'.'))
            ++count;
    return count;
}

// Where separator run number (from 1) starts at or after from; -1 when there are fewer.
qsizetype runStart(const QString& caption, qsizetype from, int number) {
    for (qsizetype i = from; i < caption.size(); ++i) {
        if (!isSeparator(caption[i]))
            continue;
        if (--number == 0)
            return i;
        while (i + 1 < caption.size() && isSeparator(caption[i + 1]))
            ++i;
    }
    return -1;
}

// The run, the name behind it and the one separator that ends the name become one "…".
void collapse(QString& caption, qsizetype run) {
    qsizetype end = run;
    while (end < caption.size() && isSeparator(caption[end]))
        ++end;
    while (end < caption.size() && !isSeparator(caption[end]))
        ++end;
    if (end < caption.size())
        ++end;
    caption.replace(run, end - run, ellipsis);
}

} // namespace

QString WindowCaption::join(const QString& title, const QString& path, bool pathFirst) {
    QString caption = pathFirst ? path : title;
    const QString& second = pathFirst ? title : path;
    if (!second.isEmpty())
        caption += (caption.isEmpty() ? QString() : QStringLiteral(" - ")) + second;
    return caption;
}

void WindowCaption::shorten(QString& caption, int width, const QFontMetrics& metrics) {
    if (width <= 0)
        return;
    // The path stands behind the title's dash and its blank.
    const qsizetype dash = caption.indexOf(u'-');
    const qsizetype from = dash < 0 ? 0 : std::min(dash + 2, caption.size());
    for (int dots = lastDotsOfRuns(caption, from);
         dots > 1 && metrics.horizontalAdvance(caption) > width; --dots) {
        const qsizetype run = runStart(caption, from, dots / 2);
        if (run < 0)
            return;
        collapse(caption, run);
    }
}

QFont WindowCaption::captionFont() {
    return QApplication::font("QMdiSubWindowTitleBar");
}
