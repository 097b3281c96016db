// Encoded fragments of word results, read back from saved states, page links and pasteboards: any
// text gives a word result or none, never an exception; a result read back encodes again in the
// pages' alphabet (letters, digits, '-' and '.') and reads back the same.
//
// An input is the fragment's text as UTF-8.

#include "Mutateur.h"
#include "OutilsPilotes.h"

#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

namespace {

bool LisFragment(std::string_view octets) {
    static const std::unique_ptr<InterfaceAnalex> analyseur = InterfaceAnalex::CreeInstance();
    const UniChaine texte = UniChaine::DepuisUTF8(std::string(octets));
    const std::unique_ptr<InterfaceAnalex_MotResultat> resultat = analyseur->DecodeFragment(texte);
    if (!resultat)
        return false;
    const UniChaine fragment = resultat->DonneFragmentEncode();
    for (const char16_t c : fragment.Vue())
        EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
                    c == u'.')
            << fragment;
    const auto relu = analyseur->DecodeFragment(fragment);
    EXPECT_TRUE(relu && *relu == *resultat) << fragment;
    return true;
}

} // namespace

TEST(Fuzz, FragmentsMot) {
    fuzz::Parcours("fragments-mot", 20000, LisFragment);
}
