#pragma once

// CtrlMotInconnu: the unknown-word page (type 15, work 10), where the dictionaries go when the engine
// does not know the word looked up, or the text is made of several words. It asks Lexivor for a
// suggestions object for the searched text (its XML, count and precisions), shows that XML, and
// handles the page's links: adding a word to a personal dictionary, opening a suggested word in a
// work, running a script of the page, searching again with other parameters or in another language.
// The page is auxiliary and temporary; its search runs at refresh.
//
// Links come from the page, that is from outside: a link whose fields do not fit its kind does
// nothing (and is still answered true), and a language read from a link is only French or English.
//
// Main thread only; the observer is called synchronously.

#include "dictionnaires/controle/CtrlDictionnaires.h"

#include <memory>

class CtrlMotInconnu;
class XMLGenerateurMultiMots;

// Told whenever the number of results of the page may have changed (the advanced-search view).
class CtrlMotInconnuObserver {
public:
    virtual void CardinalitayAChange(CtrlMotInconnu* page) = 0;
    virtual void NouvelleRechercheEnCours() = 0;
    virtual ~CtrlMotInconnuObserver() = default;
};

class CtrlMotInconnu : public CtrlDictionnaires {
public:
    explicit CtrlMotInconnu(IFenOuvrages* fenetre);
    ~CtrlMotInconnu() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneGenrePage() override { return 1; }
    // Never for several words or an unknown-word lookup; otherwise as the suggestions say.
    bool EstDisponible() override;
    int DonneGenreNavigation() override { return 1; }
    int DonneTypeDictionnaire() override { return kTypeMotInconnu; }
    bool Rafraichis() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    const UniChaine& DonneXML() override { return monContenu; }
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // "N|…": bits 0 to 5 of N the six flags, N >> 6 the language.
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;
    bool TraiteLien(const UniChaine& lien) override;

    // Takes over the observer (null: none) and tells it at once.
    void MetsObservateur(CtrlMotInconnuObserver* observateur);
    const UniChaine& DonneXMLPrecisions();
    // The searched text between French quotation marks, for a label.
    UniChaine DonneChaineEntreGuillemets() const;

    // The first search option of the next search (the stack of works sets it from a lookup's options).
    void MetsPremiereOptionEnAttente(bool option) { maPremiereOptionEnAttente = option; }
    bool DonnePremiereOptionEnAttente() const { return maPremiereOptionEnAttente; }
    bool DonnePremiereOptionEnVigueur() const { return maPremiereOptionEnVigueur; }
    bool DonneCinquiemeOption() const { return maCinquiemeOption; }
    bool EstPlusieursMots() const { return monPlusieursMots; }
    const UniChaine& DonneTexteRecherche() const { return monTexteRecherche; }
    const UniChaine& DonneParametreA() const { return monParametreA; }
    const UniChaine& DonneParametreB() const { return monParametreB; }
    const XMLGenerateurMultiMots* DonneSuggestions() const { return mesSuggestions.get(); }

private:
    void SignaleCardinalite();
    // The word result of a link's encoded fragment; null when it is none.
    std::unique_ptr<R> MotDuChamp(const UniChaine& champ) const;
    // Hands a state to the application and gives back this page's reference.
    void Montre(EtatAbstrait* etat);

    UniChaine monTexteRecherche;
    UniChaine monParametreA;
    UniChaine monParametreB;
    std::unique_ptr<XMLGenerateurMultiMots> mesSuggestions;
    bool maPremiereOptionEnAttente = false;
    bool maPremiereOptionEnVigueur = false;
    bool monPlusieursMots = false;
    bool maCinquiemeOption = false;
    std::unique_ptr<CtrlMotInconnuObserver> monObservateur;
    UniChaine monContenu;
    UniChaine mesPrecisions;
};
