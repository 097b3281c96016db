#pragma once

// The account the tests run under.

#include <pwd.h>
#include <unistd.h>

#include <string>

inline std::string UtilisateurCourant() {
    const passwd* compte = ::getpwuid(::geteuid());
    return compte ? compte->pw_name : "root";
}
