#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "application/IdentiteProduit.h"
#include "application/MessagesApplication.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "application/modules/FenCorrecteur.h"
#include "application/modules/ChangementDicosPerso.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/AlgorithmeRepetitionIncremental.h"
#include "correcteur/controle/ContexteChargement.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/controle/PlagesPhrases.h"
#include "correcteur/controle/ReceveurPeutFermerFenetre.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/controle/SuiviPositionVue.h"
#include "correcteur/fenetre/FenAnaDet.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "correcteur/fenetre/Tooltip.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/Horloge.h"
#include "fondrel/Reglage.h"
#include "fondrel/Traduction.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/PhraseMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Favourites stored by integer before prisms had text identifiers.
const std::map<int, const char*>& TableAnciensPrismes() {
    static const std::map<int, const char*> table = {
        {61, "Révision_Pragmatique"},        {105, "Révision_Sémantique"},
        {267, "Révision_Lexique"},           {83, "Révision_Logique"},
        {255, "Statistiques_Tailles"},       {256, "Statistiques_Performances"},
        {261, "Statistiques_Regroupements"}, {260, "Statistiques_Mots"},
        {259, "Statistiques_Étymologie"},    {257, "Statistiques_Temps"},
        {258, "Statistiques_Catégories"},    {120, "Inspection_Catégories"},
        {179, "Inspection_Groupes"},         {189, "Inspection_Fonctions"},
        {204, "Inspection_Conjugaison"},     {201, "Inspection_Genres"},
        {236, "Inspection_Rectifications"},  {119, "Inspection_Recherche libre"},
    };
    return table;
}

// The default question: Fondrel's alert delegate answers at once (its default answer, 1, is the
// first button).
unsigned PoseParDeleguay(const QuestionFermeture& question, const ReceveurPeutFermerFenetre&) {
    const unsigned reponse = DAlerteDeleguay::DAlerteRappelParDeleguay(question.info, question.cle);
    return reponse == static_cast<unsigned>(DAlerteDeleguay::kReponseParDefaut)
               ? ReceveurPeutFermerFenetre::kBoutonFermer
               : reponse;
}

// The settings framework and the controller read the same bits.
static_assert(CtrlCorrecteurImpl::kImpactReanalyse == ReglagesLinguistiques::kImpactReanalyse);
static_assert(CtrlCorrecteurImpl::kImpactLangues == ReglagesLinguistiques::kImpactLangues);
static_assert(CtrlCorrecteurImpl::kImpactAffichage == ReglagesLinguistiques::kImpactAffichageCorrecteurs);
static_assert(CtrlCorrecteurImpl::kImpactDicosPerso == ReglagesLinguistiques::kImpactDicosPerso);
static_assert(CtrlCorrecteurImpl::kImpactPrismes == ReglagesLinguistiques::kImpactPrismes);

} // namespace

CtrlCorrecteurImpl::CtrlCorrecteurImpl(eLangue langue, PreferencesQuillaneMultiProjets* reglages)
    : monFlux(std::make_unique<FluxPhrasesAnalysees>(langue)), mesReglages(reglages),
      mesCiblesFermeture(std::make_shared<CiblesFermeture>()), monPoseurQuestion(PoseParDeleguay) {
    monPrismeCorrection = CorrigeLangueEtTypographieEnsemble() ? Prisme::FiltreCorrLangueEtTypographie()
                                                               : Prisme::FiltreCorrLing();
    InitMarge();
    mesRepetitions = std::make_unique<AlgorithmeRepetitionIncremental>(this);
    monFlux->MetsProprietaire(this);
    monFlux->MetsActionFin([this] { FinAnalyse(); });
    if (Appli* appli = Appli::DonneAppli(); appli && appli->EstTestPerformance()) {
        monFlux->MetsTestPerformance(UniChemin(appli->DonneFichierSortie()), appli->DonneTempsDepart(), [] {
            if (Appli* a = Appli::DonneAppli())
                a->QuitteAvecMessage(0);
        });
    }
    mesCiblesFermeture->revoisTypographie = [this] {
        if (maFenetre)
            maFenetre->SelectionneLignePrisme(Prisme::FiltreCorrTypo());
    };
    mesCiblesFermeture->ferme = [this] { Ferme(true); };
    ReinitialiseSelection();
    DetacheDocument(true, nullptr);
    if (PreferencesQuillaneMultiProjets* prefs = DonneReglages())
        prefs->Abonne(this);
    ChargeFavoris();
    ChargeReglagesPrismes();
    // The style sections read their percentages from the statistics.
    maListeDetections.MetsSourcesStatistiques([this] { return monEnPourcentage; },
                                              [this](const Prisme* filtre) { return DonneDenominateurPrisme(filtre); });
}

CtrlCorrecteurImpl::~CtrlCorrecteurImpl() {
    // The repetition groups go first: their rows leave the list while the records are still there.
    mesRepetitions.reset();
    // A late answer to the closing warning finds nothing.
    mesCiblesFermeture.reset();
    SauvegardeFavoris();
    VideStatistiques(true);
    // The window goes before the records, which it may still show.
    monFlux->MetsFenetre(nullptr);
    maFenetre = nullptr;
    maFenModule.reset();
    maFenetreSeule.reset();
    maBulle.reset();
    maFenAnaDet.reset();
    // The flow stops the engine's threads before it frees the records.
    monFlux.reset();
    VideListeDetections();
    // The settings subscription ends with the Abonnay base.
}

// ---------------------------------------------------------------------------------------------------
// Window

void CtrlCorrecteurImpl::MetsFenetre(FenCorrecteur* fenetre) {
    if (!fenetre) {
        // Appli deletes a window it could not register: forget it without deleting it.
        (void)maFenModule.release();
        OublieFenetre();
        return;
    }
    if (fenetre == maFenModule.get())
        return;
    maFenetreSeule.reset();
    maFenModule.reset(fenetre);
    maFenetre = fenetre;
    monFlux->MetsFenetre(maFenetre);
    mesCiblesFermeture->fenetre = maFenetre;
    if (monGestionnaireMarqueurs)
        monGestionnaireMarqueurs->MetsFenetre(maFenetre);
    CreeBulle();
    ChangeDeModeCorr(true)();
}

void CtrlCorrecteurImpl::MetsFenetre(std::unique_ptr<IFenCorrecteur> fenetre) {
    maFenModule.reset();
    maFenetreSeule = std::move(fenetre);
    maFenetre = maFenetreSeule.get();
    monFlux->MetsFenetre(maFenetre);
    mesCiblesFermeture->fenetre = maFenetre;
    if (monGestionnaireMarqueurs)
        monGestionnaireMarqueurs->MetsFenetre(maFenetre);
    CreeBulle();
    ChangeDeModeCorr(true)();
}

void CtrlCorrecteurImpl::CreeBulle() {
    if (!maBulle && maFenetre)
        maBulle.reset(maFenetre->CreeTooltip());
}

void CtrlCorrecteurImpl::OublieFenetre() {
    // The bubble and the detailed analysis belonged to the window that goes.
    maBulle.reset();
    maFenAnaDet.reset();
    monAnalyseDetailleeAffichee = false;
    if (monGestionnaireMarqueurs)
        monGestionnaireMarqueurs->MetsFenetre(nullptr);
    maFenetre = nullptr;
    monFlux->MetsFenetre(nullptr);
    mesCiblesFermeture->fenetre = nullptr;
}

void CtrlCorrecteurImpl::AfficheFenetre() {
    if (maFenetre)
        maFenetre->AfficheAuPremierPlan();
}

bool CtrlCorrecteurImpl::FenetreEstVisible() const {
    return maFenetre && maFenetre->EstVisible();
}

bool CtrlCorrecteurImpl::FenetreEstPrincipale() const {
    return maFenModule && maFenModule->EstFenetrePrincipale();
}

void CtrlCorrecteurImpl::MetsAJourTitre() {
    if (!maFenetre)
        return;
    DocumentCorrige* document = monDocumentCorrige;
    const UniChaine produit =
        monDocument && monDocument->EstCourriel() ? _Tr("Quil-Oups!") : DonneNomProduit();
    UniChaine titre = produit + UniChaine(" - ") + _Tr("Correcteur");
    if (document && !document->DonneNomDocument().EstVide()) {
        UniChaine nom = _Tr("« {1} »", "{1} : nom du document en correction dans le titre de la fenêtre");
        nom.Remplace(UniChaine("{1}"), document->DonneNomDocument());
        titre += UniChaine(" - ") + nom;
    }
    maFenetre->AfficheTitre(titre);
}

void CtrlCorrecteurImpl::AjusteChoixReglages() {
    if (!maFenetre)
        return;
    // The application's settings tree, as Appli reads it.
    const Appli* appli = Appli::DonneAppli();
    const ReglagesQuillane* arbre = appli && appli->DonnePrefs() ? appli->DonnePrefs()->DonneReglages()
                                                                 : ReglagesQuillane::DonneReglagesQuillane();
    maFenetre->MetsChoixReglages(arbre ? arbre->DonneJeuDeReglages() : 0);
}

Souligne* CtrlCorrecteurImpl::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    if (maFenetre)
        return maFenetre->CreeSouligne(conteneur, premier, dernier);
    return new SouligneLib(conteneur, premier, dernier);
}

bool CtrlCorrecteurImpl::PeutFermerFenetre(bool quittant) {
    const int nonVues = DonneNombreTypographieNonVue();
    const auto* document = monDocumentCorrige;
    Appli* appli = Appli::DonneAppli();
    if (monTypographieVue || nonVues <= 0 || !monDocument || !document || document->EstModeRequete() ||
        !appli || appli->EstTestPerformance())
        return true;

    UniChaine message = _TrP("{1} détection de typographie n’a pas été vue.",
                             "{1} détections de typographie n’ont pas été vues.", nonVues,
                             "Dialogue d'avertissement à la fermeture du correcteur si on n'a pas vu la "
                             "typographie");
    message.Remplace(UniChaine("{1}"), UniChaine::DepuisNombre(nonVues));
    message += UniChaine(" ") + _Tr("Souhaitez-vous tout de même fermer le correcteur?");
    QuestionFermeture question;
    question.info = DAlerteInfo(
        DAlerteInfo::kTypeDialogueErreur, message,
        _Tr("Les détections de typographie sont accessibles au volet Typographie de la correction."));
    question.cle = UniChaine("nePlusAviserTypographie");
    question.bouton1 = quittant ? _Tr("Quitter") : _Tr("Fermer le correcteur");
    question.bouton2 = _Tr("Revoir la typographie");
    question.parent = maFenetre ? maFenetre->DonneFenAlerte() : nullptr;
    monQuitterRepondu = quittant;

    const ReceveurPeutFermerFenetre receveur(mesCiblesFermeture);
    const unsigned reponse = monPoseurQuestion(question, receveur);
    if (reponse == kReponseDifferee)
        return false;
    if (reponse == ReceveurPeutFermerFenetre::kBoutonRevoir) {
        // Answered at once: the review is done here; closing is the caller's, not the receiver's.
        receveur.RecoisReponse(reponse);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Document

bool CtrlCorrecteurImpl::OuvreDocument(DocumentAppli* document) {
    try {
        monTempsOuverture = static_cast<std::uint32_t>(DonneTempsAbsolu(1));
        monEtatModifie = false;
        monDocument = document;
        monDocumentCorrige = dynamic_cast<DocumentCorrige*>(document);
        if (!monDocumentCorrige)
            throw std::invalid_argument("document sans texte à corriger");
        if (monDocumentCorrige->EstModeRequete()) {
            // Request mode corrects the languages of requests: French and English (the shared
            // linguistic preferences keep no other choice for it).
            mesLanguesACorriger = 6;
        }
        ChargeEtatDocument();
        monPrincipaleDepuisOuverture = FenetreEstPrincipale();

        bool option1 = false, option2 = false;
        monDocumentCorrige->DonneOptionsAnalyse(option1, option2);
        CtrlCorr& moteur = monFlux->DonneMoteur();
        moteur.MetsOptionsDocument(option1, option2, monDocumentCorrige->EstDocumentTeX());
        moteur.MetsLanguesACorriger(mesLanguesACorriger);

        // The corrector's bit keeps the document with Appli while the corrector holds it.
        document->AjouteModule(kTypeModuleCorrecteur);
        monDocumentCorrige->AttacheCorrecteur(this);
        monDocumentCorrige->ChargeZones();
        ChargeTextes(0);
        if (maFenetre && monDocumentCorrige->EstModeRequete())
            maFenetre->AfficheBarreQuilOups();
        if (!monFlux->DonneMoteur().AnalyseEnCours() && monFlux->DonneNombrePhrases() == 0)
            throw std::length_error("aucune phrase");

        monSignaleFermetureDocument = true;
        monDocumentVivant = true;
        if (maFenetre)
            maFenetre->MetsEditable(true);
        monRelireDocument = false;
        MetsAJourTitre();
        AfficheFenetre();
        AjusteChoixReglages();
        if (maFenetre && !monDocumentCorrige->EstModeRequete())
            maFenetre->AjusteInfosTexteur();
        return true;
    } catch (...) {
        Echec(document);
        return false;
    }
}

void CtrlCorrecteurImpl::Echec(DocumentAppli* document) {
    DAlerteDeleguay::DAlerteParDeleguay(CreeAlerteErreur(DAlerteInfo::kTypeDialogueNote, 23, 22));
    if (auto* corrige = dynamic_cast<DocumentCorrige*>(document))
        corrige->AmeneTexteurAuPremierPlan();
    // The corrector stays, empty and without document; the caller stops there.
    monFlux->Reinitialise();
    ReinitialiseSelection();
    DetacheDocument(false, nullptr);
}

void CtrlCorrecteurImpl::DetacheDocument(bool ameneTexteurAuPremierPlan, DocumentAppli* garde) {
    if (garde && garde == monDocument)
        return;
    if (monDocument) {
        DocumentAppli* document = monDocument;
        monDocument = nullptr;
        monDocumentCorrige = nullptr;
        if (Appli* appli = Appli::DonneAppli())
            appli->LibereAgentTexteur(kTypeModuleCorrecteur, document, ameneTexteurAuPremierPlan);
    }
    monDocumentVivant = false;
    monSignaleFermetureDocument = true;
    if (maFenetre)
        maFenetre->AfficheTitre(DonneNomProduit() + UniChaine(" - ") + _Tr("Correcteur"));
}

void CtrlCorrecteurImpl::ResynchroniseZones() {
    if (!monDocumentCorrige || !monDocumentCorrige->TexteModifieDepuisSynchro())
        return;
    RelanceAnalyse();
    // The zones' lists, in memory kept from one re-read to the next.
    std::vector<std::vector<PhraseCorrecteur*>> listes = std::move(mesListesZones);
    listes.resize(static_cast<std::size_t>(std::max(0, monDocumentCorrige->DonneNombreZones())));
    // The engine hands its sentences out zone after zone: each zone's records are one run, whose end
    // is found by halving rather than by visiting a book's records.
    const int nombre = monFlux->DonneNombrePhrases();
    const auto zoneDe = [this](int i) { return monFlux->DonnePhrase(i)->DonnePhrase()->DonneIndexZone(); };
    for (int i = 0; i < nombre;) {
        const int zone = zoneDe(i);
        int bas = i + 1, haut = nombre; // the run ends in [bas, haut]
        while (bas < haut) {
            const int milieu = bas + (haut - bas) / 2;
            if (zoneDe(milieu) == zone)
                bas = milieu + 1;
            else
                haut = milieu;
        }
        if (zone >= 0 && static_cast<std::size_t>(zone) < listes.size()) {
            auto& liste = listes[static_cast<std::size_t>(zone)];
            liste.reserve(liste.size() + static_cast<std::size_t>(bas - i));
            for (int k = i; k < bas; ++k)
                liste.push_back(monFlux->DonnePhrase(k));
        }
        i = bas;
    }
    monDocumentCorrige->ResynchroniseZones(listes, &monFlux->DonneMoteur());
    for (auto& liste : listes)
        liste.clear(); // no record is named past the re-read, and the next one starts from empty lists
    mesListesZones = std::move(listes);
    if (monDocumentCorrige->DonneNombreZones() > 0) {
        ChargeTextes(0);
        monDocumentCorrige->SynchroFinie();
    } else {
        Reinitialise(0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Loading the text

void CtrlCorrecteurImpl::ChargeTextes(unsigned drapeaux) {
    const DrapeauPendant garde(monGardeFenetre, true);

    // Everything that may fail (the host, the engine) comes before the first change of the records.
    CtrlCorr& moteur = monFlux->DonneMoteur();
    moteur.InterromptAnalyse();
    // A book's list of sentences, in memory kept from one load to the next (a load within this one, if
    // any, starts from an empty list).
    std::vector<Phrase*> phrases = std::move(mesPhrasesChargees);
    phrases.clear();
    struct Rends {
        std::vector<Phrase*>& liste;
        std::vector<Phrase*>& garde;
        ~Rends() { garde = std::move(liste); }
    } rends{phrases, mesPhrasesChargees};
    if ((drapeaux & ContexteChargement::kPhrasesDuMoteur) || !monDocumentCorrige) {
        moteur.DonnePhrases(phrases);
    } else {
        ZonesPourMoteur zones;
        monDocumentCorrige->DonneInfosZones(zones);
        moteur.ChargeZones(zones.zones, phrases);
    }
    // The records are attached before any other call to the engine, which then starts reporting.
    ContexteChargement contexte(phrases.size(), drapeaux, &monFlux->DonneTampons());
    RattacheEtCompare(phrases, contexte);
    std::vector<std::vector<SigneJumele>> signes;
    moteur.DonneSignesJumeles(signes);
    mesSignesJumeles = std::move(signes);
    mesFermeturesMaxAJour = false;
    if (!contexte.change) {
        // Nothing to lay again; the display still goes over what the engine reports.
        monFlux->RelanceAffichage(true);
        return;
    }
    RealigneIgnores(contexte.anciennes);
    // Undo operations cannot survive a changed text. The view's text is compared only when the new
    // laying leaves it as long as it was (a changed length is a changed text), and then only the part the
    // laying may write: a book's text is not copied for each edit.
    // A reload after the user's typing lays again the text the user sees: the selection the user left
    // there keeps to its text through the laying, which needs that part of the text too.
    UniChaine texteAvant;
    bool texteAvantCopie = false;
    FluxPhrasesAnalysees::PlageReetalee plage;
    const bool suitSelection = (drapeaux & ContexteChargement::kRechargement) && maFenetre;
    if (maFenetre) {
        contexte.longueurTexteFenetre = static_cast<int>(maFenetre->DonneLongueur());
        if (suitSelection ||
            monFlux->DonneLongueurVueApresReetalement(contexte) == contexte.longueurTexteFenetre) {
            plage = monFlux->DonnePlageReetalee(contexte);
            texteAvant = maFenetre->DonneSousChaine(plage.debut, plage.fin);
            texteAvantCopie = true;
        }
    } else {
        contexte.longueurTexteFenetre = monFlux->DonneLongueurVue();
    }
    ReetalePhrases(contexte);
    RealignePlagesApresReetalement();
    if (suitSelection) {
        // The kept tail moved as a whole: what was laid again lies before it.
        const int finApres = plage.queue && plage.queue->EstAffichee() ? plage.queue->DonneDebut()
                                                                       : static_cast<int>(maFenetre->DonneLongueur());
        const UniChaine texteApres = maFenetre->DonneSousChaine(plage.debut, finApres);
        monDebutSelection = SuisPositionVue(monDebutSelection, plage.debut, texteAvant.u16(), texteApres.u16());
        monFinSelection = SuisPositionVue(monFinSelection, plage.debut, texteAvant.u16(), texteApres.u16());
    }
    RetablisSelection(drapeaux, contexte);
    // The statistics followed the laying record by record; the quotation spans are found again, in
    // the view's new positions. Highlighted below with every other span.
    {
        // Without highlight nor option, only a record that holds the closing sign of a pair finds a
        // span: the pairs are walked, not a book's records, and each record they name is searched once,
        // in text order, as a walk over the records would meet it.
        std::vector<int> indices;
        for (std::size_t z = 0; z < mesSignesJumeles.size(); ++z) {
            for (const SigneJumele& paire : mesSignesJumeles[z]) {
                int indice = 0;
                if (DonnePhraseDocument(static_cast<int>(z), paire.fermeture, indice))
                    indices.push_back(indice);
            }
        }
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        for (const int i : indices)
            AjouteGuillemets(monFlux->DonneAffichee(i), false, false);
    }
    AjusteCommandes();
    if (maFenetre) {
        if (monRafraichissementPermis)
            maFenetre->RafraichisToi();
        maFenetre->RafraichisListeDetections();
        AfficheSurlignes();
        // Printing waits for the end of the analysis.
        maFenetre->DesactiveImpression();
        const bool memeLongueur = static_cast<int>(maFenetre->DonneLongueur()) == contexte.longueurTexteFenetre;
        if (!memeLongueur || !texteAvantCopie || !FluxPhrasesAnalysees::QueueRestee(plage) ||
            maFenetre->DonneSousChaine(plage.debut, plage.fin) != texteAvant)
            VideUndo();
        maFenetre->ApresChargementTexte();
    }
    monFlux->RelanceAffichage(true);
}

void CtrlCorrecteurImpl::RattacheEtCompare(const std::vector<Phrase*>& phrases, ContexteChargement& contexte) {
    monFlux->RattacheEtCompare(phrases, contexte, monIndiceCourante);
}

void CtrlCorrecteurImpl::ReetalePhrases(ContexteChargement& contexte) {
    const DrapeauPendant reetalement(monReetalement, true);
    const DrapeauPendant rafraichissement(monRafraichissementPermis, false);
    // The laying takes out the share of each record that leaves the view or is laid again, and adds
    // the share of each record it shows: an edit costs the changed sentences, not the book.
    OublieGuillemets();
    mesResultatsMots.Vide();
    monFlux->ReetalePhrases(contexte);
    MetsCourante(0);
}

void CtrlCorrecteurImpl::RetablisSelection(unsigned drapeaux, ContexteChargement& contexte) {
    const DrapeauPendant reetalement(monReetalement, true);

    MetsCourante(0);
    const int affichees = monFlux->DonneNombreAffichees();
    if (affichees == 0) {
        DeselectionneTout();
        return;
    }
    if (drapeaux & ContexteChargement::kRechargement) {
        // A range selection survives a reload, cut to the text laid out.
        const int debut = std::min(monDebutSelection, contexte.positionCourante);
        const int fin = std::min(monFinSelection, contexte.positionCourante);
        int indice = 0;
        DonnePhraseA(debut, &indice);
        MetsCourante(indice);
        SelectionneTexte(debut, fin, false, true, true, true, false);
        return;
    }
    if (contexte.nouvelleCourante < 0 || contexte.nouvelleCourante >= affichees) {
        DeselectionneTout();
        return;
    }
    MetsCourante(contexte.nouvelleCourante);
    Affichage* r = monFlux->DonneAffichee(monIndiceCourante);
    const int jetons = r->DonneNombreJetons();
    if (contexte.positionApprochee) {
        // The sentence is not the one the user was on: its first detection, or its first word.
        int jeton = -1;
        bool span = false;
        if (!r->SouligneSuivant(jeton, span, false)) {
            jeton = 0;
            span = false;
        }
        SelectionneJeton(jeton, false, true, false, true, span, true);
    } else if (monSelectionParPlage && monJetonCourant < 0) {
        const int decalage = contexte.debutAncienneCourante < 0 ? 0 : r->DonneDebut() - contexte.debutAncienneCourante;
        const int min = r->DonneDebut();
        const int max = min + (jetons > 0 ? r->DonnePhrase()->DonneFinJeton(jetons - 1) : 0);
        SelectionneTexte(std::clamp(monDebutSelection + decalage, min, max),
                         std::clamp(monFinSelection + decalage, min, max), false, false, true, true, false);
    } else if (jetons > 0) {
        SelectionneJeton(std::clamp(monJetonCourant, 0, jetons - 1), false, true, false, true, false, false);
    }
}

// ---------------------------------------------------------------------------------------------------
// Selection

bool CtrlCorrecteurImpl::EstDocumentTeX() const {
    return monDocumentCorrige && monDocumentCorrige->EstDocumentTeX();
}

// ---------------------------------------------------------------------------------------------------
// Life

void CtrlCorrecteurImpl::Reinitialise(int mode) {
    // Another document comes: this one's decisions go to its own file while its sentences are still
    // there to place its ranges, and none of them may follow into the next document's.
    const bool autreDocument = mode == kReinitialisationAutreDocument && monDocumentCorrige;
    if (autreDocument)
        SauvegardeEtatDocument(false);
    monFlux->Reinitialise();
    ReinitialiseSelection();
    VideUndo();
    if (autreDocument)
        OublieEtatDocument();
    if (Appli* appli = Appli::DonneAppli(); appli && EstCorrecteurDeLAppli())
        appli->ChoisisCorrecteurCourant();
}

void CtrlCorrecteurImpl::Ferme(bool parUtilisateur) {
    SauvegardeEtatDocument(true);
    if (monDocumentCorrige)
        monDocumentCorrige->DetacheDuCorrecteur();
    {
        // The window that becomes main as this one goes must not read its document again.
        const bool seul =
            parUtilisateur && monDocument && monDocument->DonneModules() == (1u << kTypeModuleCorrecteur);
        const DrapeauPendant fermeture(saFermetureEnCours, saFermetureEnCours || seul);
        if (maFenetre)
            maFenetre->PrepareDestructionMalpropre();
    }
    monFlux->Reinitialise();
    ReinitialiseSelection();
    DetacheDocument(parUtilisateur, nullptr);
    FermeAnalyseDetaillee();
    if (Appli* appli = Appli::DonneAppli())
        appli->RetireCorrecteur(this);
    delete this;
}

// ---------------------------------------------------------------------------------------------------
// Engine

void CtrlCorrecteurImpl::ActiveMoteur() {
    monFlux->DonneMoteur().Active();
}

void CtrlCorrecteurImpl::RelanceAnalyse() {
    monFlux->RelanceAnalyse();
}

bool CtrlCorrecteurImpl::AnalyseEnCours() const {
    return monFlux->AnalyseEnCours();
}

void CtrlCorrecteurImpl::TraitePhrasesAnalysees() {
    monFlux->TraitePhrasesAnalysees();
}

int CtrlCorrecteurImpl::DonneNombrePhrases() const {
    return monFlux->DonneNombrePhrases();
}

void CtrlCorrecteurImpl::MetsTestPerformance(const UniChemin& sortie, double departMs,
                                             std::function<void()> fin) {
    monFlux->MetsTestPerformance(sortie, departMs, std::move(fin));
}

void CtrlCorrecteurImpl::FinAnalyse() {
    AjusteCommandes();
    if (Appli* appli = Appli::DonneAppli(); appli && EstCorrecteurDeLAppli())
        appli->ChoisisCorrecteurCourant();
    if (monActionFinAnalyse)
        monActionFinAnalyse();
}

bool CtrlCorrecteurImpl::EstCorrecteurDeLAppli() const {
    const Appli* appli = Appli::DonneAppli();
    if (!appli)
        return false;
    const auto& correcteurs = appli->DonneCorrecteurs();
    return std::find(correcteurs.begin(), correcteurs.end(), this) != correcteurs.end();
}

// ---------------------------------------------------------------------------------------------------
// Window events and settings

void CtrlCorrecteurImpl::TraiteChangementReglages(unsigned masque) {
    if (monFlux->DonneNombrePhrases() == 0 || monFlux->EstTraitementMultiple())
        return;
    ValideEdition();
    // Correcting language and typography together is a display setting: the prisms' outline and the
    // correction mode follow it.
    if (masque & (kImpactAffichage | kImpactLangueEtTypographie))
        SuisLangueEtTypographieEnsemble();
    const bool relecture = masque & (kImpactReanalyse | kImpactLangues | kImpactAffichage | kImpactDicosPerso);
    // A preset changes style and other settings at once: the records that the reload keeps keep their
    // style entries, which follow the settings here first (the reload counts them).
    if (masque & (kImpactPrismes | kImpactResumes))
        SuisReglagesStyle(masque, !relecture);
    if (!relecture)
        return;
    RelanceAnalyse();
    // Other personal dictionaries consulted: their words reach the analyses before they run again.
    if (masque & kImpactDicosPerso)
        CtrlDicoPerso::Global()->SuisReglages();
    // Other languages or other personal dictionaries: no analysis holds any longer.
    if (masque & (kImpactLangues | kImpactDicosPerso)) {
        monFlux->DonneMoteur().InvalideAnalyses();
        for (int i = 0; i < monFlux->DonneNombrePhrases(); ++i)
            monFlux->DonnePhrase(i)->InvalideAnalyse();
    }
    unsigned drapeaux = 0;
    if ((masque & (kImpactReanalyse | kImpactLangues)) == 0)
        drapeaux |= ContexteChargement::kPhrasesDuMoteur;
    if (masque > kImpactReanalyse)
        drapeaux |= ContexteChargement::kToutAChange;
    try {
        ChargeTextes(drapeaux);
    } catch (const std::exception& e) {
        // Nothing of the records changed before the failure: the display goes on with them, and
        // the user learns that the text was not taken again.
        monFlux->RelanceAffichage();
        DAlerteDeleguay::DAlerteParDeleguay(
            DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                        _Tr("Le texte n’a pas pu être relu après le changement des réglages."),
                        UniChaine::DepuisUTF8(e.what())));
    }
}

void CtrlCorrecteurImpl::SuisReglagesStyle(unsigned masque, bool compte) {
    // The repetition settings (on, distance) are among those of the style prisms.
    if (masque & kImpactPrismes)
        ReconstruisRepetitions();
    if (compte)
        VideStatistiques(false);
    for (int i = 0; i < monFlux->DonneNombreAffichees(); ++i) {
        Affichage* phrase = monFlux->DonneAffichee(i);
        if (!phrase->EstNonAffichable()) {
            const PhraseEnRafraichissement rafraichie(*this, phrase);
            if (masque & kImpactPrismes) {
                // The long sentence follows its limit and its switch.
                phrase->AjustePhraseLongue();
                phrase->RafraichisIntervalles();
            }
            if (masque & kImpactResumes)
                phrase->ReconstruisTousLesResumes();
        }
        if (compte)
            AjouteStatistiquesPhrase(phrase);
    }
    if (!compte)
        return;
    AfficheSurlignes();
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

void CtrlCorrecteurImpl::SuisLangueEtTypographieEnsemble() {
    if (maFenetre)
        maFenetre->RafraichirArborescencePrisme();
    const bool ensemble = CorrigeLangueEtTypographieEnsemble();
    const Prisme* cible = nullptr;
    if (ensemble && (monPrismeCorrection == Prisme::FiltreCorrLing() || monPrismeCorrection == Prisme::FiltreCorrTypo()))
        cible = Prisme::FiltreCorrLangueEtTypographie();
    else if (!ensemble && monPrismeCorrection == Prisme::FiltreCorrLangueEtTypographie())
        cible = Prisme::FiltreCorrLing();
    if (!cible)
        return;
    if (maFenetre)
        maFenetre->SelectionneLignePrisme(cible);
    // The outline's selection shows the prism; without a window (or when the outline did not), here.
    if (monPrismeCorrection != cible)
        AffichePrisme(cible);
}

void CtrlCorrecteurImpl::TraiteChangementDicosPerso(const ChangementDicosPerso& changement) {
    if (monFlux->EstTraitementMultiple() || monFlux->DonneNombrePhrases() == 0)
        return;
    const bool tous = changement.ConcerneTousLesMots();
    if (tous) {
        RelanceAnalyse();
        monFlux->DonneMoteur().InvalideAnalyses();
    } else if (changement.ConcerneDesMots()) {
        RelanceAnalyse();
    } else {
        return;
    }
    bool invalidee = false;
    for (int i = 0; i < monFlux->DonneNombrePhrases(); ++i) {
        Affichage* r = monFlux->DonnePhrase(i);
        if (!r->EstAnalysee() || !(tous || r->EstConcerneeParChangement(changement)))
            continue;
        r->InvalideAnalyse();
        invalidee = true;
    }
    if (invalidee)
        ChargeTextes(0);
    else
        monFlux->RelanceAffichage();
}



void CtrlCorrecteurImpl::EnvoieCourriel() {
    if (!monDocumentCorrige)
        return;
    // The mail client may ask to close the corrector while it sends.
    monGardeFermetureCourriel = false;
    const DocumentCorrige::eEnvoiCourriel envoi = monDocumentCorrige->EnvoieCourriel();
    monGardeFermetureCourriel = true;
    if (envoi == DocumentCorrige::kSansCourriel)
        return;
    if (envoi == DocumentCorrige::kEnvoiRate) {
        DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kTypeDialogueAvertissement,
                                             _Tr("Le courriel n’a pas pu être envoyé."),
                                             _Tr("Le correcteur reste ouvert : vous pouvez réessayer plus tard.")));
        return;
    }
    Ferme(true);
}

PreferencesQuillaneMultiProjets* CtrlCorrecteurImpl::DonneReglages() const {
    return mesReglages;
}

// ---------------------------------------------------------------------------------------------------
// Favourite prisms

UniChaine CtrlCorrecteurImpl::DonneIdPrismeAncien(int identifiant) {
    const auto& table = TableAnciensPrismes();
    const auto it = table.find(identifiant);
    return it == table.end() ? UniChaine() : UniChaine::DepuisUTF8(it->second);
}

void CtrlCorrecteurImpl::ChargeFavoris() {
    mesIdFavoris.clear();
    mesFavoris.clear();
    PreferencesQuillaneMultiProjets* prefs = DonneReglages();
    if (!prefs)
        return;
    auto ajoute = [this](const UniChaine& id) {
        mesIdFavoris.push_back(id);
        if (const Prisme* prisme = Prisme::TrouvePrisme(id))
            mesFavoris.push_back(prisme);
    };

    std::vector<UniChaine> ids;
    Adaptateur1 racine{UniChaine()};
    auto* favoris = new Adaptateur1(UniChaine("favoris"));
    favoris->AjouteEnfant(new Adaptateur1(UniChaine("filtresFavoris2"), &ids));
    racine.AjouteEnfant(favoris);
    prefs->DonneValeur(&racine);
    if (!ids.empty()) {
        for (const UniChaine& id : ids)
            ajoute(id);
        return;
    }

    std::vector<std::int32_t> anciens;
    Adaptateur1 racineAncienne{UniChaine()};
    auto* regles = new Adaptateur1(UniChaine("reglesFavorites"));
    regles->AjouteEnfant(new Adaptateur1(UniChaine("prismeFavoris"), &anciens));
    racineAncienne.AjouteEnfant(regles);
    prefs->DonneValeur(&racineAncienne);
    if (anciens.empty())
        return;
    for (std::int32_t ancien : anciens) {
        const UniChaine id = DonneIdPrismeAncien(ancien);
        if (!id.EstVide())
            ajoute(id);
    }
    SauvegardeFavoris();
}

void CtrlCorrecteurImpl::SauvegardeFavoris() {
    PreferencesQuillaneMultiProjets* prefs = DonneReglages();
    if (!prefs)
        return;
    std::vector<UniChaine> ids = mesIdFavoris;
    Adaptateur1 racine{UniChaine()};
    auto* favoris = new Adaptateur1(UniChaine("favoris"));
    favoris->AjouteEnfant(new Adaptateur1(UniChaine("filtresFavoris2"), &ids));
    racine.AjouteEnfant(favoris);
    prefs->MetsValeur(&racine);
}

bool CtrlCorrecteurImpl::AjouteFavori(const Prisme* prisme, int index) {
    if (!prisme || DonneIndexFavori(prisme) >= 0 ||
        std::find(mesIdFavoris.begin(), mesIdFavoris.end(), prisme->DonneClef()) != mesIdFavoris.end())
        return false;
    const int n = static_cast<int>(mesIdFavoris.size());
    const int position = index >= 0 && index < n ? index : n;
    mesIdFavoris.insert(mesIdFavoris.begin() + position, prisme->DonneClef());
    ReconstruisFavoris();
    SauvegardeFavoris();
    return true;
}

bool CtrlCorrecteurImpl::DeplaceFavori(int de, int vers) {
    const int n = static_cast<int>(mesIdFavoris.size());
    if (de < 0 || de >= n || vers < 0 || vers > n)
        return true;
    const UniChaine id = mesIdFavoris[static_cast<std::size_t>(de)];
    mesIdFavoris.insert(mesIdFavoris.begin() + vers, id);
    mesIdFavoris.erase(mesIdFavoris.begin() + (de < vers ? de : de + 1));
    ReconstruisFavoris();
    SauvegardeFavoris();
    return true;
}

bool CtrlCorrecteurImpl::SupprimeFavori(const Prisme* prisme) {
    if (!prisme)
        return false;
    const int index = DonneIndexFavori(prisme);
    if (index < 0)
        return false;
    mesIdFavoris.erase(mesIdFavoris.begin() + index);
    ReconstruisFavoris();
    SauvegardeFavoris();
    return true;
}

int CtrlCorrecteurImpl::DonneIndexFavori(const Prisme* prisme) const {
    if (!prisme || std::find(mesFavoris.begin(), mesFavoris.end(), prisme) == mesFavoris.end())
        return -1;
    const auto it = std::find(mesIdFavoris.begin(), mesIdFavoris.end(), prisme->DonneClef());
    return it == mesIdFavoris.end() ? -1 : static_cast<int>(it - mesIdFavoris.begin());
}

void CtrlCorrecteurImpl::ReconstruisFavoris() {
    mesFavoris.clear();
    for (const UniChaine& id : mesIdFavoris)
        if (const Prisme* prisme = Prisme::TrouvePrisme(id))
            mesFavoris.push_back(prisme);
}

// ---------------------------------------------------------------------------------------------------
// Languages and correction modes

void CtrlCorrecteurImpl::MetsLanguesACorriger(std::uint32_t masque) {
    if (masque == mesLanguesACorriger)
        return;
    monLanguesChangees = true;
    const std::uint32_t change = masque ^ mesLanguesACorriger;
    mesLanguesACorriger = masque;
    if (maFenetre) {
        maFenetre->AjusteChampsLangue();
        maFenetre->AjusteListeDesPrismes();
    }
    RelanceAnalyse();
    monFlux->DonneMoteur().MetsLanguesACorriger(masque);
    bool renvoyee = false;
    for (int i = 0; i < monFlux->DonneNombrePhrases(); ++i) {
        Affichage* phrase = monFlux->DonnePhrase(i);
        if (phrase->EstAnalysee() && phrase->DonnePhrase()->ConcerneLangues(change)) {
            phrase->InvalideAnalyse();
            renvoyee = true;
        }
    }
    if (renvoyee)
        ChargeTextes(0);
    if (Appli* appli = Appli::DonneAppli(); appli && EstCorrecteurDeLAppli())
        appli->ChoisisCorrecteurCourant();
}

int CtrlCorrecteurImpl::DonneModeCorr() const {
    if (monPrismeCorrection == Prisme::FiltreCorrLing())
        return 1;
    if (monPrismeCorrection == Prisme::FiltreCorrTypo())
        return 2;
    if (monPrismeCorrection == Prisme::FiltreCorrStyle())
        return 4;
    return 3;
}

bool CtrlCorrecteurImpl::EstEnModeStyle() const {
    if (monPrismeAfficheActif)
        return monPrismeAffiche == Prisme::FiltreCorrStyle();
    return DonneModeCorr() == 4;
}

bool CtrlCorrecteurImpl::EstEnModeListe() const {
    if (EstEnModeStyle())
        return true;
    if (!monPrismeAfficheActif)
        return false;
    return !monPrismeAffiche || !monPrismeAffiche->RangeesSontDetections();
}

int CtrlCorrecteurImpl::DonneSectionPanneauStyle(int panneau) {
    return panneau == 1 ? 11 : panneau == 2 ? 10 : 12;
}

int CtrlCorrecteurImpl::DonnePanneauSectionStyle(int section) {
    return section == 11 ? 1 : section == 10 ? 2 : 0;
}

void CtrlCorrecteurImpl::ChangePanneauStyle(int panneau) {
    monPanneauStyle = panneau;
    ChangeDeModeCorr(true)();
}

// ---------------------------------------------------------------------------------------------------
// Detection rows

tEtatSouligne CtrlCorrecteurImpl::DonneEtatIdentite(const CleNoeudDM& cle) const {
    const auto it = mesEtatsIdentite.find(cle);
    return it == mesEtatsIdentite.end() ? 0 : it->second;
}

void CtrlCorrecteurImpl::MetsEtatIdentite(const CleNoeudDM& cle, int etat) {
    const tEtatSouligne nouveau = etat == 1 || etat == 2 ? etat : 0;
    const tEtatSouligne ancien = DonneEtatIdentite(cle);
    if (nouveau == ancien)
        return;
    if (nouveau == 2 || ancien == 2)
        monEtatModifie = true;
    mesEtatsIdentite[cle] = nouveau;
}

DetectionMultiple* CtrlCorrecteurImpl::DonneGroupeCasIdentiques(const CleNoeudDM& cle, Detection* pour) {
    auto it = mesGroupes.find(cle);
    if (it != mesGroupes.end())
        return it->second.get();
    auto groupe = std::make_unique<DetectionMultiple>(this, cle);
    DetectionMultiple* g = groupe.get();
    mesGroupes.emplace(cle, std::move(groupe));
    if (ElementLDDParent* section = DonneElementSection(pour))
        section->AjouteEnfant(g);
    return g;
}

ElementLDDParent* CtrlCorrecteurImpl::DonneParentDetection(const Prisme* filtre, int section, eLangue langue) {
    ElementLDDParent* rangee = nullptr;
    if (section >= 6 && section <= 9) {
        rangee = maListeDetections.DonneSection(DonneModeCorr() == 3 ? 6 : section);
    } else if (section >= 0 && section <= 5) {
        rangee = maListeDetections.DonneSection(section);
    } else if (section >= 10 && section <= 12) {
        rangee = maListeDetections.DonneSection(section);
        const Prisme* sousFiltre = filtre ? filtre->DonneFiltreSousSection() : nullptr;
        if (sousFiltre && rangee) {
            auto it = mesSousSections.find(sousFiltre);
            if (it == mesSousSections.end()) {
                auto sousSection = std::make_unique<ElementLDDTitreDeSection>(&maListeDetections, section, sousFiltre);
                sousSection->MetsRangTri(sousFiltre->DonneRangTri());
                if (section != 12) {
                    sousSection->MetsLimiteTroncage(5);
                    sousSection->MetsModeTroncage(ElementLDDParent::kTroncageReduit);
                }
                rangee->AjouteEnfant(sousSection.get());
                it = mesSousSections.emplace(sousFiltre, std::move(sousSection)).first;
            }
            rangee = it->second.get();
        }
    }
    if (!rangee)
        return nullptr;
    ElementLDDParent* groupe = DonneRegroupementLangue(rangee, langue);
    return groupe ? groupe : rangee;
}

ElementLDDParent* CtrlCorrecteurImpl::DonneElementSection(ElementLDD* element) {
    if (auto* detection = dynamic_cast<Detection*>(element))
        return DonneParentDetection(detection->DonneFiltre(), detection->DonneCategorie(), detection->DonneLangue());
    if (auto* groupe = dynamic_cast<DetectionMultiple*>(element)) {
        if (Detection* premiere = groupe->DonnePremiereDetectionGroupe())
            return DonneElementSection(premiere);
    }
    return nullptr;
}

ElementLDDTitreDeSection* CtrlCorrecteurImpl::DonneSousSection(const Prisme* filtre) const {
    const auto it = mesSousSections.find(filtre);
    return it == mesSousSections.end() ? nullptr : it->second.get();
}

bool CtrlCorrecteurImpl::MasqueDetectionsIgnorees() {
    Appli* appli = Appli::DonneAppli();
    const ReglagesQuillane* arbre = appli && appli->DonnePrefs() ? appli->DonnePrefs()->DonneReglages()
                                                                 : ReglagesQuillane::DonneReglagesQuillane();
    const Reglage* reglage = arbre ? arbre->DonneReglage(ReglagesQuillane::kPositionMasquerDetectionsIgnorees) : nullptr;
    return reglage && reglage->DonneValeurBooleen();
}

void CtrlCorrecteurImpl::MetsFacteurTailleTexte(double facteur) {
    monFacteurTailleTexte = facteur;
    ElementLDDParent* racine = maListeDetections.DonneRacine();
    if (racine)
        racine->ChangeTailleTexte();
    for (int code = 0; code < ListeDetectionsCorrecteur::kNombreSections; ++code)
        if (ElementLDDTitreDeSection* section = maListeDetections.DonneSection(code); section && section != racine)
            section->ChangeTailleTexte();
}

void CtrlCorrecteurImpl::VideListeDetections() {
    // Each group and sub-section once; the underlines stay with the containers that own them.
    mesGroupes.clear();
    mesSousSections.clear();
    mesJeuxDeVariantes.clear();
    VideRegroupementsLangue(false);
    mesRegroupementsLangue.clear();
    mesGroupesLangue.clear();
    maListeDetections.VideListeDetections();
}

// ---------------------------------------------------------------------------------------------------
// Resets

void CtrlCorrecteurImpl::ReinitialiseSelection() {
    monJetonSelectionne = false;
    monSelectionGroupe = false;
    monJetonCourant = -1;
    MetsCourante(0);
    mesCurseursArticles[0] = mesCurseursArticles[1] = 0;
    mesMasquesCommandes[0] = mesMasquesCommandes[1] = 0;
    monAnalyseDetailleeVide = true;
    mesDrapeauxBulle = 0;
    monDebutSelection = monFinSelection = 0;
    monGardeFenetre = false;
    monSelectionParPlage = false;
    monEditionEnAttente = false;
    monFlux->MetsEditionEnAttente(false);
    VideStatistiques(true);
    if (maFenetre)
        maFenetre->DesactiveImpression();
}

int CtrlCorrecteurImpl::DonneNombreTypographieNonVue() const {
    // The active typography cases of the statistics: typography underlines shown and not treated.
    return monTypographieVue ? 0 : monStats.nbCasTypographie;
}

bool CtrlCorrecteurImpl::EcrisDansZone(int indexZone, int debut, int fin, const UniChaine& remplacement,
                                       bool plusieurs, int* code, std::vector<DAlerteInfo>* alertes) {
    if (!monDocumentCorrige)
        return false;
    return monDocumentCorrige->EcrisDansZone(indexZone, debut, fin, remplacement, plusieurs, code, alertes);
}
