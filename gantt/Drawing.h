// The retained drawing of one chart, the drawing layer the viewer builds its charts through:
// bar graphics with their labels, styles, owners and marking; collections and groups of
// graphics; links between two bars; and the calendars of non-working time. A graphic is placed
// by its label's start and end dates in its row; the drawing paints itself with QPainter and
// finds the graphic under a point. Handles are pointers that stay valid until deleted.
#pragma once

#include "gantt/DrawingCalendar.h"

#include <QColor>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace gantt {

class Object;

// The appearance of bars or links: a fill colour and pattern (Qt's brush styles), a height in
// pixels and a vertical offset within the row.
struct DrawingStyle {
    // The palette entry the colour came from, -1 for none; a new colour of the entry recolours
    // the style.
    int colourIndex = -1;
    QColor colour = Qt::blue;
    int pattern = 1; // Qt::SolidPattern
    int height = 10;
    int offset = 0;
};

// Numbered text fields of a bar: 0 operation, 1 start, 2 end.
struct DrawingLabel {
    enum Field : int { operation = 0, start = 1, end = 2 };
    std::array<std::string, 3> fields;
    // The text a bar shows, with "[$a]" standing for field 0.
    std::string textTemplate = "[$a]";
    std::string shownText() const;
};

struct DrawingGraphic {
    enum Kind : int { bar = 101, group = 107 };
    // The right button highlights the bars of one order or resource; a bar made by Insert Item
    // is shown as marked until the next marking.
    enum Marking : int { highlighted = 2, marked = 3, unmarked = 4, inserted = 7 };

    int kind = bar;
    Object* owner = nullptr;
    int marking = unmarked;
    bool isMarked() const { return marking == marked; }
    bool showsMarked() const { return marking == marked || marking == inserted; }
    const DrawingStyle* style = nullptr;
    DrawingLabel* label = nullptr;
    int row = 1;
    int stackingKey = 0;
    // Where the drawing placed it (updatePosition); unplaced graphics are not drawn or hit.
    bool placed = false;
};

struct DrawingLink {
    DrawingGraphic* from = nullptr;
    DrawingGraphic* to = nullptr;
    int style = 0;
};

// The time axis of the bar area: the seconds at pixel column 0, seconds per pixel, and the
// height of a row (row 1 starts at y 0).
struct DrawingAxis {
    long long originSeconds = 0;
    double secondsPerPixel = 1000;
    int rowHeight = 20;
};

class Drawing {
public:
    Drawing() = default;
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    DrawingGraphic* createBarObject();
    // Also takes the graphic out of every collection and deletes the links that touch it.
    void deleteObject(DrawingGraphic* graphic);
    DrawingLabel* createLabel();
    void deleteLabel(DrawingLabel* label);
    DrawingStyle* createStyle();

    // Palette entries 0 .. 256: 0 to 16 the library's own colours, 17 to 255 black, 256 the
    // background of headers.
    static constexpr int paletteSize = 257;
    QColor paletteColour(int index) const;
    // False for an index outside the palette.
    bool setPaletteColour(int index, const QColor& colour);
    // The style takes the entry's colour and follows it.
    void setStyleColour(DrawingStyle& style, int index) const;
    // Link style k (0 .. 255) draws in a palette entry, at first entry k.
    void setLinkColourIndex(int style, int index);
    QColor linkColour(int style) const;

    // A link object from one bar graphic to another; deleted with deleteLink or with either end.
    DrawingLink* createLink(DrawingGraphic* from, DrawingGraphic* to, int style);
    void deleteLink(DrawingLink* link);
    int linkCount() const { return static_cast<int>(links_.size()); }

    DrawingCalendar* createCalendar();
    void deleteCalendar(DrawingCalendar* calendar);

    // Collections of graphics (the bar collection, groups): members in the order added.
    using Collection = std::vector<DrawingGraphic*>;
    Collection* createCollection();
    void deleteCollection(Collection* collection);
    static void addMember(Collection& collection, DrawingGraphic* graphic);
    static bool removeMember(Collection& collection, DrawingGraphic* graphic);
    static bool isMember(const Collection& collection, const DrawingGraphic* graphic);

    // Painting and hit tests: placed bar graphics by their label's dates, in stacking order.
    void setAxis(const DrawingAxis& axis) { axis_ = axis; }
    const DrawingAxis& axis() const { return axis_; }
    // The pixel column of a date-time text; none when it does not read.
    std::optional<int> xOfDate(std::string_view text) const;
    // The date-time text at a pixel column, and the row at a pixel row (row 1 from y 0; rows
    // above it are 0 or below).
    std::string dateAtX(int x) const;
    int rowAtY(int y) const;
    // While suspended (calls nest), bulk changes are not painted: paint draws nothing.
    void suspendUpdates() { ++suspended_; }
    void resumeUpdates() { suspended_ = suspended_ > 0 ? suspended_ - 1 : 0; }
    bool updatesSuspended() const { return suspended_ > 0; }
    void paint(QPainter& painter) const;
    // Whether a bar's text is cut at the bar's ends (fitted) or runs beyond them.
    void setTextFitsBars(bool fits) { textFitsBars_ = fits; }
    bool textFitsBars() const { return textFitsBars_; }
    // The topmost placed bar graphic at the point, or null.
    DrawingGraphic* hitTest(int x, int y) const;

    int objectCount() const { return static_cast<int>(graphics_.size()); }

private:
    bool extentOf(const DrawingGraphic& graphic, int& left, int& right) const;

    std::list<std::unique_ptr<DrawingGraphic>> graphics_;
    std::list<std::unique_ptr<DrawingLabel>> labels_;
    std::list<std::unique_ptr<DrawingStyle>> styles_;
    std::list<std::unique_ptr<DrawingLink>> links_;
    std::list<std::unique_ptr<DrawingCalendar>> calendars_;
    std::list<std::unique_ptr<Collection>> collections_;
    DrawingAxis axis_;
    int suspended_ = 0;
    bool textFitsBars_ = true;
    std::array<int, 256> linkColourIndices_ = identityIndices();
    static std::array<int, 256> identityIndices();
    std::array<QColor, paletteSize> palette_ = initialPalette();
    static std::array<QColor, paletteSize> initialPalette();
};

} // namespace gantt
