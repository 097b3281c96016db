#pragma once

// CtrlDictionnaires: the base of every page controller of the dictionaries window (definitions,
// synonyms, conjugation, encyclopaedia …). A page holds the word result it shows, asks the analyser
// for its content and its count, makes and restores its navigation states and handles the links
// clicked in it. It never reaches a window: it reports through the IFenOuvrages it was built with
// (the stack of works, which relays to the window).
//
// The life of a page: MetsMotResultat (count -1, refresh mark, OuvrageInitialiseOptions, a clone of
// the word result, LanceRecherche); Rafraichis, only when the mark is set (content, mark cleared,
// OuvrageDemandeReaffichage); CreeEtat (a state of the page's own class, OuvrageProduitEtat);
// RetablisEtat (OuvrageRetablitEtat). The protected helpers below carry the common steps.
//
// Dictionary types, work numbers and kinds:
//   type  page                         work  name option  page kind  navigation kind
//   17    definitions (1, 4 secondary)  0     yes          0 (1 sec.) 0
//   2/3   synonyms / antonyms           2/3   yes          0          0
//   5     co-occurrences                5     yes          0          0
//   6     word family                   7     yes          0          0
//   8/9   quotations / history          9/8   no           0          0
//   10    encyclopaedia                 12    no           2          1
//   12    illustrated dictionary        11    no           0          0
//   13    conjugation                   4     no           0          0
//   14    lexical field                 6     yes          0          0
//   15/16 unknown word / advanced search 10   no           1          1
// Page kind: 0 a page of the list of works, 1 an auxiliary page, 2 an external page. Navigation kind:
// 1 a temporary page that the stack of works leaves when a new word arrives.
//
// Main thread only.

#include "dictionnaires/controle/LiensAppliDictionnaires.h"
#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/XMLGenerateurOuvrage.h"
#include "vitrane/noyau/ImageCommune.h"

#include <cstdint>
#include <memory>
#include <vector>

class EtatAbstrait;
class IFenOuvrages;
class InterfaceAnalex;
class InterfaceAnalex_MotResultat;

class CtrlDictionnaires {
public:
    using R = InterfaceAnalex_MotResultat;

    // Dictionary types.
    static constexpr int kTypeDefinitions = 17;
    static constexpr int kTypeSynonymes = 2;
    static constexpr int kTypeAntonymes = 3;
    static constexpr int kTypeCombinatoire = 5;
    static constexpr int kTypeFamille = 6;
    static constexpr int kTypeCitations = 8;
    static constexpr int kTypeHistorique = 9;
    static constexpr int kTypeWikipedia = 10;
    static constexpr int kTypeIllustrations = 12;
    static constexpr int kTypeConjugaison = 13;
    static constexpr int kTypeChampLexical = 14;
    static constexpr int kTypeMotInconnu = 15;
    static constexpr int kTypeRecherche = 16;
    // The icon of a page in the list of works unless the page names its own.
    static constexpr const char* kImageParDefaut = "DictionnaireListeOuvrages.png";

    // One word of a list of results (the word family lists its words with it). Owns its word result.
    class MotResultat {
    public:
        // Takes over `motResultat` (may be null). `mot`: the text is the word, else its headword.
        MotResultat(R* motResultat, bool mot);
        virtual ~MotResultat();
        MotResultat(const MotResultat&) = delete;
        MotResultat& operator=(const MotResultat&) = delete;

        UniChaine monTexte;
        UniChaine maCategorie;
        UniChaine maCleTriCategorie;
        std::uint32_t monNumero = 0;
        std::uint32_t monMasqueFormat = 0; // the word result's flags, which the page view formats from
        R* monMotResultat = nullptr;
    };

    explicit CtrlDictionnaires(IFenOuvrages* fenetre);
    // Pages with a side panel: `definitions` shows the definition of the word picked in the page (not
    // owned: its creator deletes it).
    CtrlDictionnaires(IFenOuvrages* fenetre, CtrlDictionnaires* definitions);
    virtual ~CtrlDictionnaires();
    CtrlDictionnaires(const CtrlDictionnaires&) = delete;
    CtrlDictionnaires& operator=(const CtrlDictionnaires&) = delete;

    // ---- Virtual operations, in the order of the pages' table
    // After the definitions page took a new word from a link.
    virtual void ApresNouveauMot() {}
    // The work's name for a count (-1: none).
    virtual UniChaine DonneNomOuvrage(int nombre) = 0;
    // The name as marked up in the list of works.
    virtual UniChaine DonneNomOuvrageBalisay(int nombre) { return DonneNomOuvrage(nombre); }
    // The page's title for a word; `forme` 0 plain, otherwise bold.
    virtual UniChaine DonneTitre(const UniChaine& mot, int forme) = 0;
    virtual int DonneGenrePage() { return 0; }
    virtual bool EstDisponible() { return true; }
    virtual int DonneGenreNavigation() { return 0; }
    virtual int DonneTypeDictionnaire() = 0;
    virtual ImageCommune DonneImage() { return monIcone; }
    virtual bool EstPageOrdinaire() { return DonneGenrePage() != 1; }
    virtual int DonneNbResultats() { return monNbResultats; }
    virtual bool ADesResultats() { return DonneNbResultats() > 0; }
    virtual bool DonneOptionNom() { return monOptionNom; }
    // Computes the content when the refresh mark is set; true when it did.
    virtual bool Rafraichis() = 0;
    virtual void LanceRecherche() {}
    // A new word result (null clears the page) and the text that gave it; the caller keeps its object.
    virtual void MetsMotResultat(const R* motResultat, const UniChaine& texte) = 0;
    // For the pages that are not current when a new word arrives.
    virtual void ReinitialiseFiltre() {}
    // Looks a string up within the page.
    virtual void RechercheChaine(const UniChaine& texte) {}
    virtual void MetsResume(const UniChaine& resume) { monResume = resume; }
    virtual unsigned char DonneMasqueResume() { return 0; }
    virtual const UniChaine& DonneResume() { return monResume; }
    // The headword as the analyser shows it; asked only when DonneMotResultat gives a word result.
    virtual UniChaine DonneVedetteAffichee();
    virtual CtrlDictionnaires* DonneCtrlDefinitions() { return monCtrlDefinitions; }
    virtual bool EstCtrlDefinitions(const CtrlDictionnaires* autre) { return autre == monCtrlDefinitions; }
    // The text selected in the page; the word result is for the pages that pick words.
    virtual void MetsSelection(const R* selection, const UniChaine& texte) { maSelection = texte; }
    // The selection, its blanks cleaned (kept so); the current word when it is then empty.
    virtual UniChaine DonneSelectionOuMot();
    virtual UniChaine DonneSelection() { return maSelection; }
    virtual R* DonneMotSelectionnay() { return nullptr; }
    // The word of the word result, empty without one.
    virtual UniChaine DonneMotCourant();
    virtual const UniChaine& DonneXML();
    virtual UniChaine DonneXMLSecondaire() { return UniChaine(); }
    // The <homographes> element of the current word (empty unless it has two or more).
    virtual UniChaine DonneXMLHomographes();
    virtual std::vector<MotResultat*>* DonneListeResultats() { return nullptr; }
    // "<b>headword</b>, category" (form not 0) or "headword, category"; empty without a word.
    virtual UniChaine DonneTitreResultat(int forme);
    // The words offered to replace the text of the word processor, and the index of the preferred.
    virtual void DonneMotRemplacement(int* numero, std::vector<UniChaine>* mots);
    virtual void DonneMotRemplacementPour(const R* selection, int* numero, std::vector<UniChaine>* mots);
    virtual bool EstSecondaire() { return monEstSecondaire; }
    virtual void MetsSecondaire(bool secondaire) { monEstSecondaire = secondaire; }
    // Marks the page to refresh only when the variant changes.
    virtual void MetsVarianteContenu(const XMLGenerateurOuvrage::VarianteContenu& variante);
    // Also the side panel's.
    virtual void MetsLangue(eLangue langue);
    virtual unsigned DonnePourcentageTaille() { return monPourcentageTaille; }
    virtual void MetsPourcentageTaille(unsigned pourcentage) { monPourcentageTaille = pourcentage; }
    virtual void MetsMotsASurligner(const UniChaine& texte, unsigned options, bool actif) {}
    virtual void MarqueARafraichir() { monARafraichir = true; }
    // A new state of the page's own class (one reference, the caller's).
    virtual EtatAbstrait* CreeEtat() = 0;
    virtual void RetablisEtat(const EtatAbstrait* etat);
    // The page's own part of a state in the older text form, and back from it.
    virtual UniChaine SerialiseOptionsEtat(const EtatAbstrait* etat) { return UniChaine(); }
    virtual void DeserialiseOptionsEtat(EtatAbstrait* etat, const UniChaine& texte) {}
    // Shows a word in a work of the dictionaries window.
    virtual void AfficheMotDansOuvrage(int type, const UniChaine& mot, const R* motResultat);
    virtual bool RechercheChaineEtRafraichis(const UniChaine& texte);
    // A link clicked in the page; true when it was handled.
    virtual bool TraiteLien(const UniChaine& lien);
    virtual void InterromptRecherche() {}

    // ---- Non-virtual operations
    // Pages call it as their search starts; it does nothing.
    void SignaleMotResultat(const R* motResultat) {}
    // The word result, or null when there is none or it is empty.
    R* DonneMotResultat() const;
    static UniChaine DonneMotDeResultat(const R* motResultat);
    // The text of a work in the list of works: its summary, or its name for no result in italics.
    static UniChaine DonneResumeOuNom(CtrlDictionnaires* page);
    // The state of this page from the fields of the older text form (split at "|"); null when the
    // page makes none.
    EtatAbstrait* CreeEtatDepuisListe(const std::vector<UniChaine>& champs);
    // Writes the phonetic alphabet chosen through a link to "reglages"/"phonetique"/"alphabet".
    void EnregistreAlphabetPhonetique();
    // Switches the phonetic alphabet of the settings and writes it, so that the next launch keeps it.
    void BasculeAlphabetPhonetique();

    // ---- Fields the stack of works and the views read
    bool EstARafraichir() const { return monARafraichir; }
    eLangue DonneLangue() const { return maLangue; }
    IFenOuvrages* DonneFenetre() const { return maFenetre; }
    const XMLGenerateurOuvrage::VarianteContenu& DonneVarianteContenu() const { return maVarianteContenu; }
    std::int32_t DonneAlphabetPhonetique() const { return monAlphabetPhonetique; }

    // ---- Seams
    InterfaceAnalex& DonneAnalyseur() const { return *monAnalex; }
    // Replaces the analyser (the tests' scripted one).
    void MetsAnalyseur(std::unique_ptr<InterfaceAnalex> analyseur);
    LiensAppliDictionnaires& DonneLiensAppli();
    // Tests put their recorder; by default the application's.
    void MetsLiensAppli(std::unique_ptr<LiensAppliDictionnaires> liens) { mesLiens = std::move(liens); }

protected:
    // Step 1 of a new word, common to every page: count -1 for a word (0 when cleared), refresh mark,
    // OuvrageInitialiseOptions, then the stored word result becomes a clone of the given one.
    void PrendsMotResultat(const R* motResultat);
    // The end of Rafraichis: mark cleared, OuvrageDemandeReaffichage.
    void TermineRafraichissement();
    // The end of CreeEtat: the page view adds its part; the state is returned.
    EtatAbstrait* TermineEtat(EtatAbstrait* etat);
    // The title of the pages that use the analyser's titles, for their work number.
    UniChaine DonneTitreOuvrageAnalyseur(int ouvrage, const UniChaine& mot, int forme);
    void MetsNbResultats(std::int32_t nombre) { monNbResultats = nombre; }
    void MetsOptionNom(bool option) { monOptionNom = option; }
    void MetsIcone(const ImageCommune& icone) { monIcone = icone; }
    void EffaceMarqueARafraichir() { monARafraichir = false; }
    const UniChaine& DonneSelectionStockee() const { return maSelection; }

    std::unique_ptr<InterfaceAnalex> monAnalex;
    std::unique_ptr<R> monMotResultat;
    std::int32_t monNbResultats = 0;
    bool monOptionNom = false;
    bool monARafraichir = false;
    ImageCommune monIcone;
    IFenOuvrages* maFenetre;
    UniChaine maSelection;
    UniChaine monResume;
    XMLGenerateurOuvrage::VarianteContenu maVarianteContenu;
    eLangue maLangue = kLangueIndefinie;
    bool monEstSecondaire = false;
    CtrlDictionnaires* monCtrlDefinitions = nullptr;
    std::uint32_t monPourcentageTaille = 100;
    // Written by the alphabet link only.
    std::int32_t monAlphabetPhonetique = 0;

private:
    std::unique_ptr<LiensAppliDictionnaires> mesLiens;
};
