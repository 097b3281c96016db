#pragma once

// PrefsMacCocoa: the concrete settings object, over the platform's store (StockPreferences).
//
// Domain "com.tolvane.Quillane" (one JSON file, see StockPreferences.h). Top-level keys:
//   "reglages", "reglagesEN", "quilOups", "dicoPerso", "preferences"   the settings tree, nested by
//                                         the components of each setting's key
//   "bibliotheque", "guides"              the navigation records (other code keeps its own entries in
//                                         these dictionaries too: writing a record merges)
//   "lexivor"                             the persisted values of the shared linguistic preferences
//                                         and of the user profile
//   "nomFiltreTeX"                        path of the TeX filter, refreshed at each start
//   "AppleLanguages", "AppleLocale"       the interface language forced by the user's choice (["fr"]
//                                         / "fr_CA" …), read by the start-up code
//   loose user defaults                   DonneValeurUtilisateur / MetsValeurUtilisateur
// Colours and fonts are text (TexteCouleurPolice.h). Defaults (quilOups, colours, fonts, TeX filter)
// live in the store's registration domain and are merged into the user's dictionaries at start.
//
// Administrator-locked settings: a root-owned, world-readable file (by default
// /etc/tolvane/Quillane.secure.json) whose top-level keys are user names, each holding that user's
// locked dictionary; read at start (Lis). Writing it needs an administrator: EcritReglagesVerrouillays
// runs our helper "quillane-reglages-verrouilles" through pkexec with an argument vector, giving the
// dictionary as JSON on its standard input; the helper checks every key and value before it writes.
// The preferences window says when an administrator unlocked its lock (MetsAdministrateurADeverrouille);
// without that nothing is written.
//
// The agent's domain "com.tolvane.AgentQuillane" is read at start for "SansMenu" (the menu-bar check
// box of the settings tree shows its negation).
//
// The destructor flushes the store; the program must still call EcritTout() from its quit path, as a
// normal quit does not delete the settings object.

#include "application/Prefs.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Reglage;
class StockPreferences;
namespace sdd {
class Valeur;
}

struct OptionsPrefsMacCocoa {
    UniChemin dossierPreferences;         // empty: DonneDossierPreferences()
    UniChemin cheminReglagesVerrouilles;  // empty: PrefsMacCocoa::kCheminReglagesVerrouilles
    std::string nomUtilisateur;           // empty: the account running the program
    ReglagesQuillane* reglages = nullptr; // null: the process-wide tree
    PrefsLingPub* prefsLing = nullptr;    // null: PrefsLingPub::Commun()
    // The store of the linguistic preferences and of the user profile (Profil::Commun()) while this
    // object lives.
    bool brancheStockageLinguistique = true;
};

class PrefsMacCocoa : public Prefs {
public:
    static constexpr const char* kCheminReglagesVerrouilles = "/etc/tolvane/Quillane.secure.json";
    static constexpr const char* kNomAuxiliaire = "quillane-reglages-verrouilles";

    PrefsMacCocoa();
    explicit PrefsMacCocoa(OptionsPrefsMacCocoa options);
    ~PrefsMacCocoa() override;

    // The interface language the saved settings impose (their "AppleLanguages", as saving writes it
    // from the "Langue de l’interface" choice), read before anything is shown; kLangueIndefinie: the
    // system's.
    static eLangue DonneLangueInterfaceImposee(const UniChemin& dossierPreferences = UniChemin());

    // ---- Prefs
    bool Charge(const UniChaine& cle) override;
    // Re-reads the store and the locked settings when the file changed; the first call always does.
    bool RelisSiModifie() override;
    bool Lis() override;
    bool DonneValeur(Adaptateur1* adaptateur) override;
    void MetsValeur(Adaptateur1* adaptateur) override;
    // The ".gla" files under "tolvane/Glossaires" of each system data folder ($XDG_DATA_DIRS, by
    // default /usr/local/share and /usr/share), each folder walked in name order.
    std::vector<UniChemin> DonneDossiersGlossaires() override;
    bool Synchronise(bool inutilise) override;
    void Sauvegarde(const UniChaine& cle) override;
    UniChaine DonneNomPolice(int type) const override;
    int DonneTaillePolice(int type) const override;
    int DonneCouleurSurlignes(bool primaire) const override;
    bool DonneWikipediaFiltrerContenuAdulte() const override;
    int DonneDictionnairesFiltrerContenuAdulte() const override;
    bool DonneAccesRechercheWeb() const override;
    bool DonneWikipediaAccesPermis() const override;
    std::vector<UniChaine> DonneComplementsUtilisateur() const override;
    int DonneMoteurRecherche() const override;
    int DonneMoteurCartes() const override;
    bool DonneMoteurGDT() const override;
    bool DonneMoteurTermium() const override;
    // The font stored for the type; none for another type or a value that is not a font.
    std::optional<DescriptionPolice> DonnePolice(int type) const override;
    sdd::Valeur DonneValeurUtilisateur(const UniChaine& cle) const override;
    void MetsValeurUtilisateur(const UniChaine& cle, const sdd::Valeur& valeur) override;
    void EnregistreValeurParDefaut(const UniChaine& cle, const sdd::Valeur& valeur) override;
    bool EcritTout() override;

    // ---- Administrator-locked settings
    // Writes the user's locked dictionary (the one given, or the one in force when null) through the
    // privileged helper. Nothing is written unless an administrator unlocked. True when the helper
    // wrote it; then it is the dictionary in force. On failure an alert says why (through the alert
    // delegate), false is returned, and the values in force stay as they were, in the shared
    // linguistic preferences and in the settings tree.
    bool EcritReglagesVerrouillays(const sdd::Valeur* dictionnaire);
    void MetsAdministrateurADeverrouille(bool deverrouille) { monAdministrateurADeverrouille = deverrouille; }
    bool AdministrateurADeverrouille() const { return monAdministrateurADeverrouille; }
    // The program and its arguments before the user name; by default {"pkexec", <helper>}.
    void MetsCommandeEcritureVerrouillee(std::vector<std::string> commande);
    const std::vector<std::string>& DonneCommandeEcritureVerrouillee() const { return maCommandeVerrouillee; }
    // Where the helper is: next to the running program when it is there (the build tree), else the
    // installed one.
    static std::string DonneCheminAuxiliaire();
    // The user's locked dictionary as read (null when there is none).
    const sdd::Valeur* DonneReglagesVerrouillays() const { return mesReglagesVerrouillays.get(); }
    // The values in force, in the form of a locked dictionary (every key present).
    sdd::Valeur DonneReglagesVerrouillaysEnVigueur() const;
    const UniChemin& DonneCheminReglagesVerrouilles() const { return monCheminVerrouille; }
    const std::string& DonneNomUtilisateur() const { return monNomUtilisateur; }
    // "com.tolvane.Quillane.secure".
    static UniChaine DonneDomaineSecurise();

    // ---- Colours and fonts
    // The value at the dotted key path in the user's domain, else in the defaults; null when none.
    sdd::Valeur DonneValeurArchiveeDesPreferences(std::string_view cle) const;
    // Default of a colour setting ("#FFFF9C", "#FFC85A") or a font setting; any other setting throws
    // the integer 1.
    static CouleurRVB DonneCouleurParDefaut(const Reglage& reglage);
    static DescriptionPolice DonnePoliceParDefaut(const Reglage& reglage);

    StockPreferences& DonneStock() { return *monStock; }

private:
    class StockageLinguistique;

    void MigreBibliotheque();
    void LisSansMenuAgent();
    void EnregistreDefautsInitiaux();
    void EcritCle(const sdd::Valeur& valeur, const UniChaine& cle);
    void LisReglagesVerrouillays();
    // The values in force into the linguistic preferences and the locked settings of the tree.
    void AppliqueReglagesVerrouillaysEnVigueur();
    void ForceLangueInterface();
    bool LisBooleenVerrouille(const char* cle, bool defaut, bool dansComplements) const;
    int LisEntierVerrouille(const char* cle, bool dansComplements) const;
    const sdd::Valeur* DonneComplementsRecherche() const;

    OptionsPrefsMacCocoa mesOptions;
    std::unique_ptr<StockPreferences> monStock;
    std::unique_ptr<StockageLinguistique> monStockageLinguistique;
    std::unique_ptr<sdd::Valeur> mesReglagesVerrouillays;
    UniChemin monCheminVerrouille;
    std::string monNomUtilisateur;
    std::vector<std::string> maCommandeVerrouillee;
    bool monAdministrateurADeverrouille = false;
    bool monDateConnue = false;
    std::string maSignatureVerrouille; // of the locked-settings file when it was last read
    bool monProfilBranche = false;
};
