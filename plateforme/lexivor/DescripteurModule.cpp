/*
 * Parses the text that describes a language module into a DescripteurModule. Lis checks the
 * encoding, then goes through the text line by line, splitting each into key and value, and checks
 * each value it recognises as it is met. Required keys can come in any order, so their presence is
 * tested once the lines are exhausted. Failures leave through LanceErreur as an exception, so a
 * caller never receives a half-filled descriptor.
 */
#include "lexivor/DescripteurModule.h"

#include "fondrel/Exceptions.h"
#include "lexivor/OutilsTexte.h"

using sdd::exceptions::ErreurDeserialisation;

namespace lexivor {

namespace {

[[noreturn]] void LanceErreur(const std::string& quoi) {
    throw ErreurDeserialisation(UniChaine::DepuisUTF8("Descripteur de module : " + quoi));
}

// Also applied to variety codes, so an empty code or value is refused by the same test.
bool EstNomDeFichierSimple(std::string_view nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string_view::npos &&
           nom.find('\0') == std::string_view::npos;
}

} // namespace

const char* CodeDossierLangue(eLangue langue) {
    switch (langue) {
    case kFrancais:
        return "fr";
    case kAnglais:
        return "en";
    default:
        return "";
    }
}

DescripteurModule DescripteurModule::Lis(std::string_view texte, eLangue langueAttendue) {
    if (!detail::EstUTF8Valide(texte))
        LanceErreur("texte UTF-8 invalide");
    DescripteurModule descripteur;
    bool aLangue = false, aVersion = false;
    detail::LecteurLignes lignes(detail::SansBOM(texte));
    std::string_view ligne;
    while (lignes.Prochaine(ligne)) {
        ligne = detail::SansBlancs(ligne);
        if (ligne.empty() || ligne.front() == '#')
            continue;
        // Only the first "=" separates, so a value may itself contain that sign.
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos)
            LanceErreur("ligne " + std::to_string(lignes.DonneNumero()) + " sans « = »");
        const std::string_view clef = detail::SansBlancs(ligne.substr(0, egal));
        const std::string_view valeur = detail::SansBlancs(ligne.substr(egal + 1));
        if (clef == "langue") {
            if (valeur != CodeDossierLangue(langueAttendue))
                LanceErreur("langue « " + std::string(valeur) + " » inattendue");
            descripteur.langue = langueAttendue;
            aLangue = true;
        } else if (clef == "version") {
            std::size_t debut = 0;
            // "9.0.0" is cut at offsets 0, 2 and 4.
            for (int i = 0; i < 3; ++i) {
                std::size_t fin = valeur.find('.', debut);
                if ((fin == std::string_view::npos) != (i == 2))
                    LanceErreur("version « " + std::string(valeur) + " » : trois nombres attendus");
                if (fin == std::string_view::npos)
                    fin = valeur.size();
                std::uint64_t n = 0;
                if (!detail::LisEntier(valeur.substr(debut, fin - debut), n, 999999))
                    LanceErreur("version « " + std::string(valeur) + " » : trois nombres attendus");
                descripteur.version[i] = static_cast<int>(n);
                debut = fin + 1;
            }
            aVersion = true;
        } else if (clef == "dictionnaire" || clef == "thesaurus") {
            if (!EstNomDeFichierSimple(valeur))
                LanceErreur("nom de fichier « " + std::string(valeur) + " » invalide");
            (clef == "dictionnaire" ? descripteur.dictionnaire : descripteur.thesaurus) = std::string(valeur);
        } else if (clef.starts_with("variante.")) {
            // Skips the 9 characters of "variante.", so "variante.GB" gives "GB". Repeated codes
            // are all kept, whereas a repeated "dictionnaire" replaces the earlier one.
            const std::string_view code = clef.substr(9);
            if (!EstNomDeFichierSimple(code) || !EstNomDeFichierSimple(valeur))
                LanceErreur("variante « " + std::string(clef) + " » invalide");
            descripteur.variantes.emplace_back(std::string(code), std::string(valeur));
        }
    }
    if (!aLangue)
        LanceErreur("clé « langue » manquante");
    if (!aVersion)
        LanceErreur("clé « version » manquante");
    // An empty value was already refused above, so an empty name here means the key never
    // appeared.
    if (descripteur.dictionnaire.empty())
        LanceErreur("clé « dictionnaire » manquante");
    return descripteur;
}

} // namespace lexivor
