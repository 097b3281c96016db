#pragma once

// ResultatsRechercheAvancee: the results of an advanced search, shown as a page, and the generator of
// that page's further views (paging, sort, display options). A copyable value: copies share the words
// found (never changed once found) and the stop flags of page generation, so that a stop asked of the
// page's results reaches a page being computed on a copy; each copy has its own options.
//
// Links of that page (PAGES.md): "<name>?<key>=<value>&…", or "ra-mot_<fragment>" for a word of the
// results. Every link value is read as untrusted: what does not read gives the first page, never a
// crash.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/CritereRechercheAvancee.h"
#include "lexivor/LiensPages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// Keys of the request options of an advanced search (besides rdico::BitsLanguesActives).
namespace rdico {
inline const UniChaine MalgrayAccent{u"MalgrayAccent"};
inline const UniChaine SlmtFormeCanonique{u"SlmtFormeCanonique"};
inline const UniChaine NbDeCaracteresAAjouterOptionnel{u"NbDeCaracteresAAjouterOptionnel"};
inline const UniChaine NbDeCaracteresAEnleverOptionnel{u"NbDeCaracteresAEnleverOptionnel"};
inline const UniChaine AccepteNonAlpha{u"AccepteNonAlpha"};
} // namespace rdico

// Keys of the display options of the results page.
inline const UniChaine kOptionAffichageRAMasquerApercu{u"MasquerApercu"};
inline const UniChaine kOptionAffichageRATailleTexte{u"TailleTexte"};
inline const UniChaine kOptionAffichageRAPageCourante{u"PageCourante"};
inline const UniChaine kOptionAffichageRATriAppliquay{u"TriAppliquay"};
inline const UniChaine kOptionAffichageRAOrdreTri{u"OrdreTri"};
inline const UniChaine kOptionAffichageRATitreEntete{u"TitreEntete"};
inline const UniChaine kOptionAffichageRechercheInterrompue{u"RechercheInterrompue"};
// Results per page.
inline const UniChaine kOptionAffichageRAParPage{u"ParPage"};

class ResultatsRechercheAvancee {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienOptionAffichage = 1;  // "ra-affichage?<option>=<value>"
    static constexpr int kLienPage = 2;             // "ra-page?page=<n>"
    static constexpr int kLienMot = 3;              // "ra-mot_<fragment>"
    static constexpr int kLienTri = 4;              // "ra-tri?tri=<column>&ordre=<order>"
    static constexpr int kLienApercu = 5;           // "ra-apercu?masquer=<true|false>"
    static constexpr int kLienOptionRequete = 6;    // "ra-option?<request option>=<vrai|faux>"
    static constexpr int kLienGroupe = 7;           // "ra-groupe?…": a result page
    static constexpr int kLienDeplie = 8;           // "ra-deplie?…": a result page
    static constexpr int kLienAjoutDicoPerso = 9;   // "ra-ajoutdicoperso?mot=<word>"
    static constexpr int kLienColonnes = 10;        // "ra-colonnes?…": a result page
    static constexpr int kLienRafraichis = 11;      // "ra-rafraichis?origine=<page>"
    static constexpr int kLienRelance = 12;         // "ra-relance"
    static constexpr int kLienLangue = 13;          // "ra-langue?langue=<n>"
    static constexpr int kLienAlphabet = 14;        // "ra-alphabet"
    static constexpr int kLienVoile = 15;           // "ajouterOverlay?…": the loading veil (a script)

    // Sorts of the grid ("tri") and orders ("ordre").
    static inline const UniChaine kTriAlphabetique{u"alpha"};
    static inline const UniChaine kTriLongueur{u"longueur"};
    static inline const UniChaine kTriFin{u"fin"};
    static inline const UniChaine kOrdreCroissant{u"asc"};
    static inline const UniChaine kOrdreDecroissant{u"desc"};
    static constexpr long kParPageDefaut = 100;

    using OptionsRequete = CritereRechercheAvancee::OptionsRequete;
    using OptionsAffichage = CritereRechercheAvancee::OptionsAffichage;

    static int DonneTypeLien(const UniChaine& lien);
    // The (key, value) pairs of a link of this page, in order; empty for a link of no kind.
    static lexivor::liens::Paires DonneClesValeurs(const UniChaine& lien);

    static UniChaine DonneLien(int type, const lexivor::liens::Paires& paires = {});
    static UniChaine DonneLienMot(const UniChaine& fragment);

    // No search: not valid, no word.
    ResultatsRechercheAvancee();
    // The words a search found (in the index's order), for those criteria in that language.
    // `interrompue`: the search stopped before its end (the words are those found until then).
    ResultatsRechercheAvancee(const CritereRechercheAvancee::Pointeur& criteres, eLangue langue,
                              std::vector<UniChaine> mots, const OptionsRequete& requete,
                              const OptionsAffichage& affichage, bool interrompue);
    ResultatsRechercheAvancee(const ResultatsRechercheAvancee& autre);
    ResultatsRechercheAvancee& operator=(const ResultatsRechercheAvancee& autre);
    ~ResultatsRechercheAvancee();

    // Results of a search that ran (even stopped by the user); false for a search stopped by a newer
    // one or that never ran.
    bool EstValide() const { return monValide; }
    void MetsValide(bool valide) { monValide = valide; }
    // Words found, before the page's own filters.
    long NbTotalResultat() const;
    // Words the page shows over all its pages (after the non-letters and canonical filters: headwords
    // only are the lemmas of the analyser's readings, worked out on the first page that asks).
    long NbResultatsAffichables() const;
    bool EstInterrompue() const;
    eLangue DonneLangue() const;
    const std::vector<UniChaine>& DonneMots() const;

    // The results page, from the first page or the page named by the display options.
    UniChaine DonneXML() const;
    // The script that a link of the page asks for: kinds 1, 2, 4, 6, 7, 8 and 10 lay out the page they
    // name (taking their pairs into this copy's options), 15 the loading veil. Empty for another kind,
    // or when stopped (InterrompreBrusquement) before the end.
    UniChaine DonneJavaScript(int type, const lexivor::liens::Paires& paires);

    // This copy's options (the page block puts the controller's own before it asks for a page).
    void MetsOptions(const OptionsAffichage& affichage, const OptionsRequete& requete);
    const OptionsAffichage& DonneOptionsAffichage() const { return mesOptionsAffichage; }
    const OptionsRequete& DonneOptionsRequete() const { return mesOptionsRequete; }

    // Page generation, any thread. A new page clears the stop flag as it starts.
    bool EstEnExecutionDeRequete() const;
    void InterrompreBrusquement();
    bool DoitInterrompreBrusquement() const;

private:
    struct Donnees;
    struct Interruption;
    // The words of the current page (filtered, sorted), its number and the count of pages; empty
    // with `*arretee` true when stopped.
    std::vector<const UniChaine*> DonnePage(long& page, long& pages, bool* arretee) const;
    // Which words are headwords (the request option rdico::SlmtFormeCanonique); null when stopped.
    const std::vector<std::uint8_t>* DonneCanoniques(bool* arretee) const;
    UniChaine DonneXMLGrille(const std::vector<const UniChaine*>& mots, long page, long pages) const;

    std::shared_ptr<const Donnees> mesDonnees;
    std::shared_ptr<Interruption> monInterruption;
    OptionsAffichage mesOptionsAffichage;
    OptionsRequete mesOptionsRequete;
    bool monValide = false;
};
