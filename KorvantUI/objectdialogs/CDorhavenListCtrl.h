// The list of the Dorhaven objects offered for a choice: one row per record, its item data the
// record's index; sorted by the records themselves (names and descriptions compared without
// case, empty texts last, dates by their difference).
#pragma once

#include "KorvantCore/api/DorhavenAPI.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"

#include <vector>

class KORVANT_UI_API CDorhavenListCtrl : public CBCGPListCtrlHeaderToolTipFix {
public:
    using Records = std::vector<DorhavenAPI::ObjectInfo>;

    explicit CDorhavenListCtrl(QWidget* parent = nullptr);

    // The records the rows stand for; they stay the caller's.
    void setRecords(const Records* records) { records_ = records; }
    // Adds a row for the record at the index: name, description and date text.
    void addRecordRow(int index, const QString& dateText);
    // The record index of a row.
    static int itemData(const QTreeWidgetItem& item);
    // Below 0 when the first record sorts before the second in the column, 0 when equal.
    static int compare(const DorhavenAPI::ObjectInfo& first, const DorhavenAPI::ObjectInfo& second,
                       int column);
    int compareRows(const QTreeWidgetItem& first, const QTreeWidgetItem& second, int column) const;

private:
    const Records* records_ = nullptr;
};
