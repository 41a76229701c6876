// The picker of regular-expression pieces beside a find box: a list of twelve pieces of
// expression syntax that closes as soon as one is chosen. The choice made last is selected when
// the next picker opens.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>

class QListWidget;

class KORVANT_UI_API CRegularExpressionDialog : public QDialog {
public:
    static constexpr int pieceCount = 12;

    // Its top-left corner at (x, y) on the screen.
    CRegularExpressionDialog(QWidget* parent, int x, int y);

    // The chosen piece after one digit, the caret's offset into it ("1." for any character);
    // empty when nothing was chosen.
    std::u16string GetExpression() const;

private:
    void choose(int row);

    static int s_nLastSelection;

    QListWidget* list_;
    int chosen_ = -1;
};
