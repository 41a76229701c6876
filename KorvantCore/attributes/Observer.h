// An observer of one attribute of a model object, for what shows or records a value: it names
// the attribute by a path from its context object, registers with the object that holds it, and
// keeps the value last read. A notified observer reads the value when it is told of a change; a
// polled one reads it on every request and registers only to hear of deletion and renaming.
// Until it is connected, and once its object is gone, its value is the text "(?)".
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <string>

class NwObj;
class TolvaneObject;

class KORVANT_CORE_API Observer : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    enum Mode : int {
        keepMode = 0,
        notified = 1,
        polled = 2,
    };
    static constexpr const char* unconnectedText = "(?)";

    // Paths are resolved from the context object.
    explicit Observer(NwObj* context);
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    ~Observer() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    // Watches the attribute that the path text names (ChannelPath); keepMode keeps the mode. False
    // when nothing can be watched there; the observer is then unconnected.
    bool connect(const char* text, int mode);
    void disconnect();
    bool isConnected() const { return watched_ != nullptr; }
    // The value last read; a polled observer reads it first.
    const TransientObject& currentValue();
    int mode() const { return mode_; }
    TolvaneObject* watchedObject() const { return watched_; }
    const ZYQ_TableString& memberName() const { return member_; }
    const std::string& attributeText() const { return attributeText_; }

    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;
    // The registration went over to another object that took the watched one's links.
    void watchedObjectMoved(TolvaneObject* object) { watched_ = object; }

    // The member of the object by name into the value, as a method reads it.
    static void readAttribute(TolvaneObject& object, const ZYQ_TableStringEntry* name,
                              TransientObject& into);

protected:
    // The value read after a change notice.
    virtual void valueChanged() {}
    NwObj* context() const { return context_; }

private:
    // A member that can be read registers the observer on the object for its notices only;
    // null for a method or a member that cannot be read.
    TolvaneObject* registerPolled(TolvaneObject& object, ZYQ_TableStringEntry* name);
    void readWatched();
    void forget();

    ZYQ_TableString member_;
    ZYQ_TableString subMember_;
    int mode_ = notified;
    TransientObject cached_;
    TolvaneObject* watched_ = nullptr;
    std::uint64_t id_ = 0;
    NwObj* context_;
    std::string attributeText_;
};
