// A panel of a ribbon category: its elements in columns of up to three small rows, a large
// element or a vertical separator taking a whole column, and its caption below.
#pragma once

#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;

class CRibbonPanel : public QWidget {
public:
    static constexpr int rows = 3;

    CRibbonPanel(const QString& caption, unsigned id, QWidget* parent = nullptr);

    unsigned id() const { return id_; }
    QString caption() const;
    // The panel's number: 80 x context kind + n, or n in a normal category.
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }
    void setKeyTips(const QString& keyTips) { keyTips_ = keyTips; }
    // A large element or separator takes a column of its own; small ones share columns.
    void addElement(QWidget* element, bool wholeColumn);
    void addSeparator();
    int elementCount() const { return static_cast<int>(elements_.size()); }
    QWidget* element(int index) const { return elements_[static_cast<std::size_t>(index)]; }
    // The small button beside the caption that runs the action; the action stays the caller's.
    void setLaunchButton(QAction* action);
    QToolButton* launchButton() const { return launch_; }
    // A panel of one button does not collapse.
    void setCollapsible(bool collapsible) { collapsible_ = collapsible; }
    bool collapsible() const { return collapsible_; }

private:
    unsigned id_;
    int number_ = 0;
    QString keyTips_;
    bool collapsible_ = true;
    QGridLayout* grid_;
    QHBoxLayout* captionRow_;
    QLabel* caption_;
    QToolButton* launch_ = nullptr;
    int column_ = 0;
    int row_ = 0;
    std::vector<QWidget*> elements_;
};
