/*
 * Runs the application object in memory, with answers and failures chosen by the test. A test sets
 * public fields on the doubles, drives Appli, then reads the journal, the counters and the
 * recorded calls. FabriqueEssai creates most of the module doubles and keeps raw pointers to them
 * for inspection. The doubles hold the journal by reference and some write to it while being
 * destroyed, so it must outlive them. Two of the windows and the correctors delete themselves in
 * Ferme, after which the factory's pointers to them must not be followed.
 */
#pragma once

// Test doubles of everything the application object drives: the alert layer, the engine, the shell,
// the settings object, documents, correctors and their windows, the tool windows, the temporary
// controllers and the module factory. They write what happens to them in a shared journal so that
// tests can check which window was created, reused or closed and in which order.

#include "application/AfficheurAlertes.h"
#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/FabriqueModules.h"
#include "application/HoteAppli.h"
#include "application/MoteurLinguistique.h"
#include "application/Prefs.h"
#include "application/modules/CacheDocuments.h"
#include "application/modules/CtrlBibliotheque.h"
#include "application/modules/CtrlCorrecteur.h"
#include "application/modules/CtrlGuides.h"
#include "application/modules/FenBibliotheque.h"
#include "application/modules/FenCorrecteur.h"
#include "application/modules/FenDicoPersoAbs.h"
#include "application/modules/FenGuides.h"
#include "correcteur/controle/FenCorrecteurSansAffichage.h"
#include "fondation/EtatAbstrait.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Valeur.h"
#include "lexivor/InterfaceAnalex.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace doubles {

using Journal = std::vector<std::string>;

// Compares whole entries: "correcteur1:ferme" is not found in a journal that holds only
// "correcteur1-fenetre:ferme".
inline bool Contient(const Journal& journal, const std::string& entree) {
    return std::find(journal.begin(), journal.end(), entree) != journal.end();
}

// Tells one call from a repeated one; gives 0 when the entry is absent.
inline long Compte(const Journal& journal, const std::string& entree) {
    return std::count(journal.begin(), journal.end(), entree);
}

// ---- Alert layer

struct AlerteVue {
    // The parent is just the pointer received, while the two fields below are held by value and
    // can be read after the call that showed the alert.
    FenAlerte* parent;
    DAlerteInfo info;
    BoutonsAlerte boutons;
    std::string Titre() const { return info.DonneMessage().EnUTF8(); }
    std::string Explication() const { return info.DonneExplication().EnUTF8(); }
};

// Answers at once instead of opening anything, so a test never waits for a click.
class AfficheurEssai : public IAfficheurAlertes {
public:
    unsigned Affiche(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons) override {
        alertes.push_back({parent, info, boutons});
        // The answer is the default button of the alert, so the code under test follows its
        // default path.
        return boutons.parDefaut;
    }
    unsigned AfficheRappel(FenAlerte* parent, const DAlerteInfo& info, int, const UniChaine& cle, bool,
                           unsigned, unsigned) override {
        // Reminders share this list with plain alerts, in call order, but only they add to `cles`.
        // After one Affiche and one AfficheRappel, alertes[1] goes with cles[0]. No buttons are
        // passed in, hence the empty set.
        alertes.push_back({parent, info, BoutonsAlerte()});
        cles.push_back(cle.EnUTF8());
        return kBoutonOK;
    }
    void Demande(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                 ReceveurReponseAlerte* receveur) override {
        // Leaves the question open: nothing calls the receiver here, so the test replies through
        // it when it wants to.
        questions.push_back({parent, info, boutons});
        dernierReceveur = receveur;
    }

    std::vector<AlerteVue> alertes;
    std::vector<AlerteVue> questions;
    std::vector<std::string> cles;
    // Not owned, and only the latest one: after two questions the first receiver can no longer be
    // reached from here.
    ReceveurReponseAlerte* dernierReceveur = nullptr;
};

// ---- Engine

class MoteurEssai : public IMoteurLinguistique {
public:
    int InitLib(int masque, bool, TableErreursChargement& erreurs) override {
        // Counted before the possible exception, so a failed start still shows its call and its
        // mask.
        ++appelsInitLib;
        masqueRecu = masque;
        if (leveException)
            throw std::runtime_error("moteur en panne");
        // Starts from an empty table, so errors of an earlier call do not linger. With two
        // languages listed under one code in `languesEnErreur`, that code's entry receives both,
        // in list order.
        erreurs = TableErreursChargement();
        for (const auto& [codeErreur, langues] : languesEnErreur) {
            for (eLangue langue : langues)
                erreurs[codeErreur].AjouteFin(langue);
        }
        return code;
    }
    void InitLibApresLectureDesPrefs() override { ++appelsApresPrefs; }
    void FinaliseLib() override { ++appelsFinalise; }
    bool LangueDisponible(eLangue langue) const override {
        // Looks at `disponibles` alone: a language put in `languesEnErreur` stays available unless
        // the test also removes it here.
        return std::find(disponibles.begin(), disponibles.end(), langue) != disponibles.end();
    }
    Reglage* DonneNoeudReglages(int famille) const override {
        // A lookup with find leaves the map unchanged, as a const method must; an unknown family
        // gives null.
        auto trouve = noeuds.find(famille);
        return trouve == noeuds.end() ? nullptr : trouve->second;
    }

    // Returned by InitLib as it stands; it is not derived from `languesEnErreur`, so a test sets
    // both when it wants them to agree.
    int code = 0;
    std::map<int, std::vector<eLangue>> languesEnErreur;
    std::vector<eLangue> disponibles{kFrancais, kAnglais};
    std::map<int, Reglage*> noeuds;
    bool leveException = false;
    // Stays at -1 until InitLib is called, which keeps "never called" apart from a mask of 0.
    int masqueRecu = -1;
    int appelsInitLib = 0;
    int appelsApresPrefs = 0;
    int appelsFinalise = 0;
};

// ---- Shell

class HoteEssai : public IHoteAppli {
public:
    // Keeps a reference to the journal, which must therefore live longer than this object.
    explicit HoteEssai(Journal& journal) : monJournal(journal) {}

    void SignaleFenModule(FenModule*) override { ++fenetresSignalees; }
    void LibereRequetesTexteurs() override { monJournal.push_back("hote:libere requetes"); }
    void TermineApplication() override { monJournal.push_back("hote:termine"); }
    bool AfficheReglages(Reglage* noeud, int langue) override {
        // The node and the language of one call land at the same index of the two lists.
        noeudsReglages.push_back(noeud);
        languesReglages.push_back(langue);
        // Set beforehand by the test, to play a user who did or did not change something.
        return reglagesChanges;
    }
    void RelanceAvecLangueAgent(bool relancer) override {
        // The two values of the argument leave different entries, so a test can tell a relaunch
        // from a mere change of language.
        monJournal.push_back(relancer ? "hote:relance" : "hote:langue agent");
    }
    void CreeDocumentSansTitre() override { monJournal.push_back("hote:nouveau document"); }
    UniChaine DonneMotRequeteEnAttente() const override { return motEnAttente; }
    void AfficheFenetreModules() override { monJournal.push_back("hote:fenetre modules"); }
    void VerifieMisesAJour() override { monJournal.push_back("hote:mise a jour"); }
    void DemandeRechargeDicoPersoAgent(const UniChaine& identifiant) override {
        monJournal.push_back("hote:recharge dico perso " + identifiant.EnUTF8());
    }
    // Logged; `reouverture`, when set, sends it for real (to a test agent).
    int EnvoieReouvertureAgent(bool parProcessus) override {
        // Written before `reouverture` runs, so the request comes ahead of anything that function
        // logs.
        monJournal.push_back(parProcessus ? "hote:reouverture agent pid" : "hote:reouverture agent");
        return reouverture ? reouverture(parProcessus) : codeReouverture;
    }

    int fenetresSignalees = 0;
    bool reglagesChanges = false;
    std::vector<Reglage*> noeudsReglages;
    std::vector<int> languesReglages;
    UniChaine motEnAttente;
    // Returned only while `reouverture` is empty; otherwise the function's own result is passed
    // on.
    int codeReouverture = -600;
    std::function<int(bool)> reouverture;

private:
    Journal& monJournal;
};

// ---- Settings object

class PrefsAppliEssai : public Prefs {
public:
    PrefsAppliEssai(PrefsLingPub* prefsLing, ReglagesQuillane* arbre) : Prefs(prefsLing, arbre) {}
    using Prefs::MetsMasqueChangement;

    bool Synchronise(bool) override {
        // Reports success without calling the base class; the count is the only trace.
        ++synchronisations;
        return true;
    }
    void Sauvegarde(const UniChaine& cle) override {
        ++sauvegardes;
        // The base version runs too, unlike in Synchronise, so the effects of a real save are kept
        // and the count is only added.
        Prefs::Sauvegarde(cle);
    }
    // This answer and the ones below ignore their arguments and stay constant, so results do not
    // depend on the machine's fonts or user settings.
    UniChaine DonneNomPolice(int) const override { return UniChaine("Sans"); }
    int DonneTaillePolice(int) const override { return 12; }
    std::optional<DescriptionPolice> DonnePolice(int) const override { return std::nullopt; }
    bool DonneWikipediaFiltrerContenuAdulte() const override { return false; }
    int DonneDictionnairesFiltrerContenuAdulte() const override { return 0; }
    bool DonneAccesRechercheWeb() const override { return true; }
    bool DonneWikipediaAccesPermis() const override { return true; }
    std::vector<UniChaine> DonneComplementsUtilisateur() const override { return {}; }
    int DonneMoteurRecherche() const override { return 0; }
    int DonneMoteurCartes() const override { return 0; }
    bool DonneMoteurGDT() const override { return true; }
    bool DonneMoteurTermium() const override { return true; }
    // The analysis languages of the user defaults ("fr", "en", "fr,en").
    sdd::Valeur DonneValeurUtilisateur(const UniChaine& cle) const override {
        // An empty `languesAnalyse` gives the same default Valeur as any other key, so a test
        // leaves it empty to act as if no languages were chosen.
        if (cle == UniChaine(kCleLanguesAnalyse) && !languesAnalyse.empty())
            return sdd::Valeur(UniChaine(languesAnalyse.c_str()));
        return sdd::Valeur();
    }

    std::string languesAnalyse;
    int synchronisations = 0;
    int sauvegardes = 0;
};

// ---- Documents

class DocumentEssai : public DocumentAppli {
public:
    DocumentEssai(Journal& journal, std::string nom) : monJournal(journal), monNom(std::move(nom)) {
        // Reads monNom, not `nom`, whose content has already been moved away.
        monIdentificateur = UniChaine(monNom.c_str());
    }
    // The entry shows when the document really dies, which lets tests check the order against the
    // closing of its corrector.
    ~DocumentEssai() override { monJournal.push_back(monNom + ":detruit"); }

    const UniChaine& DonneIdentificateur() const override { return monIdentificateur; }
    unsigned DonneModules() const override { return modules; }
    // One bit per type: adding type 1 to 0 gives 2, then type 2 gives 6. Adding a type twice
    // changes nothing.
    void AjouteModule(int type) override { modules |= 1u << type; }
    void RetireModule(int type) override {
        modules &= ~(1u << type);
        // The mask 2 is the bit of type 1. From 6, removing type 1 leaves 4 and drops the pointer;
        // removing type 2 leaves 2 and keeps it.
        if ((modules & 2u) == 0)
            correcteur = nullptr;
    }
    CtrlCorrecteur* DonneCorrecteur() const override { return correcteur; }
    // Only logs the request: the corrector stays open and the pointer stays set.
    void FermeCorrecteur() override { monJournal.push_back(monNom + ":ferme correcteur"); }
    void MetsModeRequete(bool mode, int) override { modeRequete = mode; }
    void PrepareRequete(int type) override {
        // Thrown before the journal entry, so a refused preparation leaves no ":prepare" line.
        if (refusePreparation)
            throw sdd::exceptions::ExceptionModuleQuillane(UniChaine("hôte injoignable"));
        monJournal.push_back(monNom + ":prepare " + std::to_string(type));
    }
    UniChaine DonneTextePourRequete(int, std::unique_ptr<InterfaceAnalex_MotResultat>& motResultat,
                                    int) override {
        // Without a language the caller's `motResultat` is left untouched; setting
        // `langueMotResultat` is what makes the document supply a word result along with the text.
        if (langueMotResultat != kLangueIndefinie)
            motResultat = std::make_unique<InterfaceAnalex_MotResultat>(
                langueMotResultat, texte, texte, UniChaine("nom"), 1,
                InterfaceAnalex_MotResultat::kMotCorrect);
        return texte;
    }
    void ActiveTexteur() override { monJournal.push_back(monNom + ":active texteur"); }
    void FinCorrection() override { monJournal.push_back(monNom + ":fin correction"); }
    bool EstCourriel() const override { return courriel; }
    UniChaine DonneIdentificateurCourriel() override { return identificateurCourriel; }

    unsigned modules = 0;
    // Not owned. CorrecteurEssai::OuvreDocument sets it and RetireModule clears it.
    CtrlCorrecteur* correcteur = nullptr;
    bool modeRequete = false;
    bool refusePreparation = false;
    bool courriel = false;
    UniChaine identificateurCourriel;
    UniChaine texte;
    eLangue langueMotResultat = kLangueIndefinie;

private:
    Journal& monJournal;
    std::string monNom;
    UniChaine monIdentificateur;
};

// ---- Tool windows

// What every window double shares: a name in the journal and the window states.
template <class Base> class FenetreEssai : public Base {
public:
    // Forwards the remaining arguments to the base, so one template fits windows built with
    // nothing and FenCorrecteur, which takes its controller.
    template <class... A>
    FenetreEssai(Journal& journal, std::string nom, A&&... args)
        : Base(std::forward<A>(args)...), monJournal(journal), monNom(std::move(nom)) {}

    void Affiche() override { monJournal.push_back(monNom + ":affiche"); }
    bool EstFenetrePrincipale() const override { return principale; }
    bool EstDisponible() const override { return disponible; }
    void AjustePolice() override { monJournal.push_back(monNom + ":police"); }
    void Rafraichis() override { monJournal.push_back(monNom + ":rafraichis"); }

    // These two flags are the whole window state: Affiche does not change them, so the test sets
    // them itself.
    bool principale = false;
    bool disponible = true;

protected:
    Journal& monJournal;
    std::string monNom;
};

// A window closed by the user is destroyed, and its destructor unregisters it (the real windows
// behave so).
class FenBibliothequeEssai : public FenetreEssai<FenBibliotheque> {
public:
    // Used both as a member of the window and alone, as the factory's temporary controller. Both
    // write the same entries; only the factory's "controleur temporaire" line tells them apart.
    class CtrlEssai : public CtrlBibliotheque {
    public:
        explicit CtrlEssai(Journal& journal) : monJournal(journal) {}
        // Ignores the direction and gives back `historique`, which is null until a test sets it.
        EtatAbstrait* Navigue(int) override { return historique; }
        void VideResultatsParLangue() override { monJournal.push_back("dictionnaires:vide resultats"); }
        void EffaceNavigation() override { monJournal.push_back("dictionnaires:efface navigation"); }
        const UniChaine& DonneMotVedette() const override { return monMot; }
        void MetsMotVedette(const UniChaine& mot) override { monMot = mot; }

        EtatAbstrait* historique = nullptr;

    private:
        Journal& monJournal;
        UniChaine monMot;
    };

    explicit FenBibliothequeEssai(Journal& journal)
        : FenetreEssai<FenBibliotheque>(journal, "dictionnaires"), controleur(journal) {
        // Uses the parameter, and comes after the base and the controller are built, so the entry
        // means the window is complete.
        journal.push_back("dictionnaires:cree");
    }
    ~FenBibliothequeEssai() override {
        // The application may already be gone when the window dies; there is then nothing to
        // unregister from.
        if (Appli* appli = Appli::DonneAppli())
            appli->RetireFenModule(this);
    }
    void Ferme() override {
        monJournal.push_back("dictionnaires:ferme");
        // The object must come from new, and the caller must not touch it after Ferme. The journal
        // entry comes first because it needs a member.
        delete this;
    }
    void RechercheMot(const UniChaine& mot, const InterfaceAnalex_MotResultat* motResultat, int ouvrage,
                      const OptionRecherche& options) override {
        // Of the word result only its presence is kept, so no pointer to the caller's object
        // outlives the call.
        recherches.push_back({mot.EnUTF8(), motResultat != nullptr, ouvrage, options});
    }
    void RetablisEtat(EtatAbstrait* etat) override {
        // The values are copied because the state may be deleted or changed after the call. The
        // last field compares addresses: it is true for the very object Navigue returns and false
        // for a copy with equal content.
        etatsRetablis.push_back({etat->DonneTypeDictionnaire(), etat->DonneChaineCourante().EnUTF8(),
                                 etat->DonneOptionRecherche().langue, etat->DonneNoMot(),
                                 etat == controleur.historique});
    }
    // The method is const but must hand out a modifiable controller. The cast is valid because the
    // window itself is not created const.
    CtrlBibliotheque* DonneCtrlBibliotheque() const override { return const_cast<CtrlEssai*>(&controleur); }

    struct Recherche {
        std::string mot;
        bool avecResultat;
        int ouvrage;
        OptionRecherche options;
    };
    struct EtatVu {
        std::uint32_t type;
        std::string chaine;
        eLangue langue;
        std::int32_t noMot;
        bool estHistorique;
    };
    CtrlEssai controleur;
    std::vector<Recherche> recherches;
    std::vector<EtatVu> etatsRetablis;
};

class FenGuidesEssai : public FenetreEssai<FenGuides> {
public:
    // Mostly neutral answers: no favourites, no tree, no current state. Clearing the navigation is
    // the one call it logs.
    class CtrlEssai : public CtrlGuides {
    public:
        explicit CtrlEssai(Journal& journal) : monJournal(journal) {}
        void SupprimeDonneesNavigation() override { monJournal.push_back("guides:efface navigation"); }
        // Returns a reference, so the empty list has to be a member rather than a temporary.
        const std::vector<IdArticle>& DonneFavoris() const override { return mesFavoris; }
        void RetireDesFavoris(IdArticle) override {}
        void MetsLangue(int) override {}
        // Stays at 1 whatever MetsLangue receives.
        int DonneLangue() const override { return 1; }
        UniChaine DonneTitreArticle(IdArticle) const override { return UniChaine(); }
        const ArborescenceGuide* DonneArborescence(int) const override { return nullptr; }
        EtatAbstrait* DonneEtatCourant() override { return nullptr; }
        void EtatVisiteRetire(EtatAbstrait*) override {}

    private:
        Journal& monJournal;
        std::vector<IdArticle> mesFavoris;
    };

    explicit FenGuidesEssai(Journal& journal)
        : FenetreEssai<FenGuides>(journal, "guides"), controleur(journal) {
        journal.push_back("guides:cree");
    }
    ~FenGuidesEssai() override {
        // Same guard as in the dictionary window: the destructor can run when no application
        // exists.
        if (Appli* appli = Appli::DonneAppli())
            appli->RetireFenModule(this);
    }
    // Leaves its entry and then destroys the window, so RetireFenModule is reached through the
    // destructor.
    void Ferme() override {
        monJournal.push_back("guides:ferme");
        delete this;
    }
    void AfficheVedette(const UniChaine& vedette, int langue) override {
        // Ends with the language number, while AfficheVedetteDansGuide puts the word "guide"
        // before its own number, so the same headword and number give two different entries.
        monJournal.push_back("guides:vedette " + vedette.EnUTF8() + " " + std::to_string(langue));
    }
    void AfficheArticle(std::uint64_t article, const UniChaine&) override {
        // Splits the identifier to make the entry readable: article 104 of language 1 is logged as
        // "guides:article 1/104".
        monJournal.push_back("guides:article " + std::to_string(DonneLangueArticle(article)) + "/" +
                             std::to_string(DonneNumeroArticle(article)));
    }
    void AfficheVedetteDansGuide(const UniChaine& vedette, int guide) override {
        monJournal.push_back("guides:vedette " + vedette.EnUTF8() + " guide " + std::to_string(guide));
    }
    void AfficheGuide(int guide) override { monJournal.push_back("guides:guide " + std::to_string(guide)); }
    void BasculeLangue(int) override { monJournal.push_back("guides:bascule langue"); }
    CtrlGuides* DonneCtrlGuides() const override { return const_cast<CtrlEssai*>(&controleur); }
    EtatAbstrait* DonneEtatCourant() override { return nullptr; }
    void EtatVisiteRetire(EtatAbstrait*) override {}

    CtrlEssai controleur;
};

// The process-wide window: closing hides it. Its controller records what the window hands on.
class FenDicoPersoEssai : public FenetreEssai<FenDicoPersoAbs> {
public:
    class CtrlEssai : public ICtrlFenetreDicoPerso {
    public:
        explicit CtrlEssai(Journal& journal) : monJournal(journal) {}
        void AfficheMotPourIdent(const UniChaine& id) override { monJournal.push_back("dicoperso:mot " + id.EnUTF8()); }
        void AfficheMotParForme(const UniChaine& nom) override { monJournal.push_back("dicoperso:dico " + nom.EnUTF8()); }
        void AjouteMot(unsigned char, const UniChaine&) override {}
        void AjouteMots(unsigned char, const std::vector<rdico::MotPourAjoutDuCorrecteur>&) override {}
        // Agrees to every closing, so the controller never holds the window open.
        bool PeutFermerFenetre() override { return true; }
        void FenetreQuittePrincipale() override {}
        void FenetreDevientCle() override {}
        void OublieVues() override {}

    private:
        Journal& monJournal;
    };

    explicit FenDicoPersoEssai(Journal& journal) : FenetreEssai<FenDicoPersoAbs>(journal, "dicoperso") {
        // The controller is handed to the window here; later calls reach it through the base
        // class, and tests see them only in the journal.
        MetsCtrl(std::make_unique<CtrlEssai>(journal));
        journal.push_back("dicoperso:cree");
    }
    // No delete, unlike the dictionary and guide windows: the factory's unique_ptr owns this one,
    // and deleting it here would free it twice.
    void Ferme() override { monJournal.push_back("dicoperso:ferme"); }
    void AfficheDialogueAjoutMot(const UniChaine& mot) override {
        monJournal.push_back("dicoperso:ajout " + mot.EnUTF8());
    }
    void AfficheDialogueAjoutMots(const std::vector<rdico::MotPourAjoutDuCorrecteur>&) override {}
    void AfficheColonneDicos(bool) override {}
    bool ColonneDicosVisible(bool) const override { return true; }
    void AfficheDialogueAjoutDico() override {}
    void AfficheFenetreExportation() override {}
    void AfficheFenetreImportation() override {}
    void AfficheFenetreResultatImportation(const ResultatImportationDicoPerso&) override {}
    void AppliqueFiltreSurMots(int) override {}
    UniChaine DonneTexteSelectionne() const override { return UniChaine(); }
    bool EstVisible() const override { return false; }
    void Quitte() override {}
    void AfficheDansFinder(const UniChemin&) override {}
    VueListeDicosAbs* DonneVueListeDicos() override { return nullptr; }
};

// ---- Correctors

// Its window interface answers as a window that shows nothing.
class FenCorrecteurEssai : public FenetreEssai<FenCorrecteur>, public FenCorrecteurSansAffichage {
public:
    // The name and journal go to the template and the controller to FenCorrecteur; the second base
    // supplies the display interface.
    FenCorrecteurEssai(Journal& journal, std::string nom, CtrlCorrecteur* controleur)
        : FenetreEssai<FenCorrecteur>(journal, std::move(nom), controleur) {}
    ~FenCorrecteurEssai() override {
        if (Appli* appli = Appli::DonneAppli())
            appli->RetireFenModule(this);
    }
    // Only logs. The window is deleted by CorrecteurEssai::Ferme, which holds the pointer.
    void Ferme() override { monJournal.push_back(monNom + ":ferme"); }
    // No Qt widget stands behind this window, so callers get null.
    QWidget* DonneFenetre() const override { return nullptr; }
};

class CorrecteurEssai : public CtrlCorrecteur {
public:
    CorrecteurEssai(Journal& journal, std::string nomCorrecteur)
        : nom(std::move(nomCorrecteur)), monJournal(journal) {}
    ~CorrecteurEssai() override { monJournal.push_back(nom + ":detruit"); }

    bool OuvreDocument(DocumentAppli* d) override {
        // Logged before the refusal, so an ":ouvre" entry shows an attempt, not a success.
        monJournal.push_back(nom + ":ouvre " + d->DonneIdentificateur().EnUTF8());
        if (refuseDocument)
            return false;
        document = d;
        // Marks the module on the document, which RetireModule later undoes together with the
        // pointer set below.
        d->AjouteModule(kTypeModuleCorrecteur);
        // The pointer field exists only in DocumentEssai, hence the cast. Another kind of document
        // gets the module but not the link back.
        if (auto* essai = dynamic_cast<DocumentEssai*>(d))
            essai->correcteur = this;
        return true;
    }
    void DetacheDocument(bool amene, DocumentAppli* d) override {
        // Nothing to do without a document, or when the one passed in is already the current one.
        if (!document || document == d)
            return;
        DocumentAppli* ancien = document;
        // Cleared before the agent is released, so that a call coming back to this corrector finds
        // no document and cannot release it twice.
        document = nullptr;
        Appli::DonneAppli()->LibereAgentTexteur(kTypeModuleCorrecteur, ancien, amene);
    }
    void TraiteFermetureDocument() override {
        monJournal.push_back(nom + ":document ferme");
        // Just forgets the pointer: the agent is not released here, as it is in DetacheDocument
        // and Ferme.
        document = nullptr;
    }
    void RelisDocumentOriginal() override { monJournal.push_back(nom + ":relis"); }
    void Reinitialise(int mode) override {
        monJournal.push_back(nom + ":reinitialise " + std::to_string(mode));
    }
    void Ferme(bool) override {
        monJournal.push_back(nom + ":ferme");
        // The order matters: the agent is released while the document is still known, the
        // corrector leaves the application's list, then its window goes, then itself. The window
        // was built with a pointer to this controller, so it is deleted first. An Appli must
        // exist, since DonneAppli is used without a test.
        if (document)
            Appli::DonneAppli()->LibereAgentTexteur(kTypeModuleCorrecteur, document, false);
        Appli::DonneAppli()->RetireCorrecteur(this);
        // The window may be null, for which delete does nothing. Its destructor unregisters it
        // from the application.
        delete fenetre;
        delete this;
    }
    void ActiveMoteur() override { monJournal.push_back(nom + ":active"); }
    void RelanceAnalyse() override { monJournal.push_back(nom + ":relance"); }
    // This answer and the visibility ones come from public fields; the commands above do not alter
    // them.
    bool AnalyseEnCours() const override { return analyse; }
    void TraitePhrasesAnalysees() override { monJournal.push_back(nom + ":phrases"); }
    void AfficheFenetre() override { monJournal.push_back(nom + ":affiche"); }
    bool FenetreEstVisible() const override { return visible; }
    bool FenetreEstPrincipale() const override { return principale; }
    void FenetreDevientPrincipale() override {}
    void ApplicationDevientInactive() override { monJournal.push_back(nom + ":inactive"); }
    void TraiteChangementReglages(unsigned masque) override {
        // The mask is written in decimal: bits 0 and 2 together give ":reglages 5".
        monJournal.push_back(nom + ":reglages " + std::to_string(masque));
    }
    void TraiteChangementDicosPerso(const ChangementDicosPerso&) override {
        monJournal.push_back(nom + ":dicos");
    }
    void AppliqueReglagesAffichage(bool, bool, bool) override { monJournal.push_back(nom + ":affichage"); }
    void ExecuteCommande(std::uint64_t, bool, int, bool) override {}
    void LanceDictionnaires(int) override {}
    void LanceGuides(int) override {}
    void EnvoieCourriel() override {}
    DocumentAppli* DonneDocument() const override { return document; }
    FenCorrecteur* DonneFenetre() const override { return fenetre; }
    // Only stores the pointer: a window already set is not deleted, and the one held at Ferme is
    // the one destroyed.
    void MetsFenetre(FenCorrecteur* f) override { fenetre = f; }
    int DonneNombrePhrases() const override { return phrases; }
    bool EstEnvoiCourrielEnCours() const override { return envoiCourriel; }

    // Public because the factory builds the name of the window from it.
    std::string nom;
    DocumentAppli* document = nullptr;
    FenCorrecteur* fenetre = nullptr;
    bool refuseDocument = false;
    bool visible = true;
    bool principale = false;
    bool analyse = false;
    bool envoiCourriel = false;
    int phrases = 0;

private:
    Journal& monJournal;
};

// ---- Factory

class CacheEssai : public CacheDocuments {
public:
    CacheEssai(Journal& journal, bool echoue) : monJournal(journal), monEchoue(echoue) {}
    void Vide() override {
        // Fails before the journal entry, so "cache:vide" stands only for a clearing that worked.
        if (monEchoue)
            throw sdd::exceptions::ErreurFichier(UniChaine("Dossier illisible"), UniChaine("/cache"));
        monJournal.push_back("cache:vide");
    }

private:
    Journal& monJournal;
    // Fixed at creation from the factory's `echecCache`; changing that flag later does not affect
    // a cache already made.
    bool monEchoue;
};

class FabriqueEssai : public IFabriqueModules {
public:
    // The settings pointers are only kept, not owned; they are passed on when CreePrefs runs, so
    // they must still be valid then.
    FabriqueEssai(Journal& journal, PrefsLingPub* prefsLing, ReglagesQuillane* arbre)
        : monJournal(journal), monPrefsLing(prefsLing), monArbre(arbre) {}
    // Destroys the personal dictionary window first, while the factory's other members still
    // exist.
    ~FabriqueEssai() override { DetruisFenetreDicoPerso(); }

    std::unique_ptr<Prefs> CreePrefs() override {
        // Read at each call, like the other failure flags here, so a test can let one creation
        // succeed and make the next one fail.
        if (echecPrefs)
            throw std::runtime_error("préférences illisibles");
        auto prefs = std::make_unique<PrefsAppliEssai>(monPrefsLing, monArbre);
        // Copied once: changing the factory's `languesAnalyse` afterwards does not reach settings
        // already created.
        prefs->languesAnalyse = languesAnalyse;
        // A plain view for the test; the returned unique_ptr is the owner, so this pointer dies
        // with it.
        prefsCreees = prefs.get();
        return prefs;
    }
    CtrlCorrecteur* CreeCorrecteur() override {
        if (echecCorrecteur)
            throw sdd::exceptions::ExceptionModuleQuillane(UniChaine("moteur absent"));
        auto* correcteur =
            new CorrecteurEssai(monJournal, "correcteur" + std::to_string(++nombreCorrecteurs));
        // Handed over at creation, so a test that wants a refusal at the first opening sets the
        // flag before the corrector exists.
        correcteur->refuseDocument = refuseDocument;
        monJournal.push_back(correcteur->nom + ":cree");
        correcteurs.push_back(correcteur);
        return correcteur;
    }
    FenCorrecteur* CreeFenetreCorrecteur(CtrlCorrecteur* controleur) override {
        if (echecFenetreCorrecteur)
            throw std::runtime_error("fenêtre impossible");
        // The cast relies on the controller being a CorrecteurEssai, as CreeCorrecteur makes them.
        // The window of "correcteur1" is named "correcteur1-fenetre".
        return new FenCorrecteurEssai(monJournal, static_cast<CorrecteurEssai*>(controleur)->nom + "-fenetre",
                                      controleur);
    }
    FenBibliotheque* CreeFenetreDictionnaires() override {
        if (echecFenetres)
            throw std::runtime_error("fenêtre impossible");
        // Keeps the latest window for the test while the caller gets the same pointer; a second
        // creation replaces the first here.
        return dictionnaires = new FenBibliothequeEssai(monJournal);
    }
    FenGuides* CreeFenetreGuides() override {
        if (echecFenetres)
            throw std::runtime_error("fenêtre impossible");
        return guides = new FenGuidesEssai(monJournal);
    }
    FenDicoPersoAbs* DonneFenetreDicoPerso() override {
        // Tested before the existing window is looked at, so the flag also makes a window already
        // created unreachable.
        if (echecFenetres)
            throw std::runtime_error("fenêtre impossible");
        // Created on first demand and then reused: repeated calls leave a single "dicoperso:cree"
        // until DetruisFenetreDicoPerso empties the pointer.
        if (!dicoPerso)
            dicoPerso = std::make_unique<FenDicoPersoEssai>(monJournal);
        return dicoPerso.get();
    }
    void DetruisFenetreDicoPerso() override { dicoPerso.reset(); }
    CtrlPersonnalisation* DonnePersonnalisation() override {
        if (!personnalisation)
            throw ModuleAbsent("personnalisation");
        return personnalisation;
    }
    // Only logged: the pointer is not owned and stays set, so DonnePersonnalisation still answers
    // with it.
    void DetruisPersonnalisation() override { monJournal.push_back("personnalisation:detruite"); }
    std::unique_ptr<CtrlBibliotheque> CreeCtrlBibliothequeTemporaire() override {
        monJournal.push_back("dictionnaires:controleur temporaire");
        // Builds the controller without a window, so no "dictionnaires:cree" entry appears and the
        // caller owns the result.
        return std::make_unique<FenBibliothequeEssai::CtrlEssai>(monJournal);
    }
    std::unique_ptr<CtrlGuides> CreeCtrlGuidesTemporaire() override {
        monJournal.push_back("guides:controleur temporaire");
        return std::make_unique<FenGuidesEssai::CtrlEssai>(monJournal);
    }
    std::unique_ptr<CacheDocuments> CreeCacheDocuments(const UniChemin&) override {
        return std::make_unique<CacheEssai>(monJournal, echecCache);
    }
    // Guide g in language l is article g + 100 of language l (language 0: French).
    std::uint64_t DonneIdArticlePourGuide(int guide, int langue) override {
        return DonneIdArticle(langue == 0 ? 1u : static_cast<std::uint32_t>(langue),
                              static_cast<std::uint32_t>(guide + 100));
    }
    // Allocates a separate object that the factory does not keep, so its release is up to the
    // receiver. Its address differs from the original's, which EtatVu::estHistorique can show.
    EtatAbstrait* CopieEtatDictionnaires(const EtatAbstrait& etat) override { return new EtatAbstrait(etat); }
    bool ContientModule(int typeModule) const override {
        // A type is present unless listed, so with the default empty list every module exists.
        return std::find(modulesAbsents.begin(), modulesAbsents.end(), typeModule) == modulesAbsents.end();
    }

    std::vector<int> modulesAbsents; // the module types this build is said to lack
    bool echecPrefs = false;
    bool echecCorrecteur = false;
    bool echecFenetreCorrecteur = false;
    bool echecFenetres = false;
    bool echecCache = false;
    bool refuseDocument = false;
    std::string languesAnalyse;
    int nombreCorrecteurs = 0;
    std::vector<CorrecteurEssai*> correcteurs; // created, possibly deleted since
    // Last window created, null before that. Ferme deletes the window without resetting this
    // pointer, so a test must not read through it afterwards.
    FenBibliothequeEssai* dictionnaires = nullptr;
    FenGuidesEssai* guides = nullptr;
    // The factory owns this one, so closing it keeps it alive and its state can still be
    // inspected.
    std::unique_ptr<FenDicoPersoEssai> dicoPerso;
    PrefsAppliEssai* prefsCreees = nullptr;
    CtrlPersonnalisation* personnalisation = nullptr; // null: the module is absent

private:
    Journal& monJournal;
    PrefsLingPub* monPrefsLing;
    ReglagesQuillane* monArbre;
};

} // namespace doubles
