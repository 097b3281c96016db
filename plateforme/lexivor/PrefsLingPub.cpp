/*
 * Keeps named settings in a map behind a read-write lock and mirrors the persisted ones in a
 * store. The table kClefs drives it: the constructor fills the map from its defaults, MetsStockage
 * loads saved values over them, and Ecris sends a change to memory and, for a persisted row, to
 * the store. The public accessors are thin wrappers that name a key and go through Donnees. Range
 * checks, where a setting has them, sit in those accessors, not in Donnees.
 */
#include "lexivor/PrefsLingPub.h"

#include "fondrel/Fichier.h"
#include "fondrel/Valeur.h"
#include "lexivor/DossiersUtilisateur.h"
#include "lexivor/Lexivor.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

using sdd::Valeur;

namespace {

// One row of the settings table. The type that parDefaut returns is also the type of the setting:
// MetsStockage compares loaded values with it, so the setter and the getter have to use that same
// type.
struct Clef {
    // Serves as the map key and as the name given to the store, so renaming a persisted row leaves
    // whatever was saved under the old name unread.
    const char* nom;
    Valeur (*parDefaut)();
    // When false, MetsStockage does not load the value and Ecris does not pass it to the store.
    bool persistee;
};

// Every key, with its default and whether the store keeps it.
const Clef kClefs[] = {
    {"langueInterface", [] { return Valeur(1); }, true},
    {"dicoPerso", [] { return Valeur(UniChaine()); }, true},
    {"premiereUtilisationDicoPerso", [] { return Valeur(false); }, true},
    {"ajoutDicosPersoPermis", [] { return Valeur(true); }, false},
    // On: the personal dictionaries ship with the program, so the corrector offers adding words to them.
    {"drapeauLinguistique", [] { return Valeur(true); }, true},
    {"optionInitiale", [] { return Valeur(0); }, true},
    {"optionDeuxEtats", [] { return Valeur(1); }, true},
    {"reglageRapideAlertes", [] { return Valeur(false); }, true},
    {"valeurReelle", [] { return Valeur(0.0); }, true},
    {"espacementParagraphes", [] { return Valeur(false); }, true},
    {"sauvegardePeriodique", [] { return Valeur(false); }, true},
    {"intervalleSauvegarde", [] { return Valeur(300); }, true},
    {"conserveEtatsDocuments", [] { return Valeur(true); }, true},
    {"tailleCacheDocuments", [] { return Valeur(50); }, true},
    {"reglagesPrets", [] { return Valeur(false); }, false},
    {"prefsLues", [] { return Valeur(false); }, false},
    {"etapeDemarrage", [] { return Valeur(0); }, false},
    {"codeDemarrage", [] { return Valeur(0); }, false},
    {"dossiersGlossaires", [] { return Valeur::NouveauTableau(); }, false},
    {"dossierDicoPersoDefaut", [] { return Valeur(UniChaine()); }, false},
    {"filtreTeX", [] { return Valeur(UniChaine()); }, false},
    {"drapeauLinguistiqueBis", [] { return Valeur(false); }, false},
    {"wikipediaFiltrerContenuAdulte", [] { return Valeur(false); }, false},
    {"dictionnairesFiltrerContenuAdulte", [] { return Valeur(0); }, false},
    {"accesRechercheWeb", [] { return Valeur(true); }, false},
    {"wikipediaAccesPermis", [] { return Valeur(true); }, false},
    {"complementsUtilisateur", [] { return Valeur::NouveauTableau(); }, false},
    {"moteurRecherche", [] { return Valeur(0); }, false},
    {"moteurCartes", [] { return Valeur(0); }, false},
    {"moteurGDT", [] { return Valeur(true); }, false},
    {"moteurTermium", [] { return Valeur(true); }, false},
};

const Clef& TrouveClef(std::string_view nom) {
    for (const Clef& clef : kClefs)
        if (nom == clef.nom)
            return clef;
    throw std::logic_error("clé de préférence inconnue");
}

Valeur TableauDeChaines(const std::vector<UniChaine>& chaines) {
    Valeur tableau = Valeur::NouveauTableau();
    for (const UniChaine& s : chaines)
        tableau.Ajoute(Valeur(s));
    return tableau;
}

// Anything but an array gives an empty vector, and elements that are not strings are skipped: an
// array holding "a", 3 and "b" gives "a" and "b". The strings are copied, so the result outlives
// the Valeur passed in.
std::vector<UniChaine> ChainesDuTableau(const Valeur& tableau) {
    std::vector<UniChaine> chaines;
    if (tableau.EstTableau())
        for (const Valeur& v : tableau.DonneTableau())
            if (v.EstChaine())
                chaines.push_back(v.DonneChaine());
    return chaines;
}

} // namespace

// The state behind the public class. Lis and Ecris take the lock themselves and std::shared_mutex
// is not recursive, so code that already holds it must not call them.
struct PrefsLingPub::Donnees {
    mutable std::shared_mutex mutex;
    // The transparent comparator lets Lis search with a string_view without building a
    // std::string.
    std::map<std::string, Valeur, std::less<>> valeurs;
    IStockagePrefsLing* stockage = nullptr;

    // The key must already be in the map, since the result of find is dereferenced without a test;
    // the constructor enters every row of kClefs. The returned value is built while the shared
    // lock is still held.
    Valeur Lis(std::string_view nom) const {
        std::shared_lock verrou(mutex);
        return valeurs.find(nom)->second;
    }
    // The type is not compared with the row's default. A value of another type would make the
    // typed readers below fall back on false, 0 or an empty string.
    void Ecris(std::string_view nom, Valeur valeur) {
        // Looked up before locking: the table is constant, and an unknown name throws before
        // anything has changed.
        const Clef& clef = TrouveClef(nom);
        std::unique_lock verrou(mutex);
        valeurs[clef.nom] = valeur;
        // Still under the exclusive lock, so the store receives the changes in the same order as
        // the map. The store's Ecris must not call back into this object, whose lock its own
        // thread holds.
        if (clef.persistee && stockage)
            stockage->Ecris(UniChaine(clef.nom), valeur);
    }
    // A value that is not a boolean reads as false, even for a key whose default is true.
    bool LisBooleen(std::string_view nom) const {
        const Valeur v = Lis(nom);
        return v.EstBooleen() && v.DonneBooleen();
    }
    int LisEntier(std::string_view nom) const {
        const Valeur v = Lis(nom);
        return v.EstEntier() ? static_cast<int>(v.DonneEntier()) : 0;
    }
    UniChaine LisChaine(std::string_view nom) const {
        const Valeur v = Lis(nom);
        return v.EstChaine() ? v.DonneChaine() : UniChaine();
    }
};

PrefsLingPub* PrefsLingPub::Commun() {
    // Built on the first call, which the language makes thread-safe, and destroyed at program
    // exit.
    static PrefsLingPub commun;
    return &commun;
}

// No lock is needed, since no other thread can know the object yet.
PrefsLingPub::PrefsLingPub() : mesDonnees(std::make_unique<Donnees>()) {
    for (const Clef& clef : kClefs)
        mesDonnees->valeurs[clef.nom] = clef.parDefaut();
}

// Defined here because unique_ptr<Donnees> needs the complete type to delete it, and the header
// only declares Donnees.
PrefsLingPub::~PrefsLingPub() = default;

// Loads over the current values, not over fresh defaults: a key that the store lacks, or holds
// with another type, keeps what memory had. Values already in memory are not sent to the store
// here; only a later Ecris does that.
void PrefsLingPub::MetsStockage(IStockagePrefsLing* stockage) {
    // Held for the whole load, so no read falls in the middle of it. The store's Lis must
    // therefore not use this object's preferences.
    std::unique_lock verrou(mesDonnees->mutex);
    mesDonnees->stockage = stockage;
    if (!stockage)
        return;
    for (const Clef& clef : kClefs) {
        if (!clef.persistee)
            continue;
        Valeur lue;
        if (!stockage->Lis(UniChaine(clef.nom), lue))
            continue;
        const Valeur parDefaut = clef.parDefaut();
        // A store may hand back a whole number for a real setting, for instance 2 for 2.0; without
        // this conversion the type test below would drop it.
        if (parDefaut.EstReel() && lue.EstEntier())
            lue = Valeur(lue.DonneReel());
        // Only the type is checked, not the range: an integer 7 saved for langueInterface is
        // accepted here, and DonneLangueInterface turns it into 1 on reading.
        if (lue.DonneType() == parDefaut.DonneType())
            mesDonnees->valeurs[clef.nom] = std::move(lue);
    }
}

IStockagePrefsLing* PrefsLingPub::DonneStockage() const {
    std::shared_lock verrou(mesDonnees->mutex);
    return mesDonnees->stockage;
}

// Goes through Ecris so that persisted rows reach the store too. The other rows are reset as well:
// reglagesPrets and prefsLues become false, the start-up stage and code 0. Each row takes the lock
// separately, so a concurrent reader can meet old values beside defaults.
void PrefsLingPub::RetablisValeursParDefaut() {
    for (const Clef& clef : kClefs)
        mesDonnees->Ecris(clef.nom, clef.parDefaut());
}

// ---- Languages

bool PrefsLingPub::SontDeuxLanguesDisponibles() const {
    return lexivor::LangueDisponible(kFrancais) && lexivor::LangueDisponible(kAnglais);
}

bool PrefsLingPub::EstUneLangueDisponible() const {
    return lexivor::LangueDisponible(kFrancais) || lexivor::LangueDisponible(kAnglais);
}

bool PrefsLingPub::EstLangueDisponible(eLangue langue) const {
    return lexivor::LangueDisponible(langue);
}

// The mask is 0 exactly when EstUneLangueDisponible() is false. A language added to eLangue counts
// only once it is also in the list of this loop.
unsigned PrefsLingPub::DonneMasqueLanguesActives() const {
    unsigned masque = 0;
    for (const eLangue langue : {kFrancais, kAnglais})
        if (lexivor::LangueDisponible(langue))
            masque |= 1u << static_cast<unsigned>(langue);
    return masque;
}

bool PrefsLingPub::DonneResumeLocutionsAvecDefinitions() const {
    return mesDonnees->LisBooleen("resumeLocutionsAvecDefinitions");
}
void PrefsLingPub::MetsResumeLocutionsAvecDefinitions(bool avec) {
    mesDonnees->Ecris("resumeLocutionsAvecDefinitions", avec);
}

// ---- Start-up

bool PrefsLingPub::SontReglagesPrets() const {
    return mesDonnees->LisBooleen("reglagesPrets");
}
void PrefsLingPub::MetsReglagesPrets(bool prets) {
    mesDonnees->Ecris("reglagesPrets", prets);
}
bool PrefsLingPub::SontPrefsLues() const {
    return mesDonnees->LisBooleen("prefsLues");
}
void PrefsLingPub::MetsPrefsLues(bool lues) {
    mesDonnees->Ecris("prefsLues", lues);
}

void PrefsLingPub::MetsEtatDemarrage(int etape, int code) {
    mesDonnees->Ecris("etapeDemarrage", etape);
    mesDonnees->Ecris("codeDemarrage", code);
}
int PrefsLingPub::DonneEtapeDemarrage() const {
    return mesDonnees->LisEntier("etapeDemarrage");
}
int PrefsLingPub::DonneCodeDemarrage() const {
    return mesDonnees->LisEntier("codeDemarrage");
}

// ---- Interface language

int PrefsLingPub::DonneLangueInterface() const {
    // Checked on reading too, because MetsStockage lets any integer in: a saved 0 or 4 gives 1.
    const int choix = mesDonnees->LisEntier("langueInterface");
    return choix >= kLangueInterfaceSysteme && choix <= kLangueInterfaceAnglais ? choix
                                                                                : kLangueInterfaceSysteme;
}

// An unknown choice is stored as 1 and so replaces the earlier one, whereas MetsOptionDeuxEtats
// leaves the earlier value alone.
void PrefsLingPub::MetsLangueInterface(int choix) {
    if (choix < kLangueInterfaceSysteme || choix > kLangueInterfaceAnglais)
        choix = kLangueInterfaceSysteme;
    mesDonnees->Ecris("langueInterface", choix);
}

// ---- Folders

UniChemin PrefsLingPub::DonneDossierCacheDocuments(bool creer) const {
    UniChemin dossier = lexivor::DonneDossierCacheUtilisateur();
    dossier.AjouteComposantChemin("Documents");
    if (creer)
        sdd::CreeDossier(dossier, true);
    return dossier;
}

std::vector<UniChemin> PrefsLingPub::DonneDossiersGlossaires() const {
    std::vector<UniChemin> dossiers;
    // The vector is a temporary that belongs to this loop, so its strings can be moved out without
    // touching the stored array.
    for (UniChaine& s : ChainesDuTableau(mesDonnees->Lis("dossiersGlossaires")))
        dossiers.emplace_back(std::move(s));
    return dossiers;
}

void PrefsLingPub::MetsDossiersGlossaires(std::vector<UniChemin> dossiers) {
    std::vector<UniChaine> chaines;
    for (const UniChemin& d : dossiers)
        chaines.push_back(d.DonneChaine());
    mesDonnees->Ecris("dossiersGlossaires", TableauDeChaines(chaines));
}

UniChemin PrefsLingPub::DonneDossierDicoPersoDefaut() const {
    return UniChemin(mesDonnees->LisChaine("dossierDicoPersoDefaut"));
}

void PrefsLingPub::MetsDossierDicoPersoDefaut(const UniChemin& dossier) {
    mesDonnees->Ecris("dossierDicoPersoDefaut", dossier.DonneChaine());
}

// ---- Personal dictionaries, filters and options

UniChaine PrefsLingPub::DonneDicoPerso() const {
    return mesDonnees->LisChaine("dicoPerso");
}
void PrefsLingPub::MetsDicoPerso(const UniChaine& reglage) {
    mesDonnees->Ecris("dicoPerso", reglage);
}
UniChaine PrefsLingPub::DonneFiltreTeX() const {
    return mesDonnees->LisChaine("filtreTeX");
}
void PrefsLingPub::MetsFiltreTeX(const UniChaine& nom) {
    mesDonnees->Ecris("filtreTeX", nom);
}
bool PrefsLingPub::DonneDrapeauLinguistique() const {
    return mesDonnees->LisBooleen("drapeauLinguistique");
}
void PrefsLingPub::MetsDrapeauLinguistique(bool drapeau) {
    mesDonnees->Ecris("drapeauLinguistique", drapeau);
}
bool PrefsLingPub::DonneDrapeauLinguistiqueBis() const {
    return mesDonnees->LisBooleen("drapeauLinguistiqueBis");
}
void PrefsLingPub::MetsDrapeauLinguistiqueBis(bool drapeau) {
    mesDonnees->Ecris("drapeauLinguistiqueBis", drapeau);
}
int PrefsLingPub::DonneOptionInitiale() const {
    return mesDonnees->LisEntier("optionInitiale");
}
void PrefsLingPub::MetsOptionInitiale(int valeur) {
    mesDonnees->Ecris("optionInitiale", valeur);
}

// Anything but 2 reads as 1, including an out-of-range integer taken from the store.
int PrefsLingPub::DonneOptionDeuxEtats() const {
    const int valeur = mesDonnees->LisEntier("optionDeuxEtats");
    return valeur == 2 ? 2 : 1;
}

void PrefsLingPub::MetsOptionDeuxEtats(int valeur) {
    if (valeur == 1 || valeur == 2)
        mesDonnees->Ecris("optionDeuxEtats", valeur);
}

bool PrefsLingPub::DonneReglageRapideAlertes() const {
    return mesDonnees->LisBooleen("reglageRapideAlertes");
}
void PrefsLingPub::MetsReglageRapideAlertes(bool actif) {
    mesDonnees->Ecris("reglageRapideAlertes", actif);
}

bool PrefsLingPub::EstAjoutDicosPersoPermis() const {
    return mesDonnees->LisBooleen("ajoutDicosPersoPermis");
}
void PrefsLingPub::MetsAjoutDicosPersoPermis(bool permis) {
    mesDonnees->Ecris("ajoutDicosPersoPermis", permis);
}
bool PrefsLingPub::EstPremiereUtilisationDicoPersoFaite() const {
    return mesDonnees->LisBooleen("premiereUtilisationDicoPerso");
}
void PrefsLingPub::MetsPremiereUtilisationDicoPersoFaite(bool faite) {
    mesDonnees->Ecris("premiereUtilisationDicoPerso", faite);
}

bool PrefsLingPub::DonneEspacementParagraphes() const {
    return mesDonnees->LisBooleen("espacementParagraphes");
}
void PrefsLingPub::MetsEspacementParagraphes(bool espace) {
    mesDonnees->Ecris("espacementParagraphes", espace);
}

bool PrefsLingPub::DonneSauvegardePeriodique() const {
    return mesDonnees->LisBooleen("sauvegardePeriodique");
}
void PrefsLingPub::MetsSauvegardePeriodique(bool active) {
    mesDonnees->Ecris("sauvegardePeriodique", active);
}

int PrefsLingPub::DonneIntervalleSauvegarde() const {
    return mesDonnees->LisEntier("intervalleSauvegarde");
}
void PrefsLingPub::MetsIntervalleSauvegarde(int secondes) {
    mesDonnees->Ecris("intervalleSauvegarde", secondes);
}

bool PrefsLingPub::DonneConserveEtatsDocuments() const {
    return mesDonnees->LisBooleen("conserveEtatsDocuments");
}
void PrefsLingPub::MetsConserveEtatsDocuments(bool conserve) {
    mesDonnees->Ecris("conserveEtatsDocuments", conserve);
}

int PrefsLingPub::DonneTailleCacheDocuments() const {
    return mesDonnees->LisEntier("tailleCacheDocuments");
}
void PrefsLingPub::MetsTailleCacheDocuments(int megaoctets) {
    if (megaoctets > 0)
        mesDonnees->Ecris("tailleCacheDocuments", megaoctets);
}

double PrefsLingPub::DonneValeurReelle() const {
    const Valeur v = mesDonnees->Lis("valeurReelle");
    // The condition groups as (real or integer) ? value : 0.0, since ?: binds less tightly than
    // ||.
    return v.EstReel() || v.EstEntier() ? v.DonneReel() : 0.0;
}

void PrefsLingPub::MetsValeurReelle(double valeur) {
    mesDonnees->Ecris("valeurReelle", valeur);
}

// ---- Administrator-locked values

bool PrefsLingPub::DonneWikipediaFiltrerContenuAdulte() const {
    return mesDonnees->LisBooleen("wikipediaFiltrerContenuAdulte");
}
void PrefsLingPub::MetsWikipediaFiltrerContenuAdulte(bool filtrer) {
    mesDonnees->Ecris("wikipediaFiltrerContenuAdulte", filtrer);
}
// An integer, where the Wikipedia filter above is a boolean. The default in kClefs is an integer
// to match; changing the type on one side only would make LisEntier return 0.
int PrefsLingPub::DonneDictionnairesFiltrerContenuAdulte() const {
    return mesDonnees->LisEntier("dictionnairesFiltrerContenuAdulte");
}
void PrefsLingPub::MetsDictionnairesFiltrerContenuAdulte(int filtrer) {
    mesDonnees->Ecris("dictionnairesFiltrerContenuAdulte", filtrer);
}
bool PrefsLingPub::DonneAccesRechercheWeb() const {
    return mesDonnees->LisBooleen("accesRechercheWeb");
}
void PrefsLingPub::MetsAccesRechercheWeb(bool permis) {
    mesDonnees->Ecris("accesRechercheWeb", permis);
}
bool PrefsLingPub::DonneWikipediaAccesPermis() const {
    return mesDonnees->LisBooleen("wikipediaAccesPermis");
}
void PrefsLingPub::MetsWikipediaAccesPermis(bool permis) {
    mesDonnees->Ecris("wikipediaAccesPermis", permis);
}

// The result is a separate vector: to change the setting, pass the full new list to
// MetsComplementsUtilisateur, which replaces the old one.
std::vector<UniChaine> PrefsLingPub::DonneComplementsUtilisateur() const {
    return ChainesDuTableau(mesDonnees->Lis("complementsUtilisateur"));
}

void PrefsLingPub::MetsComplementsUtilisateur(std::vector<UniChaine> complements) {
    mesDonnees->Ecris("complementsUtilisateur", TableauDeChaines(complements));
}

int PrefsLingPub::DonneMoteurRecherche() const {
    return mesDonnees->LisEntier("moteurRecherche");
}
void PrefsLingPub::MetsMoteurRecherche(int moteur) {
    mesDonnees->Ecris("moteurRecherche", moteur);
}
int PrefsLingPub::DonneMoteurCartes() const {
    return mesDonnees->LisEntier("moteurCartes");
}
void PrefsLingPub::MetsMoteurCartes(int moteur) {
    mesDonnees->Ecris("moteurCartes", moteur);
}
bool PrefsLingPub::DonneMoteurGDT() const {
    return mesDonnees->LisBooleen("moteurGDT");
}
void PrefsLingPub::MetsMoteurGDT(bool permis) {
    mesDonnees->Ecris("moteurGDT", permis);
}
bool PrefsLingPub::DonneMoteurTermium() const {
    return mesDonnees->LisBooleen("moteurTermium");
}
void PrefsLingPub::MetsMoteurTermium(bool permis) {
    mesDonnees->Ecris("moteurTermium", permis);
}
