// The window of a sensor list editor: a table of the editor's rows and "Delete" for the
// selected sensor. Closing it closes the editor, and the line's dialog, when open, counts the
// sensors anew. The windows are made and closed through the kernel's editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/SensorListWindows.h"

#include <QDialog>
#include <QPointer>

#include <map>

class QPushButton;
class QTableWidget;

class KORVANT_CORE_API SensorListDialog : public QDialog {
public:
    explicit SensorListDialog(SensorListEditor& editor);

    QTableWidget& table() const { return *table_; }
    QPushButton& deleteButton() const { return *delete_; }
    void showRows();
    // The editor goes first: closing the window no longer reaches it.
    void forgetEditor() { editor_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SensorListEditor* editor_;
    QTableWidget* table_;
    QPushButton* delete_;
};

class KORVANT_CORE_API SensorListDialogs : public SensorListWindows {
public:
    void show(SensorListEditor& editor) override;
    void changed(SensorListEditor& editor) override;
    void closing(SensorListEditor& editor) override;

    // The window of the editor, or null.
    static SensorListDialog* dialogOf(const SensorListEditor& editor);
    // The editors' windows from now on.
    static void install();

private:
    std::map<const SensorListEditor*, QPointer<SensorListDialog>> dialogs_;
};
