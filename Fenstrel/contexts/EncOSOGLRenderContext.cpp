/*
 * Encodes the frames of an off-screen context on a thread of its own. A swap reads the frame into
 * an image and queues it in one of two slots; the encoder thread takes it out, writes it to the
 * single output stream and tells the listener. One mutex guards the parameters, the queue, the
 * spare images and the flags, and one condition variable announces changes to them. Failures on
 * the encoder thread are kept and reported by the next swap, parameter change or unbind.
 */
#include "Fenstrel/contexts/EncOSOGLRenderContext.h"

#include "Fenstrel/contexts/JtFrameImageWriter.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtFactory.h"
#include "platform/jt/JtStdException.h"

#include <pthread.h>

namespace Jt {

namespace {

constexpr const char* setParamsSignature =
    "void __cdecl Jt::EncOSOGLRenderContext::setEncodingParams(const struct "
    "Jt::EncOSOGLRenderContext::EncodingParams &)";
constexpr const char* encoderSignature =
    "static unsigned int __cdecl Jt::EncOSOGLRenderContext::s_EncoderKickoff(void *)";

JtType& encodingTypeRecord() {
    static JtType s_jtType("Jt::EncOSOGLRenderContext");
    return s_jtType;
}

constexpr JtTypeId encodingTypeId = JtTypeId::fromGuid(
    0x6292E41Bu, 0x8EB2, 0x4632, {0xBC, 0xC0, 0x54, 0xF9, 0x3F, 0xEB, 0xE6, 0xE5});

// Zero and NaN fail the first comparison; 1 passes and means no scaling.
bool isFraction(float value) {
    return value > 0.0f && value <= 1.0f;
}

bool isH264(EncOSOGLRenderContext::EncodingFormat format) {
    return format == EncOSOGLRenderContext::H264 || format == EncOSOGLRenderContext::H264_CUDA ||
           format == EncOSOGLRenderContext::H264_Kepler;
}

// Raises the first condition the parameters break.
void validate(const EncOSOGLRenderContext::EncodingParams& p) {
    using Ctx = EncOSOGLRenderContext;
    // The cast turns a negative value into a very large one, so a single comparison rejects both
    // ends. It relies on H264_Kepler having the highest value of the formats.
    if (static_cast<std::uint32_t>(p.eEncFmt) > Ctx::H264_Kepler)
        throw makeStdException(
            setParamsSignature,
            "rEncParams.eEncFmt == None || rEncParams.eEncFmt == Png || rEncParams.eEncFmt == "
            "Jpeg || rEncParams.eEncFmt == Raw || rEncParams.eEncFmt == H264 || "
            "rEncParams.eEncFmt == H264_CUDA || rEncParams.eEncFmt == H264_Kepler",
            1);
    if (p.eEncFmt == Ctx::Raw && !isFraction(p.Params.Raw.fDownsampleFrac))
        throw makeStdException(setParamsSignature,
                               "rEncParams.Params.Raw.fDownsampleFrac > 0.0f && "
                               "rEncParams.Params.Raw.fDownsampleFrac <= 1.0f",
                               1);
    if (p.eEncFmt == Ctx::Png && !isFraction(p.Params.Png.fDownsampleFrac))
        throw makeStdException(setParamsSignature,
                               "rEncParams.Params.Png.fDownsampleFrac > 0.0f && "
                               "rEncParams.Params.Png.fDownsampleFrac <= 1.0f",
                               1);
    // The same cast rejects negative qualities: -1 becomes 4294967295. Both 0 and 100 are allowed.
    if (p.eEncFmt == Ctx::Jpeg && static_cast<std::uint32_t>(p.Params.Jpg.iQuality) > 100)
        throw makeStdException(setParamsSignature, "rEncParams.Params.Jpg.iQuality <= 100", 1);
    // This system has no GPU encoder manager, so no H.264 encoder is ever available.
    if (isH264(p.eEncFmt))
        throw makeStdException(setParamsSignature, "GPGPUMgr::Instance()->hasH264Encoder()", 5);
}

} // namespace

const JtType* EncOSOGLRenderContext::classType() {
    return &encodingTypeRecord();
}

void EncOSOGLRenderContext::constructType() {
    encodingTypeRecord().define(encodingTypeId, JtOSOGLRenderContext::classType(),
                                sizeof(EncOSOGLRenderContext), createInstance);
    JtFactory::addType(&encodingTypeRecord());
}

void EncOSOGLRenderContext::destructType() {
    JtFactory::removeType(&encodingTypeRecord());
    encodingTypeRecord().undefine();
}

JtRef<JtBase> EncOSOGLRenderContext::createInstance() {
    return nullptr;
}

EncOSOGLRenderContext::EncOSOGLRenderContext(std::uint32_t bufferConfig, std::uint32_t bufferTypes,
                                             std::int32_t pipe)
    : JtOSOGLRenderContext(bufferConfig, bufferTypes, pipe),
      _pOutStream(std::make_unique<JtMemoryByteStream>()) {}

// Turning encoding off encodes what is still queued and joins the thread. This has to happen
// before the members go, because the thread uses them and destroying a joinable std::thread ends
// the process.
EncOSOGLRenderContext::~EncOSOGLRenderContext() {
    _applyEncodingParams({});
}

// Validation comes first, so refused parameters leave the running encoding untouched. The report
// at the end may concern a frame captured under the earlier parameters.
void EncOSOGLRenderContext::setEncodingParams(const EncodingParams& params) {
    validate(params);
    _applyEncodingParams(params);
    _reportEncoderFailure();
}

void EncOSOGLRenderContext::_applyEncodingParams(const EncodingParams& params) {
    std::unique_lock lock(_tEncoderMutex);
    // Every queued frame is encoded with the parameters it was captured for.
    _tEncoderCV.wait(lock, [this] { return _nSrcImg == 0; });
    // The queue is empty here, but the last frame may still be in work. The encoder copied its
    // parameters when it took that frame, so a change from Png to Jpeg does not affect it.
    _tEncParams = params;
    if (params.eEncFmt != None && !_tEncoderThread.joinable())
        _startEncoder(lock);
    // Wakes an encoder that sleeps on an empty queue, so that it sees the new parameters or the
    // order to stop.
    _tEncoderCV.notify_all();
    // The mutex must be free before the join, as the encoder needs it to reach its exit. After the
    // join the thread is no longer joinable, and a later format starts a new one.
    lock.unlock();
    if (params.eEncFmt == None && _tEncoderThread.joinable())
        _tEncoderThread.join();
}

// Called with the mutex held. The new thread needs that mutex to give its signal, and gets it only
// when the wait below lets go.
void EncOSOGLRenderContext::_startEncoder(std::unique_lock<JtMutex>& lock) {
    // Without a running encoder, frames would be queued that nobody takes and the next swaps
    // would wait for room for ever: encoding stays off.
    _bStartSignal = false;
    try {
        _tEncoderThread = std::thread(s_EncoderKickoff, this);
    } catch (...) {
        _tEncParams = {};
        throw;
    }
    // The predicate keeps an early wake-up from passing for the signal; the wait gives up after 5
    // seconds in all.
    if (_tEncoderCV.wait_for(lock, std::chrono::milliseconds(5000),
                             [this] { return _bStartSignal; }))
        return;
    // A thread that arrives after the time limit finds the format None and returns at once, which
    // lets the join below finish.
    _tEncParams = {};
    _tEncoderCV.notify_all();
    lock.unlock();
    _tEncoderThread.join();
    throw makeStdException(setParamsSignature, "bSigRecv", 5);
}

void EncOSOGLRenderContext::setEncodingCompleteListener(EncodingCompleteListener* listener) {
    std::unique_lock lock(_tEncoderMutex);
    _pListener = listener;
    // Once this returns the caller may destroy the listener it replaced, so a call to it still
    // under way ends first; the listener itself may replace itself while it is told.
    if (std::this_thread::get_id() != _tEncoderThread.get_id())
        _tEncoderCV.wait(lock, [this] { return !_bTelling; });
}

// Encoding ends before the context is unbound. The failure is reported last, so a report that
// raises still leaves the context unbound.
bool EncOSOGLRenderContext::unbind() {
    _applyEncodingParams({});
    JtRenderContext::unbind();
    return _reportEncoderFailure();
}

// Runs on the encoder thread and turns whatever was raised into a StdException; one that already
// is keeps its own condition and code. Of several failures before the next report, only the first
// is kept.
void EncOSOGLRenderContext::_keepEncoderFailure(std::exception_ptr failure) {
    std::optional<StdException> kept;
    try {
        std::rethrow_exception(failure);
    } catch (const StdException& error) {
        kept = error;
    } catch (const std::exception& error) {
        kept = makeStdException(encoderSignature, error.what(), 1);
    } catch (...) {
        kept = makeStdException(encoderSignature, "unknown exception", 1);
    }
    std::lock_guard lock(_tEncoderMutex);
    if (!_tEncoderFailure)
        _tEncoderFailure = std::move(kept);
}

bool EncOSOGLRenderContext::_reportEncoderFailure() {
    std::optional<StdException> failure;
    {
        // The failure is taken out under the mutex but reported after it is free, so the encoder
        // is not held up. Emptying the slot also means that each failure is reported once.
        std::lock_guard lock(_tEncoderMutex);
        failure.swap(_tEncoderFailure);
    }
    if (!failure)
        return true;
    JtErrorState::rethrowError(*failure);
    return false;
}

void EncOSOGLRenderContext::resetTime() {
    _dTimeRender = 0.0;
    _dTimeEncode = 0.0;
    _dTimeListen = 0.0;
}

// Takes the mutex itself, so the loop lets go of it before making this object and takes it again
// only after the object is gone. It also runs when the listener raises.
EncOSOGLRenderContext::TellingEnds::~TellingEnds() {
    std::lock_guard lock(context_._tEncoderMutex);
    context_._bTelling = false;
    context_._tEncoderCV.notify_all();
}

double EncOSOGLRenderContext::_now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _tChron).count();
}

// The caller holds the mutex, because the encoder puts finished images back into the same list of
// spares.
JtRef<ImageObj> EncOSOGLRenderContext::_captureFrame(bool alpha, float scale) {
    JtRef<ImageObj> image;
    if (_vpFreeImg.empty()) {
        image = JtRef<ImageObj>(new ImageObj);
    } else {
        image = std::move(_vpFreeImg.back());
        _vpFreeImg.pop_back();
    }
    const JtPixelFormat format{alpha ? JT_PXLFMT_RGBA : JT_PXLFMT_RGB};
    const Viewport& view = viewport();
    // An empty frame has nothing to read; a failed read queues the frame as allocated.
    if (!image->allocateImage(format, JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE},
                              static_cast<std::uint16_t>(view[2]),
                              static_cast<std::uint16_t>(view[3]))) {
        // A size of zero marks the frame as empty for the encoder, which then skips encoding and
        // passes the listener a null stream.
        image->width = image->height = 0;
        return image;
    }
    try {
        readPixels(view[0], view[1], view[2], view[3], JT_BUFFER_COLOR | JT_BUFFER_FRONT, format,
                   JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE}, image->levelBuffer(0),
                   static_cast<std::int32_t>(image->levelBufferBytes(0)));
    } catch (const StdException&) {
    }
    // Sizes are cut to whole pixels: at a scale of 0.5, 101 by 75 becomes 50 by 37.
    if (scale < 1.0f)
        image->scaleImage(static_cast<std::uint16_t>(static_cast<float>(image->width) * scale),
                          static_cast<std::uint16_t>(static_cast<float>(image->height) * scale));
    return image;
}

// The frame is captured before the base swaps. Under None nothing is queued and this is a plain
// swap.
bool EncOSOGLRenderContext::swapBuffers(std::uint32_t bufferPlanes) {
    {
        std::unique_lock lock(_tEncoderMutex);
        const EncodingParams& p = _tEncParams;
        if (p.eEncFmt == Raw || p.eEncFmt == Png || p.eEncFmt == Jpeg) {
            const bool alpha = p.eEncFmt == Raw   ? p.Params.Raw.bAlpha
                               : p.eEncFmt == Png ? p.Params.Png.bAlpha
                                                  : false;
            const float scale = p.eEncFmt == Raw   ? p.Params.Raw.fDownsampleFrac
                                : p.eEncFmt == Png ? p.Params.Png.fDownsampleFrac
                                                   : 1.0f;
            JtRef<ImageObj> image = _captureFrame(alpha, scale);
            // No frame is dropped: the rendering thread waits for room.
            while (_nSrcImg >= 2) {
                // The mutex is released during each pause, since the encoder needs it to take a
                // frame and make room.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                lock.lock();
            }
            // The count is 0 or 1 here, so it is also the index of the first free slot.
            _apSrcImg[_nSrcImg] = std::move(image);
            ++_nSrcImg;
        }
        _tEncoderCV.notify_all();
    }
    const bool swapped = JtOSOGLRenderContext::swapBuffers(bufferPlanes);
    // The report is called first, so a kept failure is brought out even when the swap itself
    // failed.
    return _reportEncoderFailure() && swapped;
}

void EncOSOGLRenderContext::s_EncoderKickoff(void* context) {
    pthread_setname_np(pthread_self(), "ImgCoder");
    static_cast<EncOSOGLRenderContext*>(context)->_encoderLoop();
}

void EncOSOGLRenderContext::_encoderLoop() {
    std::unique_lock lock(_tEncoderMutex);
    // Everything up to the first wait happens under the mutex, so the starter sees the signal only
    // after the parameters were read.
    EncodingParams params = _tEncParams;
    _bStartSignal = true;
    _tEncoderCV.notify_all();
    if (_tEncParams.eEncFmt == None)
        return;
    for (;;) {
        // With nothing queued the thread sleeps, unless encoding was turned off; it then goes on
        // to the exit at the end of the loop. A wake-up without cause only leads to another round.
        if (_nSrcImg == 0) {
            if (_tEncParams.eEncFmt != None)
                _tEncoderCV.wait(lock);
            params = _tEncParams;
        }
        if (_nSrcImg > 0 && params.eEncFmt != None) {
            lock.unlock();
            const double start = _now();
            lock.lock();
            // A frame is queued under the parameters it was captured for: they change only while
            // the queue is empty, which it also is while the frame before is being encoded.
            params = _tEncParams;
            // The older frame is always in slot 0. With two queued, the second moves down and the
            // count goes from 2 to 1; the notification reaches a parameter change that waits for
            // 0.
            JtRef<ImageObj> image = std::move(_apSrcImg[0]);
            std::swap(_apSrcImg[0], _apSrcImg[1]);
            --_nSrcImg;
            _tEncoderCV.notify_all();
            lock.unlock();
            // Every queued frame has an image: only the image formats queue frames.
            const bool empty = image->width == 0 || image->height == 0;
            // An exception must not leave this thread, which would end the process: the
            // failure waits for the rendering thread, and the listener does not hear of the frame.
            bool encoded = true;
            if (!empty) {
                try {
                    _encode(*image, params);
                } catch (...) {
                    encoded = false;
                    _keepEncoderFailure(std::current_exception());
                }
            }
            // Once the image is among the spares, the rendering thread may refill it, so nothing
            // below reads it again.
            lock.lock();
            if (!empty)
                _vpFreeImg.push_back(image);
            _tEncoderCV.notify_all();
            // The listener is read and _bTelling set under one lock, so
            // setEncodingCompleteListener cannot replace the listener in between and return too
            // early.
            EncodingCompleteListener* listener = encoded ? _pListener : nullptr;
            _bTelling = listener != nullptr;
            lock.unlock();
            _dTimeEncode = _dTimeEncode + (_now() - start);
            if (listener) {
                // The stream stays valid for the listener during the call, as the next frame is
                // encoded only after it returns. Its time is counted apart from the encoding time.
                const TellingEnds ends(*this);
                const double listenStart = _now();
                try {
                    if (empty)
                        listener->encodingComplete(nullptr, EncodingParams{});
                    else
                        listener->encodingComplete(_pOutStream.get(), params);
                } catch (...) {
                    _keepEncoderFailure(std::current_exception());
                }
                _dTimeListen = _dTimeListen + (_now() - listenStart);
            }
            lock.lock();
        }
        // The thread ends only when encoding is off and the queue is empty, so no captured frame
        // is lost at the stop.
        if (_tEncParams.eEncFmt == None && _nSrcImg == 0)
            return;
    }
}

// The one stream is reused, so the bytes of the frame before are cleared first. Nothing is
// returned: a failure leaves as an exception, which the loop keeps.
void EncOSOGLRenderContext::_encode(const ImageObj& image, const EncodingParams& params) {
    JtMemoryByteStream& stream = *_pOutStream;
    stream.clearWritten();
    stream.lock();
    stream.open();
    // A writer that raises leaves the stream closed and unlocked for the next frame.
    struct Closing {
        // Closes before unlocking, the reverse of the order above, on a normal end as well.
        JtMemoryByteStream& stream;
        ~Closing() {
            stream.close();
            stream.unlock();
        }
    } closing{stream};
    switch (params.eEncFmt) {
    case Raw:
        stream.writeBytes(image.apLevelData[0], image.levelBytes(0));
        break;
    case Png:
        JtFrameImageWriter::writePng(image, stream);
        break;
    case Jpeg:
        JtFrameImageWriter::writeJpeg(image, params.Params.Jpg.iQuality, stream);
        break;
    default:
        // Only the image formats queue frames.
        break;
    }
}

} // namespace Jt
