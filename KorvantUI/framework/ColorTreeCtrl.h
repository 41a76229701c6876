// A tree whose item texts are painted in up to three colours, one for each part of the text;
// the model comparison gives each item its colours. Items without colours paint as usual.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTreeWidget>

#include <array>

class KORVANT_UI_API ColorTreeCtrl : public QTreeWidget {
public:
    struct Color_Triple {
        // An invalid colour stands for the window's text colour.
        std::array<QColor, 3> colours;
        int count = 0; // 0 to 3
    };

    explicit ColorTreeCtrl(QWidget* parent = nullptr);

    // The parts of a text in `count` colours: a text shorter than count is padded with '*';
    // part j of a text of length L has (L + j) / count characters, the longer parts last.
    static QStringList segments(const QString& text, int count);

    QHash<const QTreeWidgetItem*, Color_Triple> colours;
};
