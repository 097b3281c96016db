#pragma once

// The decisions behind the dictionaries window's commands, apart from the widgets that carry them out
// (FenDictionnairesCommandes.cpp, FenDictionnairesTouches.cpp): the language a language command
// chooses and how the lookup is relaunched in it, the page a random word goes to, when printing may
// be offered, the note a print carries, the keys the window takes for itself, the entries of the
// criteria menus and the pixel size of the pages' font.
//
// Plain functions over plain values; no state.

#include "fondation/OptionRecherche.h"
#include "fondrel/UniChaine.h"

#include <optional>
#include <string_view>
#include <vector>

class DescriptionCritere;
class InterfaceAnalex_MotResultat;

namespace commandes_dictionnaires {

// Languages: 1 French, 2 English.
inline constexpr int kFrancais = 1;
inline constexpr int kAnglais = 2;

// ---- Language of the lookup

// Who sent the language command: a button of the language switch (which carries its language), the
// homographs bar's other-language button, or anything else (a key, a menu).
enum class eEmetteurLangue { kBoutonLangue, kBoutonTexte, kAutre };

// The button's language for a language button; otherwise the language other than the one shown: 2
// for 1, and 1 for anything else (0 included).
int NouvelleLangue(eEmetteurLangue emetteur, int langueBouton, int langueAffichee);

// How the lookup is run again in the new language, the first case that applies deciding.
struct RelanceLangue {
    enum eCas {
        kTexteBouton,     // the other-language button: the field's text, or the current word's second text
        kResultatGarde,   // the word result the library kept for that language
        kVedetteVide,     // nothing typed: the current word's headword in that language (nothing without one)
        kPropositions,    // the typed headword's best proposal in that language
    };
    eCas cas = kPropositions;
    // What to look up (kTexteBouton, kResultatGarde, kVedetteVide); empty with kVedetteVide means none.
    UniChaine texte;
    // kResultatGarde: the kept word result (not owned).
    const InterfaceAnalex_MotResultat* motResultat = nullptr;
    OptionRecherche options;
};

// `courant`: the library's current word result (may be null); `garde`: the one it kept for the new
// language (may be null); `vedetteSaisie`: the headword typed in the library; `texteChamp`: the
// headword field's text.
RelanceLangue DecideRelanceLangue(eEmetteurLangue emetteur, int nouvelleLangue, const InterfaceAnalex_MotResultat* courant,
                                  const InterfaceAnalex_MotResultat* garde, const UniChaine& vedetteSaisie,
                                  const UniChaine& texteChamp);

// ---- Random word

// The page a random word of that kind is shown on: the history (9) for kind 7, else the definitions (17).
int TypePourMotHasard(int genre);
// Its lookup's options: only flag 2, in the window's language.
OptionRecherche OptionsMotHasard(int langue);

// ---- Printing

// What the print command looks at on the page shown.
struct EtatImpression {
    bool bibliotheque = false;   // there is a library controller
    int type = 0;                // the current work's type
    // On the unknown-word page: whether its controller shows printable content (empty: it is no
    // unknown-word controller).
    std::optional<bool> motInconnuImprimable;
    int nbResultats = 0;
    bool note = false;           // a note is shown
};
bool ImpressionEstActive(const EtatImpression& etat);

// The part of a note document that prints: from the first "<zonenote" to the end of the last
// "</zonenote>" (either found whatever its case); the whole text when one of them is missing.
UniChaine ExtraitZoneNote(const UniChaine& texte);

// ---- Keys the window takes for itself

// What a key equivalent does in the window, once none of its views took it.
enum class eToucheFenetre {
    kAucune,               // not the window's: the event goes on
    kRetour,               // Return: the search bar of the page shown runs its next-occurrence action
    kColler,               // Ctrl+V: the paste that ends in the headword field
    kSelectionneVedette,   // Ctrl+Alt+F: the headword field selects its text
    kBasculeLangue,        // Ctrl+Shift+L: the language switch
    kInterromptRecherche,  // Ctrl+.: stops a running advanced search, and the event goes on
    kHomographePrecedent,  // Ctrl+Shift+left arrow
    kHomographeSuivant,    // Ctrl+Shift+right arrow
};
// The private-use characters the left and right arrow keys are reported as.
inline constexpr char16_t kFlecheGauche = 0xF702;
inline constexpr char16_t kFlecheDroite = 0xF703;
// `caracteres`: the key's characters without modifiers (Shift kept: "L"); `commande` is Ctrl, `option`
// Alt. A row that asks for more than Ctrl does not care about further modifiers.
eToucheFenetre DecideToucheFenetre(std::u16string_view caracteres, bool commande, bool option, bool majuscule);

// ---- Criteria menus

// One criterion's entry in the pop-up button's menu and in the application's menu.
struct EntreeCritere {
    UniChaine titre;
    UniChaine ident;
    bool visibleBouton = true; // hidden in the button when the window's language is not the criterion's
    bool actifAppli = true;    // never hidden in the application's menu, only disabled
};
// The entries of the criteria, in the catalogue's order, for the window's language.
std::vector<EntreeCritere> EntreesCriteres(const std::vector<const DescriptionCritere*>& descriptions, int langue);

// ---- Fonts of the pages

// The pages' default font size in pixels: the points × 4 / 3, cut to an integer.
int TaillePolicePixels(double points);
// The sans-serif family the pages and the note take.
inline constexpr const char* kFamilleSansSerif = "Helvetica Neue";

} // namespace commandes_dictionnaires
