#pragma once

// CtrlConjugaison: the conjugation page (type 13, work 4). It keeps the table of conjugation options
// that the page's links, the navigation states and the setting "bibliotheque"/"conjPhonetique" change,
// asks the analyser for the generator of the current word with those options, and makes the page XML
// and the titles from it. Its state is EtatConjugaison.
//
// A page is shown stale after a failed Rafraichis or a new word: its links then find no generator. They
// still mark and answer (codes 100–105), but no option is read from them.
//
// Main thread only.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "lexivor/OptionsConjugaison.h"

#include <memory>

class XMLGenerateurConjugaisons;

class CtrlConjugaison : public CtrlDictionnaires {
public:
    explicit CtrlConjugaison(IFenOuvrages* fenetre);
    ~CtrlConjugaison() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    // Form 2 adds the generator's complement (the auxiliary, the pronominal form …).
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneTypeDictionnaire() override { return kTypeConjugaison; }
    bool Rafraichis() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    // The selection is kept with its pronouns spelled out; the page is not redrawn for it.
    void MetsSelection(const R* selection, const UniChaine& texte) override;
    const UniChaine& DonneXML() override { return monXML; }
    // The conjugaisons element alone, for a side panel; empty without a generator.
    UniChaine DonneXMLSecondaire() override;
    // The pronominal form puts "se " before the headword in the marked-up form.
    UniChaine DonneTitreResultat(int forme) override;
    // The short display (form 1); the page is never a secondary one.
    void MetsSecondaire(bool secondaire) override { monAffichageCourt = secondaire; }
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    bool TraiteLien(const UniChaine& lien) override;

    // "ns"/"vs" as "nous"/"vous": at the start, alone, or between two spaces; never inside a word.
    static UniChaine DeveloppePronoms(const UniChaine& texte);

    // The setting read into, and written from, the show-phonetics flag.
    void LisReglage();
    void SauveReglage();
    // The two phonetic options from the flag (variant 0).
    void InitialiseOptions();
    // The options that belong to one verb; the phonetic ones and the auxiliary focus stay.
    void RetireOptionsVerbe();
    // The work's name followed by the generator's complement (the language).
    UniChaine DonneNomOuvrageComplet();

    const lexivor::OptionsConjugaison& DonneOptions() const { return mesOptions; }
    bool DonneAffichePhonetique() const { return monAffichePhonetique; }
    bool AUnGenerateur() const { return monGenerateur != nullptr; }

private:
    lexivor::OptionsConjugaison mesOptions;
    bool monAffichageCourt = false;
    bool monAffichePhonetique = false;
    std::unique_ptr<XMLGenerateurConjugaisons> monGenerateur;
    UniChaine monXML;
};
