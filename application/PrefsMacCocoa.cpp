/*
 * Keeps the user's preferences consistent between a keyed store, an in-memory tree of settings,
 * and a JSON file of locked settings that is written through a helper process. Loading goes from
 * the store into the tree, and a full load lays the locked values over it last. Saving serialises
 * the tree with a user-settings filter and writes it back one top-level key at a time, merging
 * dictionaries. The linguistic preferences can share the same store through a small adapter, which
 * must be detached before the object dies. Locked settings must be read before a load, because the
 * overlay is computed from them.
 */
#include "application/PrefsMacCocoa.h"

#include "application/ProcessusAvecEntree.h"
#include "application/ReglagesQuillane.h"
#include "application/StockPreferences.h"
#include "fondrel/Adaptateur.h"
#include "fondrel/AlerteDeleguay.h"
#include "fondrel/DossiersXdg.h"
#include "fondrel/EmplacementsProgramme.h"
#include "fondrel/Fichier.h"
#include "fondrel/Reglage.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/dicoperso/GlossaireDicoPerso.h"
#include "lexivor/Profil.h"
#include "lexivor/StockagePrefsLing.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#ifndef QUILLANE_CHEMIN_AUXILIAIRE_REGLAGES
// Last resort of DonneCheminAuxiliaire, used when neither the program's own folder nor the helpers
// folder yields a path. A build can define the macro beforehand to replace it.
#define QUILLANE_CHEMIN_AUXILIAIRE_REGLAGES "/usr/libexec/quillane/quillane-reglages-verrouilles"
#endif

using sdd::Valeur;

namespace {

// Top-level keys that hold the settings tree, in the order they are written.
const char* const kClesArbre[] = {"reglages", "reglagesEN", "quilOups", "dicoPerso", "preferences"};

// A locked-settings file is a few kilobytes.
constexpr std::int64_t kTailleMaxVerrouille = 1024 * 1024;

// The empty key stands for the whole tree, so Charge and Sauvegarde with an empty key take the
// tree branch as well.
bool EstCleArbre(const UniChaine& cle) {
    if (cle.EstVide())
        return true;
    for (const char* nom : kClesArbre)
        if (cle == UniChaine(nom))
            return true;
    return false;
}

// Resolves the running executable, so a program at /opt/q/bin/quillane gives /opt/q/bin. The
// result is empty when the link cannot be read, and callers must test for that before building a
// path on it.
std::string DossierProgramme() {
    std::error_code erreur;
    std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", erreur);
    return erreur ? std::string() : programme.parent_path().string();
}

// The name selects the user's section in the locked file and is also passed to the helper that
// writes it. Both uses go through monNomUtilisateur so that they cannot disagree.
std::string NomUtilisateurCourant() {
    if (const passwd* compte = ::getpwuid(::geteuid()); compte && compte->pw_name)
        return compte->pw_name;
    // The environment is consulted only when the account database has no name. An empty variable
    // counts as unset, and the numeric identifier comes last, so the result is never empty.
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* nom = std::getenv(variable); nom && *nom)
            return nom;
    return std::to_string(::geteuid());
}

// Joins inode, size and modification time, for instance "12:340:100:5". The inode reveals a file
// replaced by another of the same size and time. A missing file gives the empty string, so its
// appearance or removal also changes the signature.
std::string SignatureFichier(const UniChemin& chemin) {
    struct stat etat {};
    if (::stat(chemin.Natif().c_str(), &etat) != 0)
        return std::string();
    return std::to_string(etat.st_ino) + ':' + std::to_string(etat.st_size) + ':' +
           std::to_string(etat.st_mtim.tv_sec) + ':' + std::to_string(etat.st_mtim.tv_nsec);
}

// Returns null for a type without a stored font. Callers must test this before turning the result
// into a string_view, which may not be built from a null pointer.
const char* CleDePolice(int type) {
    switch (type) {
    case kPoliceDictionnaires:
        return ReglagesQuillane::kClePoliceDictionnaires;
    case kPoliceGuides:
        return ReglagesQuillane::kClePoliceGuides;
    case kPoliceCorrecteur:
        return ReglagesQuillane::kClePoliceCorrecteur;
    default:
        return nullptr;
    }
}

// Text of a stored colour or font (text, or bytes holding text).
std::string TexteStocke(const Valeur& valeur) {
    if (valeur.EstChaine())
        return valeur.DonneChaine().EnUTF8();
    if (valeur.EstOctets())
        return std::string(valeur.DonneOctets().begin(), valeur.DonneOctets().end());
    return std::string();
}

// EnregistreDefautsInitiaux dereferences this result without a test for each of the three font
// keys, so a key dropped here must leave its list too.
std::optional<DescriptionPolice> PoliceParDefautPourCle(std::string_view cle) {
    if (cle == ReglagesQuillane::kClePoliceCorrecteur)
        return DescriptionPolice{UniChaine("Helvetica"), 0};
    if (cle == ReglagesQuillane::kClePoliceDictionnaires || cle == ReglagesQuillane::kClePoliceGuides)
        return DescriptionPolice{UniChaine("Iowan Old Style"), 13};
    return std::nullopt;
}

// Serves both the registered defaults and DonneCouleurParDefaut. The two keys known here are those
// that EnregistreDefautsInitiaux dereferences without a test.
std::optional<CouleurRVB> CouleurParDefautPourCle(std::string_view cle) {
    if (cle == ReglagesQuillane::kCleCouleurSurlignes)
        return CouleurRVB{255, 255, 156};
    if (cle == ReglagesQuillane::kCleCouleurSurlignesSecondaires)
        return CouleurRVB{255, 200, 90};
    return std::nullopt;
}

// Turns the status of the locked write into text for the alert. A negative status is a negated
// errno from a failed launch; otherwise it is the exit code, followed by what the process wrote as
// errors.
UniChaine TexteEchecVerrouille(int statut, const std::vector<std::string>& commande,
                               const std::string& erreurs) {
    std::string detail = erreurs;
    // Trailing line ends and spaces go first, so output made only of them adds no empty line to
    // the message. The length limit then applies to what is left.
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' '))
        detail.pop_back();
    if (detail.size() > 2000)
        detail.resize(2000);
    // This test must precede the general negative one, which would also match it and give the
    // vaguer message.
    if (statut == -ENOENT)
        return sdd::Remplis(_Tr("Le programme « {1} » est introuvable."),
                            {UniChaine::DepuisUTF8(commande.empty() ? std::string() : commande[0])});
    if (statut < 0)
        return sdd::Remplis(_Tr("Le programme « {1} » n’a pas pu être lancé ({2})."),
                            {UniChaine::DepuisUTF8(commande.empty() ? std::string() : commande[0]),
                             UniChaine::DepuisUTF8(sdd::TexteErreurSysteme(-statut))});
    UniChaine texte;
    // pkexec exits with 126 when the authentication dialog is dismissed and 127 when authorisation
    // is not obtained. A command set through MetsCommandeEcritureVerrouillee is read by the same
    // convention.
    if (statut == 126 || statut == 127)
        texte = _Tr("L’autorisation d’un administrateur a été refusée ou annulée.");
    else
        texte = sdd::Remplis(_Tr("Code d’erreur : {1}."), {UniChaine::DepuisNombre(statut)});
    if (!detail.empty())
        texte += UniChaine(u"\n") + UniChaine::DepuisUTF8(detail);
    return texte;
}

} // namespace

// ---- The store of the linguistic preferences and of the user profile: entries of "lexivor".

class PrefsMacCocoa::StockageLinguistique : public IStockagePrefsLing {
public:
    // Keeps a reference only, so the store must outlive this object and whoever still holds a
    // pointer to it.
    explicit StockageLinguistique(StockPreferences& stock) : monStock(stock) {}

    bool Lis(const UniChaine& clef, Valeur& valeur) override {
        // Reads into a local first, so the caller's value stays untouched when nothing is stored
        // and the method returns false.
        Valeur lue = monStock.DonneAuChemin({UniChaine("lexivor"), clef}, false);
        if (lue.EstNul())
            return false;
        valeur = std::move(lue);
        return true;
    }
    void Ecris(const UniChaine& clef, const Valeur& valeur) override {
        monStock.MetsAuChemin({UniChaine("lexivor"), clef}, valeur);
    }

private:
    StockPreferences& monStock;
};

// ---- Construction

PrefsMacCocoa::PrefsMacCocoa() : PrefsMacCocoa(OptionsPrefsMacCocoa()) {}

// The base is initialised before mesOptions, so options is still whole when its fields are read
// there. The body must use mesOptions, since options has been moved from by then.
PrefsMacCocoa::PrefsMacCocoa(OptionsPrefsMacCocoa options)
    : Prefs(options.prefsLing ? options.prefsLing : PrefsLingPub::Commun(), options.reglages),
      mesOptions(std::move(options)) {
    monStock = std::make_unique<StockPreferences>(kDomaineQuillane, mesOptions.dossierPreferences);
    monCheminVerrouille = mesOptions.cheminReglagesVerrouilles.EstVide()
                              ? UniChemin(kCheminReglagesVerrouilles)
                              : mesOptions.cheminReglagesVerrouilles;
    monNomUtilisateur =
        mesOptions.nomUtilisateur.empty() ? NomUtilisateurCourant() : mesOptions.nomUtilisateur;
    // Only the fixed start of the command. EcritReglagesVerrouillays appends the user name at each
    // write, which gives "pkexec", the helper, then the name.
    maCommandeVerrouillee = {"pkexec", DonneCheminAuxiliaire()};

    if (mesOptions.brancheStockageLinguistique && monPrefsLing) {
        monStockageLinguistique = std::make_unique<StockageLinguistique>(*monStock);
        monPrefsLing->MetsStockage(monStockageLinguistique.get());
        // The shared profile receives this storage only along with the shared linguistic
        // preferences. An instance given its own preferences leaves the profile alone, and
        // monProfilBranche remembers which case applied.
        if (monPrefsLing == PrefsLingPub::Commun()) {
            Profil::Commun()->MetsStockage(monStockageLinguistique.get());
            monProfilBranche = true;
        }
    }

    // Must come before DonneDefauts is read below, or the loop would find none of these entries.
    EnregistreDefautsInitiaux();
    MigreBibliotheque();
    LisSansMenuAgent();
    // The defaults become the user's values where the user has none; dictionaries are completed.
    const Valeur defauts = monStock->DonneDefauts();
    for (const auto& [cle, defaut] : defauts.DonneDictionnaire()) {
        const Valeur courant = monStock->Donne(cle, false);
        if (courant.EstDictionnaire() && defaut.EstDictionnaire())
            monStock->Mets(cle, courant.FusionneAvec(defaut));
        else
            monStock->Mets(cle, defaut);
    }
    // Lis comes after this call, so what it loads from the store and the locked file has the last
    // word.
    MetsValeursParDefaut();
    Lis();
}

// Saves first, while the linguistic storage is still attached, then detaches it. The shared
// objects can outlive this one and would otherwise keep a pointer to freed storage.
PrefsMacCocoa::~PrefsMacCocoa() {
    try {
        EcritTout();
    } catch (...) {
        // Nothing may escape a destructor; the store already said what went wrong.
    }
    if (monStockageLinguistique) {
        // Detaches only if the preferences still point at this storage, since something else may
        // have attached its own in the meantime.
        if (monPrefsLing && monPrefsLing->DonneStockage() == monStockageLinguistique.get())
            monPrefsLing->MetsStockage(nullptr);
        if (monProfilBranche)
            Profil::Commun()->MetsStockage(nullptr);
    }
}

void PrefsMacCocoa::EnregistreDefautsInitiaux() {
    Valeur defauts = Valeur::NouveauDictionnaire();
    Valeur quilOups = Valeur::NouveauDictionnaire();
    quilOups[UniChaine("correctionAutomatique")] = Valeur("1");
    quilOups[UniChaine("detectionPiecesJointes")] = Valeur("1");
    defauts[UniChaine("quilOups")] = std::move(quilOups);
    // Colours, like the fonts below, are stored as text in the form that LisTexteCouleur and
    // LisTextePolice parse back. Their keys are given as paths, hence MetsAuChemin rather than a
    // plain index.
    for (const char* cle :
         {ReglagesQuillane::kCleCouleurSurlignes, ReglagesQuillane::kCleCouleurSurlignesSecondaires})
        defauts.MetsAuChemin(cle,
                             Valeur(UniChaine::DepuisUTF8(EcrisTexteCouleur(*CouleurParDefautPourCle(cle)))));
    for (const char* cle : {ReglagesQuillane::kClePoliceCorrecteur, ReglagesQuillane::kClePoliceDictionnaires,
                            ReglagesQuillane::kClePoliceGuides})
        defauts.MetsAuChemin(cle,
                             Valeur(UniChaine::DepuisUTF8(EcrisTextePolice(*PoliceParDefautPourCle(cle)))));
    // Goes from the program's folder to its sibling "share": /opt/q/bin gives
    // /opt/q/share/quillane/FiltrerTeX. If the folder is unknown, /usr/bin stands in and the
    // result is /usr/share/quillane/FiltrerTeX.
    std::string dossier = DossierProgramme();
    std::filesystem::path filtre =
        std::filesystem::path(dossier.empty() ? "/usr/bin" : dossier).parent_path() / "share" / "quillane" /
        "FiltrerTeX";
    defauts[UniChaine("nomFiltreTeX")] = Valeur(UniChaine::DepuisUTF8(filtre.string()));
    monStock->EnregistreDefauts(defauts);
}

void PrefsMacCocoa::MigreBibliotheque() {
    const Valeur bibliotheque = monStock->Donne(UniChaine("bibliotheque"), false);
    // This one key is the marker of the old layout. Without it nothing is removed, and since the
    // loop removes it too, later starts stop here.
    if (!bibliotheque.Cherche(UniChaine("modulateurAccents")))
        return;
    for (const char* obsolete : {"modulateurAccents", "modulateurFlexions", "modulateurNonAlphaNum"})
        monStock->RetireAuChemin({UniChaine("bibliotheque"), UniChaine(obsolete)});
}

// Opens the agent's own domain, in the same folder, just for this read. The sense is reversed:
// SansMenu true turns the setting off, while a missing value turns it on.
void PrefsMacCocoa::LisSansMenuAgent() {
    StockPreferences agent(kDomaineAgentQuillane, mesOptions.dossierPreferences);
    const Valeur sansMenu = agent.Donne(UniChaine("SansMenu"), false);
    // Accepts a boolean or a non-zero integer. Any other type, such as the text "1", counts as
    // false.
    const bool vrai = (sansMenu.EstBooleen() && sansMenu.DonneBooleen()) ||
                      (sansMenu.EstEntier() && sansMenu.DonneEntier() != 0);
    if (Reglage* fiole = monArbre->DonneReglage(ReglagesQuillane::kPositionAfficherFiole))
        fiole->MetsValeurBooleen(!vrai);
}

// ---- Reading

bool PrefsMacCocoa::Lis() {
    // Has to precede Charge, which computes the overlay of locked values from what this call
    // leaves in mesReglagesVerrouillays.
    LisReglagesVerrouillays();
    Charge(UniChaine());
    const Valeur filtre = monStock->Donne(UniChaine("nomFiltreTeX"));
    if (monPrefsLing && filtre.EstChaine())
        monPrefsLing->MetsFiltreTeX(filtre.DonneChaine());
    return true;
}

// Loads the whole tree for an empty key, or a single branch for a tree key. Keys outside the tree
// go straight to the base class. A tree key absent from the store returns false without reaching
// the base.
bool PrefsMacCocoa::Charge(const UniChaine& cle) {
    if (EstCleArbre(cle)) {
        Valeur courant = monStock->DonneRepresentation();
        if (!cle.EstVide()) {
            const Valeur* valeur = courant.Cherche(cle);
            if (!valeur)
                return false;
            // Wraps the branch under its own key, because Deserialise expects the layout of the
            // full tree. Loading "quilOups" thus hands over a dictionary with that single entry.
            Valeur seule = Valeur::NouveauDictionnaire();
            seule[cle] = *valeur;
            courant = std::move(seule);
        }
        monArbre->Deserialise(courant);
        // The tree shows the locked values in force, not what some older state left in it.
        if (cle.EstVide())
            monArbre->Deserialise(DonneReglagesVerrouillaysEnVigueur());
    }
    return Prefs::Charge(cle);
}

bool PrefsMacCocoa::DonneValeur(Adaptateur1* adaptateur) {
    if (!adaptateur)
        return false;
    const Valeur courant = monStock->DonneRepresentation();
    // An adapter without a key converts the whole representation itself. With a key it sees only
    // its own value, and if that is missing it is not called and the result is false.
    if (adaptateur->DonneCle().EstVide())
        return adaptateur->NatifVersInterne(courant);
    const Valeur* valeur = courant.Cherche(adaptateur->DonneCle());
    return valeur && adaptateur->NatifVersInterne(*valeur);
}

// Reloads when the store or the locked file has changed, and on the first call in any case because
// monDateConnue is still false. Lis then records the new signature through
// LisReglagesVerrouillays.
bool PrefsMacCocoa::RelisSiModifie() {
    // Called unconditionally, ahead of the test, so the store gets its chance to reload even when
    // the locked file alone would decide the answer.
    const bool storeModifie = monStock->RelisSiModifie();
    const std::string signature = SignatureFichier(monCheminVerrouille);
    if (monDateConnue && !storeModifie && signature == maSignatureVerrouille)
        return false;
    monDateConnue = true;
    Synchronise(false);
    Lis();
    return true;
}

// The argument is ignored: the store is synchronised the same way for true and false.
bool PrefsMacCocoa::Synchronise(bool) {
    return monStock->Synchronise();
}

bool PrefsMacCocoa::EcritTout() {
    return Prefs::EcritTout();
}

// ---- Writing

void PrefsMacCocoa::MetsValeur(Adaptateur1* adaptateur) {
    if (adaptateur)
        EcritCle(adaptateur->InterneVersNatif(), adaptateur->DonneCle());
}

// With a key, writes that one value. With an empty key, the value must be a dictionary, whose
// top-level entries are written one by one; anything else is dropped. Given {"reglages": {...},
// "nomFiltreTeX": "x"}, the first is merged and the second replaced.
void PrefsMacCocoa::EcritCle(const Valeur& valeur, const UniChaine& cle) {
    auto ecrisUne = [this](const Valeur& v, const UniChaine& k) {
        if (v.EstNul())
            return; // nothing new: the stored value stays
        // Because of the merge, leaving an entry out of v does not delete it from the store.
        // Removal needs an explicit RetireAuChemin, as in MigreBibliotheque.
        if (v.EstDictionnaire())
            monStock->Fusionne(k, v); // other code keeps its own entries in these dictionaries
        else
            monStock->Mets(k, v);
    };
    if (cle.EstVide() && valeur.EstDictionnaire()) {
        for (const auto& [k, v] : valeur.DonneDictionnaire())
            ecrisUne(v, k);
    } else if (!cle.EstVide()) {
        ecrisUne(valeur, cle);
    }
}

// The tree is always serialised whole, then only the requested branch is written, or each of them
// for an empty key. Keys outside the tree are left to the base class.
void PrefsMacCocoa::Sauvegarde(const UniChaine& cle) {
    if (EstCleArbre(cle)) {
        Valeur dictionnaire = Valeur::NouveauDictionnaire();
        // The filter asks for user settings because the tree also carries the locked values that
        // Charge laid over it, and those do not belong in the user's store.
        monArbre->Serialise(dictionnaire, eFiltreReglagesUtilisateur);
        for (const char* nom : kClesArbre) {
            const UniChaine k(nom);
            if (!cle.EstVide() && cle != k)
                continue;
            if (const Valeur* valeur = dictionnaire.Cherche(k))
                EcritCle(*valeur, k);
        }
    }
    // The language choice lives in the linguistic preferences, not in the tree, so it has to be
    // carried into the store separately.
    if (cle.EstVide() || cle == UniChaine("preferences"))
        ForceLangueInterface();
    Prefs::Sauvegarde(cle);
}

// Works from its argument alone and opens its own store, so it relies on no member. It reads back
// the list that ForceLangueInterface writes.
eLangue PrefsMacCocoa::DonneLangueInterfaceImposee(const UniChemin& dossierPreferences) {
    const StockPreferences stock(kDomaineQuillane, dossierPreferences);
    const Valeur langues = stock.Donne(UniChaine("AppleLanguages"), false);
    // The order of the tests matters: front() may be called only on a non-empty array.
    if (!langues.EstTableau() || langues.DonneTableau().empty() || !langues.DonneTableau().front().EstChaine())
        return kLangueIndefinie;
    const UniChaine premiere = langues.DonneTableau().front().DonneChaine();
    // Only the exact codes "en" and "fr" count, and only in first place. A first entry of "fr_CA"
    // gives kLangueIndefinie.
    return premiere == UniChaine("en") ? kAnglais : premiere == UniChaine("fr") ? kFrancais : kLangueIndefinie;
}

void PrefsMacCocoa::ForceLangueInterface() {
    const UniChaine langues("AppleLanguages"), locale("AppleLocale");
    const int choix = monPrefsLing ? monPrefsLing->DonneLangueInterface() : 0;
    // AppleLanguages is an ordered list, so even a single forced language is wrapped in an array.
    // DonneLangueInterfaceImposee rejects a bare string.
    auto tableau = [](const char* code) {
        Valeur t = Valeur::NouveauTableau();
        t.Ajoute(Valeur(code));
        return t;
    };
    switch (choix) {
    case PrefsLingPub::kLangueInterfaceSysteme:
        // Following the system means no forced list, but the locale is still written, with the
        // Canadian region and the language the application currently uses.
        monStock->Retire(langues);
        monStock->Mets(
            locale,
            Valeur(Traductions::DonneLanguePourApplicationCourante() == kFrancais ? "fr_CA" : "en_CA"));
        break;
    case PrefsLingPub::kLangueInterfaceFrancais:
        monStock->Mets(langues, tableau("fr"));
        monStock->Mets(locale, Valeur("fr_CA"));
        break;
    case PrefsLingPub::kLangueInterfaceAnglais:
        monStock->Mets(langues, tableau("en"));
        monStock->Mets(locale, Valeur("en_CA"));
        break;
    default:
        // Any other choice, if it matches no case above, leaves neither a forced language nor a
        // forced locale behind.
        monStock->Retire(langues);
        monStock->Retire(locale);
        break;
    }
}

// ---- User defaults

Valeur PrefsMacCocoa::DonneValeurUtilisateur(const UniChaine& cle) const {
    return monStock->Donne(cle, true);
}

void PrefsMacCocoa::MetsValeurUtilisateur(const UniChaine& cle, const Valeur& valeur) {
    monStock->Mets(cle, valeur);
}

void PrefsMacCocoa::EnregistreValeurParDefaut(const UniChaine& cle, const Valeur& valeur) {
    Valeur defaut = Valeur::NouveauDictionnaire();
    defaut[cle] = valeur;
    monStock->EnregistreDefauts(defaut);
}

// ---- Glossaries

std::vector<UniChemin> PrefsMacCocoa::DonneDossiersGlossaires() {
    // The system's glossary folders, then those the program ships (its data's "glossaires").
    std::vector<UniChemin> dossiers;
    for (const UniChemin& racine : sdd::DonneDossiersDonneesSysteme())
        dossiers.push_back(sdd::DonneDossierTolvane(racine).AjouteComposantChemin(UniChaine("Glossaires")));
    // An empty folder is skipped because joining "glossaires" to it would give a relative path,
    // resolved against the current directory.
    if (const std::string programme = sdd::DonneDossierDonneesProgramme(); !programme.empty())
        dossiers.push_back(UniChemin::DepuisNatif((std::filesystem::path(programme) / "glossaires").string()));
    return lexivor::dicoperso::TrouveGlossaires(dossiers);
}

// ---- Fonts and colours

Valeur PrefsMacCocoa::DonneValeurArchiveeDesPreferences(std::string_view cle) const {
    return monStock->DonneAuChemin(cle, true);
}

// Empty for an unknown type or for stored text that does not parse. The built-in fallback is left
// to DonneNomPolice and DonneTaillePolice.
std::optional<DescriptionPolice> PrefsMacCocoa::DonnePolice(int type) const {
    const char* cle = CleDePolice(type);
    if (!cle)
        return std::nullopt;
    return LisTextePolice(TexteStocke(DonneValeurArchiveeDesPreferences(cle)));
}

UniChaine PrefsMacCocoa::DonneNomPolice(int type) const {
    if (std::optional<DescriptionPolice> police = DonnePolice(type))
        return police->famille;
    const char* cle = CleDePolice(type);
    std::optional<DescriptionPolice> defaut = cle ? PoliceParDefautPourCle(cle) : std::nullopt;
    return defaut ? defaut->famille : UniChaine();
}

// Falls back to the built-in size when no stored font can be read, and to 0 for a type without a
// key. The cast drops any fraction.
int PrefsMacCocoa::DonneTaillePolice(int type) const {
    std::optional<DescriptionPolice> police = DonnePolice(type);
    if (!police) {
        const char* cle = CleDePolice(type);
        police = cle ? PoliceParDefautPourCle(cle) : std::nullopt;
    }
    return police ? static_cast<int>(police->taille) : 0;
}

// Unlike the fonts, there is no built-in fallback here: text that cannot be parsed gives 0. The
// defaults registered at construction supply a colour when the user has none.
int PrefsMacCocoa::DonneCouleurSurlignes(bool primaire) const {
    const char* cle =
        primaire ? ReglagesQuillane::kCleCouleurSurlignes : ReglagesQuillane::kCleCouleurSurlignesSecondaires;
    std::optional<CouleurRVB> couleur = LisTexteCouleur(TexteStocke(DonneValeurArchiveeDesPreferences(cle)));
    return couleur ? static_cast<int>(couleur->EnEntier()) : 0;
}

CouleurRVB PrefsMacCocoa::DonneCouleurParDefaut(const Reglage& reglage) {
    if (std::optional<CouleurRVB> couleur = CouleurParDefautPourCle(reglage.DonneCle()))
        return *couleur;
    // The thrown object is a plain int, so a handler for std::exception does not catch it. It is
    // reached for any setting whose key has no default colour.
    throw 1;
}

DescriptionPolice PrefsMacCocoa::DonnePoliceParDefaut(const Reglage& reglage) {
    if (std::optional<DescriptionPolice> police = PoliceParDefautPourCle(reglage.DonneCle()))
        return *police;
    throw 1;
}

// ---- Administrator-locked settings

UniChaine PrefsMacCocoa::DonneDomaineSecurise() {
    return UniChaine(kDomaineQuillane) + UniChaine(".secure");
}

// A helper next to the program wins if it is executable. The installed path is returned without a
// check, so its absence shows only when the command is run.
std::string PrefsMacCocoa::DonneCheminAuxiliaire() {
    const std::string dossier = DossierProgramme();
    if (!dossier.empty()) {
        const std::string voisin = dossier + "/" + kNomAuxiliaire;
        if (::access(voisin.c_str(), X_OK) == 0)
            return voisin;
    }
    // Installed: in the installation's helpers folder, where its polkit action names it.
    if (const std::string auxiliaires = sdd::DonneDossierAuxiliairesProgramme(); !auxiliaires.empty())
        return auxiliaires + "/" + kNomAuxiliaire;
    return QUILLANE_CHEMIN_AUXILIAIRE_REGLAGES;
}

// Replaces the whole command, the leading "pkexec" included. The user name is still appended to it
// at each write.
void PrefsMacCocoa::MetsCommandeEcritureVerrouillee(std::vector<std::string> commande) {
    maCommandeVerrouillee = std::move(commande);
}

void PrefsMacCocoa::LisReglagesVerrouillays() {
    // Cleared before anything can fail, so a missing or unreadable file leads to the defaults and
    // not to values from an earlier read.
    mesReglagesVerrouillays.reset();
    // Taken before the content is read. If the file changes in between, the recorded signature is
    // the older one and the next RelisSiModifie reads it again.
    maSignatureVerrouille = SignatureFichier(monCheminVerrouille);
    if (!RoutinesFichier::FichierExiste(monCheminVerrouille))
        return;
    try {
        // Checked before the file is loaded into memory. A file of exactly 1048576 bytes still
        // passes.
        if (sdd::Fichier::TailleFichier(monCheminVerrouille) > kTailleMaxVerrouille)
            throw sdd::exceptions::ErreurDeserialisation(UniChaine("fichier trop volumineux"));
        sdd::TamponMemoire contenu(monCheminVerrouille);
        const Valeur tous = Valeur::DepuisJSON(contenu.Vue());
        if (!tous.EstDictionnaire())
            throw sdd::exceptions::ErreurDeserialisation(UniChaine("le contenu n’est pas un dictionnaire"));
        // The top level maps user names to dictionaries. A user without an entry, or with one of
        // another type, silently has no locked settings.
        const Valeur* utilisateur = tous.Cherche(UniChaine::DepuisUTF8(monNomUtilisateur));
        if (utilisateur && utilisateur->EstDictionnaire())
            mesReglagesVerrouillays = std::make_unique<Valeur>(*utilisateur);
    } catch (const sdd::exceptions::Exception& e) {
        // Not ours to repair: an administrator's file. The defaults apply.
        std::cerr << "Quillane : réglages verrouillés illisibles dans " << monCheminVerrouille.Natif() << " ("
                  << e.MessageComplet() << ") ; valeurs par défaut utilisées." << std::endl;
    }
}

// The pointer leads into mesReglagesVerrouillays and becomes invalid once that is reset or
// replaced. A value that is not a dictionary counts as absent, while an empty dictionary counts as
// present.
const Valeur* PrefsMacCocoa::DonneComplementsRecherche() const {
    if (!mesReglagesVerrouillays)
        return nullptr;
    const Valeur* complements = mesReglagesVerrouillays->Cherche(UniChaine("complementsRecherche"));
    return complements && complements->EstDictionnaire() ? complements : nullptr;
}

// Looks in the nested dictionary or at the top level, according to dansComplements. Any non-zero
// integer reads as true; a missing source, a missing key or another type gives defaut.
bool PrefsMacCocoa::LisBooleenVerrouille(const char* cle, bool defaut, bool dansComplements) const {
    const Valeur* source = dansComplements ? DonneComplementsRecherche() : mesReglagesVerrouillays.get();
    const Valeur* valeur = source ? source->Cherche(UniChaine(cle)) : nullptr;
    if (valeur && valeur->EstBooleen())
        return valeur->DonneBooleen();
    if (valeur && valeur->EstEntier())
        return valeur->DonneEntier() != 0;
    return defaut;
}

int PrefsMacCocoa::LisEntierVerrouille(const char* cle, bool dansComplements) const {
    const Valeur* source = dansComplements ? DonneComplementsRecherche() : mesReglagesVerrouillays.get();
    const Valeur* valeur = source ? source->Cherche(UniChaine(cle)) : nullptr;
    // The range is tested before the cast so that no value gets cut. For example 4294967297 would
    // otherwise shrink to 1 on usual platforms; here it falls through to 0.
    if (valeur && valeur->EstEntier() && valeur->DonneEntier() >= INT32_MIN &&
        valeur->DonneEntier() <= INT32_MAX)
        return static_cast<int>(valeur->DonneEntier());
    if (valeur && valeur->EstBooleen())
        return valeur->DonneBooleen() ? 1 : 0;
    return 0;
}

bool PrefsMacCocoa::DonneWikipediaFiltrerContenuAdulte() const {
    return LisBooleenVerrouille("wikipediaFiltrerContenuAdulte", false, false);
}

int PrefsMacCocoa::DonneDictionnairesFiltrerContenuAdulte() const {
    return LisEntierVerrouille("dictionnairesFiltrerContenuAdulte", false);
}

// With "complementsRecherche" a missing key reads false (the administrator chose the add-ons one by one);
// without it everything is allowed.
bool PrefsMacCocoa::DonneAccesRechercheWeb() const {
    return DonneComplementsRecherche() ? LisBooleenVerrouille("accesRechercheWeb", false, true) : true;
}

// Once complementsRecherche exists it alone decides, and the key at the top level is ignored. So
// {"wikipediaAccesPermis": true, "complementsRecherche": {}} gives false, whereas without the
// nested dictionary a missing key gives true.
bool PrefsMacCocoa::DonneWikipediaAccesPermis() const {
    if (DonneComplementsRecherche())
        return LisBooleenVerrouille("wikipediaAccesPermis", false, true);
    return LisBooleenVerrouille("wikipediaAccesPermis", true, false);
}

// Keeps the order and any duplicates of the list, and skips elements that are not text.
std::vector<UniChaine> PrefsMacCocoa::DonneComplementsUtilisateur() const {
    std::vector<UniChaine> complements;
    const Valeur* source = DonneComplementsRecherche();
    const Valeur* liste = source ? source->Cherche(UniChaine("complementsUtilisateur")) : nullptr;
    if (liste && liste->EstTableau())
        for (const Valeur& element : liste->DonneTableau())
            if (element.EstChaine())
                complements.push_back(element.DonneChaine());
    return complements;
}

// Without a readable value the result is 0, whether or not complementsRecherche exists, so absence
// has no separate meaning here as it does for the boolean accessors.
int PrefsMacCocoa::DonneMoteurRecherche() const {
    return LisEntierVerrouille("moteurRecherche", true);
}

int PrefsMacCocoa::DonneMoteurCartes() const {
    return LisEntierVerrouille("moteurCartes", true);
}

bool PrefsMacCocoa::DonneMoteurGDT() const {
    return DonneComplementsRecherche() ? LisBooleenVerrouille("moteurGDT", false, true) : true;
}

bool PrefsMacCocoa::DonneMoteurTermium() const {
    return DonneComplementsRecherche() ? LisBooleenVerrouille("moteurTermium", false, true) : true;
}

// Goes through the accessors so that each key has an explicit value, which lets the overlay
// replace stale ones in the tree. The nested dictionary is present even if the file has none, so
// this is not a copy of mesReglagesVerrouillays.
Valeur PrefsMacCocoa::DonneReglagesVerrouillaysEnVigueur() const {
    Valeur complements = Valeur::NouveauDictionnaire();
    complements[UniChaine("accesRechercheWeb")] = Valeur(DonneAccesRechercheWeb());
    complements[UniChaine("wikipediaAccesPermis")] = Valeur(DonneWikipediaAccesPermis());
    Valeur liste = Valeur::NouveauTableau();
    for (const UniChaine& complement : DonneComplementsUtilisateur())
        liste.Ajoute(Valeur(complement));
    complements[UniChaine("complementsUtilisateur")] = std::move(liste);
    complements[UniChaine("moteurRecherche")] = Valeur(DonneMoteurRecherche());
    complements[UniChaine("moteurCartes")] = Valeur(DonneMoteurCartes());
    complements[UniChaine("moteurGDT")] = Valeur(DonneMoteurGDT());
    complements[UniChaine("moteurTermium")] = Valeur(DonneMoteurTermium());
    Valeur dictionnaire = Valeur::NouveauDictionnaire();
    dictionnaire[UniChaine("wikipediaFiltrerContenuAdulte")] = Valeur(DonneWikipediaFiltrerContenuAdulte());
    dictionnaire[UniChaine("dictionnairesFiltrerContenuAdulte")] =
        Valeur(DonneDictionnairesFiltrerContenuAdulte());
    dictionnaire[UniChaine("complementsRecherche")] = std::move(complements);
    return dictionnaire;
}

// Works from mesReglagesVerrouillays, which must therefore be up to date first. It is used after
// an accepted write and after a refused one.
void PrefsMacCocoa::AppliqueReglagesVerrouillaysEnVigueur() {
    CopieValeursVerrouilleesDansPrefsLing();
    monArbre->Deserialise(DonneReglagesVerrouillaysEnVigueur());
}

// A null argument writes the settings already in force again. With nothing to write or no
// administrator unlock it returns false silently; later failures restore the values in force and
// show an alert.
bool PrefsMacCocoa::EcritReglagesVerrouillays(const Valeur* dictionnaire) {
    const Valeur* aEcrire = dictionnaire ? dictionnaire : mesReglagesVerrouillays.get();
    if (!aEcrire || !monAdministrateurADeverrouille)
        return false;

    UniChaine explication;
    if (!aEcrire->EstDictionnaire()) {
        explication = _Tr("Les réglages à enregistrer ne forment pas un dictionnaire.");
    } else {
        std::vector<std::string> argv = maCommandeVerrouillee;
        argv.push_back(monNomUtilisateur);
        std::string erreurs;
        // Only the user name travels as an argument; the settings themselves go in as JSON on the
        // process's input.
        const int statut = LanceProcessusAvecEntree(argv, aEcrire->EnJSON(false), nullptr, &erreurs);
        if (statut == 0) {
            // Memory follows the file only after success. The copy is made before the old value is
            // released, so dictionnaire may even point at the current settings.
            if (dictionnaire)
                mesReglagesVerrouillays = std::make_unique<Valeur>(*dictionnaire);
            // Records our own write, so that RelisSiModifie does not take it for an outside change
            // and reload everything.
            maSignatureVerrouille = SignatureFichier(monCheminVerrouille);
            AppliqueReglagesVerrouillaysEnVigueur();
            return true;
        }
        explication = TexteEchecVerrouille(statut, argv, erreurs);
    }
    explication += UniChaine(u"\n") + _Tr("Les réglages verrouillés précédents restent en vigueur.");
    // The tree and the linguistic preferences may hold the refused values: back to those in force.
    AppliqueReglagesVerrouillaysEnVigueur();
    // Shown last, so the tree and the linguistic preferences already hold the values in force when
    // the user sees the message.
    DAlerteDeleguay::DAlerteParDeleguay(
        DAlerteInfo(DAlerteInfo::kTypeDialogueErreur,
                    _Tr("Les réglages verrouillés n’ont pas pu être enregistrés."), explication));
    return false;
}
