// The off-screen render context that can hand every finished frame to an encoder: each buffer
// swap captures the frame and queues it (at most two wait) for the context's own encoder thread
// "ImgCoder", which turns it into raw pixels, a PNG or a JPEG image in a memory stream and tells
// a listener. Encoding is off until a format is set; while off the context is its base.
#pragma once

#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/jt/JtImage.h"
#include "platform/jt/JtMemoryByteStream.h"
#include "platform/jt/JtMutex.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtStdException.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Jt {

enum H264Profile : std::int32_t {
    Broadway_HiQuality = 0,
    Broadway_MedQuality = 1,
    Broadway_LowQuality = 2,
    Config_File = 3,
};

// A counted image: frames travel between the rendering and the encoder thread as these.
class FENSTREL_API ImageObj : public JtRefCounted, public JtImage {};

class FENSTREL_API EncOSOGLRenderContext : public JtOSOGLRenderContext {
public:
    enum EncodingFormat : std::int32_t {
        None = 0,
        Raw = 1,
        Png = 2,
        Jpeg = 3,
        H264 = 4,
        H264_CUDA = 5,
        H264_Kepler = 6,
    };
    // All zero means None.
    struct EncodingParams {
        EncodingFormat eEncFmt = None;
        union {
            struct {
                bool bAlpha;
                float fDownsampleFrac;
            } Raw;
            struct {
                bool bAlpha;
                float fDownsampleFrac;
            } Png;
            struct {
                std::int32_t iQuality;
            } Jpg;
            struct {
                H264Profile eProfile;
            } H264;
        } Params{};
    };
    // Told on the encoder thread; the stream's bytes hold until the next frame is started. An
    // empty frame comes with a null stream and all-zero parameters.
    class EncodingCompleteListener {
    public:
        virtual ~EncodingCompleteListener() = default;
        virtual void encodingComplete(JtMemoryByteStream* stream, const EncodingParams& params) = 0;
    };

    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    const JtType* type() const override { return classType(); }
    static void constructType();
    static void destructType();
    static JtRef<JtBase> createInstance();

    EncOSOGLRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes, std::int32_t pipe);

    // Waits until every queued frame is encoded, then applies the parameters, starting the
    // encoder thread or, for None, ending it. Wrong parameters raise Jt::StdException, and so
    // does a frame that failed on the encoder thread since the last report (see swapBuffers).
    void setEncodingParams(const EncodingParams& params);
    const EncodingParams& encodingParams() const { return _tEncParams; }
    // Not owned; null removes it.
    void setEncodingCompleteListener(EncodingCompleteListener* listener);

    using JtOSOGLRenderContext::swapBuffers;
    // Captures and queues the frame (waiting for room while two frames wait), then swaps. A frame
    // whose encoding or listener raised on the encoder thread is reported here, on the rendering
    // thread, through the error state (false while it keeps errors); the listener is not told of
    // a frame that failed to encode.
    bool swapBuffers(std::uint32_t bufferPlanes) override;
    // Ends encoding first; false with a failure reported as swapBuffers reports it.
    bool unbind();

    void resetTime();
    // Nothing is timed on the rendering thread, so this stays 0.
    double timeRender() const { return _dTimeRender.load(); }
    double timeEncode() const { return _dTimeEncode.load(); }
    double timeListen() const { return _dTimeListen.load(); }

protected:
    ~EncOSOGLRenderContext() override;

    static void s_EncoderKickoff(void* context);

private:
    // Marks the end of a listener call, also when the listener raises.
    class TellingEnds {
    public:
        explicit TellingEnds(EncOSOGLRenderContext& context) : context_(context) {}
        TellingEnds(const TellingEnds&) = delete;
        TellingEnds& operator=(const TellingEnds&) = delete;
        ~TellingEnds();

    private:
        EncOSOGLRenderContext& context_;
    };

    void _applyEncodingParams(const EncodingParams& params);
    // Starts the encoder thread and waits for its start signal; on failure encoding is off.
    void _startEncoder(std::unique_lock<JtMutex>& lock);
    // Keeps the first failure of the encoder thread until the rendering thread reports it.
    void _keepEncoderFailure(std::exception_ptr failure);
    // Raises (or keeps, through the error state) the failure kept; false when there was one.
    bool _reportEncoderFailure();
    // The frame read from the viewport into a recycled image, scaled where asked.
    JtRef<ImageObj> _captureFrame(bool alpha, float scale);
    void _encoderLoop();
    // Encodes a non-empty frame into the output stream.
    void _encode(const ImageObj& image, const EncodingParams& params);
    double _now() const;

    std::thread _tEncoderThread;
    JtMutex _tEncoderMutex;
    std::condition_variable _tEncoderCV;
    bool _bStartSignal = false;
    std::unique_ptr<JtMemoryByteStream> _pOutStream;
    std::array<JtRef<ImageObj>, 2> _apSrcImg;
    std::vector<JtRef<ImageObj>> _vpFreeImg;
    std::uint32_t _nSrcImg = 0;
    EncodingParams _tEncParams;
    EncodingCompleteListener* _pListener = nullptr;
    // The encoder thread is telling a listener.
    bool _bTelling = false;
    std::optional<StdException> _tEncoderFailure;
    std::chrono::steady_clock::time_point _tChron = std::chrono::steady_clock::now();
    // Written by the encoder thread, read by any.
    std::atomic<double> _dTimeRender = 0.0;
    std::atomic<double> _dTimeEncode = 0.0;
    std::atomic<double> _dTimeListen = 0.0;
};

} // namespace Jt
