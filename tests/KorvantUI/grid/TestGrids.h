// Grid windows for tests: evenly sized cells, and an owner that records every report.
#pragma once

#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/GridOwner.h"
#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// Builds grid windows that are shown at once, frameless, and given a default cell size of 100 by
// 20 pixels, so a test can work out a cell's position by arithmetic. MakeGrid sets the frame and
// cell sizes before it creates the window. RecordingOwner stores what it is notified of and
// answers from a table the test fills, and GridWindowTest requires the application object before a
// test body makes a widget.
constexpr int kRowHeight = 20;
constexpr int kColWidth = 100;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr std::uint32_t kBothBars = CGridCtrl::WS_HSCROLL | CGridCtrl::WS_VSCROLL;

struct RecordingOwner : GridOwner {
    std::vector<GridNotification> received;
    std::map<int, int> replies; // by code; 0 for the others
    int OnGridNotify(GridNotification& notification) override {
        // The copy is taken before the reply is looked up, so a code without an entry in replies
        // is recorded too.
        received.push_back(notification);
        const auto reply = replies.find(notification.hdr.code);
        return reply == replies.end() ? 0 : reply->second;
    }
    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const GridNotification& n : received)
            codes.push_back(n.hdr.code);
        return codes;
    }
};

// A grid of evenly sized cells, its viewport `width` × `height` pixels.
template <typename Grid = CGridCtrl>
std::unique_ptr<Grid> MakeGrid(int rows, int cols, int fixedRows, int fixedCols,
                               std::uint32_t style, int width = 300, int height = 400) {
    auto grid = std::make_unique<Grid>(rows, cols, fixedRows, fixedCols);
    // A frame would take pixels from the viewport; without one, 300 by 400 holds 3 columns and 20
    // rows, less what scroll bars cover.
    grid->setFrameShape(QFrame::NoFrame);
    grid->SetDefCellHeight(kRowHeight);
    grid->SetDefCellWidth(kColWidth);
    grid->Create(QRect(0, 0, width, height), nullptr, 7, style);
    grid->show();
    return grid;
}

class GridWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};
