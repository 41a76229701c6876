// The graph of a trigger's step function on the representation page of its dialog: time to the
// right in units of the trigger's time axis, value upwards, the step line over the visible part
// of the time axis and a scroll bar to move through time. The graph only shows; values are
// edited in the value table. One editor per trigger shown, kept in a process-wide list.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <memory>

class TransientObject;
class Trigger;
class TriggerGraph;
class TriggerXAxis;
class TriggerYAxis;

class KORVANT_CORE_API TriggerEditor {
public:
    // The page's drawing window and its scroll bar, as the editor reaches them.
    class Window {
    public:
        virtual ~Window();
        virtual bool isVisible() const = 0;
        virtual DeviceContext::Size clientSize() const = 0;
        virtual void setScrollBar(int minimum, int maximum, int page, int position) = 0;
        // Asks for the rectangle (left, top, first column and row outside) to be painted.
        virtual void repaint(int left, int top, int right, int bottom) = 0;
    };
    // Text colour, axes, background and step line.
    static constexpr DeviceContext::Color black = 0x000000;
    static constexpr DeviceContext::Color white = 0xFFFFFF;
    static constexpr DeviceContext::Color red = 0x0000FF;
    // The band below the time axis line that holds its ticks and labels.
    static constexpr int timeBand = 32;

    ~TriggerEditor();
    TriggerEditor(const TriggerEditor&) = delete;
    TriggerEditor& operator=(const TriggerEditor&) = delete;

    // The trigger's editor, made when it has none, bound to the window; the whole graph is
    // drawn again from the table's start.
    static TriggerEditor& show(Trigger& trigger, Window& window);
    static TriggerEditor* find(const Trigger& trigger);
    // The trigger's graph closes: its editor goes.
    static void close(const Trigger& trigger);
    // The font of the graph's texts.
    static void useFont(DeviceContext& dc);

    // The scroll bar moved to the position: the visible range follows.
    void scroll(int position);
    // The trigger's time axis changed to the unit (0 seconds to 3 days): the first visible unit
    // is converted to it.
    void changeTimeUnit(int unit);
    // A value of the table changed: the value axis forgets the old one and learns the new one
    // (either may be missing); the graph is drawn again.
    void valueChanged(const TransientObject* removed, const TransientObject* added);
    // Cells of the table changed: the value axis learns the values anew; the graph is drawn
    // again where it stands.
    void valuesChanged();
    // Paints the rectangle of the window (white, the axes that reach into it, the step line).
    void paint(DeviceContext& dc, int left, int top, int right, int bottom);

    Trigger& trigger() const { return trigger_; }
    const TriggerXAxis& timeAxis() const { return *timeAxis_; }
    // None for values that no axis shows (lists and the like): nothing is drawn then.
    const TriggerYAxis* valueAxis() const { return valueAxis_.get(); }
    int margin() const { return margin_; }
    std::int32_t firstUnit() const { return firstUnit_; }
    std::int32_t lastUnit() const { return lastUnit_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The x of a count of units from the table's start.
    int xOfUnit(double unit) const;

private:
    TriggerEditor(Trigger& trigger, Window& window);
    void buildValueAxis();
    void redrawAll();
    void computeVisibleRange();
    void setScrollBar();

    Trigger& trigger_;
    Window* window_;
    std::unique_ptr<TriggerXAxis> timeAxis_;
    std::unique_ptr<TriggerYAxis> valueAxis_;
    std::unique_ptr<TriggerGraph> graph_;
    int margin_ = 0;
    std::int32_t firstUnit_ = 0;
    std::int32_t lastUnit_ = 0;
    int lastScrollPosition_ = 0;
    int width_ = 0;
    int height_ = 0;
};
