/*
 * Keeps the navigation records of the library and the guides in memory, binds them to stored keys
 * through adapter trees, and announces settings changes. Charge fills the records through those
 * trees and Sauvegarde writes them back, with the store itself reached through virtual functions.
 * A settings change takes another path: a mask is computed against an earlier copy of the settings
 * tree, stored, announced to subscribers, then passed to the receiver and cleared. The linguistic
 * preferences may be absent, so they are tested before use.
 */
#include "application/Prefs.h"

#include "application/IReceveurReglagesAppli.h"
#include "application/ReglagesQuillane.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/CtrlDicoPerso.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <ctime>

namespace {

// Bits of the change mask that the correctors apply, and the one that refreshes the tool windows.
constexpr int kMasqueCorrecteurs = 0x1d07;
constexpr int kMasqueFenetres = 0x8;
// Added by CalculeChangementsReglages when forced: the correctors redisplay.
constexpr int kMasqueForce = 0x4;

// An empty key matches whatever name is asked for, so one call with it handles both records.
bool EstCle(const UniChaine& cle, const char* nom) {
    return cle.EstVide() || cle == UniChaine(nom);
}

} // namespace

// ---- PreferencesQuillaneMultiProjets

PreferencesQuillaneMultiProjets::PreferencesQuillaneMultiProjets(bool prefsLingCommunes)
    : monPrefsLing(prefsLingCommunes ? PrefsLingPub::Commun() : nullptr) {}

PreferencesQuillaneMultiProjets::PreferencesQuillaneMultiProjets(PrefsLingPub* prefsLing)
    : monPrefsLing(prefsLing) {}

PreferencesQuillaneMultiProjets::~PreferencesQuillaneMultiProjets() = default;

bool PreferencesQuillaneMultiProjets::Charge(const UniChaine&) {
    return ReglagesLinguistiques::ReglagesInitialises();
}

// ---- Prefs

Prefs::Prefs(bool prefsLingCommunes, ReglagesQuillane* reglages)
    : Prefs(prefsLingCommunes ? PrefsLingPub::Commun() : nullptr, reglages) {}

Prefs::Prefs(PrefsLingPub* prefsLing, ReglagesQuillane* reglages)
    : PreferencesQuillaneMultiProjets(prefsLing),
      monArbre(reglages ? reglages : ReglagesQuillane::DonneReglagesQuillane()) {
    mesGuides.histEtats.reserve(16);
    maBibliotheque.histEtats.reserve(16);
    if (monPrefsLing)
        monPrefsLing->MetsDrapeauLinguistiqueBis(monPrefsLing->DonneDrapeauLinguistique());
}

// Defined here because destroying the unique_ptr members needs the complete Adaptateur1 type,
// which the header only declares. This destructor saves nothing itself; EcritTout has to run
// earlier.
Prefs::~Prefs() = default;

void Prefs::MetsValeursParDefaut() {
    PreferencesQuillaneMultiProjets::MetsValeursParDefaut();
    if (monPrefsLing)
        monPrefsLing->MetsOptionInitiale(1);
    // Only the fields assigned below change: the histories, the active languages and the guides'
    // mot keep what they hold.
    maBibliotheque.mot = UniChaine("Quillane");
    maBibliotheque.ouvrage = 0;
    maBibliotheque.tailleListeHistorique = 50;
    maBibliotheque.derniereUtilisation = 0;
    mesGuides.estSurRecherche = false;
    mesGuides.langueDernierArticle =
        static_cast<std::uint32_t>(Traductions::DonneLanguePourApplicationCourante());
    // Reset in place rather than by clearing the map, because the guides' adapter tree may already
    // hold the addresses of these entries' fields.
    mesGuides.articles[kGuideFrancais] = ArticleGuide();
    mesGuides.articles[kGuideAnglais] = ArticleGuide();
    if (monPrefsLing) {
        monPrefsLing->MetsDossiersGlossaires(DonneDossiersGlossaires());
        monPrefsLing->MetsDossierDicoPersoDefaut(
            CtrlDicoPerso::Global()->DonneDossierEmplacementDicoPersoDefaut());
    }
}

bool Prefs::Charge(const UniChaine& cle) {
    if (!ReglagesLinguistiques::ReglagesInitialises())
        return false;
    PreferencesQuillaneMultiProjets::Charge(cle);
    CopieValeursVerrouilleesDansPrefsLing();
    if (EstCle(cle, "bibliotheque")) {
        DonneValeur(DonneAdaptateurBibliotheque());
        maBibliothequeLue = true;
    }
    if (EstCle(cle, "guides")) {
        DonneValeur(DonneAdaptateurGuides());
        mesGuidesLus = true;
    }
    return true;
}

// The values come from pure virtual functions of the derived class, so this must not be reached
// from a constructor or destructor of Prefs.
void Prefs::CopieValeursVerrouilleesDansPrefsLing() {
    if (!monPrefsLing)
        return;
    monPrefsLing->MetsDictionnairesFiltrerContenuAdulte(DonneDictionnairesFiltrerContenuAdulte());
    monPrefsLing->MetsWikipediaFiltrerContenuAdulte(DonneWikipediaFiltrerContenuAdulte());
    monPrefsLing->MetsWikipediaAccesPermis(DonneWikipediaAccesPermis());
    monPrefsLing->MetsAccesRechercheWeb(DonneAccesRechercheWeb());
    monPrefsLing->MetsMoteurRecherche(DonneMoteurRecherche());
    monPrefsLing->MetsMoteurCartes(DonneMoteurCartes());
    monPrefsLing->MetsMoteurGDT(DonneMoteurGDT());
    monPrefsLing->MetsMoteurTermium(DonneMoteurTermium());
    monPrefsLing->MetsComplementsUtilisateur(DonneComplementsUtilisateur());
}

void Prefs::Sauvegarde(const UniChaine& cle) {
    if (EstCle(cle, "bibliotheque"))
        MetsValeur(DonneAdaptateurBibliotheque());
    if (EstCle(cle, "guides"))
        MetsValeur(DonneAdaptateurGuides());
}

Adaptateur1* Prefs::DonneAdaptateurBibliotheque() {
    // Built on first use and then kept. The tree holds the addresses of the fields of
    // maBibliotheque, so later changes need no rebuilding. The names are the stored keys: renaming
    // one cuts off the values saved under it.
    if (!monAdaptateurBibliotheque) {
        auto racine = std::make_unique<Adaptateur1>(UniChaine());
        Adaptateur1* section = racine->AjouteEnfant(new Adaptateur1(UniChaine("bibliotheque")));
        EnregistrementBibliotheque& b = maBibliotheque;
        section->AjouteEnfant(new Adaptateur1(UniChaine("mot"), &b.mot));
        section->AjouteEnfant(new Adaptateur1(UniChaine("langueActives"), &b.langueActives));
        section->AjouteEnfant(new Adaptateur1(UniChaine("ouvrage"), &b.ouvrage));
        section->AjouteEnfant(new Adaptateur1(UniChaine("derniereUtilisation"), &b.derniereUtilisation));
        section->AjouteEnfant(new Adaptateur1(UniChaine("tailleListeHistorique"), &b.tailleListeHistorique));
        section->AjouteEnfant(new Adaptateur1(UniChaine("histEtats"), &b.histEtats));
        section->AjouteEnfant(new Adaptateur1(UniChaine("histFleches"), &b.histFleches));
        section->AjouteEnfant(new Adaptateur1(UniChaine("ordreHistoriquesNavigationNuageChLex"),
                                              &b.ordreHistoriquesNavigationNuageChLex));
        section->AjouteEnfant(new Adaptateur1(UniChaine("historiquesNavigationNuage"), &b.historiquesNavigationNuage));
        monAdaptateurBibliotheque = std::move(racine);
    }
    return monAdaptateurBibliotheque.get();
}

Adaptateur1* Prefs::DonneAdaptateurGuides() {
    if (!monAdaptateurGuides) {
        auto racine = std::make_unique<Adaptateur1>(UniChaine());
        Adaptateur1* section = racine->AjouteEnfant(new Adaptateur1(UniChaine("guides")));
        EnregistrementGuides& g = mesGuides;
        // std::map keeps the entries where they are: the adapters may point into them.
        ArticleGuide& francais = g.articles[kGuideFrancais];
        ArticleGuide& anglais = g.articles[kGuideAnglais];
        section->AjouteEnfant(new Adaptateur1(UniChaine("estSurRecherche"), &g.estSurRecherche));
        section->AjouteEnfant(new Adaptateur1(UniChaine("mot"), &g.mot));
        // The map is flattened into two pairs of keys, FR and EN; an article under any other guide
        // language would not be stored.
        section->AjouteEnfant(new Adaptateur1(UniChaine("langueDeLArticleFR"), &francais.langue));
        section->AjouteEnfant(new Adaptateur1(UniChaine("numeroDeLArticleFR"), &francais.numero));
        section->AjouteEnfant(new Adaptateur1(UniChaine("langueDeLArticleEN"), &anglais.langue));
        section->AjouteEnfant(new Adaptateur1(UniChaine("numeroDeLArticleEN"), &anglais.numero));
        section->AjouteEnfant(new Adaptateur1(UniChaine("langueDernierArticle"), &g.langueDernierArticle));
        section->AjouteEnfant(new Adaptateur1(UniChaine("histEtats"), &g.histEtats));
        section->AjouteEnfant(new Adaptateur1(UniChaine("histFleches"), &g.histFleches));
        monAdaptateurGuides = std::move(racine);
    }
    return monAdaptateurGuides.get();
}

int Prefs::BasculeOptionDeuxEtats() {
    // 0 is neither of the two states, which tells the caller that nothing was toggled.
    if (!monPrefsLing)
        return 0;
    const int valeur = monPrefsLing->DonneOptionDeuxEtats() == 2 ? 1 : 2;
    monPrefsLing->MetsOptionDeuxEtats(valeur);
    return valeur;
}

sdd::Valeur Prefs::DonneValeurUtilisateur(const UniChaine&) const {
    return sdd::Valeur();
}

void Prefs::MetsValeurUtilisateur(const UniChaine&, const sdd::Valeur&) {}

void Prefs::EnregistreValeurParDefaut(const UniChaine&, const sdd::Valeur&) {}

bool Prefs::EcritTout() {
    // The records live in memory while the program runs (languages, histories): they go to the store
    // first. Records never read keep what the store holds: writing their defaults would erase it.
    if (maBibliothequeLue)
        Sauvegarde(UniChaine("bibliotheque"));
    if (mesGuidesLus)
        Sauvegarde(UniChaine("guides"));
    return Synchronise(false);
}

// ---- Application

bool Prefs::DonneDrapeauLinguistique() const {
    return monPrefsLing && monPrefsLing->DonneDrapeauLinguistique();
}

void Prefs::MetsDicoPerso(const UniChaine& texte) {
    if (!monPrefsLing)
        return;
    const UniChaine ancien = monPrefsLing->DonneDicoPerso();
    monPrefsLing->MetsDicoPerso(texte);
    if (ancien == texte)
        return;
    Sauvegarde(UniChaine("dicoPerso"));
    Synchronise(false);
}

void Prefs::ChargeMenuContextuel() {
    monMenuContextuel.Charge();
}

void Prefs::MetsEtatsHistoriqueBibliotheque(const std::vector<UniChaine>& etats) {
    // DonneBibliotheque hands out the record by reference, so a caller can pass its own history
    // back; assigning a vector from its own range is undefined behaviour.
    if (&etats != &maBibliotheque.histEtats)
        maBibliotheque.histEtats.assign(etats.begin(), etats.end());
    maBibliotheque.derniereUtilisation = static_cast<std::int64_t>(std::time(nullptr));
}

void Prefs::MetsEtatsHistoriqueGuides(const std::vector<UniChaine>& etats) {
    if (&etats != &mesGuides.histEtats)
        mesGuides.histEtats.assign(etats.begin(), etats.end());
}

int Prefs::CalculeChangementsReglages(const ReglagesQuillane& precedents, bool force) {
    int masque = monArbre->CalculeChgmtReglages(precedents);
    // 0x4 belongs to 0x1d07, so forcing reaches the correctors even when no setting differs: 0
    // becomes 4.
    if (force)
        masque |= kMasqueForce;
    MetsMasqueChangement(masque);
    return masque;
}

void Prefs::PrevientChangementReglages() {
    // A subscriber may compute a new mask during the notice, so the receiver gets this copy, the
    // one the notice was about.
    const int masque = monMasqueChangement;
    // Tells a new mask from the old one even when their bits are equal: with generation 5 here, a
    // computation by a subscriber makes it 6, and the new mask is left for the next notice.
    const unsigned generation = maGenerationMasque;
    // Subscribers read the mask with DonneMasqueChangement during the notice.
    PreviensAbonnes(kAvisReglagesChanges, nullptr);
    if (monReceveur) {
        // The whole mask is passed on, not only the matching bits. 0x9 triggers both calls,
        // through bits 0x1 and 0x8; 0x8 alone refreshes only the windows.
        if (masque & kMasqueCorrecteurs)
            monReceveur->AppliqueReglagesAuxCorrecteurs(static_cast<unsigned>(masque));
        if (masque & kMasqueFenetres)
            monReceveur->RafraichisFenetres();
    }
    // Applied once: a later notice without a new computation changes nothing. A mask computed
    // meanwhile (by a subscriber) is the next one and stays.
    if (maGenerationMasque == generation)
        monMasqueChangement = 0;
}

void Prefs::MetsMasqueChangement(int masque) {
    monMasqueChangement = masque;
    // Each new mask has to go through here, or PrevientChangementReglages would take it for the
    // old one and clear it. Only equality is tested, so the unsigned wrap to 0 does no harm.
    ++maGenerationMasque;
}

void Prefs::AppliqueJeuDeReglages(unsigned jeu) {
    // The tree is changed in place below, so the earlier values must be copied first; without them
    // there would be nothing to compare with.
    std::unique_ptr<ReglagesQuillane> copie = ReglagesQuillane::Duplique(*monArbre);
    monArbre->AppliqueJeuDeReglages(static_cast<std::uint16_t>(jeu), 0);
    Sauvegarde(UniChaine("reglages"));
    Sauvegarde(UniChaine("reglagesEN"));
    // Stored before the notice, because subscribers and the receiver work from the stored mask.
    MetsMasqueChangement(monArbre->CalculeChgmtReglages(*copie));
    PrevientChangementReglages();
}

void Prefs::BasculeMasquerDetectionsIgnorees() {
    Reglage* reglage = monArbre->DonneReglage(ReglagesQuillane::kPositionMasquerDetectionsIgnorees);
    reglage->MetsValeurBooleen(!reglage->DonneValeurBooleen());
    Sauvegarde(UniChaine("preferences"));
    // This toggle has a notice of its own: the change mask is left alone and the receiver is not
    // called.
    PreviensAbonnes(kAvisMasquerDetectionsIgnorees, nullptr);
}

void Prefs::RetablisValeursConseillees() {
    // No mask is computed and no notice sent here: a caller that needs the correctors to follow
    // keeps a copy of the tree, then calls CalculeChangementsReglages and
    // PrevientChangementReglages.
    monArbre->MetsValeursConseillees(nullptr);
    Sauvegarde(UniChaine("reglages"));
    Sauvegarde(UniChaine("reglagesEN"));
    Synchronise(false);
}

void Prefs::MetsReglageRapideAlertes(bool actif) {
    if (monPrefsLing)
        monPrefsLing->MetsReglageRapideAlertes(actif);
    // Saved and announced even without linguistic preferences, or when the choice is the same as
    // before.
    Sauvegarde(UniChaine("reglages"));
    PreviensAbonnes(kAvisReglageRapideAlertes, nullptr);
}

unsigned Prefs::DonneLanguesAnalyseParDefaut() const {
    const sdd::Valeur valeur = DonneValeurUtilisateur(UniChaine(kCleLanguesAnalyse));
    // A missing value, or one that is not text, becomes an empty text and so ends up as all
    // languages, 6.
    return DonneLanguesAnalysePourTexte(valeur.EstChaine() ? valeur.DonneChaine() : UniChaine());
}

unsigned Prefs::DonneLanguesAnalysePourTexte(const UniChaine& texte) {
    unsigned masque = 0;
    // Codes are OR'ed, so order and repeats do not matter: "FR, en" gives 2 | 4 = 6, and "fr,xx"
    // gives 2.
    for (const UniChaine& piece : texte.Jetonise(u',', true)) {
        const UniChaine code = piece.NettoieBlancs();
        if (code.Egal(UniChaine("fr"), UniChaine::kMalgrayCasse))
            masque |= kMasqueFrancais;
        else if (code.Egal(UniChaine("en"), UniChaine::kMalgrayCasse))
            masque |= kMasqueAnglais;
        else if (code.Egal(UniChaine("ml"), UniChaine::kMalgrayCasse))
            masque |= kMasqueLangues;
    }
    return masque ? masque : static_cast<unsigned>(kMasqueLangues);
}

double Prefs::DonneValeurReelleLinguistique() const {
    return monPrefsLing ? monPrefsLing->DonneValeurReelle() : 0.0;
}
