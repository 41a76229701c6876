// The window a trigger's graph is drawn in: the editor paints the step function through the
// window's painter, sets the horizontal scroll bar and asks for repaints; moving the scroll bar
// scrolls the editor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/TriggerEditor.h"

#include <QWidget>

class QScrollBar;
class Trigger;

class KORVANT_CORE_API TriggerGraphView final : public QWidget, public TriggerEditor::Window {
public:
    // The graph view among the widget's children, or null.
    static TriggerGraphView* in(const QWidget& area);

    TriggerGraphView(Trigger& trigger, QWidget* parent);
    // The editor drawing into this window goes with it.
    ~TriggerGraphView() override;

    bool isVisible() const override { return QWidget::isVisible(); }
    DeviceContext::Size clientSize() const override;
    void setScrollBar(int minimum, int maximum, int page, int position) override;
    void repaint(int left, int top, int right, int bottom) override;

    QScrollBar& scrollBar() const { return *scrollBar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TriggerEditor* editor() const;

    Trigger& trigger_;
    QScrollBar* scrollBar_;
};
