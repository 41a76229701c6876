// The "Show Attributes and Methods" window of one object: a list of its attributes and methods
// that the core fills, sorts and edits through the window's view record. A double click (or
// Enter) edits a row's value: a boolean flips, other values go through the value prompt; a
// value typed as it stands sends nothing. A header click sorts by that column (not by value or
// inheritance marker), a second click on it the other way round. F5 fills the list anew and
// Ctrl+C copies the current row's name. The window deletes itself when it closes; it then
// hands the view back to the core and leaves its filter to the next window.
#pragma once

#include "KorvantCore/api/ShowAttrListView.h"
#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <functional>
#include <optional>

class QIcon;
class QTreeWidget;

class KORVANT_UI_API CShowAttributeDialog final : public QDialog {
public:
    static constexpr int listId = 2555;

    // The new value of an edit from the row's label, its editor type, the value it starts
    // with and the values the member allows; nothing when the user cancels.
    using ValuePrompt =
        std::function<std::optional<QString>(const QString& label, const QString& type,
                                             const QString& value, const QStringList& choices)>;

    explicit CShowAttributeDialog(const QIcon& icon, QWidget* parent = nullptr);
    ~CShowAttributeDialog() override;

    QTreeWidget* list() const { return list_; }
    // The core's record of the list; the window hands it back when it is destroyed.
    void setView(ShowAttrListView* view) { view_ = view; }
    // Sets up the columns and lets the core fill the list.
    void createDlg();
    void refresh();
    // Edits the value of the list's row.
    void editRow(int row);
    // Sorts by the list column as a header click does.
    void sortByColumn(int column);
    void setValuePrompt(ValuePrompt prompt) { prompt_ = std::move(prompt); }
    const ShowAttrListFilter& filter() const { return filter_; }
    // Fills the list anew under the filter.
    void setFilter(const ShowAttrListFilter& filter);
    // The filter the next window starts with.
    static const ShowAttrListFilter& rememberedFilter() { return remembered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static ShowAttrListFilter remembered_;

    QTreeWidget* list_;
    ShowAttrListView* view_ = nullptr;
    ShowAttrListFilter filter_ = remembered_;
    ValuePrompt prompt_;
    int sortColumn_ = 0;
    bool ascending_ = true;
};
