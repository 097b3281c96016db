// The analyser's services to the definitions page (InterfaceAnalex.h, XMLGenerateurDefinitions.h).

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/XMLGenerateurDefinitions.h"

// Adds the personal-word bit to the octet it receives and keeps the bits already set, so a caller
// can pass in options of its own. DonneFamilles tests the same bit.
std::uint8_t InterfaceAnalex::DonneOptionsDefinitionsOctet(const MotResultat& resultat, std::uint8_t depart) const {
    std::uint8_t octet = depart;
    if (resultat.PossedeDrapeaux(MotResultat::kMotPersonnel))
        octet |= XMLGenerateurDefinitions::kOctetMotPersonnel;
    return octet;
}

// The base version adds nothing: the starting value comes back whatever the result is.
std::uint32_t InterfaceAnalex::DonneOptionsDefinitionsEntier(const MotResultat&, std::uint32_t depart) const {
    return depart;
}

std::unique_ptr<XMLGenerateurDefinitions>
InterfaceAnalex::CreeGenerateurDefinitions(const MotResultat& resultat, bool complet, int avecLocutions,
                                           std::uint8_t octet, std::uint32_t entier) const {
    return XMLGenerateurDefinitions::Cree(resultat, complet, avecLocutions, octet, entier);
}

void InterfaceAnalex::CompleteGenerateurDefinitions(const MotResultat& resultat, int,
                                                    XMLGenerateurDefinitions& generateur) const {
    generateur.MetsCategorieAnalyseur(DonneTexteCategorie(resultat, true, false, false));
}

std::unique_ptr<XMLGenerateurDefinitions>
InterfaceAnalex::CreeGenerateurDefinitionsEnContexte(const MotResultat& resultat, const UniChaine& texte,
                                                     const MotResultat* contexte, int avecLocutions) const {
    // A non-empty context result replaces the result as the source of the page and its options.
    // Null or empty, it is ignored.
    const MotResultat& lu = contexte && !contexte->EstVide() ? *contexte : resultat;
    auto generateur = CreeGenerateurDefinitions(lu, true, avecLocutions, DonneOptionsDefinitionsOctet(lu, 0),
                                                DonneOptionsDefinitionsEntier(lu, 0));
    // Highlighting looks for the word of the original result, not that of the context, and is set
    // just when the text contains it. The generator is tested first because creation may give
    // null.
    if (generateur && texte.Cherche(resultat.DonneMot(), 0, UniChaine::kMalgrayCasse) >= 0)
        generateur->MetsTexteASurligner(resultat.DonneMot());
    return generateur;
}

std::unique_ptr<lexivor::ElementSurlignage> InterfaceAnalex::DonneElementSurlignage(std::int32_t numero,
                                                                                    eLangue langue, int, int) const {
    const auto resultat = DonneMotResultatEntree(numero);
    if (!resultat)
        return nullptr;
    auto element = std::make_unique<lexivor::ElementSurlignage>();
    element->numero = numero;
    // A language given by the caller wins; the undefined one falls back to that of the entry.
    element->langue = langue == kLangueIndefinie ? resultat->DonneLangue() : langue;
    const UniChaine& vedette = resultat->DonneVedette().EstVide() ? resultat->DonneMot() : resultat->DonneVedette();
    element->formes = DonneFormes(vedette, element->langue, false);
    // The headword stands in when no forms are found, so a returned element has at least one form
    // to highlight.
    if (element->formes.empty())
        element->formes.push_back(vedette);
    return element;
}

std::unique_ptr<InterfaceAnalex_MotResultat>
InterfaceAnalex::DonneMotResultatLienDefinitions(const UniChaine& lien, bool* definitions) const {
    const UniChaine fragment = XMLGenerateurDefinitions::DonneFragmentDansLien(lien);
    // A fragment found in the link is decoded directly; without one, the whole link goes through
    // the general link lookup.
    auto resultat = fragment.EstVide() ? DonneMotResultatLien(lien) : DecodeFragment(fragment);
    // The flag is optional. It is true just for a result with a non-zero entry number, so a link
    // that gives no result also sets it to false.
    if (definitions)
        *definitions = resultat && resultat->DonneNumeroEntree() != 0;
    return resultat;
}

std::unique_ptr<InterfaceAnalex> InterfaceAnalex::CreeCopie() const {
    return CreeInstance();
}
