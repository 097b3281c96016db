#pragma once

// CtrlOuvragesDictionnaires: the stack of works of the dictionaries window. It builds the page of every
// work in the order of the list of works and the three definitions controllers that serve as their
// side panels, keeps the encyclopaedia in the list only while it is shown, remembers the ordinary page
// to come back to after a temporary one, gives the language to every page and fills the summaries
// shown under each work.
//
// The encyclopaedia and the illustrated dictionary come from the program's registered creators
// (CtrlOuvrages::EnregistreCreateurPage); without one, that work is left out of the list.
//
// Main thread only; the extra works are nevertheless read and changed under their mutex.

#include "dictionnaires/controle/CtrlOuvrages.h"
#include "fondrel/Fils.h"
#include "fondrel/Langue.h"

#include <memory>
#include <vector>

class CtrlDefinitionsLocutions;

class CtrlOuvragesDictionnaires : public CtrlOuvrages {
public:
    CtrlOuvragesDictionnaires(IFenOuvrages* fenetre, IOuvrageActuelListener* listener,
                              SourceEtats* proprietaireHistorique);
    ~CtrlOuvragesDictionnaires() override;

    void MetsOuvrageCourant(int type) override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte, const OptionRecherche& options) override;
    // Type 0: the saved ordinary type, else the current page's.
    UniChaine DonneTitreOuvrage(int type, const UniChaine& mot) override;

    // Back to the saved ordinary page when the current one is missing or temporary.
    void RevientOuvrageOrdinaire();
    // A new word takes the temporary external pages out of the list (the pages themselves stay).
    void RetireOuvragesTemporaires();
    bool EstDansListe(CtrlDictionnaires* page);
    // The types of the rows of the list of works, in order.
    std::vector<int> DonneTypesListe();
    // 0 past the last row.
    int DonneTypeListe(unsigned index);
    void MetsLangue(eLangue langue);
    eLangue DonneLangue() const { return maLangue; }
    // Fills the summaries of the works for a word (null: the current page's word).
    void MetsAJourResumes(const R* motResultat);

    int DonneTypeOrdinaireSauve() const { return monTypeOrdinaireSauve; }
    // Types 1, 4 and 17; null for any other, and once deleted.
    CtrlDefinitionsLocutions* DonneDefinitionsSecondaires(int type) const;
    // The summaries' kinds to dictionary types and back; 0 for none.
    static int TypePourResume(int typeResume);
    static int ResumePourType(int type);
    // Replaces the summary analyser (the tests' scripted one).
    void MetsAnalyseurResumes(std::unique_ptr<InterfaceAnalex> analyseur);

private:
    std::vector<CtrlDictionnaires*> mesOuvragesSupplementaires;
    int monTypeOrdinaireSauve = 0;
    std::unique_ptr<InterfaceAnalex> monAnalexResumes;
    CtrlDefinitionsLocutions* mesDefinitions1 = nullptr;
    CtrlDefinitionsLocutions* mesDefinitions4 = nullptr;
    CtrlDefinitionsLocutions* mesDefinitions17 = nullptr;
    std::unique_ptr<sdd::DMutex> monMutex;
    eLangue maLangue = kLangueIndefinie;
};
