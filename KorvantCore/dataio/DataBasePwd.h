// A database object that logs in with a user name and a password. The password is kept only
// enciphered, in the lock-text form, and reaches the model file only when the user asks for it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBase.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <string>

class KORVANT_CORE_API DataBasePwd : public DataBase {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static KeywordTable keywords;

    DataBasePwd(DataBasePwd* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;

    const std::string& userName() const { return userName_; }
    void setUserName(const std::string& name) { userName_ = name; }
    bool savesPassword() const { return savePwd_; }
    void setSavesPassword(bool save) { savePwd_ = save; }
    // The typed password is enciphered at once; an empty one leaves none.
    void setPassword(const char* typed);
    bool hasPassword() const { return !password_.empty(); }
    // The deciphered password, or the empty text. It lives in one process-wide buffer, wiped
    // before each new use, and stays valid until the next call.
    const char* getPassword() const;
    // Wipes the buffer of getPassword once the clear text has been handed on.
    static void forgetClearPassword();

    bool writeTo(ObjFileWriter& writer) override;

protected:
    // The member `login` (database, user, password): connects with the three texts and answers
    // whether it did; the object keeps no password after it, and refuses without access to the
    // computer.
    bool loginFromMethod(MemberAccess& request);
    bool readPasswordKeyword(ObjFileReader& reader, const char* keyword);

private:
    bool savePwd_ = false;
    // The printable enciphered form; never the typed text.
    std::string password_;
    std::string userName_;
};
