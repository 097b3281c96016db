#pragma once

// QuilCharacterSet: a set of UTF-16 characters as the text helpers test them. The word characters
// (motCharacterSet) are those that continue a word in the program's word rules: letters, combining
// marks and digits of any script, the apostrophes and the hyphens that bind compound words and
// elisions (aujourd'hui, peut-être); white space, punctuation and symbols are not.

#include "fondrel/UniChaine.h"

class QuilCharacterSet {
public:
    static const QuilCharacterSet& motCharacterSet();

    bool ContientCaractere(char16_t c) const { return monTest(c); }
    // The text without the characters that are not in the set at either end.
    UniChaine ElagueExtremites(const UniChaine& texte) const;

private:
    using Test = bool (*)(char16_t);
    explicit QuilCharacterSet(Test test) : monTest(test) {}

    Test monTest;
};
