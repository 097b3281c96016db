/*
 * Builds one product record from the version macros and cuts the displayed texts out of it. The
 * functions that take a record do the work; those without parameters pass them the record of
 * DonneInfosProduit. The process name stands in only when the record has no full name. A version
 * text without the expected dots is returned unchanged rather than refused.
 */
#include "application/IdentiteProduit.h"

#include "VersionQuillane.h"

#include <climits>
#include <cstddef>
#include <fstream>
#include <string>

namespace {

// With major 9 and minor 100 the sum would be 9 × 100 + 100 = 1000, which DonneVersionProduit
// reads back as 10.0.
static_assert(QUILLANE_VERSION_MINEURE < 100, "the build version keeps the minor version in two digits");

InfosProduit FabriqueInfosProduit() {
    InfosProduit infos;
    infos.monNomComplet = UniChaine::DepuisUTF8("Quillane " + std::to_string(QUILLANE_VERSION_MAJEURE));
    infos.maVersionCourte = UniChaine::DepuisUTF8(std::to_string(QUILLANE_VERSION_MAJEURE) + "." +
                                                  std::to_string(QUILLANE_VERSION_MINEURE));
    // major × 100 + minor, patch, then an empty pre-release tag: reads back as "9.0.0".
    infos.maVersionConstruction = UniChaine::DepuisUTF8(
        std::to_string(QUILLANE_VERSION_MAJEURE * 100 + QUILLANE_VERSION_MINEURE) + "." +
        std::to_string(QUILLANE_VERSION_CORRECTIF) + ".");
    infos.monCopyright = UniChaine::DepuisUTF8("\u00A9 2026 Tolvane");
    return infos;
}

// The leading integer of a text, as a version number is read: blanks skipped, an optional sign, the
// digits up to the first other character; 0 without digits; saturated instead of overflowing.
long long LisEntierEnTete(std::u16string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && (texte[i] == u' ' || texte[i] == u'\t' || texte[i] == u'\n'))
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    unsigned long long valeur = 0;
    // The magnitude of LLONG_MIN is one more than LLONG_MAX, so a negative text may go one unit
    // further.
    const unsigned long long limite = negatif ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    for (; i < texte.size() && texte[i] >= u'0' && texte[i] <= u'9'; ++i) {
        const unsigned chiffre = static_cast<unsigned>(texte[i] - u'0');
        // Tested before multiplying, so valeur never exceeds limite. For a positive text,
        // 922337203685477580 followed by 7 passes and gives LLONG_MAX; followed by 8 it saturates.
        if (valeur > (limite - chiffre) / 10) {
            valeur = limite;
            break;
        }
        valeur = valeur * 10 + chiffre;
    }
    if (!negatif)
        return static_cast<long long>(valeur);
    // The magnitude of LLONG_MIN does not fit in a long long, so it is not converted and then
    // negated like the others.
    return valeur == limite ? LLONG_MIN : -static_cast<long long>(valeur);
}

} // namespace

const InfosProduit& DonneInfosProduit() {
    // Built on the first call, and only once even when several threads ask together.
    static const InfosProduit infos = FabriqueInfosProduit();
    return infos;
}

UniChaine DonneNomProcessus() {
    // Linux gives the process name here, cut to 15 bytes and ended by a line feed that getline
    // removes.
    std::ifstream fichier("/proc/self/comm");
    std::string nom;
    if (!fichier || !std::getline(fichier, nom))
        return UniChaine();
    return UniChaine::DepuisUTF8(nom);
}

UniChaine DonneNomCompletProduit(const InfosProduit& infos, const UniChaine& nomProcessus) {
    return infos.monNomComplet.EstVide() ? nomProcessus : infos.monNomComplet;
}

UniChaine DonneNomProduit(const InfosProduit& infos, const UniChaine& nomProcessus) {
    UniChaine nom = DonneNomCompletProduit(infos, nomProcessus);
    const std::size_t blanc = nom.Vue().find(u' ');
    if (blanc == std::u16string_view::npos)
        return nom;
    return UniChaine(nom.Vue().substr(0, blanc));
}

UniChaine DonneVersionCourteProduit(const InfosProduit& infos) {
    const std::u16string_view version = infos.maVersionCourte.Vue();
    // Without a dot the text comes back as it is, without the "v".
    const std::size_t point = version.find(u'.');
    if (point == std::u16string_view::npos)
        return infos.maVersionCourte;
    return UniChaine(u"v") + UniChaine(version.substr(point + 1));
}

UniChaine DonneNomEtVersionProduit(const InfosProduit& infos, const UniChaine& nomProcessus) {
    return DonneNomCompletProduit(infos, nomProcessus) + UniChaine(u" ") + DonneVersionCourteProduit(infos);
}

UniChaine DonneVersionProduit(const InfosProduit& infos) {
    // Three parts "cmm.p.t": c major, mm minor, p patch, t a pre-release tag written right after p.
    const std::u16string_view version = infos.maVersionConstruction.Vue();
    const std::size_t premier = version.find(u'.');
    if (premier == std::u16string_view::npos)
        return infos.maVersionConstruction;
    const std::size_t second = version.find(u'.', premier + 1);
    // Exactly two dots are required; a third one also returns the record's text as it is.
    if (second == std::u16string_view::npos || version.find(u'.', second + 1) != std::u16string_view::npos)
        return infos.maVersionConstruction;

    // For "905.2.b1", c is 905: 905 / 100 gives 9 and 905 % 100 gives 5.
    const long long c = LisEntierEnTete(version.substr(0, premier));
    UniChaine resultat = UniChaine::DepuisUTF8(std::to_string(c / 100) + "." + std::to_string(c % 100) + ".");
    resultat += UniChaine(version.substr(premier + 1, second - premier - 1));
    // In "900.0." the second dot is the last character, so second + 1 equals the size; substr
    // accepts that position and gives an empty tag.
    resultat += UniChaine(version.substr(second + 1));
    return resultat;
}

UniChaine DonneCopyrightProduit(const InfosProduit& infos) {
    return infos.monCopyright;
}

UniChaine DonneNomCompletProduit() {
    // The default argument opens /proc/self/comm at each call, even when the record has a name.
    return DonneNomCompletProduit(DonneInfosProduit());
}

UniChaine DonneNomProduit() {
    return DonneNomProduit(DonneInfosProduit());
}

UniChaine DonneVersionCourteProduit() {
    return DonneVersionCourteProduit(DonneInfosProduit());
}

UniChaine DonneNomEtVersionProduit() {
    return DonneNomEtVersionProduit(DonneInfosProduit());
}

UniChaine DonneVersionProduit() {
    return DonneVersionProduit(DonneInfosProduit());
}

UniChaine DonneCopyrightProduit() {
    return DonneCopyrightProduit(DonneInfosProduit());
}

UniChaine DonneNumeroSortieProduit() {
    // Taken from the version macro, not from the record.
    return UniChaine::DepuisUTF8(QUILLANE_VERSION_TEXTE);
}
