#pragma once
#include <unistd.h>

#include <QtGlobal>

// Permission bits do not bind the superuser: while one of these lives, a
// test run as root acts as an ordinary user (nobody), so a folder it cannot
// read or write refuses it too. Run as an ordinary user it changes nothing.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (m_wasRoot && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            qFatal("cannot act as an ordinary user");
    }
    ~OrdinaryUser()
    {
        if (m_wasRoot && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot become the superuser again");
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    const bool m_wasRoot = ::geteuid() == 0;
};
