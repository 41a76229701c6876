// What a sensor of a line and a level sensor of a tank hold and do alike: the list that holds
// it, its origin (found by its object number when the model is relocated), its id, position,
// flags and control. A sensor of a derived object takes each setting from its origin until it
// sets its own, which the own bits of its flags say. Self names its flags: `valueBits`, `ownBits`
// and `ownControl`, the own bit of the control; it keeps its member and keyword tables, reads
// its other keys in `readKey` and answers its other members in `readMember` and `writeMember`.
#pragma once

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

// A boolean setting of a sensor block, read and written alike: its keyword, value bit and own
// bit.
struct SensorSwitchKey {
    std::int32_t keyword;
    const char* name;
    std::uint32_t bit;
    std::uint32_t own;
};

template <class Self, class Owner> class SensorCore : public TolvaneObject {
public:
    // The keys of a sensor block that every sensor reads alike; a sensor's own keys follow.
    enum CommonKey : std::int32_t {
        selfKey = 1,
        originKey,
        idKey,
        positionKey,
        ctrlKey,
        firstOwnKey,
    };
    // The members every sensor answers alike.
    enum CommonRow : std::int32_t { rowOrigin = 3, rowId = 4 };

    std::unique_ptr<MemberList> memberTable() override {
        return Self::members.collectVisibleMembers(std::make_unique<MemberList>());
    }
    bool accessMember(MemberAccess& request) override {
        return Self::members.accessMember(
            request,
            [&](std::int32_t id) {
                Self& self = static_cast<Self&>(*this);
                if (request.mode == MemberAccess::assignment)
                    return self.writeMember(id, request);
                return readCommonMember(id, request) || self.readMember(id, request);
            },
            [] { return false; });
    }
    // The path of the list's object and ".sensorID(<id>)".
    std::optional<std::string> getPath() const override {
        std::string path;
        appendPath(path);
        return path;
    }
    // Into the text as it stands: the trace writes it at every event the sensor sends.
    std::uint32_t appendPathTo(std::string& buffer, bool valueWanted) override {
        if (valueWanted)
            return TolvaneObject::appendPathTo(buffer, valueWanted);
        appendPath(buffer);
        return 0;
    }
    void appendPath(std::string& buffer) const {
        if (owner_)
            owner_->appendPath(buffer);
        buffer += ".sensorID(";
        char digits[16];
        buffer.append(digits, std::to_chars(digits, digits + sizeof digits, id_).ptr);
        buffer += ')';
    }

    Owner* owner() const { return owner_; }
    void setOwner(Owner* owner) { owner_ = owner; }
    Self* origin() const { return origin_; }
    // Only as a derived sensor relinked to a new origin's sensor of its id.
    void setOrigin(Self* origin) { origin_ = origin; }
    std::int32_t id() const { return id_; }
    void setId(std::int32_t id) { id_ = id; }
    // The id changes here and in the sensors of the derived objects that carried the old one.
    void setIdEverywhere(std::int32_t id) {
        if (owner_)
            owner_->passIdChange(id_, id);
        id_ = id;
    }
    bool hasFlag(std::uint32_t flag) const { return (flags_ & flag) != 0; }
    void setFlag(std::uint32_t flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    // As stored.
    double position() const { return position_; }
    const PathVar* control() const { return control_; }
    // The control made own and set: a text is read as a path, an object linked, void clears.
    void setControl(const TransientObject& value) {
        makeControlOwn();
        if (value.getKind() == TransientObject::kindVoid)
            control_->clear();
        else
            control_->assignValue(value);
    }

protected:
    // A sensor of its own: every setting own, the flags given, at 0, with an empty control.
    SensorCore(Owner* owner, std::uint32_t flags)
        : owner_(owner), control_(PathVar::create()), flags_(flags | Self::ownBits) {}
    // From the source in the object model's construction mode: a new class sets every setting
    // itself, a duplicate or copy keeps the source's origin and own bits, anything else derives
    // from the source.
    SensorCore(Owner* owner, const Self& source, int mode)
        : owner_(owner), position_(source.position_), control_(source.control_), id_(source.id_),
          flags_(source.flags_ & Self::valueBits) {
        if (mode == NwObj::modeNewClass) {
            flags_ |= Self::ownBits;
        } else if (mode == NwObj::modeDuplicate || mode == NwObj::modeCopy) {
            origin_ = source.origin_;
            flags_ |= source.flags_ & Self::ownBits;
        } else {
            origin_ = const_cast<Self*>(&source);
        }
        if (hasFlag(Self::ownControl) && control_)
            control_ = PathVar::createCopy(*control_);
    }
    ~SensorCore() override {
        if (hasFlag(Self::ownControl))
            PathVar::destroy(control_);
    }
    SensorCore(const SensorCore&) = delete;
    SensorCore& operator=(const SensorCore&) = delete;

    // A sensor block, "Sensor" consumed: id 1, the flags given and no control until the keys
    // say otherwise; `Self::readKey` takes the keys of its own, an unknown key is skipped.
    static Self* readBlock(ObjFileReader& reader, Owner* owner, std::uint32_t flags) {
        auto* sensor = new Self(owner);
        PathVar::destroy(sensor->control_);
        sensor->control_ = nullptr;
        sensor->id_ = 1;
        sensor->flags_ = flags;
        while (const char* keyword = reader.nextBlockKeyword()) {
            const std::int32_t key = Self::keywords.find(keyword);
            if (key == 0) {
                reader.skipKeyword();
                continue;
            }
            reader.consumeKeyword();
            switch (key) {
            case selfKey:
                ObjFileReader::registerSavedObject(sensor, static_cast<int>(reader.readHex()));
                break;
            case originKey:
                sensor->originNumber_ = reader.readHex64();
                break;
            case idKey:
                sensor->id_ = reader.readInt();
                break;
            case ctrlKey:
                PathVar::destroy(sensor->control_);
                sensor->control_ = PathVar::readNew(reader);
                sensor->setFlag(Self::ownControl, true);
                break;
            default:
                sensor->readKey(key, reader);
                break;
            }
        }
        return sensor;
    }
    // "Sensor {", "this" and the origin and id where they are not the defaults.
    void writeHead(ObjFileWriter& writer) {
        writer.beginBlock("Sensor");
        writer.writeKeyword("this");
        writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(this)));
        if (origin_) {
            writer.writeKeyword("origin");
            writer.writeObjectRef(origin_);
        }
        if (id_ != 1) {
            writer.writeKeyword("id");
            writer.writeSpacedInt(id_);
        }
    }
    // The switch of the key takes the value read and becomes own; nothing for another key.
    void readSwitch(std::span<const SensorSwitchKey> switches, std::int32_t key,
                    ObjFileReader& reader) {
        for (const SensorSwitchKey& each : switches)
            if (each.keyword == key) {
                setFlag(each.bit, reader.readBool());
                setFlag(each.own, true);
            }
    }
    // Each own switch with its value.
    void writeSwitches(std::span<const SensorSwitchKey> switches, ObjFileWriter& writer) const {
        for (const SensorSwitchKey& each : switches)
            if (hasFlag(each.own)) {
                writer.writeKeyword(each.name);
                writer.writeBool(hasFlag(each.bit));
            }
    }
    void writeControl(ObjFileWriter& writer) const {
        if (hasFlag(Self::ownControl)) {
            writer.writeKeyword("ctrl");
            PathVar::writeTo(control_, writer);
        }
    }
    // The origin read as an object number is found; an own control is relocated.
    void relocateOriginAndControl() {
        if (originNumber_) {
            Object* found =
                originNumber_ <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                    ? ObjFileReader::lookupSavedObject(static_cast<int>(originNumber_), true)
                    : nullptr;
            origin_ = dynamic_cast<Self*>(found);
            if (!origin_)
                reportMissingRelocation(originNumber_);
            originNumber_ = 0;
        }
        if (hasFlag(Self::ownControl) && control_)
            control_->relocate();
    }
    // Without an origin after loading, every setting is own and a control is there.
    void ownAllWithoutOrigin() {
        if (origin_)
            return;
        flags_ |= Self::ownBits;
        if (!control_)
            control_ = PathVar::create();
    }
    void makeControlOwn() {
        if (!hasFlag(Self::ownControl) || !control_)
            control_ = control_ ? PathVar::createCopy(*control_) : PathVar::create();
        setFlag(Self::ownControl, true);
    }
    // A control that differs from the other's becomes own with the other's path.
    void takeControlOf(const Self& other) {
        const PathVar none{};
        const PathVar& theirs = other.control_ ? *other.control_ : none;
        if (!((control_ ? *control_ : none) == theirs)) {
            makeControlOwn();
            *control_ = theirs;
        }
    }
    // The bytes of an own control.
    std::size_t ownControlBytes() const {
        return hasFlag(Self::ownControl) && control_ ? sizeof(PathVar) + control_->contentSize()
                                                     : 0;
    }

    Owner* owner_ = nullptr;
    Self* origin_ = nullptr;
    // Until relocation: the object number read for the origin.
    std::uint64_t originNumber_ = 0;
    double position_ = 0;
    // Owned while its own bit is set, else the origin's.
    PathVar* control_ = nullptr;
    std::int32_t id_ = 0;
    std::uint32_t flags_ = 0;

private:
    bool readCommonMember(std::int32_t id, MemberAccess& request) {
        TransientObject& result = *request.result;
        switch (id) {
        case rowId:
            result.setInteger(id_);
            return true;
        case rowOrigin:
            if (origin_)
                result.setObjectOrAccess(origin_);
            else
                result.setVoid();
            return true;
        default:
            return false;
        }
    }
};
