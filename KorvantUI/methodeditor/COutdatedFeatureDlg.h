// "Find and Replace" for one outdated feature: its places (one line per method that uses it),
// stepped through in the method editor use by use, each use replaced by the successor or by a
// typed text, or every use of the chosen places at once. The core finds and replaces; the
// dialog keeps the position, the number of uses left in each place, and drops a place from its
// list when none is left. It lives in the features window; Cancel deletes it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct OutdatedFeature;

class KORVANT_UI_API COutdatedFeatureDlg : public QDialog {
public:
    // A replacement is at most this long.
    static constexpr int replacementLength = 400;

    explicit COutdatedFeatureDlg(QWidget* parent);

    struct Place {
        std::u16string text; // the holder's path, "." and the attribute for an attribute's method
        int uses = 0;
    };
    // Shows the feature (the core's record, passed back with every request) with the texts
    // that may replace it; none disables Replace All, and the choice between two shows only
    // with an alternative. The step position starts anew.
    void showFeature(const OutdatedFeature* feature, const std::u16string& name,
                     const std::optional<std::u16string>& successor,
                     const std::optional<std::u16string>& alternative,
                     const std::vector<Place>& places);
    const OutdatedFeature* feature() const { return feature_; }

    // The method of the place closed its editor: a step there ends; the next place is chosen
    // when it was the only one chosen.
    void informMethodWasClosed(int place);

    // The buttons' actions: the next use of the first chosen place shown, that use replaced,
    // every use of the chosen places (all when none is) replaced.
    void findNext();
    void replace();
    void replaceAll();

    void reject() override;

private:
    void step(bool replacing);
    std::optional<std::u16string> replacement() const;
    int firstSelectedRow() const;
    void removePlace(int row);

    const OutdatedFeature* feature_ = nullptr;
    std::vector<int> uses_;
    int searchedRow_ = -1;
    int stepped_ = 0;

    QListWidget* places_;
    QLineEdit* findWhat_;
    QRadioButton* useSuccessor_;
    QLineEdit* successor_;
    QRadioButton* useAlternative_;
    QLineEdit* alternative_;
    QPushButton* replaceAll_;
};
