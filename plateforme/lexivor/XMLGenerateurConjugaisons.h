#pragma once

// XMLGenerateurConjugaisons: the conjugation page of one verb. The analyser makes one for a word
// result and the page's option table (InterfaceAnalex::DonneGenerateurConjugaisons); it writes the
// tables as the page XML (PAGES.md), the complements of the page's title and work name, reads the
// options a clicked link carries into the page's table, and gives the script of kind 102.
//
// Its links (PAGES.md): each carries the options it changes as pairs ("conj-verbe?auxiliaireCourant=2")
// and its kind tells the page what to do next; 0 is no kind of this page (the page then asks the
// definitions' kinds).

#include "fondrel/Langue.h"
#include "lexivor/Conjugaison.h"
#include "lexivor/LiensPages.h"
#include "lexivor/OptionsConjugaison.h"

#include <memory>

class InterfaceAnalex_MotResultat;

class XMLGenerateurConjugaisons {
public:
    static constexpr int kLienAucun = 0;
    static constexpr int kLienOptions = 100;     // "conj-options?…": the options alone
    static constexpr int kLienMarque = 101;      // "conj-marque?…": redrawn when next shown
    static constexpr int kLienScript = 102;      // "conj-script?…": a script of the page
    static constexpr int kLienVerbe = 103;       // "conj-verbe?…": another form of the verb, redrawn now
    static constexpr int kLienAffiche = 104;     // "conj-affiche?…": redrawn now
    static constexpr int kLienPhonetique = 105;  // "conj-phonetique": phonetics shown or hidden

    static int DonneTypeLien(const UniChaine& lien);
    // The options a link carries (key, value), in order; empty for a link of no kind.
    static lexivor::liens::Paires DonneClesValeurs(const UniChaine& lien);

    static UniChaine DonneLien(int type, const lexivor::liens::Paires& options = {});

    // The style sheet the page names.
    static UniChaine DonneNomFeuilleStyle();

    // The generator of a French or English verb's tables with these options (null: none); null when
    // the word result is no verb, verbiste lacks the French verb or French conjugation is off.
    // With kOptionConjugaisonAfficherPhonetique, every form is transcribed here, in one call.
    static std::unique_ptr<XMLGenerateurConjugaisons> Cree(const InterfaceAnalex_MotResultat& resultat,
                                                           const lexivor::OptionsConjugaison* options);

    // The page XML for a display form (1 short, 2 full); `variante` is 0; `partie` 0 for the whole
    // page, 1 for the conjugaisons element alone (a side panel embeds it).
    UniChaine DonneXML(int forme, int variante, int partie) const;
    // What the page's full title (form 2) adds: the auxiliary, the pronominal form, or whether an
    // English verb is irregular (", auxiliaire être").
    UniChaine DonneComplementTitre() const;
    // What the work's name adds: the language (" (anglais)").
    UniChaine DonneComplementNomOuvrage() const;
    // Writes the known options the link carries into `options`; false for a link of no kind of this
    // page (nothing is written). Values that are no unsigned number are skipped.
    bool LisLien(const UniChaine& lien, lexivor::OptionsConjugaison& options) const;
    // The script of a link kind for the page shown: for 102, the page's transcriptions in this
    // generator's alphabet ("quillaneConjugaison.metsPhonetique([…], raison)"), each value a script
    // literal; empty for another kind.
    UniChaine DonneScript(int type, int argument) const;

    ~XMLGenerateurConjugaisons();
    XMLGenerateurConjugaisons(const XMLGenerateurConjugaisons&) = delete;
    XMLGenerateurConjugaisons& operator=(const XMLGenerateurConjugaisons&) = delete;
    // How many generators exist: each holds a verb's whole tables, which a page must not leak.
    static int DonneNombreEnVie();

    eLangue DonneLangue() const { return maLangue; }
    const lexivor::Conjugaison& DonneConjugaison() const { return maConjugaison; }
    // Why the transcriptions are missing (empty when shown or not asked).
    const UniChaine& DonneRaisonSansPhonetique() const { return maRaisonSansPhonetique; }

private:
    XMLGenerateurConjugaisons(eLangue langue, lexivor::Conjugaison conjugaison,
                              const lexivor::OptionsConjugaison& options);

    eLangue maLangue;
    lexivor::Conjugaison maConjugaison;
    bool monAffichePhonetique = false;
    int monAlphabet = 1;
    UniChaine maRaisonSansPhonetique;
};
