#pragma once

// CtrlDefinitionsLocutions: the definitions and phrases page. One class, four uses told apart by the
// work type fixed at construction:
//   17  definitions and phrases: the main page, and the side panel of the synonyms and antonyms;
//    1  definitions only: the side panels of co-occurrences, lexical field and word family, and the
//       controller of a link bubble that owns its content;
//    4  phrases only: the second side panel of the co-occurrences;
//    0  only as a target type of links: shown like 1 by a side panel.
// For its word it asks the analyser for a definitions generator (Lexivor), which gives the page XML,
// the counts of definitions and phrases and the bubbles' XML. Its own option, the hide-phrase-
// definitions option, is reset by each new word and kept in EtatDefinitionsLocutions.
//
// Scripts sent to the page carry their text as a script literal (EnLitteralScript): page XML holds
// quotes, line breaks and personal-dictionary text, none of which may end up as script.
//
// Main thread. The further fragments of a several-fragment bubble are computed on the default
// background queue with an analyser of their own; their scripts come back through the main queue and
// are dropped when the controller is gone by then.

#include "dictionnaires/controle/CtrlDictionnaires.h"
#include "dictionnaires/controle/IPanneauDefinitions.h"

#include <memory>

class XMLGenerateurDefinitions;

class CtrlDefinitionsLocutions : public CtrlDictionnaires, public IPanneauDefinitions {
public:
    static constexpr int kTypeDefinitionsSeules = 1;
    static constexpr int kTypeLocutionsSeules = 4;

    // `definitionsSecondaires` is null in every use.
    CtrlDefinitionsLocutions(IFenOuvrages* fenetre, int typeOuvrage, CtrlDefinitionsLocutions* definitionsSecondaires);
    ~CtrlDefinitionsLocutions() override;

    UniChaine DonneNomOuvrage(int nombre) override;
    UniChaine DonneTitre(const UniChaine& mot, int forme) override;
    int DonneGenrePage() override { return EstSecondaire() ? 1 : 0; }
    int DonneTypeDictionnaire() override { return monTypeOuvrage; }
    int DonneNbResultats() override { return monNbResultats; }
    bool Rafraichis() override;
    void LanceRecherche() override;
    void MetsMotResultat(const R* motResultat, const UniChaine& texte) override;
    void RechercheChaine(const UniChaine& texte) override;
    unsigned char DonneMasqueResume() override;
    void MetsSelection(const R* selection, const UniChaine& texte) override;
    const UniChaine& DonneXML() override { return monXML; }
    UniChaine DonneXMLSecondaire() override;
    UniChaine DonneTitreResultat(int forme) override;
    void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante) override;
    void MetsMotsASurligner(const UniChaine& texte, unsigned options, bool actif) override;
    EtatAbstrait* CreeEtat() override;
    void RetablisEtat(const EtatAbstrait* etat) override;
    // The hide-phrase-definitions flag of a definitions state from the integer the text starts with.
    void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) override;
    void AfficheMotDansOuvrage(int type, const UniChaine& mot, const R* motResultat) override;
    bool TraiteLien(const UniChaine& lien) override;
    // The counts from the generator; the result count.
    virtual int CalculeNbResultats();

    // The main page's precisions (the page XML otherwise).
    UniChaine DonneXMLPrecisions();
    // Bubbles, by content kind; the null string without a generator.
    UniChaine DonneXMLPhylactereLocution(int indexLocution, int positionVariante, int section);
    UniChaine DonneXMLPhylactereGenre2(int numero);
    UniChaine DonneXMLPhylactereGenre3();
    UniChaine DonneXMLPhylactereGenre6();
    UniChaine DonneXMLPhylactereGenre7();
    UniChaine DonneXMLPhylactereGenre8();
    UniChaine DonneXMLPhylactereGenre10();
    // A word seen in a text (secondary controllers only).
    void MetsMotEnContexte(const R* motResultat, const UniChaine& texte, const R* contexte) override;
    // The works that give its definitions (1), phrases (4) or both (17).
    int DonneNbArticles() override;
    // The first fragment's definitions now; the others follow as scripts.
    UniChaine DonneXMLFragments();

    // ---- What the views and tests read
    int DonneNbDefinitions() const { return monNbDefinitions; }
    int DonneNbLocutions() const { return monNbLocutions; }
    bool DonneCacherDefsLocutions() const { return monCacherDefsLocutions; }
    const UniChaine& DonneFragments() const { return mesFragments; }
    XMLGenerateurDefinitions* DonneGenerateur() const { return monGenerateur.get(); }
    // The script that loads the phrases, and the one that adds a further fragment's definitions.
    static UniChaine DonneScriptChargeLocutions(const UniChaine& xml);
    static UniChaine DonneScriptAjouteContenu(const UniChaine& texte);

private:
    // A bubble link whose content this controller owns; false, nothing changed, when it does not read.
    bool TraiteLienPhylactere(const UniChaine& lien);
    // Makes, shows and releases a state (the caller fills it first).
    void OuvreEtat(EtatAbstrait* etat);
    int DonneFormeAffichage() { return EstSecondaire() ? 1 : 2; }
    void ResultatSelonType();

    std::unique_ptr<XMLGenerateurDefinitions> monGenerateur;
    UniChaine maSelectionPropre;
    UniChaine monXML;
    bool monCacherDefsLocutions = false;
    UniChaine mesFragments;
    int monTypeOuvrage;
    int monNbDefinitions = -1;
    int monNbLocutions = -1;
    // The background blocks hold it weakly: gone, their scripts are dropped.
    std::shared_ptr<CtrlDefinitionsLocutions*> monJetonVie;
};
