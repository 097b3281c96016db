/*
 * Decides whether a candidate matches a search by splitting the search into tokens and requiring
 * each one to be found. The word modes first cut the candidate into words with DonneMots and
 * compare the token with each of them; other modes look in the whole candidate. The first token
 * not found ends the test, and token order does not matter.
 */
#include "vitrane/noyau/RechercheJetons.h"

#include "fondrel/InfoUniCaractere.h"

#include <algorithm>
#include <vector>

namespace {

bool EstCaractereDeMot(char16_t c) {
    return EstLettre(c) || (c >= u'0' && c <= u'9');
}

std::vector<UniChaine> DonneMots(const UniChaine& texte) {
    std::vector<UniChaine> mots;
    long debut = -1;
    // The index runs one past the end so that a word touching the end is closed too: "ab 12" gives
    // (0, 2) at i = 2 and (3, 2) at i = 5.
    for (long i = 0; i <= texte.Longueur(); ++i) {
        const bool dansMot = i < texte.Longueur() && EstCaractereDeMot(texte[i]);
        if (dansMot && debut < 0)
            debut = i;
        else if (!dansMot && debut >= 0) {
            mots.push_back(texte.SousChaine(debut, i - debut));
            debut = -1;
        }
    }
    return mots;
}

} // namespace

bool testeCandidatRechercheParJetons(const UniChaine& candidat, const UniChaine& chaine, bool respecterCasse,
                                     std::int32_t typeRecherche) {
    const unsigned malgray = UniChaine::kMalgrayLigatures | UniChaine::kMalgrayTypographie |
                             (respecterCasse ? 0u : unsigned(UniChaine::kMalgrayCasse));
    std::vector<UniChaine> jetons;
    for (UniChaine& jeton : chaine.Jetonise(u' ', false)) {
        jeton = jeton.NettoieBlancs();
        if (!jeton.EstVide())
            jetons.push_back(std::move(jeton));
    }
    // Without this exit the loop below would have nothing to refuse and a blank search would match
    // every candidate.
    if (jetons.empty())
        return false;
    const bool parMots = typeRecherche == kRechercheDebutMot || typeRecherche == kRechercheMotEntier;
    const std::vector<UniChaine> mots = parMots ? DonneMots(candidat) : std::vector<UniChaine>();
    for (const UniChaine& jeton : jetons) {
        bool trouve = false;
        if (typeRecherche == kRechercheDebutMot) {
            trouve = std::any_of(mots.begin(), mots.end(),
                                 [&](const UniChaine& mot) { return mot.CommencePar(jeton, malgray); });
        } else if (typeRecherche == kRechercheMotEntier) {
            trouve = std::any_of(mots.begin(), mots.end(),
                                 [&](const UniChaine& mot) { return mot.Egal(jeton, malgray); });
        } else {
            trouve = candidat.Contient(jeton, nullptr, 0, malgray);
        }
        if (!trouve)
            return false;
    }
    return true;
}
