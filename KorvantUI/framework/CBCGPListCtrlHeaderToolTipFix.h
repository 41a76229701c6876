// A list whose column captions stay readable: a column narrower than its caption shows the
// caption as the header's tip. Columns are made from the library's texts, at least as wide as
// the caption or its leading characters.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBCGPListCtrlSelectionColorFix.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class KORVANT_UI_API CBCGPListCtrlHeaderToolTipFix : public CBCGPListCtrlSelectionColorFix {
public:
    // The column sizes itself to its contents or to its caption.
    static constexpr int widthByContents = -1;
    static constexpr int widthByHeader = -2;
    // Room beside a measured caption.
    static constexpr int captionMargin = 10;

    struct Column {
        std::uint32_t captionId;
        Qt::Alignment format;
        // How many leading characters of the caption set the width; 0: the whole caption.
        int leadingCharacters;
        // Pixels, or widthByContents or widthByHeader.
        int width;
    };

    explicit CBCGPListCtrlHeaderToolTipFix(QWidget* parent = nullptr);

    // Columns are added in their order: false for an index other than the next column's, and
    // when the library has no caption of that id.
    bool InsertListColumn(int index, const Column& column);
    // Stops at the first column that fails.
    bool InsertListColumns(std::span<const Column> columns);
    // The caption the header shows as tip at the point of its viewport, if any.
    std::optional<QString> headerTipAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<int> minimumCaptionWidths_;
};
