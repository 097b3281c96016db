#pragma once

// The linguistic preferences shared by the whole program (one instance, PrefsLingPub::Commun()).
//
// Three kinds of values live here:
//  - the user's own choices, persisted through the store once one is plugged in (MetsStockage):
//    interface language, personal-dictionary setting, the engine flag, the initial and two-state
//    options, the quick-settings alerts choice and a real value;
//  - values the application hands over at each start (glossary folders, default folder of the
//    personal dictionaries, the TeX filter name, the second engine flag, the start-up state);
//  - the values an administrator locked for the user, copied from the application's settings on
//    every load (filters of adult content, web search access, search engines, user add-ons).
// Languages available come from the engine itself (lexivor::LangueDisponible).
//
// Reads are safe from any thread; writes are serialised. Without a store everything stays in
// memory; plugging one in reads the persisted keys from it (a value of the wrong type is ignored)
// and every later change of a persisted key is written to it.

#include "fondrel/Langue.h"
#include "fondrel/UniChaine.h"
#include "lexivor/StockagePrefsLing.h"

#include <memory>
#include <string>
#include <vector>

class PrefsLingPub {
public:
    // Choice of the interface language.
    enum eLangueInterface : int {
        kLangueInterfaceSysteme = 1, // follow the system
        kLangueInterfaceFrancais = 2,
        kLangueInterfaceAnglais = 3,
    };

    static PrefsLingPub* Commun();

    PrefsLingPub();
    ~PrefsLingPub();
    PrefsLingPub(const PrefsLingPub&) = delete;
    PrefsLingPub& operator=(const PrefsLingPub&) = delete;

    // ---- Store
    // Null unplugs it (the values in memory stay). The store must outlive its plugging.
    void MetsStockage(IStockagePrefsLing* stockage);
    IStockagePrefsLing* DonneStockage() const;
    // Every value back to its default (the store, if any, is written).
    void RetablisValeursParDefaut();

    // ---- Languages (from the engine)
    bool SontDeuxLanguesDisponibles() const;
    bool EstUneLangueDisponible() const;
    bool EstLangueDisponible(eLangue langue) const;
    // The active languages as a mask: 1 shifted left by each eLangue (2 French, 4 English, 6 both).
    unsigned DonneMasqueLanguesActives() const;
    // The summaries of the phrases page hold their definitions (summary mask 16) rather than the
    // phrases alone (32); default off.
    bool DonneResumeLocutionsAvecDefinitions() const;
    void MetsResumeLocutionsAvecDefinitions(bool avec);

    // ---- Start-up
    // The engine loaded at least one language and can take the settings (set by lexivor::InitLib).
    bool SontReglagesPrets() const;
    void MetsReglagesPrets(bool prets);
    // The application has read its settings (set by lexivor::InitLibApresLectureDesPrefs).
    bool SontPrefsLues() const;
    void MetsPrefsLues(bool lues);
    // Where the application's start stands once the engine started: a stage and a code (0 = fine).
    void MetsEtatDemarrage(int etape, int code);
    int DonneEtapeDemarrage() const;
    int DonneCodeDemarrage() const;

    // ---- Interface language: 1 follow the system (default), 2 French, 3 English; other values give 1.
    int DonneLangueInterface() const;
    void MetsLangueInterface(int choix);

    // ---- Folders
    // $XDG_CACHE_HOME/tolvane/Quillane/Documents: the saved states of corrected documents. Created
    // when `creer` (ErreurFichier when it cannot be).
    UniChemin DonneDossierCacheDocuments(bool creer = true) const;
    std::vector<UniChemin> DonneDossiersGlossaires() const;
    void MetsDossiersGlossaires(std::vector<UniChemin> dossiers);
    UniChemin DonneDossierDicoPersoDefaut() const;
    void MetsDossierDicoPersoDefaut(const UniChemin& dossier);

    // ---- Personal dictionaries: the setting text that lists them (its form is the dictionaries').
    UniChaine DonneDicoPerso() const;
    void MetsDicoPerso(const UniChaine& reglage);
    // Whether the user may add personal dictionaries (an administrator may lock it; default yes).
    bool EstAjoutDicosPersoPermis() const;
    void MetsAjoutDicosPersoPermis(bool permis);
    // The personal dictionaries were set up once (the default one offered, the list shown).
    bool EstPremiereUtilisationDicoPersoFaite() const;
    void MetsPremiereUtilisationDicoPersoFaite(bool faite);

    // ---- Filters and options
    UniChaine DonneFiltreTeX() const; // name of the TeX filter chosen in the settings
    void MetsFiltreTeX(const UniChaine& nom);
    // The engine flag: the corrector adds an option bit to its analyses when it is set.
    bool DonneDrapeauLinguistique() const;
    void MetsDrapeauLinguistique(bool drapeau);
    // Its copy made when the application's settings object is built.
    bool DonneDrapeauLinguistiqueBis() const;
    void MetsDrapeauLinguistiqueBis(bool drapeau);
    // The option that the application's defaults set to 1 (0 until then).
    int DonneOptionInitiale() const;
    void MetsOptionInitiale(int valeur);
    // A two-state option: 1 or 2 (default 1); other values are refused (ignored).
    int DonneOptionDeuxEtats() const;
    void MetsOptionDeuxEtats(int valeur);
    // Quick settings of the alerts, on or off (default off).
    bool DonneReglageRapideAlertes() const;
    void MetsReglageRapideAlertes(bool actif);
    // The corrector shows a blank line between paragraphs (default off).
    bool DonneEspacementParagraphes() const;
    void MetsEspacementParagraphes(bool espace);
    // The corrector saves the state of the corrected document every so many seconds while it changes
    // (default off, 300 s).
    bool DonneSauvegardePeriodique() const;
    void MetsSauvegardePeriodique(bool active);
    int DonneIntervalleSauvegarde() const;
    void MetsIntervalleSauvegarde(int secondes);
    // The corrector keeps the state of each corrected document (ignored detections, remembered
    // ranges, languages) in the document cache (default on), trimmed to so many megabytes (default 50;
    // values below 1 are refused).
    bool DonneConserveEtatsDocuments() const;
    void MetsConserveEtatsDocuments(bool conserve);
    int DonneTailleCacheDocuments() const;
    void MetsTailleCacheDocuments(int megaoctets);
    double DonneValeurReelle() const; // default 0
    void MetsValeurReelle(double valeur);

    // ---- The currency amounts are written with by default: one of "$", "¥", "£", "€", "CHF", chosen
    // by the system's locale (the first set of LC_ALL, LC_MONETARY, LANG; its territory, else its
    // language: "$" for English, "€" for any other or none).
    UniChaine DonneDeviseParDefaut() const;
    // The same for one locale name ("fr_CH.UTF-8", "en_GB", "C").
    static UniChaine DeviseParDefautPourLocale(const std::string& locale);

    // ---- Administrator-locked values (defaults: filters off, web access, Wikipedia, GDT and
    // Termium allowed, engines 0, no add-on)
    bool DonneWikipediaFiltrerContenuAdulte() const;
    void MetsWikipediaFiltrerContenuAdulte(bool filtrer);
    int DonneDictionnairesFiltrerContenuAdulte() const;
    void MetsDictionnairesFiltrerContenuAdulte(int filtrer);
    bool DonneAccesRechercheWeb() const;
    void MetsAccesRechercheWeb(bool permis);
    bool DonneWikipediaAccesPermis() const;
    void MetsWikipediaAccesPermis(bool permis);
    std::vector<UniChaine> DonneComplementsUtilisateur() const;
    void MetsComplementsUtilisateur(std::vector<UniChaine> complements);
    int DonneMoteurRecherche() const;
    void MetsMoteurRecherche(int moteur);
    int DonneMoteurCartes() const;
    void MetsMoteurCartes(int moteur);
    bool DonneMoteurGDT() const;
    void MetsMoteurGDT(bool permis);
    bool DonneMoteurTermium() const;
    void MetsMoteurTermium(bool permis);

private:
    struct Donnees;
    std::unique_ptr<Donnees> mesDonnees;
};
