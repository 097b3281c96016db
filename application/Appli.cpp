/*
 * Starts the engine, ends the application, shows its alerts and clears saved data, using the
 * services given to the constructor. InitialiseMoteur loads the engine, SignaleErreursChargement
 * turns the load code into an alert and a result, and InitialiseApresPrefs then reads the settings
 * and reconciles the active languages. Failures go through QuitteAvecAlerte, which marks the
 * application as ending, and then Termine, which releases what was opened. After Termine, or when
 * the settings could not be created, monPrefs is null and settings lookups fall back to shared
 * objects. Alerts raised through the global delegate come back here and end in MontreAlerte.
 */
#include "application/Appli.h"

#include "application/AfficheurAlertes.h"
#include "application/DocumentAppli.h"
#include "application/FabriqueModules.h"
#include "application/HoteAppli.h"
#include "application/IdentiteProduit.h"
#include "application/MessagesApplication.h"
#include "application/MoteurLinguistique.h"
#include "application/Prefs.h"
#include "application/ReceveurNettoyageHistorique.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/CacheDocuments.h"
#include "application/modules/CtrlBibliotheque.h"
#include "application/modules/CtrlGuides.h"
#include "application/modules/FenBibliotheque.h"
#include "application/modules/FenGuides.h"
#include "fondation/TravailleurAfficheur.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Profil.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <initializer_list>

namespace {

Appli* gAppli = nullptr;

constexpr const char* kContexteInitialisation = "Initialisation d'Quillane.";

// Translation comes before substitution, so the catalogue is searched with the text still holding
// {1}.
UniChaine TexteAvecProduit(const char* texte, const char* contexte = nullptr) {
    return sdd::Remplis(_Tr(texte, contexte), {DonneNomProduit()});
}

// Lines of an explanation.
UniChaine Lignes(std::initializer_list<UniChaine> lignes) {
    UniChaine texte;
    for (const UniChaine& ligne : lignes) {
        // The separator goes in only once there is text: "a" and "b" give "a\nb", and empty
        // leading lines leave no blank line at the top. An empty line further down still adds its
        // newline.
        if (!texte.EstVide())
            texte.AjouteFin(u'\n');
        texte.AjouteFin(ligne);
    }
    return texte;
}

// The text of an exception for an alert's explanation.
UniChaine DonneRaison(std::exception_ptr exception) {
    // Rethrowing gives the stored exception its type back, so that the handlers can choose how to
    // read its message.
    try {
        std::rethrow_exception(exception);
    } catch (const sdd::exceptions::Exception& e) {
        return e.DonneMessage();
    } catch (const std::exception& e) {
        return UniChaine::DepuisUTF8(e.what());
    } catch (...) {
    }
    // An exception of another type has no readable text; the alert then has a title and an empty
    // explanation.
    return UniChaine();
}

} // namespace

// Cancel and dismissal both arrive as kBoutonAnnuler, so they leave here without clearing
// anything.
void ReceveurNettoyageHistorique::RecoisReponse(unsigned reponse) {
    if (reponse != kBoutonTitre1) // "Effacer"
        return;
    // The loop runs on a copy because EffaceDonnees can show an alert when it fails; a change to
    // mesFamilles in the meantime cannot disturb the iteration.
    const std::vector<int> familles = mesFamilles;
    for (int famille : familles)
        monAppli.EffaceDonnees(famille);
}

// ---------------------------------------------------------------------------------------------------
// Construction and life cycle

Appli::Appli(const Services& services) : mesServices(services) {
    // The delegate is installed before the settings are created, so that an alert about their
    // failure already reaches this object. The previous delegate is kept for the destructor to put
    // back.
    monDeleguayPrecedent = DAlerteDeleguay::MetsDAlerteDeleguay(this);
    gAppli = this;
    // The action captures this, so it must not outlive the object; the destructor replaces it with
    // an empty one first.
    TravailleurAfficheur::MetsAction([this] { RafraichisCorrecteurCourant(); });
    try {
        monPrefs = mesServices.fabrique->CreePrefs();
        if (monPrefs)
            monPrefs->MetsReceveurReglages(this);
    } catch (...) {
        // The constructor still completes after this failure, leaving a usable object without
        // settings. This is why the other methods test monPrefs before using it.
        monPrefs.reset();
        QuitteAvecAlerte(1);
        Termine();
    }
}

Appli::~Appli() {
    TravailleurAfficheur::MetsAction({});
    if (monPrefs)
        monPrefs->MetsReceveurReglages(nullptr);
    // Documents are deleted while the settings object still exists; the settings go just after.
    mesDocuments.DetruisElements();
    monPrefs.reset();
    // The delegate and the global pointer are put back only if they still designate this object.
    // If another instance has replaced them since, its registration is left alone.
    if (DAlerteDeleguay::DonneDAlerteDeleguay() == this)
        DAlerteDeleguay::MetsDAlerteDeleguay(monDeleguayPrecedent);
    if (gAppli == this)
        gAppli = nullptr;
}

Appli* Appli::DonneAppli() {
    return gAppli;
}

int Appli::DonneMasqueLanguesMoteur() const {
    // Without settings, the full mask kMasqueLangues is asked for instead of the user's default
    // analysis languages.
    return monPrefs ? static_cast<int>(monPrefs->DonneLanguesAnalyseParDefaut()) : kMasqueLangues;
}

void Appli::PrepareMoteur() {
    // A negative result means the engine has not started. The mask comes from the same method as
    // in InitialiseMoteur, so the languages read ahead are those loaded later, provided the
    // settings have not changed in between.
    if (monResultatMoteur < 0)
        mesServices.moteur->PrechargeLib(DonneMasqueLanguesMoteur(), true);
}

int Appli::InitialiseMoteur() {
    if (monResultatMoteur >= 0)
        return monResultatMoteur;
    const int masque = DonneMasqueLanguesMoteur();
    // If this call throws, monResultatMoteur stays at -1, so a later call to InitialiseMoteur
    // tries again.
    monCodeMoteur = mesServices.moteur->InitLib(masque, true, mesErreursChargement);
    bool fatal = false;
    monResultatMoteur = SignaleErreursChargement(masque, fatal);
    if (fatal) {
        // Number 0 shows no message, because SignaleErreursChargement has just shown the alert
        // that explains the failure.
        QuitteAvecAlerte(0);
        Termine();
    } else {
        PrefsLingPub* prefsLing = monPrefs ? monPrefs->DonnePrefsLing() : PrefsLingPub::Commun();
        // The settings are loaded here only if the linguistic preferences are ready; otherwise
        // InitialiseApresPrefs is not run by this call.
        if (prefsLing && prefsLing->SontReglagesPrets())
            InitialiseApresPrefs();
    }
    return monResultatMoteur;
}

int Appli::DemarreMoteur() {
    const int resultat = InitialiseMoteur();
    // An ending application opens nothing more.
    if (!monEnFin)
        AfficheModulesOuMiseAJour(resultat);
    return resultat;
}

void Appli::AfficheModulesOuMiseAJour(int resultat) {
    if (!mesServices.hote)
        return;
    if (resultat == kMoteurModuleManquant)
        mesServices.hote->AfficheFenetreModules();
    else if (resultat == kMoteurModulesIncompatibles)
        mesServices.hote->VerifieMisesAJour();
}

int Appli::SignaleErreursChargement(int masqueLangues, bool& fatal) {
    // An empty mask is handled as code 300 with French and English recorded as missing, which
    // selects the plural alert below. The member is changed too, so DonneCodeMoteur then gives
    // 300.
    if (masqueLangues == 0) {
        monCodeMoteur = 300;
        sdd::ListeC<eLangue>& langues = mesErreursChargement[300];
        langues.Vide();
        langues.AjouteFin(kFrancais);
        langues.AjouteFin(kAnglais);
    }
    const int code = monCodeMoteur;
    // Counts the languages asked for among the three low bits: a mask of 5 (binary 101) gives 2.
    const int demandees = std::popcount(static_cast<unsigned>(masqueLangues) & 7u);
    const sdd::ListeC<eLangue>* langues = mesErreursChargement.Trouve(code);
    const int enregistrees = langues ? static_cast<int>(langues->Taille()) : 0;

    // The empty mask must be tested first: its 2 recorded languages against 0 requested would not
    // pass the equality test below. For codes 300 and 400, failure is fatal only when every
    // requested language is affected: with mask 7, two missing modules give 2 against 3 and the
    // application goes on.
    if (masqueLangues == 0 || code == 100)
        fatal = true;
    else if (code == 300 || code == 400)
        fatal = enregistrees == demandees;
    else
        fatal = false;
    int resultat = fatal ? kMoteurEchecFatal : kMoteurPret;

    const UniChaine reinstaller = TexteAvecProduit("Veuillez réinstaller {1}.", kContexteInitialisation);
    const UniChaine codeErreur =
        sdd::Remplis(_Tr("Code d’erreur : {1}.", kContexteInitialisation), {UniChaine::DepuisNombre(code)});
    const bool plusieurs = enregistrees >= 2;
    UniChaine titre;
    UniChaine explication;
    DAlerteInfo::eTypeDialogue type = DAlerteInfo::kTypeDialogueAvertissement;
    switch (code) {
    case 100:
        titre = TexteAvecProduit("Erreur au lancement d’{1}.", kContexteInitialisation);
        explication =
            Lignes({_Tr("Des fichiers sont peut-être manquants ou endommagés.", kContexteInitialisation),
                    reinstaller, codeErreur});
        resultat = kMoteurEchecFatal;
        break;
    case 200:
        titre =
            plusieurs
                ? TexteAvecProduit("Certains modules {1} installés sont incompatibles avec cette version.",
                                   kContexteInitialisation)
                : TexteAvecProduit("Un module {1} installé est incompatible avec cette version.",
                                   kContexteInitialisation);
        explication =
            Lignes({TexteAvecProduit("Veuillez mettre à jour {1}.", kContexteInitialisation), codeErreur});
        type = plusieurs ? DAlerteInfo::kTypeDialogueAvertissement : DAlerteInfo::kTypeDialogueQuestion;
        resultat = kMoteurModulesIncompatibles;
        break;
    case 300:
        // Several missing modules keep the result computed above, so with mask 7 and two missing
        // the user is warned and the result stays kMoteurPret. Only a single missing module leads
        // to the modules window.
        if (plusieurs) {
            titre = _Tr("Des modules sont introuvables.", kContexteInitialisation);
            explication = Lignes({reinstaller, codeErreur});
        } else {
            // A count of 1 implies that the list was found, so the pointer is dereferenced only
            // when it is not null.
            const eLangue langue = enregistrees == 1 ? *langues->begin() : kLangueIndefinie;
            titre = sdd::Remplis(_Tr("Le module {1} est introuvable.", kContexteInitialisation),
                                 {NomLangue::ChaineLongue(langue)});
            explication = Lignes({_Tr("Veuillez réinstaller le module manquant."), codeErreur});
            type = DAlerteInfo::kTypeDialogueQuestion;
            resultat = kMoteurModuleManquant;
        }
        break;
    case 400:
        titre = plusieurs
                    ? TexteAvecProduit("Certains modules {1} semblent endommagés.", kContexteInitialisation)
                    : TexteAvecProduit("Un module {1} semble endommagé.", kContexteInitialisation);
        explication = Lignes({reinstaller, codeErreur});
        break;
    default:
        break;
    }
    // Codes without a case leave the title empty, and no alert is shown for them.
    if (!titre.EstVide())
        MontreAlerte(nullptr, DAlerteInfo(type, titre, explication));
    return resultat;
}

void Appli::InitialiseApresPrefs() {
    if (!monPrefs)
        return;
    // The linguistic settings join the tree before it is loaded and saved. The language check
    // comes last, since it compares the loaded active languages with what the engine really
    // offers.
    if (ReglagesQuillane* arbre = monPrefs->DonneReglages())
        arbre->AttacheReglagesLinguistiques();
    monPrefs->Charge(UniChaine());
    monPrefs->Sauvegarde(UniChaine());
    monPrefs->ChargeMenuContextuel();
    mesServices.moteur->InitLibApresLectureDesPrefs();
    VerifieLanguesActives();
}

// Needs monPrefs, which its caller has checked. With saved languages 7 and only 0 and 1 available,
// language 2 is lost: both navigation families are cleared and 3 is stored. With 1 saved and 3
// available, nothing is cleared and 3 is stored.
void Appli::VerifieLanguesActives() {
    const std::uint32_t anciennes = monPrefs->DonneLanguesActives() & 7u;
    std::uint32_t disponibles = 0;
    bool perdue = false;
    for (int langue = 0; langue <= 2; ++langue) {
        const bool disponible = mesServices.moteur->LangueDisponible(static_cast<eLangue>(langue));
        if (disponible)
            disponibles |= 1u << langue;
        else if (anciennes & (1u << langue))
            perdue = true;
    }
    // Navigation kept for a language that went away would lead to pages that cannot be shown.
    if (perdue) {
        EffaceDonnees(kDonneesNavigationDictionnaires);
        EffaceDonnees(kDonneesNavigationGuides);
    }
    monPrefs->MetsLanguesActives(disponibles);
}

bool Appli::MoteurEstPret() {
    Profil::Commun();
    // The answer is -1 until asked, then 0 or 1 for good. Incompatible or missing modules still
    // count as ready; only kMoteurEchecFatal or an exception gives 0, and an exception is not
    // followed by another attempt from here.
    if (monMoteurPret < 0) {
        try {
            monMoteurPret = InitialiseMoteur() != kMoteurEchecFatal ? 1 : 0;
        } catch (...) {
            monMoteurPret = 0;
            DAlerteDeleguay::DAlerteParDeleguay(CreeAlerteErreur(DAlerteInfo::kTypeDialogueErreur, 5, 0));
        }
    }
    return monMoteurPret == 1;
}

void Appli::TermineDemarrage() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    monEstDemarree = true;
}

void Appli::Termine() {
    // Correctors and factory windows close while the settings and the engine still exist. The
    // engine is finalised last, after the display worker has been destroyed.
    FermeCorrecteurs();
    mesServices.fabrique->DetruisFenetreDicoPerso();
    mesServices.fabrique->DetruisPersonnalisation();
    if (monPrefs) {
        // Detached before destruction, so the settings object cannot notify this one while it is
        // being deleted.
        monPrefs->MetsReceveurReglages(nullptr);
        monPrefs.reset();
    }
    if (mesServices.hote)
        mesServices.hote->LibereRequetesTexteurs();
    TravailleurAfficheur::Detruis();
    mesServices.moteur->FinaliseLib();
}

void Appli::QuitteAvecMessage(int numero) {
    QuitteAvecAlerte(numero);
    Termine();
}

void Appli::QuitteAvecAlerte(int numero) {
    if (numero > 0)
        MontreAlerte(nullptr, CreeAlerteErreur(DAlerteInfo::kTypeDialogueAvertissement, numero, 0));
    // The flag is raised after the alert has been answered and before the shell is told to end;
    // DemarreMoteur reads it to avoid opening a window.
    monEnFin = true;
    if (mesServices.hote)
        mesServices.hote->TermineApplication();
}

void Appli::MetsTestPerformance(const UniChaine& fichierSortie, double tempsDepartMs) {
    monTestPerformance = true;
    monFichierSortie = fichierSortie;
    monTempsDepart = tempsDepartMs;
}

// ---------------------------------------------------------------------------------------------------
// Saved data and questions

bool Appli::EffaceDonnees(int famille) {
    try {
        switch (famille) {
        case kDonneesCorrection: {
            // The shared preferences serve both when there is no settings object and when it has
            // no linguistic preferences.
            PrefsLingPub* prefsLing = monPrefs ? monPrefs->DonnePrefsLing() : PrefsLingPub::Commun();
            if (!prefsLing)
                prefsLing = PrefsLingPub::Commun();
            std::unique_ptr<CacheDocuments> cache =
                mesServices.fabrique->CreeCacheDocuments(prefsLing->DonneDossierCacheDocuments());
            cache->Vide();
            break;
        }
        case kDonneesNavigationDictionnaires:
            // An open window clears through its own controller; otherwise a temporary controller
            // is created for this one call. The cast gives null for an absent window, so that case
            // needs no separate test.
            if (auto* fenetre =
                    dynamic_cast<FenBibliotheque*>(DonneFenModuleOuverte(kTypeModuleDictionnaires)))
                fenetre->DonneCtrlBibliotheque()->EffaceNavigation();
            else
                mesServices.fabrique->CreeCtrlBibliothequeTemporaire()->EffaceNavigation();
            break;
        case kDonneesNavigationGuides:
            if (auto* fenetre = dynamic_cast<FenGuides*>(DonneFenModuleOuverte(kTypeModuleGuides)))
                fenetre->DonneCtrlGuides()->SupprimeDonneesNavigation();
            else
                mesServices.fabrique->CreeCtrlGuidesTemporaire()->SupprimeDonneesNavigation();
            break;
        // An unknown family clears nothing and still returns true.
        default:
            break;
        }
    } catch (...) {
        // The user asked for the clearing: a silent failure would leave data they believe gone.
        SignaleEchecEffacement(famille, DonneRaison(std::current_exception()));
        return false;
    }
    return true;
}

void Appli::SignaleEchecEffacement(int famille, const UniChaine& raison) {
    const UniChaine titre = famille == kDonneesCorrection
                                ? _Tr("Les états de correction n’ont pas pu être supprimés.")
                                : _Tr("Les données de navigation n’ont pas pu être effacées.");
    DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueErreur, titre, raison));
}

bool Appli::DemandeNettoyage(FenAlerte* parent, const UniChaine& action) {
    // The receiver is a member because the answer may arrive after this method has returned. It is
    // created once and reused.
    if (!monReceveurNettoyage)
        monReceveurNettoyage = std::make_unique<ReceveurNettoyageHistorique>(*this);
    // Emptied before each question, otherwise the families of an earlier question would be cleared
    // along with the new ones.
    monReceveurNettoyage->Vide();
    UniChaine message;
    UniChaine explication;
    if (action == UniChaine("supprimerNavigation")) {
        monReceveurNettoyage->AjouteFamille(kDonneesNavigationDictionnaires);
        monReceveurNettoyage->AjouteFamille(kDonneesNavigationGuides);
        message = _Tr("Effacer les données de navigation", "Message d'un dialogue");
        explication = TexteAvecProduit(
            "Cette opération effacera tous les historiques de navigation dans les outils d’{1}.",
            "Explication d’un dialogue");
    } else if (action == UniChaine("supprimerDonneesDeCorrection")) {
        monReceveurNettoyage->AjouteFamille(kDonneesCorrection);
        message = _Tr("Supprimer les états de correction", "Message d'un dialogue");
        explication =
            TexteAvecProduit("Cette opération supprimera tous les états de correction conservés par {1}.",
                             "Explication d’un dialogue");
    } else {
        return false;
    }
    BoutonsAlerte boutons;
    // The set is 0x10000 | 2, that is 0x10002. The titled button is the default, while dismissal
    // gives the cancel flag.
    boutons.jeu = kBoutonTitre1 | kBoutonAnnuler;
    boutons.parDefaut = kBoutonTitre1;
    boutons.annulation = kBoutonAnnuler;
    boutons.titres = {{kBoutonTitre1, _Tr("Effacer", "Texte d'un bouton")}};
    const DAlerteInfo info(DAlerteInfo::kTypeDialogueQuestion, message, explication);
    if (mesServices.afficheur)
        mesServices.afficheur->Demande(parent, info, boutons, monReceveurNettoyage.get());
    else
        MontreAlerte(parent, info);
    // True means that the action was recognised, not that data was cleared. Without an alert layer
    // the text is only written out and the receiver is not called.
    return true;
}

void Appli::ProposeRelancePourLangue(FenAlerte* parent, ReceveurReponseAlerte* receveur) {
    BoutonsAlerte boutons;
    boutons.jeu = kBoutonTitre1 | kBoutonTitre2 | kBoutonAnnuler;
    // "Maintenant" is the default although it is listed second; dismissing the alert counts as
    // cancelling, not as "Plus tard".
    boutons.parDefaut = kBoutonTitre2;
    boutons.annulation = kBoutonAnnuler;
    boutons.titres = {{kBoutonTitre1, _Tr("Plus tard", "Texte d'un bouton")},
                      {kBoutonTitre2, _Tr("Maintenant", "Texte d'un bouton")}};
    const DAlerteInfo info(
        DAlerteInfo::kTypeDialogueErreur,
        TexteAvecProduit("La langue d’affichage a été modifiée. Voulez-vous relancer {1} maintenant?"),
        TexteAvecProduit("Une fois relancé, {1} utilisera la nouvelle langue sélectionnée."));
    if (mesServices.afficheur)
        mesServices.afficheur->Demande(parent, info, boutons, receveur);
    else
        MontreAlerte(parent, info);
}

void Appli::Relance(bool relancer) {
    if (mesServices.hote)
        mesServices.hote->RelanceAvecLangueAgent(relancer);
}

// ---------------------------------------------------------------------------------------------------
// Alerts

unsigned Appli::MontreAlerte(FenAlerte* parent, const DAlerteInfo& info) {
    if (mesServices.afficheur)
        return mesServices.afficheur->Affiche(parent, info, BoutonsAlerte());
    // Without an alert layer, the text goes to the error stream and the answer is kBoutonOK, the
    // only button a plain alert has.
    const std::string texte = "Quillane — " + DonneTexteCompletAlerte(info).EnUTF8() + '\n';
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    return kBoutonOK;
}

void Appli::DemandeQuestion(FenAlerte* parent, const DAlerteInfo& info, const BoutonsAlerte& boutons,
                            ReceveurReponseAlerte* receveur) {
    if (mesServices.afficheur) {
        mesServices.afficheur->Demande(parent, info, boutons, receveur);
        return;
    }
    MontreAlerte(nullptr, info);
    // The receiver is called before this method returns, so a caller must have finished its own
    // preparation before asking.
    if (receveur)
        receveur->RecoisReponse(boutons.annulation);
}

int Appli::AfficheAlerte(const DAlerteInfo& info) {
    // The button pressed is dropped: the delegate's caller gets 1 in all cases.
    MontreAlerte(nullptr, info);
    return 1;
}

unsigned Appli::AfficheAlerteRappel(const DAlerteInfo& info, const UniChaine& cle) {
    // Without an alert layer nothing is remembered, so the alert is written out each time.
    if (!mesServices.afficheur)
        return MontreAlerte(nullptr, info);
    return mesServices.afficheur->AfficheRappel(nullptr, info, 1, cle, true, 1, 1);
}

void AfficheCommandeEchouee() {
    // Goes through the installed delegate, so it needs no access to the application object.
    DAlerteDeleguay::DAlerteParDeleguay(
        DAlerteInfo(DAlerteInfo::kTypeDialogueErreurFatale, _Tr("La commande a échoué."), UniChaine()));
}

// ---------------------------------------------------------------------------------------------------
// Settings

bool Appli::DonneReglageBooleenAppli(const char* cle) {
    const Appli* appli = DonneAppli();
    return appli && appli->DonneReglageBooleen(cle);
}

bool Appli::DonneReglageBooleen(const char* cle) const {
    // The shared tree replaces the settings object when there is none, for example after Termine.
    // A missing tree or key gives false, which a caller cannot tell from a setting that is off.
    ReglagesQuillane* arbre =
        monPrefs ? monPrefs->DonneReglages() : ReglagesQuillane::DonneReglagesQuillane();
    Reglage* reglage = arbre ? arbre->ChercheReglage(cle) : nullptr;
    return reglage && reglage->DonneValeurBooleen();
}

int Appli::DonneReglageEntier(const char* cle, int parDefaut) const {
    ReglagesQuillane* arbre =
        monPrefs ? monPrefs->DonneReglages() : ReglagesQuillane::DonneReglagesQuillane();
    Reglage* reglage = arbre ? arbre->ChercheReglage(cle) : nullptr;
    // The default covers only a missing tree or setting; a setting found with the value 0 gives 0.
    return reglage ? reglage->DonneValeurEntier() : parDefaut;
}
