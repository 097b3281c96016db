/*
 * Turns the state of the dictionaries window into plain decisions: a lookup to relaunch, a page
 * type, a key action, menu entries, a font size. The functions work on their arguments alone and
 * keep nothing between calls, so they can be called in any order. The caller passes in what the
 * library and the widgets hold and carries out the returned value itself. Word results and
 * criterion descriptions come in as borrowed pointers, and a relaunch may hand one of them back,
 * so the caller must keep it alive until the relaunch is done.
 */
#include "dictionnaires/fenetre/CommandesDictionnaires.h"

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/InterfaceAnalex.h"

#include <cmath>

namespace commandes_dictionnaires {

namespace {

using R = InterfaceAnalex_MotResultat;

constexpr int kGenreMotHasardHistorique = 7;

// Flags 0 to 4 off, flag 5 as given, and the language.
OptionRecherche Options(bool drapeau5, int langue) {
    OptionRecherche options;
    options.drapeaux[5] = drapeau5;
    options.langue = static_cast<eLangue>(langue);
    return options;
}

// Position of `motif` in `texte` whatever the case of either; from the end with `dernier`.
std::optional<std::size_t> TrouveSansCasse(std::u16string_view texte, std::u16string_view motif, bool dernier) {
    // Folds the letters A to Z by adding 32, so 'N' (78) becomes 'n' (110). Accented letters pass
    // unchanged and must match exactly, which is enough for the ASCII tags searched here.
    const auto minuscule = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (motif.size() > texte.size())
        return std::nullopt;
    // The size test above must come first: the subtraction is unsigned and would wrap to a huge
    // value for a pattern longer than the text.
    const std::size_t fin = texte.size() - motif.size();
    const auto correspond = [&](std::size_t i) {
        for (std::size_t j = 0; j < motif.size(); ++j)
            if (minuscule(texte[i + j]) != minuscule(motif[j]))
                return false;
        return true;
    };
    if (dernier) {
        // Counts down on an unsigned index: the test reads i before decrementing it, so the body
        // sees fin down to 0 and the loop ends without passing below zero. With fin = 2 it tries
        // 2, 1, 0.
        for (std::size_t i = fin + 1; i-- > 0;)
            if (correspond(i))
                return i;
    } else {
        for (std::size_t i = 0; i <= fin; ++i)
            if (correspond(i))
                return i;
    }
    return std::nullopt;
}

} // namespace

int NouvelleLangue(eEmetteurLangue emetteur, int langueBouton, int langueAffichee) {
    if (emetteur == eEmetteurLangue::kBoutonLangue)
        return langueBouton;
    return langueAffichee == kFrancais ? kAnglais : kFrancais;
}

RelanceLangue DecideRelanceLangue(eEmetteurLangue emetteur, int nouvelleLangue, const R* courant, const R* garde,
                                  const UniChaine& vedetteSaisie, const UniChaine& texteChamp) {
    RelanceLangue relance;
    if (emetteur == eEmetteurLangue::kBoutonTexte) {
        // The text button is decided before the kept result is looked at, so a result in garde has
        // no effect on this case.
        relance.cas = RelanceLangue::kTexteBouton;
        // A word the dictionaries do not know, or a search of several words: what the field shows.
        const bool sansMot = !courant || (courant->DonneDrapeaux() & (R::kMotInconnu | R::kMotPlusieursMots)) != 0;
        // courant is read only when sansMot is false, which already rules out a null pointer.
        relance.texte = sansMot ? texteChamp : courant->DonneTexteRecherche();
        relance.options = Options(true, nouvelleLangue);
        return relance;
    }
    if (garde) {
        relance.cas = RelanceLangue::kResultatGarde;
        relance.texte = courant ? courant->DonneMot() : garde->DonneMot();
        relance.motResultat = garde;
        // A word of no particular entry is looked up in the new language; an entry, in its own.
        const bool sansNumero = garde->DonneNumeroEntree() == 0;
        // The language follows the entry number. With number 0 flag 5 is on and the new language
        // is used; with number 12, say, flag 5 is off and the entry's own language replaces the
        // requested one.
        relance.options = Options(sansNumero, sansNumero ? nouvelleLangue : static_cast<int>(garde->DonneLangue()));
        return relance;
    }
    // Reached with no kept result. Without a current word the text stays empty, which tells the
    // caller there is nothing to look up.
    if (vedetteSaisie.EstVide()) {
        relance.cas = RelanceLangue::kVedetteVide;
        if (courant)
            relance.texte = courant->DonneMot();
        relance.options.langue = static_cast<eLangue>(nouvelleLangue);
        return relance;
    }
    relance.cas = RelanceLangue::kPropositions;
    relance.texte = vedetteSaisie;
    relance.options.langue = static_cast<eLangue>(nouvelleLangue);
    return relance;
}

int TypePourMotHasard(int genre) {
    return genre == kGenreMotHasardHistorique ? CtrlDictionnaires::kTypeHistorique : CtrlDictionnaires::kTypeDefinitions;
}

OptionRecherche OptionsMotHasard(int langue) {
    OptionRecherche options;
    options.drapeaux[2] = true;
    options.langue = static_cast<eLangue>(langue);
    return options;
}

bool ImpressionEstActive(const EtatImpression& etat) {
    if (!etat.bibliotheque)
        return false;
    // The unknown-word page prints only what its controller flags as printable (a search of several
    // words), whatever it counts.
    if (etat.type == CtrlDictionnaires::kTypeMotInconnu && !etat.motInconnuImprimable.value_or(false))
        return false;
    return etat.nbResultats > 0 || etat.note;
}

UniChaine ExtraitZoneNote(const UniChaine& texte) {
    const std::u16string_view t = texte.Vue();
    static constexpr std::u16string_view kOuverture = u"<zonenote";
    static constexpr std::u16string_view kFermeture = u"</zonenote>";
    // The opening pattern has no closing bracket, so a tag that carries attributes is found as
    // well.
    const std::optional<std::size_t> debut = TrouveSansCasse(t, kOuverture, false);
    const std::optional<std::size_t> fin = TrouveSansCasse(t, kFermeture, true);
    // Also refuses a closing tag that ends before the first opening one. For
    // "</zonenote><zonenote>" debut is 11 and fin is 0; 0 + 11 <= 11 holds, so the whole text
    // comes back instead of a length computed below zero.
    if (!debut || !fin || *fin + kFermeture.size() <= *debut)
        return texte;
    return UniChaine(std::u16string(t.substr(*debut, *fin + kFermeture.size() - *debut)));
}

eToucheFenetre DecideToucheFenetre(std::u16string_view caracteres, bool commande, bool option, bool majuscule) {
    // An empty string gives a null character, which equals none of the keys tested below.
    const char16_t k = caracteres.empty() ? u'\0' : caracteres.front();
    if (!commande)
        return k == u'\r' ? eToucheFenetre::kRetour : eToucheFenetre::kAucune;
    // The letter and full stop rows compare the whole string, the arrow rows just its first
    // character. Case matters: Shift turns the key into "L", and a lower-case "l" does not switch
    // the language.
    if (caracteres == u"v")
        return eToucheFenetre::kColler;
    if (caracteres == u"f" && option)
        return eToucheFenetre::kSelectionneVedette;
    if (caracteres == u"L" && majuscule)
        return eToucheFenetre::kBasculeLangue;
    if (caracteres == u".")
        return eToucheFenetre::kInterromptRecherche;
    if (k == kFlecheGauche && majuscule)
        return eToucheFenetre::kHomographePrecedent;
    if (k == kFlecheDroite && majuscule)
        return eToucheFenetre::kHomographeSuivant;
    return eToucheFenetre::kAucune;
}

std::vector<EntreeCritere> EntreesCriteres(const std::vector<const DescriptionCritere*>& descriptions, int langue) {
    std::vector<EntreeCritere> entrees;
    // One bit per language: language 1 tests bit value 2, language 2 tests 4. Outside 0 to 31 the
    // shift would be undefined, so the mask is 0 and each entry comes out hidden in the button and
    // disabled in the application's menu.
    const unsigned bit = langue >= 0 && langue < 32 ? 1u << static_cast<unsigned>(langue) : 0u;
    for (const DescriptionCritere* description : descriptions) {
        // Null descriptions are dropped, so an index in the result may differ from the index in
        // the input.
        if (!description)
            continue;
        const bool deLaLangue = (description->Langues() & bit) != 0;
        entrees.push_back({description->Nom(), description->Ident(), deLaLangue, deLaLangue});
    }
    return entrees;
}

int TaillePolicePixels(double points) {
    // 12 points give 16 pixels; 13 give 17.33, cut to 17. The multiplication comes first and in
    // floating point, so the fraction is lost once, at the cast.
    return static_cast<int>(points * 4 / 3);
}

} // namespace commandes_dictionnaires
