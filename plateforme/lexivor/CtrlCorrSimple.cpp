/*
 * Turns a place in a text into the dictionary reading of the word or words there. CreeMotResultat
 * narrows the text to the sentences around the range, cuts them into tokens, keeps those the range
 * touches and has the analyser read the span they cover. The caller's debut and longueur are both
 * input and output, rewritten only when a reading is returned.
 */
#include "lexivor/CtrlCorrSimple.h"

#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Jetons.h"
#include "lexivor/Segmenteur.h"

#include <algorithm>
#include <vector>

using R = InterfaceAnalex_MotResultat;

std::unique_ptr<CtrlCorrSimple> CtrlCorrSimple::CreeInstance(eLangue langue) {
    return std::unique_ptr<CtrlCorrSimple>(new CtrlCorrSimple(langue));
}

CtrlCorrSimple::CtrlCorrSimple(eLangue langue) : maLangue(langue), monAnalex(InterfaceAnalex::CreeInstance()) {}

CtrlCorrSimple::~CtrlCorrSimple() = default;

std::unique_ptr<R> CtrlCorrSimple::CreeMotResultat(const UniChaine& texte, int& debut, int& longueur) const {
    const std::u16string_view vue = texte.Vue();
    const auto taille = static_cast<long long>(vue.size());
    // The sum is made in long long, as two large int values could overflow before the comparison.
    if (debut < 0 || longueur < 0 || static_cast<long long>(debut) + longueur > taille)
        return nullptr;
    const auto fin = static_cast<std::int32_t>(debut + longueur);

    // Only the sentences the range touches are cut into tokens: a document may be long.
    std::int32_t depart = lexivor::TrouveDebutPhrase(debut, static_cast<std::int32_t>(taille), vue);
    // The start must lie at or before the range, or the substring below would miss its first word.
    if (depart < 0 || depart > debut)
        depart = debut;
    const auto borne = static_cast<std::int32_t>(std::min<long long>(taille, fin + lexivor::kLongueurMaxPhrase));
    std::vector<lexivor::SegmentPhrase> phrases;
    lexivor::DecoupePhrases(vue, depart, borne, phrases);
    std::int32_t arrivee = std::max(fin, depart);
    // A sentence starting exactly at fin counts too, so that a caret just before its first word
    // finds it.
    for (const lexivor::SegmentPhrase& p : phrases)
        if (p.debut <= fin)
            arrivee = std::max(arrivee, p.fin);
    std::vector<lexivor::Jeton> jetons;
    lexivor::Jetonise(vue.substr(static_cast<std::size_t>(depart), static_cast<std::size_t>(arrivee - depart)),
                      jetons);

    // The word tokens in the range; for an empty range, the word it is in or touches.
    std::vector<lexivor::Jeton> mots;
    for (lexivor::Jeton j : jetons) {
        // Token positions count from depart; from here on they are positions in texte, like the
        // range.
        j.debut += depart;
        j.fin += depart;
        if (j.type != lexivor::kJetonMot && j.type != lexivor::kJetonNombre)
            continue;
        // A caret matches with both ends included: at 2 in "le chat" it touches "le" (0 to 2). A
        // real range must overlap the token by one unit or more.
        const bool dedans = longueur == 0 ? (j.debut <= debut && debut <= j.fin) : (j.debut < fin && j.fin > debut);
        if (dedans)
            mots.push_back(j);
    }
    if (longueur == 0 && mots.size() > 1)
        mots.erase(mots.begin()); // a caret between two words: the one it opens
    // An elided form before the word is not the word: "l'avion" opens "avion".
    while (mots.size() > 1 && (mots.front().drapeaux & lexivor::kJetonElision))
        mots.erase(mots.begin());
    // Numbers alone give null; beside a word they stay in the span.
    if (mots.empty() || std::none_of(mots.begin(), mots.end(),
                                     [](const lexivor::Jeton& j) { return j.type == lexivor::kJetonMot; }))
        return nullptr;

    const std::int32_t debutMot = mots.front().debut;
    const std::int32_t finMot = mots.back().fin;
    const UniChaine mot = texte.SousChaine(debutMot, finMot - debutMot).NettoieBlancs();
    const eLangue langues[] = {maLangue == kAnglais ? kAnglais : kFrancais, maLangue == kAnglais ? kFrancais : kAnglais};
    const int essais = (maLangue == kFrancais || maLangue == kAnglais) ? 1 : 2;
    std::unique_ptr<R> resultat;
    for (int i = 0; i < essais; ++i) {
        const std::vector<R> lectures = monAnalex->Analyse(langues[i], mot);
        if (lectures.empty())
            continue;
        // A known reading ends the search, while an unknown one leaves the second language its
        // try.
        if (!lectures.front().PossedeDrapeaux(R::kMotInconnu)) {
            resultat = lectures.front().Clone();
            break;
        }
        // A word no dictionary knows still opens the works on itself.
        if (!resultat)
            resultat = lectures.front().Clone();
    }
    if (resultat) {
        debut = debutMot;
        longueur = finMot - debutMot;
    }
    return resultat;
}
