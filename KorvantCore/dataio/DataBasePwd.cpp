#include "KorvantCore/dataio/DataBasePwd.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/SecretText.h"

XQHRuntimeClass DataBasePwd::myXQHRuntimeClass = {&DataBase::myXQHRuntimeClass, 0, 0, "DataBasePwd",
                                                  sizeof(DataBasePwd)};

namespace {

namespace DataBasePwdKeyword {
enum Id : std::int32_t {
    username = 1,
    password,
    savePwd,
    passwd,
};

constinit const KeywordRow rows[] = {
    {username, "username"}, {password, "password"}, {savePwd, "savePwd"},
    {passwd, "passwd"},     {0, nullptr},
};
} // namespace DataBasePwdKeyword

// The one deciphered password handed out; wiped when the next one replaces it.
SecretText& clearPassword() {
    static SecretText text;
    return text;
}

} // namespace

constinit KeywordTable DataBasePwd::keywords("DataBasePwd", DataBasePwdKeyword::rows);

DataBasePwd::DataBasePwd(DataBasePwd* templateObject, int mode) : DataBase(templateObject, mode) {
    if (!templateObject)
        return;
    savePwd_ = templateObject->savePwd_;
    password_ = templateObject->password_;
    userName_ = templateObject->userName_;
}

const XQHRuntimeClass* DataBasePwd::getClass() const {
    return &myXQHRuntimeClass;
}

void DataBasePwd::setPassword(const char* typed) {
    password_.clear();
    if (!typed || !*typed)
        return;
    if (std::optional<std::string> enciphered = encryptToLockText(typed))
        password_ = std::move(*enciphered);
}

const char* DataBasePwd::getPassword() const {
    SecretText& text = clearPassword();
    text = SecretText();
    if (password_.empty())
        return "";
    if (std::optional<SecretText> clear = decryptFromLockText(password_))
        text = std::move(*clear);
    return text.c_str();
}

void DataBasePwd::forgetClearPassword() {
    clearPassword() = SecretText();
}

bool DataBasePwd::writeTo(ObjFileWriter& writer) {
    if (!DataBase::writeTo(writer))
        return false;
    if (!userName_.empty()) {
        writer.writeKeyword("username");
        writer.writeWideString(BaseDLL::toUnicodeString(userName_.c_str()).c_str());
    }
    if (savePwd_) {
        writer.writeKeyword("savePwd");
        if (!password_.empty()) {
            writer.writeKeyword("password");
            writer.writeString(password_.c_str());
        }
    }
    return true;
}

bool DataBasePwd::readPasswordKeyword(ObjFileReader& reader, const char* keyword) {
    const std::int32_t id = keywords.find(keyword);
    if (id == 0)
        return readDataBaseKeyword(reader, keyword);
    reader.consumeKeyword();
    switch (id) {
    case DataBasePwdKeyword::username: {
        const char16_t* wide = reader.readWideString();
        userName_ = wide ? BaseDLL::toUtf8String(wide) : std::string();
        break;
    }
    case DataBasePwdKeyword::password: {
        const char* text = reader.readString();
        password_ = text ? text : "";
        break;
    }
    case DataBasePwdKeyword::savePwd:
        savePwd_ = true;
        break;
    case DataBasePwdKeyword::passwd:
        reader.readString();
        break;
    }
    return true;
}

bool DataBasePwd::loginFromMethod(MemberAccess& request) {
    if (Interpreter::refuseComputerAccess(request))
        return true;
    auto text = [&](std::int32_t i) {
        const char* string = request.arguments[i]->getString();
        return std::string(string ? string : "");
    };
    setDatabaseName(text(0));
    setUserName(text(1));
    setPassword(text(2).c_str());
    setSavesPassword(false);
    const bool connected = connect(&request);
    if (request.result->getKind() != Value::kindError)
        request.result->setBoolean(connected);
    setPassword(nullptr);
    return true;
}
