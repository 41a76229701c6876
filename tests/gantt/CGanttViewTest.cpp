// The view hands the chart its input, size, scroll notices and painting, offscreen.
#include "gantt/CGanttView.h"

#include "platform/ui/UiApplication.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace gantt {
namespace {

// Stands in for the chart: it keeps the messages in the order they arrive and paints the update
// area red, so that painting can be recognised in a picture.
class RecordingClient : public ViewClient {
public:
    void handleViewMessage(const WindowMessage& message) override { messages.push_back(message); }
    void paintView(QPainter& painter, const QRect& update) override {
        painter.fillRect(update, Qt::red);
        ++paints;
    }
    bool has(std::uint32_t number) const {
        for (const WindowMessage& message : messages)
            if (message.message == number)
                return true;
        return false;
    }
    std::vector<WindowMessage> messages;
    int paints = 0;
};

TEST(CGanttView, TheChartReceivesSizeInputAndScrollNoticesAndPaints) {
    // Widgets need a running application object, so this comes before the view is made.
    ASSERT_TRUE(UiApplication::ensure());
    CGanttView view;
    RecordingClient client;
    // Set before resizing and showing, so that the first size message is not missed.
    view.setClient(&client);
    view.resize(300, 200);
    view.show();
    // Waits for the window to be really shown; size and paint events may arrive only then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(client.has(WindowMessage::size));
    EXPECT_EQ(view.scrollSize().width(), view.screen()->size().width());

    // Clicked on the viewport, so the message must carry viewport coordinates: 20 and 30 come
    // through unshifted.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    ASSERT_TRUE(client.has(WindowMessage::leftButtonDown));
    for (const WindowMessage& message : client.messages)
        if (message.message == WindowMessage::leftButtonDown) {
            EXPECT_EQ(message.x(), 20);
            EXPECT_EQ(message.y(), 30);
        }

    // Moving one bar by a single step must send the notice for that direction alone.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->singleStep());
    EXPECT_TRUE(client.has(CGanttView::horizontalScroll));
    EXPECT_FALSE(client.has(CGanttView::verticalScroll));
    EXPECT_EQ(view.scrollPosition().x(), view.horizontalScrollBar()->singleStep());

    // Grabbing renders the viewport, so the client paints before the picture is checked.
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_GT(client.paints, 0);
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(Qt::red));

    view.setClient(nullptr); // the chart closed: nothing reaches it any more
    // Counted after the client is detached, so that the click below is the one thing that could
    // change the number.
    const std::size_t seen = client.messages.size();
    QTest::mouseClick(view.viewport(), Qt::LeftButton);
    EXPECT_EQ(client.messages.size(), seen);
}

} // namespace
} // namespace gantt
