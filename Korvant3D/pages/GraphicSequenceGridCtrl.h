// The grid of one graphic sequence: one row a graphic group name, in the order the worker shows
// them (a name may come more than once), and the rows the user selected.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QTableWidget>

#include <string>
#include <vector>

class KORVANT_3D_API GraphicSequenceGridCtrl : public QTableWidget {
    Q_OBJECT

public:
    explicit GraphicSequenceGridCtrl(QWidget* parent = nullptr);

    // The sequence shown anew, nothing selected.
    void setSequence(const std::vector<std::string>& names);
    const std::vector<std::string>& sequence() const { return names_; }
    // The indexes of the selected entries, first to last.
    std::vector<int> selectedEntries() const;
    void selectOnly(int entry);

    // The name as the last entry, the only one selected.
    void append(const std::string& name);
    // The name before the first selected entry, the only one selected; nothing without one.
    void insertBeforeSelection(const std::string& name);
    // False when nothing was selected.
    bool removeSelected();
    // The one selected entry changes places with its neighbour; false when it cannot.
    bool moveSelected(int step);
    // Drops every entry whose name is not among the names; true when one was dropped.
    bool keepOnly(const std::vector<std::string>& names);

Q_SIGNALS:
    // The user changed the selection.
    void selectionChangedByUser();

private:
    void rebuildRows();

    std::vector<std::string> names_;
    // Set while the rows are rebuilt, whose selection changes are no user's.
    bool rebuilding_ = false;
};
