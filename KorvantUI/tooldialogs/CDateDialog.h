// "Date and Time": the current date and time in each of the user's locale's date and time
// formats, one line each, for the user to pick one to insert. The chosen line is the result.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

class QListWidget;

class KORVANT_UI_API CDateDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1514;
    static constexpr int formatsId = 3003;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The longest line a format gives.
    static constexpr int longestLine = 256;

    // The lines show the time in the locale's formats.
    explicit CDateDialog(QWidget* parent, const QDateTime& now = QDateTime::currentDateTime(),
                         const QLocale& locale = QLocale::system());

    QListWidget& formats() const;
    // The selected line once OK was pressed; empty until then.
    QString text;

private:
    void fill(const QDateTime& now, const QLocale& locale);
    void OnOK();
};
