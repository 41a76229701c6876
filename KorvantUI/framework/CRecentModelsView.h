// The start page's list of the recent model files: a table of name, date of change and size
// under a header row. A name is a link that opens its model, unless the file is gone (then it is
// struck through); a file on a network path is shown without date and size. It scrolls when the
// list is longer than the window.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KORVANT_UI_API CRecentModelsView : public QScrollArea {
public:
    // The core's texts of the header row.
    static constexpr int fileNameHeader = 1003;
    static constexpr int modifiedHeader = 1005;
    static constexpr int sizeHeader = 34626;
    // Names this long or longer are cut to their first `shownNameLength` characters and "…".
    static constexpr std::size_t longName = 62;
    static constexpr std::size_t shownNameLength = 60;
    static constexpr int origin = 20;

    struct Row {
        std::u16string path;
        QString name;
        bool missing = false;
        QString date;
        QString size;
    };

    // Called with the index of the file whose name was clicked.
    using Open = std::function<void(std::size_t index)>;

    CRecentModelsView(const std::vector<std::u16string>& files, Open open, QWidget* parent);

    const std::vector<Row>& rows() const { return rows_; }
    // Where the row's name is drawn, in the table's coordinates.
    QRect nameRect(std::size_t row) const;
    // The table inside the scroll area.
    QWidget* table() const { return widget(); }

    static QString displayedName(const std::u16string& path);
    static QString sizeText(std::uint64_t bytes);

private:
    class Table;

    std::vector<Row> rows_;
    int nameWidth_ = 400;
    int dateWidth_ = 0;
    int sizeWidth_ = 0;
    int rowHeight_ = 0;
    Open open_;
};
