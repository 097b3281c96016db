// The document's state: what the user decided about a document (identities ignored, ranges ignored
// one by one, variant sets ignored, languages to correct) written to its file of the document cache
// and read back when the same document is corrected again; and the remembered ranges that follow the
// text.
//
// File: int32 version 2, then four sections, each with its own int32 version:
//   1 (v3) identities ignored: int32 G sections; each: int32 stored section (section + 1), int32 F
//     filters; each: filter key string, int64 N identities; each: the identity in its own block, int32
//     stored state (state + 1, always 3);
//   2 (v2) remembered ranges: one byte, 1 when the store holds anything, then its archive;
//   3 (v2) variant sets ignored: int64 N, then each set as the engine writes it;
//   4 (v1) languages to correct: int32 mask (6, all, stored as 0); absent from version 1 files.
// Integers are little-endian; counts and lengths read are checked against the bytes left before
// anything is allocated, and the reader stops at the first error keeping what it read before.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/EntiersBruts.h"
#include "application/DocumentAppli.h"
#include "application/DocumentCorrige.h"
#include "application/Prefs.h"
#include "application/StockagesPrefs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DetectionVariante.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "fondrel/Exceptions.h"
#include "fondrel/Fichier.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/Horloge.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/JeuDeVariantes.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"

#include <map>
#include <string>

namespace {

// Keeps a document's ignore decisions usable across edits and sessions. The save and load methods
// find the document's identifier, open its cache file through OuvreEtatDocument, then run the
// section writers or readers in one fixed order. The sections carry no length by which a reader
// could skip one, so an error in one ends the load. Ranges read back wait in mesPhrasesRelues
// beside the sentences they were taken from. RealigneIgnores must run before the sentences are
// laid again and RealignePlagesApresReetalement after it. monEtatModifie records that memory has
// moved away from the last save.
constexpr std::int32_t kVersionIdentites = 3;
constexpr std::int32_t kVersionPlages = 2;
constexpr std::int32_t kVersionJeux = 2;
constexpr std::int32_t kVersionLangues = 1;

// The sentences of records, laid end to end from 0 with their separators.
template <class Donne> ListePhrasesEtPos PhrasesDe(int nombre, Donne donne) {
    // Takes an index-to-record function, so the same code serves the live flow and vectors of old
    // records. Records of lengths 12 and 8, separators included, get positions 0 and 12. The
    // records must be non-null.
    ListePhrasesEtPos phrases;
    phrases.reserve(static_cast<std::size_t>(std::max(nombre, 0)));
    std::int32_t position = 0;
    for (int i = 0; i < nombre; ++i) {
        const Affichage* r = donne(i);
        phrases.push_back(PhraseEtPos{r->DonneTexte(), position});
        position += r->DonneLongueur(true);
    }
    return phrases;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Remembered ranges

void CtrlCorrecteurImpl::MemoriseDetectionIgnoree(Detection* detection) {
    monEtatModifie = true;
    monCtrlIgnorees->AjouteDetection(CtrlDetectionsIgnorees::CleDe(detection));
}

void CtrlCorrecteurImpl::OublieDetectionIgnoree(Detection* detection) {
    monEtatModifie = true;
    monCtrlIgnorees->RetireDetection(CtrlDetectionsIgnorees::CleDe(detection));
}

bool CtrlCorrecteurImpl::EstDetectionIgnoreeMemorisee(Detection* detection) const {
    // The store is asked first whether it has current ranges, so no key is built for the detection
    // when there is nothing to match.
    return monCtrlIgnorees->ADesPlagesCourantes() &&
           monCtrlIgnorees->ContientDetection(CtrlDetectionsIgnorees::CleDe(detection));
}

bool CtrlCorrecteurImpl::EstDetectionIgnoreeMemorisee(const ElementLDD* rangee) const {
    // Reading a detection's range does not change it.
    auto* detection = dynamic_cast<Detection*>(const_cast<ElementLDD*>(rangee));
    // A null row, or a row of the list that is not a Detection, such as a heading, gives false.
    return detection && EstDetectionIgnoreeMemorisee(detection);
}

void CtrlCorrecteurImpl::DecalePlagesIgnorees(int debut, int fin, int longueur) {
    // The last argument is the change in length, not the new length. Replacing 10 to 14 by 6
    // characters passes 6 - (14 - 10) = 2, and deleting the same range passes -4.
    monCtrlIgnorees->DecaleApresRemplacement(debut, fin, longueur - (fin - debut));
}

ListePhrasesEtPos CtrlCorrecteurImpl::DonnePhrasesCourantes() const {
    return PhrasesDe(monFlux->DonneNombrePhrases(), [this](int i) { return monFlux->DonnePhrase(i); });
}

void CtrlCorrecteurImpl::RealigneIgnores(const std::vector<Affichage*>& anciennes) {
    // The old sentences are taken now: the laying that follows re-uses or frees their records.
    mesPhrasesAvantReetalement.reset();
    // Sentences read from the file win over the old records, because the ranges just loaded were
    // measured against them. If neither case applies, nothing stays pending and
    // RealignePlagesApresReetalement returns at once.
    if (!mesPhrasesRelues.empty()) {
        mesPhrasesAvantReetalement = std::make_unique<ListePhrasesEtPos>(std::move(mesPhrasesRelues));
        // Emptiness is the sign that no ranges from the file are waiting, both here and in
        // EcrisPlagesMemorisees, so the list is emptied explicitly after the move.
        mesPhrasesRelues.clear();
        mesPhrasesAvantDepuisFichier = true;
    } else if (monCtrlIgnorees->ADesPlagesCourantes() && !anciennes.empty()) {
        mesPhrasesAvantReetalement =
            std::make_unique<ListePhrasesEtPos>(PhrasesDe(static_cast<int>(anciennes.size()), [&](int i) {
                return anciennes[static_cast<std::size_t>(i)];
            }));
        mesPhrasesAvantDepuisFichier = false;
    }
}

void CtrlCorrecteurImpl::RealignePlagesApresReetalement() {
    if (!mesPhrasesAvantReetalement)
        return;
    // Moving the list into a local consumes it: a second call does nothing until RealigneIgnores
    // prepares another one, even if the realignment throws.
    const std::unique_ptr<ListePhrasesEtPos> anciennes = std::move(mesPhrasesAvantReetalement);
    // Only the number of ranges is compared, so a realignment that moves ranges without losing or
    // adding one does not mark the state as modified.
    const std::size_t avant = monCtrlIgnorees->DonnePlages().size();
    monCtrlIgnorees->Realigne(*anciennes, DonnePhrasesCourantes(), mesPhrasesAvantDepuisFichier);
    if (monCtrlIgnorees->DonnePlages().size() != avant)
        monEtatModifie = true;
}

void CtrlCorrecteurImpl::ArchivePlagesRetirees(const std::vector<Affichage*>& phrases, int debut) {
    // PhrasesDe counts from 0, so the positions are shifted by debut afterwards to sit where the
    // sentences stood in the text. With debut 100 and lengths 12 and 8, they become 100 and 112.
    ListePhrasesEtPos aCote = PhrasesDe(static_cast<int>(phrases.size()),
                                        [&](int i) { return phrases[static_cast<std::size_t>(i)]; });
    for (PhraseEtPos& p : aCote)
        p.position += debut;
    monCtrlIgnorees->MetsDeCote(aCote);
}

// ---------------------------------------------------------------------------------------------------
// The document's file

UniChemin CtrlCorrecteurImpl::DonneDossierCache() const {
    // A folder set on this controller takes precedence over the one from the shared settings.
    if (!monDossierCache.DonneChaine().EstVide())
        return monDossierCache;
    return PrefsLingPub::Commun()->DonneDossierCacheDocuments(false);
}

GestionnaireSignetsFichier* CtrlCorrecteurImpl::DonneSignets() {
    // Built on first use. When the settings are not a Prefs, mesDefautsSignets stays null and the
    // manager is given a null pointer. It receives only a raw pointer, so ownership of the
    // defaults remains here.
    if (!mesSignets) {
        if (auto* prefs = dynamic_cast<Prefs*>(mesReglages))
            mesDefautsSignets = std::make_unique<DefautsUtilisateurPrefs>(*prefs);
        mesSignets = std::make_unique<GestionnaireSignetsFichier>(mesDefautsSignets.get());
    }
    return mesSignets.get();
}

std::unique_ptr<IdentificateurDocument> CtrlCorrecteurImpl::DonneIdentificateurDocument() {
    // Identifiers are tried in order: the one the bookmarks hold for the path, the document's own,
    // then the path as plain text. Changing this order would make existing state files unreachable
    // under their former identifier. Null means that the document cannot be identified, and no
    // state is then read or written for it.
    if (!monDocumentCorrige)
        return nullptr;
    const UniChaine chemin = monDocumentCorrige->DonneCheminDocument();
    if (!chemin.EstVide()) {
        GestionnaireSignetsFichier* signets = DonneSignets();
        const UniChemin fichier(chemin);
        // The bookmark is added before the lookup, so a file met for the first time can already
        // get its identifier from it. This happens on reading as well as on writing.
        if (!signets->Existe(fichier))
            signets->Ajoute(fichier);
        const UniChaine id = signets->IdentificateurAvecChemin(fichier);
        if (!id.EstVide())
            return std::unique_ptr<IdentificateurDocument>(
                IdentificateurDocument::CreePourChemin(UniChemin(id)));
    }
    if (monDocument) {
        std::unique_ptr<IdentificateurDocument> id(
            IdentificateurDocument::CreePourChaine(monDocument->DonneIdentificateur()));
        if (!id->EstVide())
            return id;
    }
    if (!chemin.EstVide())
        return std::unique_ptr<IdentificateurDocument>(IdentificateurDocument::CreePourChaine(chemin));
    return nullptr;
}

std::unique_ptr<CacheDocuments::Document> CtrlCorrecteurImpl::OuvreEtatDocument(int mode) {
    const std::unique_ptr<IdentificateurDocument> id = DonneIdentificateurDocument();
    if (!id || id->EstVide())
        return nullptr;
    const UniChemin dossier = DonneDossierCache();
    // The cache object is kept between calls and replaced only when the folder has changed.
    if (!monCache || !(monCache->DonneDossier() == dossier)) {
        // Reading makes no folder; writing does.
        if (mode == CacheDocuments::kLecture && !RoutinesFichier::DossierExiste(dossier))
            return nullptr;
        monCache = std::make_unique<CacheDocuments>(dossier);
    }
    return monCache->OuvreDocument(*id, mode);
}

void CtrlCorrecteurImpl::SauvegardeEtatDocument(bool elaguer) {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    if (!prefs->DonneConserveEtatsDocuments())
        return;
    // Declared outside the try block so that the handler can still reach it and abandon a
    // half-written document.
    std::unique_ptr<CacheDocuments::Document> document;
    try {
        monTempsSauvegardeEtat = DonneTempsAbsolu(1);
        monEtatModifie = false;
        document = OuvreEtatDocument(CacheDocuments::kEcriture);
        if (document) {
            sdd::FluxSortie& flux = document->DonneSortie();
            // The order of these writes is the file format: ChargeEtatDocument reads in the same
            // sequence. A new section has to go at the end, under a higher file version.
            EcrisEntier<std::int32_t>(flux, kVersionFichierEtat);
            EcrisIdentitesIgnorees(flux);
            EcrisPlagesMemorisees(flux);
            EcrisJeuxDeVariantesIgnores(flux);
            EcrisLanguesACorriger(flux);
            document->Ferme();
        }
        // Without an identifier OuvreEtatDocument returns before making the cache, yet pruning can
        // still be asked for. The cache is then made here, but only over a folder that already
        // exists.
        if (elaguer && !monCache && RoutinesFichier::DossierExiste(DonneDossierCache()))
            monCache = std::make_unique<CacheDocuments>(DonneDossierCache());
        if (elaguer && monCache) {
            const int megaoctets = prefs->DonneTailleCacheDocuments();
            // A setting of 0 or less counts as one megabyte. Megabytes are decimal: 50 gives
            // 50,000,000 bytes.
            monCache->LimiteTaille(static_cast<std::uint64_t>(std::max(megaoctets, 1)) * 1000000u);
            // Runs after the size limit, so the list of identifiers to keep no longer holds
            // documents that the limit has just removed.
            DonneSignets()->EnleveTousSauf(monCache->DonneIdentificateurs());
        }
    } catch (...) {
        // The former file stays whole; the next save tries again.
        if (document)
            document->Abandonne();
    }
}

void CtrlCorrecteurImpl::ChargeEtatDocument() {
    if (!PrefsLingPub::Commun()->DonneConserveEtatsDocuments())
        return;
    try {
        const std::unique_ptr<CacheDocuments::Document> document =
            OuvreEtatDocument(CacheDocuments::kLecture);
        if (!document)
            return;
        sdd::TamponMemoire& entree = document->DonneEntree();
        const std::int32_t version = LisEntier<std::int32_t>(entree);
        // This throw, like those of the section readers, is caught a few lines below and does not
        // reach the caller.
        if (version != 1 && version != 2)
            throw -1;
        LisIdentitesIgnorees(entree);
        LisPlagesMemorisees(entree);
        LisJeuxDeVariantesIgnores(entree);
        // For a version 1 file mesLanguesACorriger keeps its present value.
        if (version >= 2)
            LisLanguesACorriger(entree);
    } catch (...) {
        // A damaged or foreign file: what was read before stays.
    }
}

void CtrlCorrecteurImpl::OublieEtatDocument() {
    // Resets memory only; the document's file is left as it is.
    mesEtatsIdentite.clear();
    // The groups of identical cases took their state from those identities; their cases went with the
    // sentences.
    mesGroupes.clear();
    mesJeuxDeVariantes.clear();
    monCtrlIgnorees->Vide();
    mesPhrasesRelues.clear();
    mesPhrasesAvantReetalement.reset();
    // 6 is French (2) plus English (4), the default when no narrower choice was made.
    mesLanguesACorriger = 6;
    monLanguesChangees = false;
    // Forgetting does not count as a change to be saved.
    monEtatModifie = false;
}

std::uint32_t CtrlCorrecteurImpl::DonneMasqueLanguesInstallees() const {
    // A non-zero field overrides the settings. Otherwise the mask is built from the available
    // languages: 2 for French alone, 6 for both, 0 for neither.
    if (monMasqueLanguesInstallees != 0)
        return monMasqueLanguesInstallees;
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    return (prefs->EstLangueDisponible(kFrancais) ? 2u : 0u) |
           (prefs->EstLangueDisponible(kAnglais) ? 4u : 0u);
}

// ---- Section 1: identities ignored

void CtrlCorrecteurImpl::EcrisIdentitesIgnorees(sdd::FluxSortie& flux) {
    EcrisEntier<std::int32_t>(flux, kVersionIdentites);
    // Stored section -> filter -> identities, in the table's order.
    std::map<std::int32_t, std::map<const Prisme*, std::vector<const IdentiteDetection*>>> groupes;
    // Only state 2, ignored, is kept. Grouping comes first because each count is written ahead of
    // its items. Categories 0 to 12 become codes 1 to 13 and others 0, so category 4 is stored as
    // 5.
    for (const auto& [cle, etat] : mesEtatsIdentite)
        if (etat == 2)
            groupes[cle.categorie >= 0 && cle.categorie <= 12 ? cle.categorie + 1 : 0][cle.filtre].push_back(
                &cle.identite);
    EcrisEntier<std::int32_t>(flux, static_cast<std::int32_t>(groupes.size()));
    for (const auto& [code, filtres] : groupes) {
        EcrisEntier<std::int32_t>(flux, code);
        EcrisEntier<std::int32_t>(flux, static_cast<std::int32_t>(filtres.size()));
        for (const auto& [filtre, identites] : filtres) {
            CtrlDetectionsIgnorees::EcrisFiltre(flux, filtre);
            EcrisEntier<std::int64_t>(flux, static_cast<std::int64_t>(identites.size()));
            for (const IdentiteDetection* identite : identites) {
                sdd::FluxSortie bloc;
                identite->Serialise(bloc, nullptr);
                EcrisTamponMemoire(flux, bloc.DonneTampon());
                EcrisEntier<std::int32_t>(flux, 2 + 1);
            }
        }
    }
}

void CtrlCorrecteurImpl::LisIdentitesIgnorees(sdd::TamponMemoire& entree) {
    if (LisEntier<std::int32_t>(entree) != kVersionIdentites)
        throw -1;
    // The 8 is the least a section can occupy: its code and its filter count, four bytes each.
    // Likewise, the 9 below is an eight-byte count plus at least one byte of key, and the 5 is a
    // four-byte state plus at least one byte of identity.
    const std::uint64_t sections =
        VerifieCompteLu(LisEntier<std::int32_t>(entree), entree, 8, "état du document : sections");
    for (std::uint64_t g = 0; g < sections; ++g) {
        const std::int32_t code = LisEntier<std::int32_t>(entree);
        // Undoes the shift made on writing: 5 gives section 4. Code 0 and codes above 13 give -1,
        // whose identities are read but not kept.
        const std::int32_t section = code >= 1 && code <= 13 ? code - 1 : -1;
        const std::uint64_t filtres =
            VerifieCompteLu(LisEntier<std::int32_t>(entree), entree, 9, "état du document : filtres");
        for (std::uint64_t f = 0; f < filtres; ++f) {
            const Prisme* filtre = CtrlDetectionsIgnorees::LisFiltre(entree);
            const std::uint64_t nombre =
                VerifieCompteLu(LisEntier<std::int64_t>(entree), entree, 5, "état du document : identités");
            for (std::uint64_t i = 0; i < nombre; ++i) {
                // The identity is decoded from its own buffer, so a decoder that leaves bytes
                // unread does not displace the state that follows in the main stream.
                sdd::TamponMemoire bloc;
                LisTamponMemoire(entree, bloc);
                CleNoeudDM cle;
                cle.categorie = section;
                cle.filtre = filtre;
                cle.identite.Deserialise(bloc, nullptr);
                const std::int32_t etat = LisEntier<std::int32_t>(entree);
                // The test comes after the whole entry has been read, which keeps the stream
                // aligned when an entry is dropped. emplace leaves an identity already in the
                // table untouched.
                if (section >= 0 && cle.identite.maLangue != 0 && etat == 2 + 1)
                    mesEtatsIdentite.emplace(std::move(cle), 2);
            }
        }
    }
}

// ---- Section 2: remembered ranges

void CtrlCorrecteurImpl::EcrisPlagesMemorisees(sdd::FluxSortie& flux) {
    EcrisEntier<std::int32_t>(flux, kVersionPlages);
    // Ranges read from the file and not yet realigned are written back as they were read.
    const bool enAttente = !mesPhrasesRelues.empty();
    // Waiting ranges belong with the sentences from the file. Writing them with the current
    // sentences would tie their positions to a text they were not measured on.
    const bool donnees = monCtrlIgnorees->ADesDonnees() || enAttente;
    flux.EcrisOctet(donnees ? 1 : 0);
    if (donnees)
        monCtrlIgnorees->Ecris(flux, enAttente ? mesPhrasesRelues : DonnePhrasesCourantes());
}

void CtrlCorrecteurImpl::LisPlagesMemorisees(sdd::TamponMemoire& entree) {
    if (LisEntier<std::int32_t>(entree) != kVersionPlages)
        throw -1;
    // With a zero byte no archive follows and nothing more is read. Otherwise Lis fills the store
    // and mesPhrasesRelues together, and the latter waits for RealigneIgnores.
    if (entree.LisOctet() != 0)
        monCtrlIgnorees->Lis(entree, mesPhrasesRelues);
}

// ---- Section 3: variant sets ignored

void CtrlCorrecteurImpl::EcrisJeuxDeVariantesIgnores(sdd::FluxSortie& flux) {
    EcrisEntier<std::int32_t>(flux, kVersionJeux);
    std::vector<const JeuDeVariantes*> ignores;
    // The sets are collected before anything is written, because their count precedes them. Rows
    // in another state, and entries with a null set or row, are left out.
    for (const auto& [jeu, rangee] : mesJeuxDeVariantes)
        if (jeu && rangee && rangee->DonneEtat() == 2)
            ignores.push_back(jeu);
    EcrisEntier<std::int64_t>(flux, static_cast<std::int64_t>(ignores.size()));
    for (const JeuDeVariantes* jeu : ignores)
        jeu->Ecris(flux);
}

void CtrlCorrecteurImpl::LisJeuxDeVariantesIgnores(sdd::TamponMemoire& entree) {
    if (LisEntier<std::int32_t>(entree) != kVersionJeux)
        throw -1;
    const std::uint64_t nombre =
        VerifieCompteLu(LisEntier<std::int64_t>(entree), entree, 1, "état du document : jeux de variantes");
    for (std::uint64_t i = 0; i < nombre; ++i) {
        const JeuDeVariantes* jeu = monFlux->DonneMoteur().LisJeuDeVariantes(entree);
        // A set the engine returns as null is skipped, and the loop goes on to the next.
        if (!jeu)
            continue;
        // Indexing creates an empty row when the set is new to the table, which is then filled. A
        // set already present keeps its row and only changes state, so a repeated set causes no
        // second row.
        auto& rangee = mesJeuxDeVariantes[jeu];
        if (!rangee)
            rangee = std::make_unique<DetectionJeuDeVariantes>(jeu);
        rangee->MetsEtat(2, false, false);
    }
}

// ---- Section 4: languages to correct

void CtrlCorrecteurImpl::EcrisLanguesACorriger(sdd::FluxSortie& flux) {
    EcrisEntier<std::int32_t>(flux, kVersionLangues);
    // The default is stored as 0, which the reader takes as no choice made; French alone is stored
    // as 2.
    EcrisEntier<std::int32_t>(flux,
                              mesLanguesACorriger == 6 ? 0 : static_cast<std::int32_t>(mesLanguesACorriger));
}

void CtrlCorrecteurImpl::LisLanguesACorriger(sdd::TamponMemoire& entree) {
    if (LisEntier<std::int32_t>(entree) != kVersionLangues)
        throw -1;
    const auto masque = static_cast<std::uint32_t>(LisEntier<std::int32_t>(entree));
    // The mask is taken only if it is non-zero, has no bits beyond 2 and 4, and shares a language
    // with those installed. With French alone installed, 4 is refused because 4 & 2 is 0, while 6
    // is accepted whole. A refused mask leaves the present choice in place without an error.
    if (masque != 0 && (masque & ~6u) == 0 && (masque & DonneMasqueLanguesInstallees()) != 0)
        mesLanguesACorriger = masque;
}
