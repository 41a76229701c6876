// The importer's block in its station's keyword text: the values it owns, each read back as own.
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

namespace ImporterKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    self = 1,
    request,
    broker,
    priority,
    alternatives,
    interruptible,
    releaseAll,
    // The three control ids must stay adjacent and in the order of Control, because readFrom
    // subtracts requestControl from the id to get the array index: receiveControl is 9, so 9 - 8 =
    // 1.
    requestControl,
    receiveControl,
    releaseControl,
    brokerPath,
};

// The row with id 0 and no text ends the table. Since readFrom also takes 0 from a lookup as "not
// found", a real key needs an id from 1 upwards.
constinit const KeywordRow rows[] = {
    {self, "this"},
    {request, "brokImp"},
    {broker, "broker"},
    {priority, "priority"},
    {alternatives, "alternat"},
    {interruptible, "interruptible"},
    {releaseAll, "releaseAllServ"},
    {requestControl, "requestCtl"},
    {receiveControl, "receiveCtl"},
    {releaseControl, "releaseCtl"},
    {brokerPath, "brokPath"},
    {0, nullptr},
};
} // namespace ImporterKey

// The name is written only when there is one, so an unnamed set reads back unnamed. The count goes
// before the service blocks, where readAlternative expects it to bound its loop.
void writeAlternative(ObjFileWriter& writer, const ServiceAlternative& alternative) {
    writer.beginBlock("res_alt");
    if (alternative.name()) {
        writer.writeKeyword("ServiceName");
        writer.writeString(alternative.name()->c_str());
    }
    writer.writeKeyword("servs");
    writer.writeSpacedInt(static_cast<int>(alternative.services().size()));
    for (const ImporterService& service : alternative.services()) {
        writer.beginBlock("imp_serv");
        writer.writeKeyword("name");
        writer.writeString(service.text());
        writer.writeKeyword("amount");
        writer.writeSpacedInt(service.amount);
        writer.endBlock();
    }
    writer.endBlock();
}

// Compares without regard to case. The sizes are tested first because std::equal gets no end for
// the second text and would run past a shorter one.
bool isKeyword(std::string_view keyword, std::string_view expected) {
    return keyword.size() == expected.size() &&
           std::equal(keyword.begin(), keyword.end(), expected.begin(), [](char a, char b) {
               // The cast to unsigned char keeps letters above 127 from turning into negative
               // values where char is signed.
               return KeywordTable::foldLatin1(static_cast<unsigned char>(a)) ==
                      KeywordTable::foldLatin1(static_cast<unsigned char>(b));
           });
}

// One "imp_serv" block, after its keyword.
ImporterService readService(ObjFileReader& reader) {
    ImporterService service;
    // A keyword is consumed only once it is recognised; for an unknown one the callback returns
    // false with the keyword still unread.
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (isKeyword(keyword, "name")) {
            reader.consumeKeyword();
            const char* name = reader.readString();
            service.name.assign(name ? name : "");
            return true;
        }
        if (isKeyword(keyword, "amount")) {
            reader.consumeKeyword();
            service.amount = reader.readInt();
            // Neither the services table nor the dialog gives an amount below 0.
            if (service.amount < 0)
                reader.refuseFormat(ObjFileReader::FormatError::numberOutOfRange);
            return true;
        }
        return false;
    });
    return service;
}

// One "res_alt" block, after its keyword.
ServiceAlternative readAlternative(ObjFileReader& reader) {
    // Name and services are collected first and joined after the block, because the alternative
    // takes its name on construction while the keywords may come in either order.
    std::optional<std::string> name;
    std::vector<ImporterService> services;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (isKeyword(keyword, "ServiceName")) {
            reader.consumeKeyword();
            if (const char* text = reader.readString())
                name = text;
            return true;
        }
        if (!isKeyword(keyword, "servs"))
            return false;
        reader.consumeKeyword();
        // The count is an upper limit, not a promise. With a count of 3 and only two "imp_serv"
        // blocks, the loop stops at the next keyword and leaves it for the block reader; a count
        // of 0 or less reads none.
        for (int count = reader.readInt(); count > 0; --count) {
            if (!isKeyword(reader.peekKeyword(), "imp_serv"))
                break;
            reader.consumeKeyword();
            services.push_back(readService(reader));
        }
        return true;
    });
    ServiceAlternative alternative(std::move(name));
    for (const ImporterService& service : services)
        alternative.addService(service.name, service.amount);
    return alternative;
}

} // namespace

constinit KeywordTable ResImporter::keywords("ResImporter", ImporterKey::rows);

// Writes a value only when its own-flag is set. A missing key therefore means "inherited", and
// readFrom leaves that flag alone.
void ResImporter::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock(blockKeyword());
    // The number its broker's request names it by, while it has one.
    if (request_) {
        writer.writeKeyword("this");
        BrokerRecordFile::writeNumber(writer, this);
    }
    if (hasFlag(ownPriority)) {
        writer.writeKeyword("priority");
        writer.writeSpacedInt(priority_);
    }
    if (hasFlag(ownAlternatives)) {
        writer.writeKeyword("alternat");
        writer.writeSpacedInt(static_cast<int>(alternatives_->size()));
        for (const ServiceAlternative& alternative : *alternatives_)
            writeAlternative(writer, alternative);
    }
    if (hasFlag(ownInterruptible)) {
        writer.writeKeyword("interruptible");
        writer.writeBool(hasFlag(interruptible));
    }
    if (hasFlag(ownReleaseAll)) {
        writer.writeKeyword("releaseAllServ");
        writer.writeBool(hasFlag(releaseAllServ));
    }
    for (const auto& [which, keyword] :
         {std::pair<Control, const char*>{requestControl, "requestCtl"},
          {receiveControl, "receiveCtl"},
          {releaseControl, "releaseCtl"}}) {
        // A control followed from the origin is the origin's again when read. An unset one of
        // its own is written where there is an origin to follow, so that it stays unset; an
        // importer without one owns all its values when read.
        if (!hasFlag(ownControlBit(which)) || (controls_[which]->isVoid() && !classImporter()))
            continue;
        writer.writeKeyword(keyword);
        PathVar::writeTo(controls_[which].get(), writer);
    }
    if (hasFlag(ownBrokerPath)) {
        writer.writeKeyword("brokPath");
        PathVar::writeTo(brokerPath_.get(), writer);
    }
    // Hook for keys outside the common table; readFrom passes keywords it does not find there to
    // readOwnKey, so the two have to agree.
    writeOwnKeys(writer);
    writer.endBlock();
}

// Each value read also sets its own-flag. Values without a key are not filled here:
// takeValuesFromOrigin does that afterwards and relies on these flags to know what to leave alone.
void ResImporter::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        // The lookup wants null-terminated text, which a string_view does not guarantee, hence the
        // temporary string.
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        if (id == 0)
            return readOwnKey(keyword, reader);
        reader.consumeKeyword();
        switch (id) {
        case ImporterKey::self:
            // Registers the importer under its saved number and kind, the counterpart of the
            // number written after "this".
            ObjFileReader::registerSavedRecord(this, static_cast<int>(reader.readHex()),
                                               BrokerRecordFile::importerKind);
            break;
        // The number is read only to be dropped. Left unread, it would stand where the next
        // keyword is expected.
        case ImporterKey::request:
        case ImporterKey::broker:
            // The broker's requests name the importer; the broker is found again from the path.
            reader.readHex64();
            break;
        case ImporterKey::priority:
            priority_ = reader.readInt();
            setFlag(ownPriority, true);
            break;
        case ImporterKey::alternatives: {
            Alternatives sets;
            for (int count = reader.readInt(); count > 0; --count) {
                if (!isKeyword(reader.peekKeyword(), "res_alt"))
                    break;
                reader.consumeKeyword();
                sets.push_back(readAlternative(reader));
            }
            // A new vector replaces the old one instead of being read into it, since the old one
            // may have other holders through the shared pointer. The controls and the broker path
            // below get new objects for the same reason.
            alternatives_ = std::make_shared<Alternatives>(std::move(sets));
            setFlag(ownAlternatives, true);
            break;
        }
        case ImporterKey::interruptible:
            setFlag(interruptible, reader.readBool());
            setFlag(ownInterruptible, true);
            break;
        case ImporterKey::releaseAll:
            setFlag(releaseAllServ, reader.readBool());
            setFlag(ownReleaseAll, true);
            break;
        case ImporterKey::requestControl:
        case ImporterKey::receiveControl:
        case ImporterKey::releaseControl: {
            const auto which = static_cast<Control>(id - ImporterKey::requestControl);
            controls_[which] = std::make_shared<PathVar>();
            controls_[which]->readFrom(reader);
            setFlag(ownControlBit(which), true);
            break;
        }
        case ImporterKey::brokerPath:
            brokerPath_ = std::make_shared<PathVar>();
            brokerPath_->readFrom(reader);
            setFlag(ownBrokerPath, true);
            break;
        }
        return true;
    });
}

// Last step of loading, run once the own-flags are known. Without an origin there is nothing to
// inherit, so all values become own, and this has to come before the test of ownAlternatives.
// Names are made unique only in own sets, so sets shared with an origin are not renamed from here.
// Finally the values not owned are shared from the origin.
void ResImporter::takeValuesFromOrigin(const ResImporter* origin) {
    if (!origin)
        setFlag(allOwnBits, true);
    // Sets read under one name keep apart by their names.
    if (hasFlag(ownAlternatives))
        ServiceAlternative::makeNamesUnique(*alternatives_);
    if (origin)
        shareValuesNotOwn(*origin);
}
