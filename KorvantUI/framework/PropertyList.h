// A list of property rows: a name column and a value column, rows grouped under group rows, a
// description area under the list that shows the selected row's description, and changed
// values drawn bold. A row decides itself what a click on its name, a typed character and the
// choice of a value from its options mean.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>

class QComboBox;
class QLabel;

class KORVANT_UI_API PropertyRow : public QTreeWidgetItem {
public:
    static constexpr int rowType = QTreeWidgetItem::UserType + 1;

    PropertyRow(const QString& name, const QString& value, const QString& description);

    QString name() const { return text(0); }
    QString value() const { return value_; }
    // The value as the user or the core sets it; the chooser follows.
    void setValue(const QString& value);
    QString description() const { return data(0, Qt::StatusTipRole).toString(); }
    void setDescription(const QString& text) { setData(0, Qt::StatusTipRole, text); }
    // The values the chooser of the value column offers, first the one on top.
    void setOptions(const QStringList& options);
    const QStringList& options() const { return options_; }
    bool isRowEnabled() const { return !isDisabled(); }
    void enableRow(bool on);
    // Text colours of the name and the value; invalid: the list's own.
    void setNameColor(const QColor& color);
    void setValueColor(const QColor& color);
    // The value differs from the one the row was made with.
    void markModified(bool on);

    // A click on the name column at the point (in the list's viewport); true when handled.
    virtual bool OnClickName(const QPoint&) { return false; }
    // A key typed while the row is selected; true when handled.
    virtual bool PushChar(QChar) { return false; }
    // The user chose a value from the options.
    virtual void OnSelectCombo() {}

    QComboBox* chooser() const { return chooser_; }

private:
    friend class PropertyList;
    QString value_;
    QStringList options_;
    QComboBox* chooser_ = nullptr;
};

class KORVANT_UI_API PropertyList : public QWidget {
public:
    explicit PropertyList(QWidget* parent = nullptr);

    QTreeWidget& tree() { return *tree_; }
    void setHeaders(const QString& name, const QString& value);
    // Rows of the top level or of a group; a group row is a plain item.
    QTreeWidgetItem* addGroup(const QString& name, const QString& description,
                              QTreeWidgetItem* parent = nullptr);
    void addRow(PropertyRow* row, QTreeWidgetItem* group);
    void removeAll();
    int rowCount() const;
    // The rows in order: top rows, their sub-rows, and the sub-rows of those.
    QList<PropertyRow*> rows() const;
    // The square of the row's check box in the viewport; empty when the row is not shown.
    QRect checkRect(const PropertyRow& row) const;
    QLabel& descriptionArea() { return *description_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachChooser(PropertyRow& row);

    QTreeWidget* tree_;
    QLabel* description_;
};
