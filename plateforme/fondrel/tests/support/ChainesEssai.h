#pragma once

// The texts of the tests, written as UTF-8 literals: U("été").

#include "fondrel/UniChaine.h"

inline UniChaine U(const char* utf8) {
    return UniChaine::DepuisUTF8(utf8);
}
