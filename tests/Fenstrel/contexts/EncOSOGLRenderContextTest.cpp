/*
 * Drives an off-screen context that captures a frame at each buffer swap, encodes it on a thread
 * of its own and tells a listener. A test paints with clears, swaps, then sets empty parameters,
 * which waits until the queued frames were told; only then does it read and decode what the
 * listener collected. The listeners that block or raise build on FrameCollector and record the
 * frame before they misbehave. Failures of the encoder thread come back to the rendering thread
 * through the error state. A listener is called from the encoder thread, so it must live until
 * encoding ends or until its replacement has returned.
 */
#include "Fenstrel/contexts/EncOSOGLRenderContext.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "platform/jt/JtErrorState.h"
#include "tests/support/FailingAllocation.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <jpeglib.h>
#include <mutex>
#include <new>
#include <optional>
#include <png.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Enc = Jt::EncOSOGLRenderContext;

// What the encoder thread delivered, read after encoding was switched off (which waits for
// every frame and the thread's end).
class FrameCollector : public Enc::EncodingCompleteListener {
public:
    // hasStream keeps a null stream apart from an empty one, since both leave bytes empty.
    struct Frame {
        bool hasStream;
        std::string bytes;
        Enc::EncodingFormat format;
    };
    // Runs on the encoder thread. The bytes are copied out here, so a test does not depend on the
    // stream after the call.
    void encodingComplete(JtMemoryByteStream* stream, const Enc::EncodingParams& params) override {
        std::lock_guard lock(mutex_);
        frames_.push_back(
            {stream != nullptr, stream ? stream->written() : std::string(), params.eEncFmt});
    }
    // Hands out a copy made under the lock, so a caller can walk through it while further frames
    // arrive.
    std::vector<Frame> frames() const {
        std::lock_guard lock(mutex_);
        return frames_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
};

// The fraction scales each side, not the number of pixels: 0.5 turns 640 × 480 into 320 × 240, a
// quarter of the pixels.
Enc::EncodingParams raw(bool alpha, float fraction) {
    Enc::EncodingParams p;
    p.eEncFmt = Enc::Raw;
    p.Params.Raw.bAlpha = alpha;
    p.Params.Raw.fDownsampleFrac = fraction;
    return p;
}

Enc::EncodingParams png(bool alpha, float fraction) {
    Enc::EncodingParams p;
    p.eEncFmt = Enc::Png;
    p.Params.Png.bAlpha = alpha;
    p.Params.Png.fDownsampleFrac = fraction;
    return p;
}

Enc::EncodingParams jpeg(int quality) {
    Enc::EncodingParams p;
    p.eEncFmt = Enc::Jpeg;
    p.Params.Jpg.iQuality = quality;
    return p;
}

// Leaves the format's own parameters at their defaults, for cases that are refused because of the
// format itself.
Enc::EncodingParams withFormat(Enc::EncodingFormat format) {
    Enc::EncodingParams p;
    p.eEncFmt = format;
    return p;
}

class EncOSOGLRenderContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        DuVarOviLib::init();
        context_ = JtRef<Enc>(new Enc(5, JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 0));
        ASSERT_TRUE(context_->bind(64, 32));
        context_->setEncodingCompleteListener(&collector_);
    }
    void TearDown() override {
        // Released by hand while the library still runs. Left to the destructors, the context
        // would go after fini, and also after collector_, which is declared later and therefore
        // destroyed first.
        context_ = nullptr;
        // The setting outlasts a test, so one that kept errors must not hand it on to the next,
        // which may expect exceptions.
        JtErrorState::setKeepErrors(false);
        DuVarOviLib::fini();
    }

    // A frame of one colour, or with its top half in the second colour.
    void renderFrame(const std::array<float, 3>& bottom, const std::array<float, 3>& top) {
        // glClear obeys the scissor box but not the viewport, so the first clear fills everything
        // and the second only the upper rows. In a 64 × 32 viewport the box starts at row 16 and
        // is 16 high; an odd height of 33 gives 16 rows below and 17 above.
        const JtRenderContext::Viewport& v = context_->viewport();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(bottom[0], bottom[1], bottom[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(v[0], v[1] + v[3] / 2, v[2], v[3] - v[3] / 2);
        glClearColor(top[0], top[1], top[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    JtRef<Enc> context_;
    FrameCollector collector_;
};

// Components are 0 or 1 only, so they become the bytes 0 and 255 without rounding.
constexpr std::array<float, 3> red{1.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> blue{0.0f, 0.0f, 1.0f};

TEST_F(EncOSOGLRenderContextTest, WithoutAFormatNothingIsCaptured) {
    EXPECT_EQ(context_->encodingParams().eEncFmt, Enc::None);
    // These swaps must leave no trace: the one frame counted at the end is the one swapped after a
    // format was set.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(context_->swapBuffers());
    context_->setEncodingParams(raw(false, 1.0f));
    renderFrame(red, red);
    EXPECT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    EXPECT_EQ(collector_.frames().size(), 1u);
}

TEST_F(EncOSOGLRenderContextTest, RawFramesAreTheViewportsPixelsScaledAsAsked) {
    // Bound again at a size that can be halved visibly. The parameters follow the binding because
    // unbinding switches encoding off.
    context_->unbind();
    ASSERT_TRUE(context_->bind(640, 480));
    context_->setEncodingParams(raw(false, 0.5f));
    renderFrame(blue, red);
    EXPECT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = collector_.frames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(frames[0].hasStream);
    EXPECT_EQ(frames[0].format, Enc::Raw);
    // 320 × 240 RGB pixels, 960 bytes a row, bottom row first.
    ASSERT_EQ(frames[0].bytes.size(), 960u * 240u);
    // Rows follow each other without padding. The last pixel's red is at 239 × 960 + 319 × 3 =
    // 230397, and its blue at 230399 is the last of the 230400 bytes.
    const auto byteAt = [&](std::size_t row, std::size_t column, std::size_t component) {
        return static_cast<unsigned char>(frames[0].bytes[row * 960 + column * 3 + component]);
    };
    EXPECT_EQ(byteAt(0, 0, 2), 255);
    EXPECT_EQ(byteAt(0, 0, 0), 0);
    EXPECT_EQ(byteAt(239, 319, 0), 255);
    EXPECT_EQ(byteAt(239, 319, 2), 0);
}

TEST_F(EncOSOGLRenderContextTest, EveryFrameIsDeliveredAloneInOrder) {
    context_->setEncodingParams(raw(true, 1.0f));
    // The two reds in a row show that a frame equal to the one before it is still delivered.
    const std::array<std::array<float, 3>, 5> colours{red, blue, red, red, blue};
    for (const auto& colour : colours) {
        renderFrame(colour, colour);
        ASSERT_TRUE(context_->swapBuffers());
    }
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = collector_.frames();
    ASSERT_EQ(frames.size(), colours.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // 64 × 32 RGBA: the stream holds this frame only.
        ASSERT_EQ(frames[i].bytes.size(), 64u * 32u * 4u);
        EXPECT_EQ(static_cast<unsigned char>(frames[i].bytes[0]), colours[i][0] * 255);
        EXPECT_EQ(static_cast<unsigned char>(frames[i].bytes[2]), colours[i][2] * 255);
        EXPECT_EQ(static_cast<unsigned char>(frames[i].bytes[3]), 255);
    }
}

TEST_F(EncOSOGLRenderContextTest, PngFramesDecodeToTheFrameTopRowFirst) {
    context_->setEncodingParams(png(false, 1.0f));
    renderFrame(blue, red);
    ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = collector_.frames();
    ASSERT_EQ(frames.size(), 1u);
    // libpng wants the structure zeroed and its version set before the first call, and refuses it
    // otherwise.
    png_image decoded{};
    decoded.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(
        png_image_begin_read_from_memory(&decoded, frames[0].bytes.data(), frames[0].bytes.size()));
    EXPECT_EQ(decoded.width, 64u);
    EXPECT_EQ(decoded.height, 32u);
    // Set only now, because reading the header fills in the file's own format. It makes libpng
    // convert to three bytes a pixel, and PNG_IMAGE_SIZE below depends on it: 64 × 32 × 3 = 6144.
    decoded.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(decoded));
    ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, nullptr));
    // PNG stores the top row first while the raw frames start at the bottom, so red at the start
    // shows that the encoder turned the rows over.
    EXPECT_EQ(pixels[0], 255); // top left red
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[pixels.size() - 3], 0); // bottom right blue
    EXPECT_EQ(pixels[pixels.size() - 1], 255);
}

TEST_F(EncOSOGLRenderContextTest, JpegFramesDecodeToTheFrame) {
    context_->setEncodingParams(jpeg(90));
    renderFrame(blue, red);
    ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = collector_.frames();
    ASSERT_EQ(frames.size(), 1u);
    jpeg_decompress_struct codec{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before the decompressor is created, as creating it can
    // already raise an error.
    codec.err = jpeg_std_error(&error);
    jpeg_create_decompress(&codec);
    // The source only points at the bytes, so frames must stay alive until decoding is over.
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(frames[0].bytes.data()),
                 frames[0].bytes.size());
    ASSERT_EQ(jpeg_read_header(&codec, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&codec);
    EXPECT_EQ(codec.output_width, 64u);
    EXPECT_EQ(codec.output_height, 32u);
    std::vector<unsigned char> row(codec.output_width * 3);
    JSAMPROW rowPointer = row.data();
    jpeg_read_scanlines(&codec, &rowPointer, 1);
    // The top row is red, give or take the compression.
    EXPECT_GT(row[0], 230);
    EXPECT_LT(row[2], 25);
    // Only one of the 32 rows was read, and jpeg_finish_decompress would treat the unread rows as
    // an error, so the decoding is aborted instead.
    jpeg_abort_decompress(&codec);
    jpeg_destroy_decompress(&codec);
}

TEST_F(EncOSOGLRenderContextTest, AnEmptyViewportGivesANullStreamAndNoParameters) {
    context_->setEncodingParams(raw(false, 1.0f));
    ASSERT_TRUE(context_->setViewport({0, 0, 0, 32}));
    // A swap with nothing to capture still succeeds and still tells the listener once, so
    // notifications keep matching swaps.
    ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = collector_.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].hasStream);
    EXPECT_EQ(frames[0].format, Enc::None);
}

TEST_F(EncOSOGLRenderContextTest, WrongParametersAreRefusedWithTheirCondition) {
    struct Case {
        Enc::EncodingParams params;
        const char* condition;
        int code;
    };
    const char* formatCondition =
        "rEncParams.eEncFmt == None || rEncParams.eEncFmt == Png || rEncParams.eEncFmt == Jpeg "
        "|| rEncParams.eEncFmt == Raw || rEncParams.eEncFmt == H264 || rEncParams.eEncFmt == "
        "H264_CUDA || rEncParams.eEncFmt == H264_Kepler";
    const char* rawCondition = "rEncParams.Params.Raw.fDownsampleFrac > 0.0f && "
                               "rEncParams.Params.Raw.fDownsampleFrac <= 1.0f";
    const char* noH264 = "GPGPUMgr::Instance()->hasH264Encoder()";
    // Values out of range give code 1, while a known format without an encoder passes the format
    // check and then gives code 5. Zero is outside the fraction's range and 1.0 inside it. A
    // negative quality is refused under the same condition as one that is too large.
    const Case cases[] = {
        {withFormat(Enc::EncodingFormat{7}), formatCondition, 1},
        {withFormat(Enc::EncodingFormat{-1}), formatCondition, 1},
        {raw(false, 0.0f), rawCondition, 1},
        {raw(false, 1.5f), rawCondition, 1},
        {png(true, 0.0f),
         "rEncParams.Params.Png.fDownsampleFrac > 0.0f && "
         "rEncParams.Params.Png.fDownsampleFrac <= 1.0f",
         1},
        {jpeg(101), "rEncParams.Params.Jpg.iQuality <= 100", 1},
        {jpeg(-1), "rEncParams.Params.Jpg.iQuality <= 100", 1},
        {withFormat(Enc::H264), noH264, 5},
        {withFormat(Enc::H264_CUDA), noH264, 5},
        {withFormat(Enc::H264_Kepler), noH264, 5},
    };
    // A working format is set first, so the check after each refusal shows that the old parameters
    // stay in force rather than encoding being switched off.
    context_->setEncodingParams(jpeg(50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        try {
            context_->setEncodingParams(c.params);
            ADD_FAILURE() << "no exception";
        } catch (const Jt::StdException& e) {
            EXPECT_EQ(e.condition(), c.condition);
            EXPECT_EQ(e.code(), c.code);
        }
        EXPECT_EQ(context_->encodingParams().eEncFmt, Enc::Jpeg);
    }
    EXPECT_NO_THROW(context_->setEncodingParams(jpeg(100)));
}

TEST_F(EncOSOGLRenderContextTest, OnlyTheEncoderThreadsTimesGrowAndResetClearsThem) {
    context_->setEncodingParams(raw(false, 1.0f));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(context_->swapBuffers());
    // The thread must have ended before the reset below, or it could still add time after the
    // clearing.
    context_->setEncodingParams({});
    EXPECT_EQ(context_->timeRender(), 0.0);
    // Zero is accepted, since frames this small may take less time than the clock can tell.
    EXPECT_GE(context_->timeEncode(), 0.0);
    context_->resetTime();
    EXPECT_EQ(context_->timeEncode(), 0.0);
    EXPECT_EQ(context_->timeListen(), 0.0);
}

TEST_F(EncOSOGLRenderContextTest, ItIsAnOffScreenContextOfItsOwnType) {
    EXPECT_TRUE(context_->type()->isA(JtOSOGLRenderContext::classType()));
    EXPECT_EQ(Enc::classTypeID(),
              JtTypeId::fromGuid(0x6292E41Bu, 0x8EB2, 0x4632,
                                 {0xBC, 0xC0, 0x54, 0xF9, 0x3F, 0xEB, 0xE6, 0xE5}));
}

// Holds the encoder thread in its first notification until released.
class HeldCollector : public FrameCollector {
public:
    // Records before it blocks, so the held frame is already in the list. held_ is touched only
    // within this callback and needs no lock.
    void encodingComplete(JtMemoryByteStream* stream, const Enc::EncodingParams& params) override {
        FrameCollector::encodingComplete(stream, params);
        if (!held_) {
            held_ = true;
            release_.wait();
        }
    }
    // Must stay declared before release_, whose initialiser takes the future from this promise;
    // members are initialised in order of declaration.
    std::promise<void> released;

private:
    bool held_ = false;
    std::shared_future<void> release_ = released.get_future().share();
};

TEST_F(EncOSOGLRenderContextTest, AFrameQueuedWhileTheLastOneWasEncodedGetsItsOwnFormat) {
    HeldCollector held;
    context_->setEncodingCompleteListener(&held);
    context_->setEncodingParams(raw(false, 1.0f));
    ASSERT_TRUE(context_->swapBuffers());
    // The queue is empty once the encoder took the raw frame, which it is still telling about.
    context_->setEncodingParams(png(false, 1.0f));
    // Returns although the encoder is still held, because the raw frame has left the queue and
    // made room for this one.
    ASSERT_TRUE(context_->swapBuffers());
    // Has to come before encoding is switched off: that call waits for the encoder thread, which
    // would sit in the listener forever.
    held.released.set_value();
    context_->setEncodingParams({});
    const std::vector<FrameCollector::Frame> frames = held.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].format, Enc::Raw);
    EXPECT_EQ(frames[1].format, Enc::Png);
    ASSERT_GE(frames[1].bytes.size(), 8u);
    // A PNG file starts with one byte that is not text, followed by these three letters.
    EXPECT_EQ(frames[1].bytes.substr(1, 3), "PNG");
}

TEST_F(EncOSOGLRenderContextTest, UnbindingEndsEncodingAfterTheQueuedFrames) {
    context_->setEncodingParams(raw(false, 1.0f));
    ASSERT_TRUE(context_->swapBuffers());
    ASSERT_TRUE(context_->swapBuffers());
    // Encoding is not switched off first, so the count of two below proves that unbinding itself
    // waited for both frames.
    EXPECT_TRUE(context_->unbind());
    EXPECT_EQ(context_->encodingParams().eEncFmt, Enc::None);
    EXPECT_FALSE(context_->isBound());
    EXPECT_EQ(collector_.frames().size(), 2u);
}

// Holds its first call until released, and notes whether the replacement of the listener had
// returned to its caller by the time the call ended.
class ReplacedWhileTold : public FrameCollector {
public:
    // The promise can be set only once, so this listener may be told of one frame; a second call
    // would raise. The flag is read as the last step, when an early return of the replacement
    // would already show.
    void encodingComplete(JtMemoryByteStream* stream, const Enc::EncodingParams& params) override {
        FrameCollector::encodingComplete(stream, params);
        told.set_value();
        release_.wait();
        replacedDuringCall = replacementReturned.load();
    }
    std::promise<void> told;
    std::promise<void> released;
    std::atomic<bool> replacementReturned = false;
    std::atomic<bool> replacedDuringCall = false;

private:
    std::shared_future<void> release_ = released.get_future().share();
};

TEST_F(EncOSOGLRenderContextTest, ReplacingTheListenerWaitsForTheCallToItUnderWay) {
    ReplacedWhileTold listener;
    context_->setEncodingCompleteListener(&listener);
    context_->setEncodingParams(raw(false, 1.0f));
    ASSERT_TRUE(context_->swapBuffers());
    // Makes sure the encoder is inside the listener. A replacement made before the call began
    // would rightly return at once and prove nothing.
    listener.told.get_future().wait();
    std::promise<void> replaced;
    // The replacement needs a thread of its own: it blocks until the listener is released, and
    // this thread does the releasing.
    std::thread replacing([&] {
        context_->setEncodingCompleteListener(&collector_);
        // Set before the promise, so whoever wakes on the promise finds the flag already true.
        listener.replacementReturned = true;
        replaced.set_value();
    });
    // The replacement has all the time it needs to return early; it must not.
    replaced.get_future().wait_for(std::chrono::milliseconds(200));
    listener.released.set_value();
    // Once joined, the new listener is in place for the next swap, and the old one is no longer
    // being called.
    replacing.join();
    EXPECT_FALSE(listener.replacedDuringCall);
    // Frames after it go to the new listener.
    ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    EXPECT_EQ(listener.frames().size(), 1u);
    EXPECT_EQ(collector_.frames().size(), 1u);
}

// What starting the encoder thread allocates: the thread's start state, its table pointer and
// the function and context it runs.
constexpr std::size_t encoderStartBytes = 3 * sizeof(void*);

TEST_F(EncOSOGLRenderContextTest, AnEncoderThatCannotStartLeavesEncodingOff) {
    FailingAllocation::refuseOnce(encoderStartBytes, 0);
    // The thread is started within this call, so the failed allocation reaches the caller directly
    // rather than through the error state.
    EXPECT_THROW(context_->setEncodingParams(raw(false, 1.0f)), std::bad_alloc);
    FailingAllocation::allowAll();
    // Stops the test here if a format was left set, because frames would then queue up with no
    // thread to take them and a later swap would wait forever.
    ASSERT_EQ(context_->encodingParams().eEncFmt, Enc::None);
    // Nothing is queued, so no swap waits for room.
    for (int swap = 0; swap < 3; ++swap)
        ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams(raw(false, 1.0f));
    ASSERT_TRUE(context_->swapBuffers());
    context_->setEncodingParams({});
    EXPECT_EQ(collector_.frames().size(), 1u);
}

// Takes what the error state kept after each call: a failure of the encoder thread is reported
// once, on the rendering thread, by whichever call comes after it.
class ReportedFailures {
public:
    // What earlier calls on this thread kept is not theirs.
    ReportedFailures() { JtErrorState::takeLastError(); }
    // After a call that answers whether it succeeded.
    void after(bool succeeded) { EXPECT_EQ(succeeded, !take()); }
    // True when one was kept.
    bool take() {
        // Taking an error also clears it, so one that shows up a second time was reported twice
        // and makes errors too long.
        std::optional<Jt::StdException> error = JtErrorState::takeLastError();
        if (error)
            errors.push_back(*error);
        return error.has_value();
    }
    std::vector<Jt::StdException> errors;
};

TEST_F(EncOSOGLRenderContextTest, AFrameThatFailsToEncodeIsReportedOnceAndNotTold) {
    // With errors kept, a failing call answers false and stores the error instead of throwing it.
    JtErrorState::setKeepErrors(true);
    context_->setEncodingParams(raw(false, 1.0f));
    // The captured frame fits; the stream's copy of it, with its terminating zero, does not.
    FailingAllocation::refuseAbove(64 * 32 * 3);
    ReportedFailures reported;
    // The encoder runs alongside, so the failure may surface in this swap or only in the call
    // after it; both places are watched, and the total must be one.
    reported.after(context_->swapBuffers());
    context_->setEncodingParams({});
    reported.take();
    // Lifted before the checks, which may need larger allocations themselves.
    FailingAllocation::allowAll();
    ASSERT_EQ(reported.errors.size(), 1u);
    EXPECT_EQ(reported.errors[0].condition(), "std::bad_alloc");
    EXPECT_EQ(reported.errors[0].code(), 1);
    EXPECT_TRUE(collector_.frames().empty());
    // The encoder goes on with the next frames.
    context_->setEncodingParams(raw(false, 1.0f));
    reported.after(context_->swapBuffers());
    context_->setEncodingParams({});
    EXPECT_FALSE(JtErrorState::takeLastError().has_value());
    ASSERT_EQ(collector_.frames().size(), 1u);
    EXPECT_EQ(collector_.frames()[0].bytes.size(), 64u * 32u * 3u);
}

// Raises from its first call, after taking the frame.
class BrokenOnceCollector : public FrameCollector {
public:
    void encodingComplete(JtMemoryByteStream* stream, const Enc::EncodingParams& params) override {
        FrameCollector::encodingComplete(stream, params);
        // exchange returns the old value, so only the first call finds false and raises. The frame
        // was recorded just before, which is why the test counts two frames.
        if (!broken_.exchange(true))
            throw std::runtime_error("listener broke");
    }

private:
    std::atomic<bool> broken_ = false;
};

TEST_F(EncOSOGLRenderContextTest, AListenerThatRaisesIsReportedOnceAndLaterFramesAreTold) {
    JtErrorState::setKeepErrors(true);
    BrokenOnceCollector broken;
    context_->setEncodingCompleteListener(&broken);
    context_->setEncodingParams(raw(false, 1.0f));
    ReportedFailures reported;
    reported.after(context_->swapBuffers());
    reported.after(context_->swapBuffers());
    // The last place where the failure can surface. It also ends the encoder thread before the
    // local listener goes out of scope.
    reported.after(context_->unbind());
    ASSERT_EQ(reported.errors.size(), 1u);
    EXPECT_EQ(reported.errors[0].condition(), "listener broke");
    EXPECT_EQ(broken.frames().size(), 2u);
}

} // namespace
