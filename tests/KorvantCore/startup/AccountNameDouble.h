// The account database as a test shapes it: while a name is given, the entry of the effective
// user answers that login name; otherwise the system's entry answers. It stands in for the C
// library's getpwuid_r in the test program that links it.
#pragma once

#include <string>

class AccountNameDouble {
public:
    explicit AccountNameDouble(std::string name);
    ~AccountNameDouble();
    AccountNameDouble(const AccountNameDouble&) = delete;
    AccountNameDouble& operator=(const AccountNameDouble&) = delete;
};
