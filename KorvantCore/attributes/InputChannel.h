// The source of a value that a display or a time sequence shows or records: an expression that
// names an attribute by a path, watched through the object that holds it, or, for a polled
// channel whose text names nothing, a formula of the method language. The owner hears of each
// change through its own NotifyObserver with registration id 0.
#pragma once

#include "KorvantCore/attributes/Observer.h"

#include <memory>
#include <string>

class Formula;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API InputChannel : public Observer {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    InputChannel(Object* owner, NwObj* context);
    ~InputChannel() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;

    // Keeps the text and watches what it names, polled or notified; true when usable.
    virtual bool setExpression(const char* text, bool polled);
    // Connects the kept text again.
    bool reconnect(bool polled);
    const std::string& expression() const { return expression_; }
    virtual std::size_t dataMemUsage() const;

    void NotifyObserver(std::uint64_t id, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    // The expression and whether it is polled; reading connects it again.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);

protected:
    void valueChanged() override;
    void tellOwner(SubjectMessage message, const ZYQ_TableString* name);
    bool connectExpression(int mode);
    Object* owner() const { return owner_; }

    std::string expression_;
    bool warned_ = false;
    std::unique_ptr<Formula> formula_;

private:
    Object* owner_;
};
