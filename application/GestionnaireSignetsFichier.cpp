/*
 * Keeps a saved list of files that can be found again after a rename, a move or a replacement.
 * Lookups go through IndexAvecChemin, which parses the stored elements, resolves them against the
 * disk, rewrites or drops them, and saves; adding, removing and reading an identifier all start
 * from it. The list and its "needs saving" flag are the shared state: a change to the list sets
 * the flag, and Sauvegarde writes only when it is set. The last class forwards its calls to the
 * one that holds the list.
 */
#include "application/GestionnaireSignetsFichier.h"

#include "application/IdentificateurDocument.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Exceptions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

using sdd::Valeur;

namespace {

const UniChaine kCleSignet("Signet");
const UniChaine kCleIdentificateur("Identificateur");
// Written into new records and used as the highest version accepted on reading.
constexpr std::int64_t kVersionSignet = 1;

// What tells one file from another on the same machine.
struct Identite {
    std::uint64_t peripherique = 0;
    std::uint64_t inode = 0;
    // When false, the two fields below mean nothing and MemeFichier ignores them.
    bool naissanceConnue = false;
    std::int64_t naissanceSecondes = 0;
    std::uint32_t naissanceNanosecondes = 0;
};

bool MemeFichier(const Identite& a, const Identite& b) {
    if (a.peripherique != b.peripherique || a.inode != b.inode)
        return false;
    // A reused inode has a new birth time; without one on either side, device and inode decide.
    if (a.naissanceConnue && b.naissanceConnue)
        return a.naissanceSecondes == b.naissanceSecondes &&
               a.naissanceNanosecondes == b.naissanceNanosecondes;
    return true;
}

Identite IdentiteDe(const struct statx& infos) {
    Identite identite;
    // Joined into one number in the form of stat's st_dev, because ChercheParIdentite compares the
    // two directly.
    identite.peripherique = makedev(infos.stx_dev_major, infos.stx_dev_minor);
    identite.inode = infos.stx_ino;
    // The mask says what the file system really supplied; asking statx for a birth time does not
    // guarantee one.
    if (infos.stx_mask & STATX_BTIME) {
        identite.naissanceConnue = true;
        identite.naissanceSecondes = infos.stx_btime.tv_sec;
        identite.naissanceNanosecondes = infos.stx_btime.tv_nsec;
    }
    return identite;
}

// Of the file the path leads to (links followed); none when it cannot be read.
std::optional<Identite> LisIdentite(const std::string& chemin) {
    struct statx infos {};
    // The inode is required, the birth time is not: without an inode there is no identity to
    // compare.
    if (::statx(AT_FDCWD, chemin.c_str(), 0, STATX_INO | STATX_BTIME, &infos) != 0 ||
        !(infos.stx_mask & STATX_INO))
        return std::nullopt;
    return IdentiteDe(infos);
}

// Absolute, without "." and ".." nor a trailing "/"; links are not resolved.
std::string Standardise(const UniChemin& chemin) {
    std::filesystem::path p(chemin.Natif());
    if (p.is_relative()) {
        std::error_code erreur;
        const std::filesystem::path courant = std::filesystem::current_path(erreur);
        if (!erreur)
            p = courant / p;
    }
    // Works on the text alone, so the file need not exist: "/a/./b/../c/" becomes "/a/c/", and the
    // loop then leaves "/a/c". The size test keeps the root "/" whole.
    std::string texte = p.lexically_normal().string();
    while (texte.size() > 1 && texte.back() == '/')
        texte.pop_back();
    return texte;
}

// "/a/t.txt" gives "/a" and "/t.txt" gives "/". A path without a slash gives an empty string,
// which ChercheParIdentite skips.
std::string DossierDe(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return std::string();
    return barre == 0 ? std::string("/") : chemin.substr(0, barre);
}

// ---- Records --------------------------------------------------------------------------------------

struct Enregistrement {
    std::string chemin;
    std::optional<Identite> identite; // none in records that predate it
};

// IndexAvecChemin compares this text with the stored one to detect a change, so an unchanged path
// and identity must give the same text each time.
UniChaine TexteSignet(const std::string& chemin, const Identite& identite) {
    Valeur signet = Valeur::NouveauDictionnaire();
    signet[UniChaine("version")] = Valeur(kVersionSignet);
    signet[UniChaine("chemin")] = Valeur(UniChaine::DepuisUTF8(chemin));
    signet[UniChaine("peripherique")] = Valeur(identite.peripherique);
    signet[UniChaine("inode")] = Valeur(identite.inode);
    // Left out when unknown, rather than written as zeros, so that LisEnregistrement reads it back
    // as unknown and not as a real time.
    if (identite.naissanceConnue) {
        Valeur naissance = Valeur::NouveauTableau();
        naissance.Ajoute(Valeur(identite.naissanceSecondes));
        naissance.Ajoute(Valeur(identite.naissanceNanosecondes));
        signet[UniChaine("naissance")] = std::move(naissance);
    }
    return UniChaine::DepuisUTF8(signet.EnJSON(false));
}

// A value of the wrong type counts as missing, so callers have a single null case to handle.
const Valeur* Entier(const Valeur& dictionnaire, const char* cle) {
    const Valeur* v = dictionnaire.Cherche(UniChaine(cle));
    return v && v->EstEntier() ? v : nullptr;
}

// The record of an element of the list; none for an element this system cannot use.
std::optional<Enregistrement> LisEnregistrement(const Valeur& element) {
    if (!element.EstDictionnaire())
        return std::nullopt;
    const Valeur* identificateur = element.Cherche(kCleIdentificateur);
    const Valeur* signet = element.Cherche(kCleSignet);
    if (!identificateur || !identificateur->EstChaine() || identificateur->DonneChaine().EstVide() || !signet)
        return std::nullopt;
    std::string texte;
    if (signet->EstChaine())
        texte = signet->DonneChaine().EnUTF8();
    else if (signet->EstOctets())
        texte.assign(signet->DonneOctets().begin(), signet->DonneOctets().end());
    else
        return std::nullopt;
    Valeur lu;
    try {
        lu = Valeur::DepuisJSON(texte);
    } catch (const sdd::exceptions::ErreurDeserialisation&) {
        return std::nullopt; // bookmark data of another system, or damaged
    }
    const Valeur* chemin = lu.Cherche(UniChaine("chemin"));
    const Valeur* version = Entier(lu, "version");
    // A record without a version is accepted; one with version 2 is refused here, and
    // IndexAvecChemin then drops its element.
    if (!chemin || !chemin->EstChaine() || (version && version->DonneEntier() > kVersionSignet))
        return std::nullopt;
    Enregistrement enregistrement;
    enregistrement.chemin = chemin->DonneChaine().EnUTF8();
    // A relative path would lead to different files depending on the current directory.
    if (enregistrement.chemin.empty() || enregistrement.chemin.front() != '/')
        return std::nullopt;
    const Valeur* peripherique = Entier(lu, "peripherique");
    const Valeur* inode = Entier(lu, "inode");
    // Device and inode go together: if either is missing, the record has no identity and Resous
    // relies on the path alone.
    if (peripherique && inode) {
        Identite identite;
        identite.peripherique = static_cast<std::uint64_t>(peripherique->DonneEntier());
        identite.inode = static_cast<std::uint64_t>(inode->DonneEntier());
        const Valeur* naissance = lu.Cherche(UniChaine("naissance"));
        // Needs exactly two integers; any other shape only leaves the birth time unknown and does
        // not reject the record.
        if (naissance && naissance->EstTableau() && naissance->Taille() == 2 &&
            naissance->DonneElement(0).EstEntier() && naissance->DonneElement(1).EstEntier()) {
            identite.naissanceConnue = true;
            identite.naissanceSecondes = naissance->DonneElement(0).DonneEntier();
            identite.naissanceNanosecondes =
                static_cast<std::uint32_t>(naissance->DonneElement(1).DonneEntier());
        }
        enregistrement.identite = identite;
    }
    return enregistrement;
}

// ---- Resolution -----------------------------------------------------------------------------------

struct Resolution {
    std::string chemin;
    Identite identite;
};

// Looks for the file of that identity in the folders, then in their immediate subfolders, on its own
// device only, within a budget of directory entries.
std::optional<Resolution> ChercheParIdentite(const Identite& cherchee,
                                             const std::vector<std::string>& dossiers) {
    // Shared by all the folders and both levels of one call. Each bookmark searched for starts
    // with a full budget.
    std::size_t budget = GestionnaireSignetsFichierMac::kEntreesExaminees;
    // The folder lists passed in repeat themselves, so `vus` keeps a folder from being read twice
    // and using up the budget.
    std::vector<std::string> niveau = dossiers, suivant, vus;
    // The first pass reads the given folders and collects their subfolders; the second reads those
    // and goes no deeper.
    for (int profondeur = 0; profondeur < 2 && !niveau.empty(); ++profondeur) {
        for (const std::string& dossier : niveau) {
            if (dossier.empty() || std::find(vus.begin(), vus.end(), dossier) != vus.end())
                continue;
            vus.push_back(dossier);
            struct stat infosDossier {};
            // Inode numbers have meaning only within one device, so a folder elsewhere cannot hold
            // the file and costs no budget.
            if (::stat(dossier.c_str(), &infosDossier) != 0 || infosDossier.st_dev != cherchee.peripherique)
                continue;
            DIR* flux = ::opendir(dossier.c_str());
            if (!flux)
                continue;
            // Lets statx look names up relative to the open folder. The descriptor belongs to the
            // stream: closedir closes it, and it must not be closed separately.
            const int fd = ::dirfd(flux);
            while (const dirent* entree = ::readdir(flux)) {
                const std::string nom = entree->d_name;
                if (nom == "." || nom == "..")
                    continue;
                // Only leaves the reading loop, so that the folder is closed below before the
                // search gives up.
                if (budget == 0)
                    break;
                --budget;
                struct statx infos {};
                // Links are not followed: a link to the file has its own inode and does not match,
                // and a link to a folder is not entered.
                if (::statx(fd, nom.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME,
                            &infos) != 0)
                    continue;
                const std::string chemin = dossier == "/" ? "/" + nom : dossier + "/" + nom;
                // A folder is never returned as the file sought; it only feeds the second pass.
                if (S_ISDIR(infos.stx_mode)) {
                    if (profondeur == 0)
                        suivant.push_back(chemin);
                    continue;
                }
                const Identite identite = IdentiteDe(infos);
                if (MemeFichier(cherchee, identite)) {
                    ::closedir(flux);
                    return Resolution{chemin, identite};
                }
            }
            ::closedir(flux);
            // Also ends the search when the last entry of this folder used up the budget, even if
            // other folders remain.
            if (budget == 0)
                return std::nullopt;
        }
        // A moved-from vector has unspecified content, hence the explicit clear before it is used
        // again.
        niveau = std::move(suivant);
        suivant.clear();
    }
    return std::nullopt;
}

// Example: the record says /a/t.txt with inode 12, and that path now has inode 30. If inode 12 is
// found as /a/u.txt, that path is the answer; if it is found nowhere, the answer is /a/t.txt with
// inode 30, provided `suitRemplacement` is true.
std::optional<Resolution> Resous(const Enregistrement& enregistrement,
                                 const std::vector<std::string>& dossiers, bool suitRemplacement) {
    const std::optional<Identite> ici = LisIdentite(enregistrement.chemin);
    if (!enregistrement.identite) {
        // Returns the identity read just now, so IndexAvecChemin adds it to the record and later
        // lookups no longer depend on the path alone.
        if (ici)
            return Resolution{enregistrement.chemin, *ici};
        return std::nullopt;
    }
    // The usual case, settled without reading any folder.
    if (ici && MemeFichier(*enregistrement.identite, *ici))
        return Resolution{enregistrement.chemin, *ici};
    if (auto trouvee = ChercheParIdentite(*enregistrement.identite, dossiers))
        return trouvee;
    if (ici && suitRemplacement)
        return Resolution{enregistrement.chemin, *ici};
    return std::nullopt;
}

// ---- Identifiers ----------------------------------------------------------------------------------

// A random (version 4) UUID in capitals, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
UniChaine NouvelUUID() {
    std::random_device alea;
    std::uint8_t octets[16];
    // Each draw supplies 32 bits, split into four bytes, so four draws fill the sixteen.
    for (std::size_t i = 0; i < sizeof octets; i += 4) {
        const std::uint32_t mot = alea();
        for (std::size_t k = 0; k < 4; ++k)
            octets[i + k] = static_cast<std::uint8_t>(mot >> (8 * k));
    }
    // Puts the version, 4, in the high half of the byte: 0xB7 becomes 0x47, and the third group of
    // the text starts with "4".
    octets[6] = static_cast<std::uint8_t>((octets[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10, the standard UUID variant: 0xE5 becomes 0xA5.
    octets[8] = static_cast<std::uint8_t>((octets[8] & 0x3F) | 0x80);
    // 32 digits, 4 hyphens and the final zero.
    char texte[37];
    std::snprintf(texte, sizeof texte, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  octets[0], octets[1], octets[2], octets[3], octets[4], octets[5], octets[6], octets[7],
                  octets[8], octets[9], octets[10], octets[11], octets[12], octets[13], octets[14],
                  octets[15]);
    return UniChaine(texte);
}

// The text of an identifier made on the heap, which is then deleted.
UniChaine Identificateur(IdentificateurDocument* identificateur) {
    const std::unique_ptr<IdentificateurDocument> possede(identificateur);
    // The returned text is built before `possede` deletes the object. The pointer received must
    // not be null.
    return *possede;
}

// Returns an empty text for an element of the wrong shape, so it can be called on elements not yet
// checked by LisEnregistrement.
UniChaine IdentificateurDe(const Valeur& element) {
    if (!element.EstDictionnaire())
        return UniChaine();
    const Valeur* identificateur = element.Cherche(kCleIdentificateur);
    return identificateur && identificateur->EstChaine() ? identificateur->DonneChaine() : UniChaine();
}

} // namespace

// ---- GestionnaireSignetsFichierMac ----------------------------------------------------------------

GestionnaireSignetsFichierMac::GestionnaireSignetsFichierMac(IDefautsUtilisateur* defauts)
    : monDefauts(defauts) {
    Charge();
}

UniChaine GestionnaireSignetsFichierMac::DonneCleDefauts() const {
    return monNomSauvegarde.EstVide() ? UniChaine("bookmarks") : monNomSauvegarde;
}

void GestionnaireSignetsFichierMac::Charge() {
    // Emptied before anything is read, so a missing store or a value that is not an array leaves
    // an empty list. Changes not yet saved are forgotten.
    mesMarqueurs.clear();
    maSauvegardeNecessaire = false;
    if (!monDefauts)
        return;
    const Valeur stockee = monDefauts->DonneObjet(DonneCleDefauts());
    if (!stockee.EstTableau())
        return;
    mesMarqueurs = stockee.DonneTableau();
    // Reading can therefore write: elements dropped or rewritten here are saved at once under the
    // same key.
    IndexAvecChemin(nullptr);
}

void GestionnaireSignetsFichierMac::Sauvegarde() {
    if (!maSauvegardeNecessaire)
        return;
    if (monDefauts)
        monDefauts->MetsObjet(DonneCleDefauts(), Valeur(mesMarqueurs));
    // Cleared even without a store, where there is nothing to write to.
    maSauvegardeNecessaire = false;
}

// The list in memory is replaced by the one stored under the new name; it is neither merged nor
// copied there.
void GestionnaireSignetsFichierMac::MetsNomSauvegarde(const UniChaine& nom) {
    monNomSauvegarde = nom;
    Charge();
}

// Positions must be distinct and in ascending order. Erasing from the last one keeps the earlier
// ones valid: {1, 3} on A B C D E removes D, then B, and leaves A C E.
void GestionnaireSignetsFichierMac::RetireA(const std::vector<std::size_t>& positions) {
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        mesMarqueurs.erase(mesMarqueurs.begin() + static_cast<std::ptrdiff_t>(*it));
        maSauvegardeNecessaire = true;
    }
}

std::size_t GestionnaireSignetsFichierMac::IndexAvecChemin(const UniChemin* chemin) {
    std::string cherche;
    std::optional<Identite> identiteCherchee;
    if (chemin) {
        cherche = Standardise(*chemin);
        // None when no file can be read at that path; a bookmark can then match by its path only.
        identiteCherchee = LisIdentite(cherche);
    }
    // The folders the documents were known in, for the search by identity.
    std::vector<std::optional<Enregistrement>> enregistrements;
    std::vector<std::string> dossiersConnus;
    // Filled in step with the list, so one index serves both. Removals wait until after the main
    // loop for the same reason.
    enregistrements.reserve(mesMarqueurs.size());
    for (const Valeur& element : mesMarqueurs) {
        enregistrements.push_back(LisEnregistrement(element));
        if (enregistrements.back())
            dossiersConnus.push_back(DossierDe(enregistrements.back()->chemin));
    }

    std::vector<std::size_t> aRetirer;
    std::size_t trouve = kIntrouvable;
    for (std::size_t i = 0; i < mesMarqueurs.size(); ++i) {
        if (!enregistrements[i]) {
            aRetirer.push_back(i);
            continue;
        }
        // The order matters because the search budget is spent in it: the bookmark's own folder,
        // then that of the path looked up, then the others.
        std::vector<std::string> dossiers{DossierDe(enregistrements[i]->chemin)};
        if (chemin)
            dossiers.push_back(DossierDe(cherche));
        dossiers.insert(dossiers.end(), dossiersConnus.begin(), dossiersConnus.end());
        const std::optional<Resolution> resolution =
            Resous(*enregistrements[i], dossiers, monSuitRemplacement);
        if (!resolution) {
            aRetirer.push_back(i);
            continue;
        }
        const UniChaine signet = TexteSignet(resolution->chemin, resolution->identite);
        // Cannot be null: LisEnregistrement has already refused elements without this key.
        const Valeur* ancien = mesMarqueurs[i].Cherche(kCleSignet);
        if (!ancien->EstChaine() || ancien->DonneChaine() != signet) {
            Valeur nouveau = Valeur::NouveauDictionnaire();
            nouveau[kCleSignet] = Valeur(signet);
            // The identifier is carried over unchanged, since it names the file's saved state;
            // only the record around it is new.
            nouveau[kCleIdentificateur] = Valeur(IdentificateurDe(mesMarqueurs[i]));
            mesMarqueurs[i] = std::move(nouveau);
            maSauvegardeNecessaire = true;
        }
        // The identity test also finds the file when it is looked up through a symbolic link or
        // another hard link, whose path differs from the recorded one.
        if (chemin && (resolution->chemin == cherche ||
                       (identiteCherchee && MemeFichier(*identiteCherchee, resolution->identite)))) {
            trouve = i;
            // Bookmarks after the match are neither resolved nor dropped in this call; a null path
            // goes through them all.
            break;
        }
    }
    // The position was counted before the removals: with 0 and 2 to remove, a match at 4 ends up
    // at 2.
    if (trouve != kIntrouvable)
        trouve -= static_cast<std::size_t>(
            std::count_if(aRetirer.begin(), aRetirer.end(), [trouve](std::size_t p) { return p < trouve; }));
    RetireA(aRetirer);
    Sauvegarde();
    return trouve;
}

// Not a plain read: it can drop or rewrite bookmarks and save, so a position obtained earlier may
// no longer be right.
bool GestionnaireSignetsFichierMac::Existe(const UniChemin& chemin) {
    return IndexAvecChemin(&chemin) != kIntrouvable;
}

bool GestionnaireSignetsFichierMac::Ajoute(const UniChemin& chemin) {
    bool ajoute = false;
    if (!Existe(chemin)) {
        const std::string standard = Standardise(chemin);
        // A file that cannot be read gets no bookmark, as there would be no identity to find it
        // by.
        if (const std::optional<Identite> identite = LisIdentite(standard)) {
            Valeur element = Valeur::NouveauDictionnaire();
            element[kCleSignet] = Valeur(TexteSignet(standard, *identite));
            element[kCleIdentificateur] =
                Valeur(Identificateur(IdentificateurDocument::CreePourChaine(NouvelUUID())));
            mesMarqueurs.push_back(std::move(element));
            maSauvegardeNecessaire = true;
            ajoute = true;
        }
    }
    // The lookup saved before the new element was appended, so the addition needs its own save.
    Sauvegarde();
    return ajoute;
}

bool GestionnaireSignetsFichierMac::Enleve(const UniChemin& chemin) {
    const std::size_t index = IndexAvecChemin(&chemin);
    if (index != kIntrouvable)
        RetireA({index});
    // Writes the removal made after the lookup's own save; without a match the flag is already
    // clear and nothing is written.
    Sauvegarde();
    return index != kIntrouvable;
}

void GestionnaireSignetsFichierMac::EnleveTous() {
    mesMarqueurs.clear();
    // Set even when the list is already empty, so that an empty array replaces whatever the store
    // holds under the key.
    maSauvegardeNecessaire = true;
    Sauvegarde();
}

UniChaine GestionnaireSignetsFichierMac::IdentificateurAvecChemin(const UniChemin& chemin) {
    const std::size_t index = IndexAvecChemin(&chemin);
    // No bookmark is created here: the file must have been added first.
    if (index == kIntrouvable)
        return UniChaine();
    return Identificateur(
        IdentificateurDocument::CreePourChemin(UniChemin(IdentificateurDe(mesMarqueurs[index]))));
}

// Compares stored identifiers only and does not look at the disk, so a bookmark whose file is gone
// stays if it is listed. An empty list removes them all.
void GestionnaireSignetsFichierMac::EnleveTousSauf(const std::vector<UniChaine>& identificateurs) {
    std::vector<std::size_t> aRetirer;
    for (std::size_t i = 0; i < mesMarqueurs.size(); ++i) {
        if (std::find(identificateurs.begin(), identificateurs.end(), IdentificateurDe(mesMarqueurs[i])) ==
            identificateurs.end())
            aRetirer.push_back(i);
    }
    // The positions were collected in ascending order, as RetireA needs.
    RetireA(aRetirer);
    Sauvegarde();
}

// ---- GestionnaireSignetsFichier -------------------------------------------------------------------

GestionnaireSignetsFichier::GestionnaireSignetsFichier(IDefautsUtilisateur* defauts)
    : monGestionnaire(std::make_unique<GestionnaireSignetsFichierMac>(defauts)) {}

GestionnaireSignetsFichier::~GestionnaireSignetsFichier() = default;

bool GestionnaireSignetsFichier::Ajoute(const UniChemin& chemin) {
    return monGestionnaire->Ajoute(chemin);
}

bool GestionnaireSignetsFichier::Existe(const UniChemin& chemin) {
    return monGestionnaire->Existe(chemin);
}

bool GestionnaireSignetsFichier::Enleve(const UniChemin& chemin) {
    return monGestionnaire->Enleve(chemin);
}

void GestionnaireSignetsFichier::EnleveTous() {
    monGestionnaire->EnleveTous();
}

UniChaine GestionnaireSignetsFichier::IdentificateurAvecChemin(const UniChemin& chemin) {
    return monGestionnaire->IdentificateurAvecChemin(chemin);
}

void GestionnaireSignetsFichier::EnleveTousSauf(const std::vector<UniChaine>& identificateurs) {
    monGestionnaire->EnleveTousSauf(identificateurs);
}

// Returns a copy, which stays valid after MetsNomSauvegarde changes the name.
UniChaine GestionnaireSignetsFichier::DonneNomSauvegarde() const {
    return monGestionnaire->DonneNomSauvegarde();
}

// Later calls work on the list of the new name: a file bookmarked only under the previous one has
// no identifier here.
void GestionnaireSignetsFichier::MetsNomSauvegarde(const UniChaine& nom) {
    monGestionnaire->MetsNomSauvegarde(nom);
}
