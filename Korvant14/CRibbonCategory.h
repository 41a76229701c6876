// A tab of the ribbon: its caption, its category id from the layout table (0 for one not made
// from it), its context kind (0 for a normal category), key tips, number, image strips and
// panels side by side. Its compact buttons show their labels while the category has room for
// them, and their pictures alone when it has not.
#pragma once

#include <QIcon>
#include <QWidget>

#include <vector>

class CRibbonPanel;
class QHBoxLayout;
class QToolButton;

class CRibbonCategory : public QWidget {
public:
    CRibbonCategory(const QString& caption, unsigned categoryId, int contextKind,
                    QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    // The ribbon shows the new caption on the category's tab (CRibbonBar::setCategoryCaption).
    void setCaption(const QString& caption) { caption_ = caption; }
    unsigned categoryId() const { return categoryId_; }
    int contextKind() const { return contextKind_; }
    // The number of 21.120's numbering: n, or 4 x context kind + n.
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }
    QString keyTips() const { return keyTips_; }
    void setKeyTips(const QString& keyTips) { keyTips_ = keyTips; }
    // The resource numbers of the small and large image strips.
    void setImageStrips(int small, int large);
    // The picture at that index of the small or large strip; none for -1 or a strip without it.
    QIcon image(int index, bool large) const;

    CRibbonPanel* addPanel(const QString& caption, unsigned id);
    const std::vector<CRibbonPanel*>& panels() const { return panels_; }
    // Every panel goes, the last first, with the lines between them.
    void removePanels();
    void addCompactButton(QToolButton* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setCompactStyle(Qt::ToolButtonStyle style);

    QString caption_;
    unsigned categoryId_;
    int contextKind_;
    int number_ = 0;
    QString keyTips_;
    QPixmap smallStrip_;
    QPixmap largeStrip_;
    QHBoxLayout* layout_;
    std::vector<CRibbonPanel*> panels_;
    std::vector<QToolButton*> compactButtons_;
};
