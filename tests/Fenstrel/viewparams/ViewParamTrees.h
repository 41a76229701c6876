// Small trees built by keys, for the copying and merging tests.
#pragma once

#include "Fenstrel/viewparams/JtWinViewParam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ViewParamTrees {

// A description identified by `id` with channels identified as given, each channel carrying a
// value of its own so that copies and merges show where they came from.
inline void addRC(JtWinViewParam& view, std::uint32_t pipe, std::uint32_t id,
                  std::initializer_list<std::uint32_t> channelIds) {
    std::uint32_t rc = 0;
    ASSERT_TRUE(view.getPipeParam(12, pipe, rc));
    ASSERT_TRUE(view.setPipeParam(14, pipe, 1u));
    ASSERT_TRUE(view.setRCParam(21, pipe, rc, id));
    ASSERT_TRUE(view.setRCParam(25, pipe, rc, 2u + id));
    ASSERT_TRUE(view.setRCParam(20, pipe, rc, JtString(("rc" + std::to_string(id)).c_str())));
    std::uint32_t channel = 0;
    for (std::uint32_t channelId : channelIds) {
        ASSERT_TRUE(view.setRCParam(23, pipe, rc, 1u));
        ASSERT_TRUE(view.setChannelParam(42, pipe, rc, channel, channelId));
        ASSERT_TRUE(view.setChannelParam(49, pipe, rc, channel, 10.0f * channelId));
        ++channel;
    }
}

inline void addPipe(JtWinViewParam& view, std::uint32_t id) {
    std::uint32_t pipe = 0;
    ASSERT_TRUE(view.getViewParam(3, pipe));
    ASSERT_TRUE(view.setViewParam(6, 1u));
    ASSERT_TRUE(view.setPipeParam(11, pipe, id));
    ASSERT_TRUE(view.setPipeParam(10, pipe, JtString(("pipe" + std::to_string(id)).c_str())));
}

inline std::uint32_t pipeId(const JtWinViewParam& view, std::uint32_t pipe) {
    std::uint32_t id = 0;
    EXPECT_TRUE(view.getPipeParam(11, pipe, id));
    return id;
}

inline std::uint32_t rcId(const JtWinViewParam& view, std::uint32_t pipe, std::uint32_t rc) {
    std::uint32_t id = 0;
    EXPECT_TRUE(view.getRCParam(21, pipe, rc, id));
    return id;
}

} // namespace ViewParamTrees
