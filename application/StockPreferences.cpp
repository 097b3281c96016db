/*
 * Keeps a dictionary of preferences in memory and reconciles it with a JSON file that others may
 * change meanwhile. Each change goes through Enregistre, which updates monCourant and adds to
 * mesOperations; after a reload, Rejoue rebuilds monCourant from maBase and that list. Synchronise
 * reloads if the file's signature differs, then writes monCourant and empties the list. The mutex
 * is not recursive: public methods take it, while the private helpers expect it to be held already
 * and must not call a public method that locks.
 */
#include "application/StockPreferences.h"

#include "fondrel/DossiersXdg.h"
#include "fondrel/EcritureAtomique.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/MiseDeCote.h"
#include "fondrel/TamponMemoire.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

using sdd::Valeur;

namespace {

void Avertis(const std::string& texte) {
    std::cerr << "Quillane : " << texte << std::endl;
}

// An empty path gives the root itself, so DonneAuChemin with an empty string returns the whole
// domain.
const Valeur* Cherche(const Valeur& racine, const StockPreferences::CheminCles& chemin) {
    const Valeur* courante = &racine;
    for (const UniChaine& composant : chemin) {
        courante = courante->Cherche(composant);
        if (!courante)
            return nullptr;
    }
    return courante;
}

} // namespace

UniChemin DonneDossierPreferences() {
    return sdd::DonneDossierTolvane(sdd::eDossierXdg::kConfiguration);
}

StockPreferences::StockPreferences(std::string domaine, UniChemin dossier)
    : monDomaine(std::move(domaine)), maBase(Valeur::NouveauDictionnaire()),
      monCourant(Valeur::NouveauDictionnaire()), mesDefauts(Valeur::NouveauDictionnaire()) {
    if (dossier.EstVide())
        dossier = DonneDossierPreferences();
    monChemin = dossier;
    // The path must be complete before ChargeFichier, which reads monChemin. The name is built
    // from the member because the parameter has been moved from: "com.tolvane.Quillane" gives
    // "com.tolvane.Quillane.json".
    monChemin.AjouteComposantChemin(UniChaine::DepuisUTF8(monDomaine + ".json"));
    std::lock_guard verrou(monVerrou);
    ChargeFichier();
    Rejoue();
}

StockPreferences::~StockPreferences() = default;

StockPreferences::CheminCles StockPreferences::DecoupeChemin(std::string_view chemin) {
    CheminCles composants;
    if (chemin.empty())
        return composants;
    std::size_t debut = 0;
    for (;;) {
        std::size_t point = chemin.find('.', debut);
        // At the last component point is npos, and substr cuts the oversized length at the end of
        // the text. Empty components are kept: "a..b" gives "a", "" and "b", and "a." gives "a"
        // and "".
        composants.push_back(UniChaine::DepuisUTF8(chemin.substr(debut, point - debut)));
        if (point == std::string_view::npos)
            break;
        debut = point + 1;
    }
    return composants;
}

// ---- Registration domain

void StockPreferences::EnregistreDefauts(const Valeur& defauts) {
    if (!defauts.EstDictionnaire())
        return;
    std::lock_guard verrou(monVerrou);
    // The receiver of FusionneAvec wins over its argument, here as in the other merges of this
    // class; swapping the two would let old defaults hide new ones.
    mesDefauts = defauts.FusionneAvec(mesDefauts);
}

Valeur StockPreferences::DonneDefauts() const {
    std::lock_guard verrou(monVerrou);
    return mesDefauts;
}

// ---- Reading

Valeur StockPreferences::DonneDictionnaire() const {
    std::lock_guard verrou(monVerrou);
    return monCourant;
}

Valeur StockPreferences::DonneRepresentation() const {
    std::lock_guard verrou(monVerrou);
    return monCourant.FusionneAvec(mesDefauts);
}

Valeur StockPreferences::Donne(const UniChaine& cle, bool avecDefauts) const {
    return DonneAuChemin(CheminCles{cle}, avecDefauts);
}

Valeur StockPreferences::DonneAuChemin(std::string_view chemin, bool avecDefauts) const {
    return DonneAuChemin(DecoupeChemin(chemin), avecDefauts);
}

Valeur StockPreferences::DonneAuChemin(const CheminCles& chemin, bool avecDefauts) const {
    std::lock_guard verrou(monVerrou);
    const Valeur* utilisateur = Cherche(monCourant, chemin);
    const Valeur* defaut = avecDefauts ? Cherche(mesDefauts, chemin) : nullptr;
    // With both sides present they are merged, so a dictionary the user has filled in part still
    // shows the defaults of its other keys. With stored {x: 1} and defaults {x: 0, y: 2}, the
    // reader gets {x: 1, y: 2}.
    if (utilisateur && defaut)
        return utilisateur->FusionneAvec(*defaut);
    if (utilisateur)
        return *utilisateur;
    return defaut ? *defaut : Valeur();
}

bool StockPreferences::Contient(const UniChaine& cle) const {
    std::lock_guard verrou(monVerrou);
    return monCourant.Cherche(cle) != nullptr;
}

// ---- Changes

void StockPreferences::Mets(const UniChaine& cle, Valeur valeur) {
    MetsAuChemin(CheminCles{cle}, std::move(valeur));
}

void StockPreferences::MetsAuChemin(std::string_view chemin, Valeur valeur) {
    MetsAuChemin(DecoupeChemin(chemin), std::move(valeur));
}

void StockPreferences::MetsAuChemin(const CheminCles& chemin, Valeur valeur) {
    // An empty path has no last component, which Applique needs for a removal, and a set would
    // replace the root.
    if (chemin.empty())
        return;
    std::lock_guard verrou(monVerrou);
    // Braced initialisers are evaluated from left to right, so EstNul is read before the value is
    // moved away.
    Enregistre({valeur.EstNul() ? kRetire : kMets, chemin, std::move(valeur)});
}

void StockPreferences::Fusionne(const UniChaine& cle, Valeur valeur) {
    std::lock_guard verrou(monVerrou);
    Enregistre({valeur.EstNul() ? kRetire : kFusionne, CheminCles{cle}, std::move(valeur)});
}

bool StockPreferences::Retire(const UniChaine& cle) {
    return RetireAuChemin(CheminCles{cle});
}

bool StockPreferences::RetireAuChemin(std::string_view chemin) {
    return RetireAuChemin(DecoupeChemin(chemin));
}

bool StockPreferences::RetireAuChemin(const CheminCles& chemin) {
    if (chemin.empty())
        return false;
    std::lock_guard verrou(monVerrou);
    // The search covers the user domain alone: a key known just from the defaults gives false, and
    // its default stays visible to readers.
    if (!Cherche(monCourant, chemin))
        return false;
    Enregistre({kRetire, chemin, Valeur()});
    return true;
}

bool StockPreferences::AModificationsEnAttente() const {
    std::lock_guard verrou(monVerrou);
    return !mesOperations.empty();
}

// Tries the change on a copy and compares, which spares each caller its own test for a change
// without effect. It keeps the rule that monCourant equals maBase with mesOperations applied in
// order.
void StockPreferences::Enregistre(Operation operation) {
    Valeur essai = monCourant;
    Applique(essai, operation);
    if (essai == monCourant)
        return; // nothing would change: nothing to write
    monCourant = std::move(essai);
    // A set or a removal makes the earlier changes at or below its path useless.
    if (operation.type != kFusionne)
        std::erase_if(mesOperations, [&](const Operation& precedente) {
            // An earlier operation is dropped when its path begins with the new one. Setting "a"
            // drops pending changes to "a" and "a.b"; setting "a.b" keeps one on "a", which still
            // matters for its other keys. A merge drops nothing, because its result depends on
            // what came before.
            const CheminCles& p = precedente.chemin;
            return p.size() >= operation.chemin.size() &&
                   std::equal(operation.chemin.begin(), operation.chemin.end(), p.begin());
        });
    mesOperations.push_back(std::move(operation));
}

bool StockPreferences::Applique(Valeur& dictionnaire, const Operation& operation) {
    const CheminCles& chemin = operation.chemin;
    Valeur* courante = &dictionnaire;
    if (operation.type == kRetire) {
        // A removal walks to the parent of the last key without creating anything on the way; a
        // missing step means there is nothing to remove.
        for (std::size_t i = 0; i + 1 < chemin.size(); ++i) {
            courante = courante->Cherche(chemin[i]);
            if (!courante)
                return false;
        }
        return courante->Retire(chemin.back());
    }
    for (const UniChaine& composant : chemin) {
        // A value in the way is replaced by a dictionary: setting "a.b" to 1 where "a" holds 5
        // gives {a: {b: 1}}, and the 5 is lost.
        if (!courante->EstDictionnaire())
            *courante = Valeur::NouveauDictionnaire();
        courante = &(*courante)[composant];
    }
    if (operation.type == kFusionne && courante->EstDictionnaire() && operation.valeur.EstDictionnaire())
        *courante = operation.valeur.FusionneAvec(*courante);
    else
        *courante = operation.valeur;
    return true;
}

void StockPreferences::Rejoue() {
    // Starts again from the file's content, so entries changed there by others survive unless a
    // pending operation touches them. The order of the list counts: a merge of {x: 1} into "k"
    // followed by a set of "k.x" to 2 must end with 2.
    monCourant = maBase;
    for (const Operation& operation : mesOperations)
        Applique(monCourant, operation);
}

// ---- Disk

StockPreferences::Signature StockPreferences::LisSignature() const {
    Signature signature;
    struct stat etat {};
    // A failed stat gives the default signature, so two readings without a file compare equal and
    // cause no reload.
    if (::stat(monChemin.Natif().c_str(), &etat) != 0)
        return signature;
    signature.existe = true;
    signature.peripherique = etat.st_dev;
    signature.inode = etat.st_ino;
    signature.taille = etat.st_size;
    signature.secondes = etat.st_mtim.tv_sec;
    signature.nanosecondes = etat.st_mtim.tv_nsec;
    return signature;
}

void StockPreferences::ChargeFichier() {
    // Taken before the content is read: if the file changes during the reading, the next
    // comparison finds a difference and loads it again.
    maSignature = LisSignature();
    maBase = Valeur::NouveauDictionnaire();
    // Each load lifts the block, which is how a repaired file becomes writable again.
    monEcritureBloquee = false;
    if (!maSignature.existe)
        return;
    // The size is tested before the file is brought into memory; a file of exactly 33,554,432
    // bytes is still read.
    if (maSignature.taille > kTailleMaxFichier) {
        MetsDeCote("fichier trop volumineux");
        return;
    }
    try {
        sdd::TamponMemoire contenu(monChemin);
        Valeur lue = Valeur::DepuisJSON(contenu.Vue());
        if (!lue.EstDictionnaire()) {
            MetsDeCote(std::string("le contenu n’est pas un dictionnaire mais ") +
                       sdd::NomType(lue.DonneType()));
            return;
        }
        maBase = std::move(lue);
    } catch (const sdd::exceptions::ErreurFichier& e) {
        // Unreadable (permissions, a folder in the way): never overwritten, left where it is.
        Avertis("fichier de préférences illisible " + monChemin.Natif() + " (" + e.DonneMessage().EnUTF8() +
                ") ; valeurs par défaut utilisées, rien ne sera écrit.");
        monEcritureBloquee = true;
    } catch (const sdd::exceptions::Exception& e) {
        MetsDeCote(e.MessageComplet().EnUTF8());
    }
}

void StockPreferences::MetsDeCote(const std::string& raison) {
    const std::string natif = monChemin.Natif();
    int erreur = 0;
    const std::string cible = sdd::MetsFichierDeCote(natif, &erreur);
    maBase = Valeur::NouveauDictionnaire();
    if (!cible.empty()) {
        monCheminMisDeCote = UniChemin::DepuisNatif(cible);
        // The file has just moved away, so the signature is taken again; otherwise the next
        // Synchronise would see a change and reload for nothing. In the other branch the damaged
        // file's signature stays, and the block lasts until that signature changes.
        maSignature = LisSignature();
        Avertis("fichier de préférences endommagé " + natif + " (" + raison + ") ; conservé sous " + cible +
                ", valeurs par défaut utilisées.");
    } else {
        monEcritureBloquee = true;
        Avertis("fichier de préférences endommagé " + natif + " (" + raison +
                ") ; impossible de le mettre de côté (" + sdd::TexteErreurSysteme(erreur) +
                "), valeurs par défaut utilisées, rien ne sera écrit.");
    }
}

bool StockPreferences::RelisSiModifie() {
    std::lock_guard verrou(monVerrou);
    if (LisSignature() == maSignature)
        return false;
    ChargeFichier();
    Rejoue();
    return true;
}

bool StockPreferences::Synchronise() {
    std::lock_guard verrou(monVerrou);
    // Reloading comes before the test of the block, because ChargeFichier is what can lift it.
    if (LisSignature() != maSignature) {
        ChargeFichier();
        Rejoue();
    }
    if (monEcritureBloquee)
        return false;
    if (mesOperations.empty())
        return true;
    try {
        const UniChemin dossier = monChemin.DonneParent();
        if (!RoutinesFichier::DossierExiste(dossier)) {
            // The parents are created first, then the last folder by mkdir to give it its own
            // mode. EEXIST is accepted, since another process may have created it after the test.
            sdd::CreeDossier(dossier.DonneParent(), true);
            // The user's preferences are nobody else's business.
            if (::mkdir(dossier.Natif().c_str(), 0700) != 0 && errno != EEXIST)
                sdd::LanceErreurFichier("Création du dossier impossible", dossier, errno);
        }
        // The whole dictionary is written, with the entries read from the file as well as the
        // pending changes.
        sdd::EcritFichierAtomique(monChemin, monCourant.EnJSON(true) + "\n");
    } catch (const sdd::exceptions::Exception& e) {
        Avertis("préférences non enregistrées dans " + monChemin.Natif() + " : " +
                e.MessageComplet().EnUTF8());
        // The pending operations and maBase are untouched here, so a later call tries the same
        // changes again.
        return false;
    }
    // After a successful write the current state becomes the base for later replays, and the new
    // signature keeps our own write from passing for a foreign change.
    maBase = monCourant;
    mesOperations.clear();
    maSignature = LisSignature();
    return true;
}

bool StockPreferences::EstEcritureBloquee() const {
    std::lock_guard verrou(monVerrou);
    return monEcritureBloquee;
}

UniChemin StockPreferences::DonneCheminMisDeCote() const {
    std::lock_guard verrou(monVerrou);
    return monCheminMisDeCote;
}
