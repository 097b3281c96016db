#pragma once

// Prefs: the application's one settings object. It holds the navigation memory of the dictionaries
// library and of the guides, the mask of the last settings change and the context-menu configuration;
// it reads and writes the persisted settings (the settings tree ReglagesQuillane and the two navigation
// records "bibliotheque" and "guides") through the platform store (PrefsMacCocoa), and it tells its
// subscribers when settings changed.
//
// Notices sent to subscribers (Abonneur::PreviensAbonnes, data always null):
//   200 settings changed, 201 quick-settings alerts choice changed, 202 the option that hides ignored
//   detections was toggled.
// The change mask (bits of ReglagesLinguistiques and ReglagesQuillane impacts): any bit of 0x1d07
// makes the correctors apply it, bit 0x8 refreshes the tool windows; both through the application's
// receiver (IReceveurReglagesAppli). The mask is cleared once it has been applied.
//
// Persisting: Sauvegarde(key) puts values into the store in memory; Synchronise writes the store's
// file. EcritTout() flushes everything and must be called from the program's quit path (a normal quit
// does not delete the settings object); the destructor of the store flushes too.
// Main thread only.

#include "application/InfoMenuQuillane.h"
#include "application/TexteCouleurPolice.h"
#include "fondrel/Abonnement.h"
#include "fondrel/UniChaine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class Adaptateur1;
class IReceveurReglagesAppli;
class PrefsLingPub;
class ReglagesQuillane;
namespace sdd {
class Valeur;
}

// Notices of Prefs.
inline constexpr int kAvisReglagesChanges = 200;
inline constexpr int kAvisReglageRapideAlertes = 201;
inline constexpr int kAvisMasquerDetectionsIgnorees = 202;

// Font types.
enum eTypePolice : int {
    kPoliceDictionnaires = 0,
    kPoliceGuides = 2,
    kPoliceCorrecteur = 4,
};

// The publisher side shared by the settings objects, with the shared linguistic preferences.
class PreferencesQuillaneMultiProjets : public Abonneur {
public:
    // true: PrefsLingPub::Commun(); false: none.
    explicit PreferencesQuillaneMultiProjets(bool prefsLingCommunes);
    // A given instance (tests); null: none.
    explicit PreferencesQuillaneMultiProjets(PrefsLingPub* prefsLing);
    ~PreferencesQuillaneMultiProjets() override;

    PrefsLingPub* DonnePrefsLing() const { return monPrefsLing; }

    virtual void MetsValeursParDefaut() {}
    // Base: whether the linguistic settings can be read (ReglagesLinguistiques::ReglagesInitialises).
    virtual bool Charge(const UniChaine& cle);
    // Re-reads the store when its file changed; true when it did. Base: nothing.
    virtual bool RelisSiModifie() { return false; }
    virtual bool Lis() { return true; }
    // Fills the fields bound by the adapter tree from the store. Base: false.
    virtual bool DonneValeur(Adaptateur1* adaptateur) { return false; }
    // Writes the fields bound by the adapter tree to the store. Base: nothing.
    virtual void MetsValeur(Adaptateur1* adaptateur) {}
    // Every glossary file (".gla") of the glossary folders. Base: none.
    virtual std::vector<UniChemin> DonneDossiersGlossaires() { return {}; }
    // Writes the pending changes of the store and re-reads it. The flag is not used.
    virtual bool Synchronise(bool inutilise) = 0;

protected:
    PrefsLingPub* monPrefsLing;
};

class Prefs : public PreferencesQuillaneMultiProjets {
public:
    struct ArticleGuide {
        std::int32_t langue = 0;
        std::int32_t numero = 0;
    };
    // Guide languages of the article map.
    static constexpr int kGuideFrancais = 1;
    static constexpr int kGuideAnglais = 2;

    struct EnregistrementGuides {
        UniChaine mot;
        bool estSurRecherche = false;
        std::uint32_t langueDernierArticle = 0;
        std::map<int, ArticleGuide> articles; // by guide language
        std::vector<UniChaine> histEtats;
        std::vector<std::int32_t> histFleches;
    };
    struct EnregistrementBibliotheque {
        UniChaine mot;
        std::uint32_t ouvrage = 0;
        std::int64_t derniereUtilisation = 0; // seconds since 1970
        std::uint32_t tailleListeHistorique = 0;
        std::vector<UniChaine> histEtats;
        std::vector<std::int32_t> histFleches;
        std::uint32_t langueActives = 0; // bits 0 to 2, one per language
        // The lexical field's cloud-navigation histories (CtrlChampLexical.h has their form).
        UniChaine ordreHistoriquesNavigationNuageChLex;
        std::vector<UniChaine> historiquesNavigationNuage;
    };

    // The user-defaults key of the analysis languages ("fr", "en", "ml" separated by ",").
    static constexpr const char* kCleLanguesAnalyse = "com.tolvane.lexivor.langues";

    // `reglages`: the tree this object loads and saves; null = ReglagesQuillane::DonneReglagesQuillane().
    explicit Prefs(bool prefsLingCommunes = true, ReglagesQuillane* reglages = nullptr);
    Prefs(PrefsLingPub* prefsLing, ReglagesQuillane* reglages);
    ~Prefs() override;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // ---- Operations the platform store completes
    void MetsValeursParDefaut() override;
    // Nothing unless the linguistic settings can be read; then the administrator-locked values go to
    // the shared linguistic preferences, and the records named by the key (empty: both) are read.
    bool Charge(const UniChaine& cle) override;
    // Writes the records named by the key (empty: both); other keys write nothing here.
    virtual void Sauvegarde(const UniChaine& cle);
    virtual UniChaine DonneNomPolice(int type) const = 0;
    virtual int DonneTaillePolice(int type) const = 0;
    virtual std::optional<DescriptionPolice> DonnePolice(int type) const = 0;
    // 0x00BBGGRR of the primary or secondary highlights. Base: 0.
    virtual int DonneCouleurSurlignes(bool primaire) const { return 0; }
    // The two-state option of the linguistic preferences, toggled: 1 when it was 2, else 2.
    virtual int BasculeOptionDeuxEtats();
    // Administrator-locked values of the user.
    virtual bool DonneWikipediaFiltrerContenuAdulte() const = 0;
    virtual int DonneDictionnairesFiltrerContenuAdulte() const = 0;
    virtual bool DonneAccesRechercheWeb() const = 0;
    virtual bool DonneWikipediaAccesPermis() const = 0;
    virtual std::vector<UniChaine> DonneComplementsUtilisateur() const = 0;
    virtual int DonneMoteurRecherche() const = 0;
    virtual int DonneMoteurCartes() const = 0;
    virtual bool DonneMoteurGDT() const = 0;
    virtual bool DonneMoteurTermium() const = 0;

    // ---- User defaults: the program's loose keys ("smartQuotes", "facteurEchelleDocument" …) in the
    // same store. A key is a top-level key taken whole (dots included). Null when there is none.
    virtual sdd::Valeur DonneValeurUtilisateur(const UniChaine& cle) const;
    // Replaces the value (a dictionary whole: keys it lacks are removed); null removes the key.
    virtual void MetsValeurUtilisateur(const UniChaine& cle, const sdd::Valeur& valeur);
    // A default answered while the user has no value of their own; never written.
    virtual void EnregistreValeurParDefaut(const UniChaine& cle, const sdd::Valeur& valeur);
    // Writes the records held in memory (once they were read) and flushes the store; the program calls
    // it when it quits.
    virtual bool EcritTout();

    // ---- Application
    void MetsReceveurReglages(IReceveurReglagesAppli* receveur) { monReceveur = receveur; }
    ReglagesQuillane* DonneReglages() const { return monArbre; }
    InfoMenuQuillane& DonneMenuContextuel() { return monMenuContextuel; }
    EnregistrementBibliotheque& DonneBibliotheque() { return maBibliotheque; }
    EnregistrementGuides& DonneGuides() { return mesGuides; }
    std::uint32_t DonneLanguesActives() const { return maBibliotheque.langueActives; }
    void MetsLanguesActives(std::uint32_t masque) { maBibliotheque.langueActives = masque; }

    bool DonneDrapeauLinguistique() const;
    // Stores the personal-dictionaries setting; saves and synchronises only when it changed.
    void MetsDicoPerso(const UniChaine& texte);
    void ChargeMenuContextuel();
    void MetsEtatsHistoriqueBibliotheque(const std::vector<UniChaine>& etats);
    void MetsEtatsHistoriqueGuides(const std::vector<UniChaine>& etats);
    std::vector<UniChaine> DonneEtatsHistoriqueBibliotheque() const { return maBibliotheque.histEtats; }
    std::vector<UniChaine> DonneEtatsHistoriqueGuides() const { return mesGuides.histEtats; }

    // Mask of the active tree against `precedents` (| 4 when `force`); stored and returned.
    int CalculeChangementsReglages(const ReglagesQuillane& precedents, bool force);
    int DonneMasqueChangement() const { return monMasqueChangement; }
    // Notice 200 (subscribers read the mask with DonneMasqueChangement meanwhile), then the stored mask
    // to the correctors and windows; the mask is then cleared, unless a new one was computed meanwhile.
    void PrevientChangementReglages();
    void AppliqueJeuDeReglages(unsigned jeu);
    void BasculeMasquerDetectionsIgnorees();
    void RetablisValeursConseillees();
    void MetsReglageRapideAlertes(bool actif);

    // Mask of the languages to analyse (2 French, 4 English) from the user default
    // "com.tolvane.lexivor.langues".
    unsigned DonneLanguesAnalyseParDefaut() const;
    // The same from the text: the codes "fr" (2), "en" (4), "ml" (6), compared without case, are
    // OR'ed; anything else adds nothing; 6 when nothing was recognised.
    static unsigned DonneLanguesAnalysePourTexte(const UniChaine& texte);
    double DonneValeurReelleLinguistique() const;

protected:
    Adaptateur1* DonneAdaptateurBibliotheque();
    Adaptateur1* DonneAdaptateurGuides();
    // Copies the administrator-locked values into the shared linguistic preferences.
    void CopieValeursVerrouilleesDansPrefsLing();
    void MetsMasqueChangement(int masque);

    ReglagesQuillane* monArbre;

private:
    EnregistrementGuides mesGuides;
    EnregistrementBibliotheque maBibliotheque;
    int monMasqueChangement = 0;
    unsigned maGenerationMasque = 0;
    bool maBibliothequeLue = false;
    bool mesGuidesLus = false;
    std::unique_ptr<Adaptateur1> monAdaptateurBibliotheque;
    std::unique_ptr<Adaptateur1> monAdaptateurGuides;
    InfoMenuQuillane monMenuContextuel;
    IReceveurReglagesAppli* monReceveur = nullptr;
};
