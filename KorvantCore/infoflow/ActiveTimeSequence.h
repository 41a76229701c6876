// A time sequence that records a value during a run: it watches the attribute that its path
// names, or a formula, and appends a row (absolute time, value) at every change of the value
// or, while sampling, once per sampling period. It is the list of the time-sequence object in a
// frame. Recording starts on activation, after every reset and after loading an active
// sequence; derived sequences take the sampling switch, the period and the path of their
// origin until they set their own.
#pragma once

#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/registry/ListFactory.h"
#include "KorvantCore/registry/ListKindFactory.h"

#include <cstdint>
#include <memory>
#include <string>

class EventCtl;
class PrimitiveInputChannel;

class KORVANT_CORE_API ActiveTimeSequence : public TimeSequence {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static MemberTable members;
    static const ListFactory::Registration factory;
    // New variables and attributes of the list kind "sequence" hold a recorder.
    static const ListKindFactory::Registration kindFactory;

    static constexpr std::int32_t sampleEventType = 34;

    // Without a prototype: mode 3 an empty shell for the reader, any other a new sequence that
    // owns its recording settings. From a prototype the settings are copied; mode 2 owns them
    // all, mode 4 what the prototype owns, others none.
    ActiveTimeSequence(const ActiveTimeSequence* prototype, int creationMode);
    ~ActiveTimeSequence() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    List* clone(int mode) const override { return new ActiveTimeSequence(this, mode); }
    const char* classKeyword() const override { return "aktiveTimeSequ"; }
    ListEditor* createEditor() override;

    bool isActive() const { return (flags_ & activeFlag) != 0; }
    bool isSampling() const { return (flags_ & sampleFlag) != 0; }
    double period() const { return period_; }
    const std::string& path() const { return path_; }
    bool ownsSampling() const { return (flags_ & ownSampleFlag) != 0; }
    bool ownsPeriod() const { return (flags_ & ownPeriodFlag) != 0; }
    bool ownsPath() const { return (flags_ & ownPathFlag) != 0; }
    // Whether rows are being recorded: active, a path set, and watching or sampling with a
    // period above 0, bound to what the path names.
    bool isRecording() const { return channel_ != nullptr; }

    // Stores Active and starts or stops recording.
    void applySettings(bool active);
    // Each stores its setting as own, hands it to the derived sequences that inherit it and
    // applies the settings again.
    void setSampling(bool on);
    void setPeriod(double seconds);
    void setPath(const std::string& text);
    enum class Setting { sampling, period, path };
    // The recording setting is the origin's again: no longer own, handed down, and the settings
    // applied again.
    void followOrigin(Setting which, const ActiveTimeSequence& origin);
    using TimeSequence::followOrigin;
    // Appends one row with the controller's absolute time and the channel's value.
    void record(EventCtl* controller);

    // Recorded rows stay; the sampling starts again at the reset time.
    void simReset(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    // The channel tells of a change of the watched value (1) or of its object going (0).
    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool accessMember(MemberAccess& request) override;

    // "aktiveTimeSequ {", the sequence's keys, the own recording settings, "}".
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;
    bool writeListFileBody(ObjFileWriter& writer) override;
    void afterLoad(int phase) override;
    // The recording settings, then the sequence's, inherited from elsewhere than the new
    // origin become own.
    void reparent(const NwObj* newOrigin, const List* newOriginList,
                  std::vector<const MemberRow*>& memberRows, bool fromCarrier) override;
    // The recording settings, then the sequence's, that are not own are the other's.
    void copySharedFrom(const List& other) override;

private:
    enum Flag : std::uint32_t {
        activeFlag = 0x01,
        ownSampleFlag = 0x02,
        ownPathFlag = 0x04,
        ownPeriodFlag = 0x08,
        sampleFlag = 0x10,
        allOwnFlags = ownSampleFlag | ownPathFlag | ownPeriodFlag,
    };

    // The controller of the frame that holds the owning object; null without one.
    EventCtl* controller() const;
    // Binds the path when the settings allow recording; a sampling sequence takes its first
    // sample at once when asked to.
    void startRecording(EventCtl* events, bool firstSampleNow);
    void scheduleSample(EventCtl& controller, double delay);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    void writeOwnKeys(ObjFileWriter& writer) const;
    enum RecorderAspect : int { aspectSampling = 8, aspectPeriod = 9, aspectPath = 10 };
    bool ownsAspect(int aspect) const override;
    void takeAspect(const TimeSequence& origin, int aspect) override;
    void ownAspect(int aspect) override;

    std::uint32_t flags_ = 0;
    double period_ = 0;
    std::string path_;
    std::unique_ptr<PrimitiveInputChannel> channel_;
};
