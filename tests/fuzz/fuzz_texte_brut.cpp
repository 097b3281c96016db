// Plain-text files as the program opens them: the encoding chosen for their bytes (the file's
// encoding attribute, a byte-order mark, the reading rules) and the decoding. One input is
//
//     <value of the encoding attribute>\n<bytes of the file>
//
// an empty first line standing for a file without the attribute.

#include "Mutateur.h"

#include "application/documents/EncodagesTexte.h"
#include "application/documents/FichierDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string_view SansMarqueEncodage(std::string_view octets, EncodageTexte encodage) {
    std::string_view marque;
    if (encodage == EncodageTexte::UTF8)
        marque = "\xEF\xBB\xBF";
    else if (encodage == EncodageTexte::UTF16LE)
        marque = "\xFF\xFE";
    else if (encodage == EncodageTexte::UTF16BE)
        marque = "\xFE\xFF";
    if (octets.starts_with(marque))
        octets.remove_prefix(marque.size());
    return octets;
}

bool LisFichierTexte(std::string_view entree) {
    const std::size_t finLigne = entree.find('\n');
    if (finLigne == std::string_view::npos)
        return false; // not an input of this form
    const std::string_view attribut = entree.substr(0, finLigne);
    const std::string_view octets = entree.substr(finLigne + 1);

    // The attribute as LisAttributEncodage gives it: at most its buffer's 256 bytes.
    const std::optional<EncodageTexte> etiquette =
        attribut.empty() ? std::nullopt : LisEtiquetteEncodage(attribut.substr(0, 256));
    if (etiquette) {
        // A tag we know reads back as itself once written in our form.
        EXPECT_EQ(LisEtiquetteEncodage(FormeEtiquetteEncodage(*etiquette)), etiquette);
    }
    const ContenuDocument contenu = FichierDocument::LisOctets(octets, TypeDocument::Texte, etiquette);
    const std::u16string texte = contenu.texte.DonneTexte();
    EXPECT_EQ(texte.find(u'\r'), std::u16string::npos);

    // Nothing is dropped: bytes that do not decode become U+FFFD, they never empty the text.
    const std::string_view corps = SansMarqueEncodage(octets, contenu.encodage);
    const std::u16string decode = DecodeTexte(octets, contenu.encodage);
    EXPECT_EQ(decode.empty(), corps.empty()) << DonneNomEncodage(contenu.encodage);
    // Valid UTF-8 and Latin 1 (one character per byte) are written back byte for byte.
    if ((contenu.encodage == EncodageTexte::UTF8 && EstUTF8Valide(corps)) ||
        contenu.encodage == EncodageTexte::Latin1) {
        EXPECT_EQ(EncodeTexte(decode, contenu.encodage), std::string(corps))
            << DonneNomEncodage(contenu.encodage);
    }
    // The choice without a tag: the bytes' own marks win.
    if (!etiquette && octets.starts_with("\xEF\xBB\xBF")) {
        EXPECT_EQ(contenu.encodage, EncodageTexte::UTF8);
    }
    return true;
}

} // namespace

TEST(Fuzz, TexteBrut) {
    fuzz::Parcours("texte-brut", 500000, LisFichierTexte);
}
