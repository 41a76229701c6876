// Small buttons, sliders, edit boxes and separators of a ribbon panel kept together in one row;
// its buttons show their pictures alone.
#pragma once

#include <QWidget>

class QHBoxLayout;

class CRibbonButtonsGroup : public QWidget {
public:
    explicit CRibbonButtonsGroup(const QString& keyTips, QWidget* parent = nullptr);

    void addElement(QWidget* element);
    int elementCount() const;
    QString keyTips() const { return keyTips_; }

private:
    QString keyTips_;
    QHBoxLayout* layout_;
};
