/*
 * Opens documents from disk and saves them as plain text, RTF or an RTFD folder. Lis turns a path
 * into a ContenuDocument: a folder goes to LisRTFD, which reads TXT.rtf and then the attachments
 * it mentions through one open folder descriptor, while a single file is loaded whole, compared
 * with the refused kinds and handed to LisOctets. Ecris takes the same structure back and prepares
 * all the bytes in memory before it calls an atomic writer. Failures travel as exceptions, except
 * for unreadable attachments, which become warnings. The last functions decide which formats a
 * save may use.
 */
#include "application/documents/FichierDocument.h"

#include "application/documents/FormatRTF.h"

#include "fondrel/EcritureAtomique.h"
#include "fondrel/Fichier.h"
#include "fondrel/Traduction.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

ErreurEncodage::ErreurEncodage(EncodageTexte encodage)
    : ExceptionModuleQuillane(
          _Tr("Le texte ne peut pas être enregistré dans son encodage."),
          UniChaine::Format(_Tr("Certains caractères du texte n'existent pas dans l'encodage %s."),
                            DonneNomEncodage(encodage))),
      monEncodage(encodage) {}

namespace {

// 256 MiB, or 268,435,456 bytes. Both readers compare a file's size with it before they allocate
// the buffer, so a huge file is refused instead of exhausting memory.
constexpr std::uintmax_t kTailleMax = 256u * 1024 * 1024;

[[noreturn]] void LanceFichierEndommage(const UniChemin& chemin) {
    throw sdd::exceptions::ExceptionModuleQuillane(
        UniChaine::Format(_Tr("Le document « %s » n'a pas pu être ouvert."),
                          chemin.DonneDernierComposantChemin()),
        _Tr("Le fichier est endommagé ou n'est pas dans un format reconnu."),
        FichierDocument::kCodeFichierEndommage);
}

std::string LisOctetsFichier(const UniChemin& chemin) {
    std::error_code ec;
    const auto taille = fs::file_size(chemin.Natif(), ec);
    if (ec)
        sdd::LanceErreurFichier("Lecture impossible", chemin, ec.value());
    if (taille > kTailleMax)
        throw sdd::exceptions::ErreurFichier(_Tr("Le fichier est trop grand pour être ouvert."),
                                             chemin.DonneChaine(), EFBIG);
    std::ifstream flux(chemin.Natif(), std::ios::binary);
    if (!flux)
        sdd::LanceErreurFichier("Lecture impossible", chemin, errno);
    std::string octets(static_cast<std::size_t>(taille), '\0');
    flux.read(octets.data(), static_cast<std::streamsize>(octets.size()));
    // Keeps only what was really read: if the file shrank from 100 to 60 bytes after its size was
    // taken, gcount is 60 and the 40 trailing zeros are cut off.
    octets.resize(static_cast<std::size_t>(flux.gcount()));
    return octets;
}

// Images, sound, video, PDF, disk images and archives, by their first bytes or their extension.
bool EstTypeRefuse(const UniChemin& chemin, std::string_view debut) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes inside a signature, as the length is that of the literal.
    // Some literals are cut in two because a hexadecimal escape takes every hexadecimal digit
    // after it: \x18 followed directly by the f of ftyp would be read as one longer escape.
    static constexpr std::string_view kSignatures[] = {"%PDF"sv,
                                                       "PK\x03\x04"sv,
                                                       "\x89PNG"sv,
                                                       "GIF8"sv,
                                                       "\xFF\xD8\xFF"sv,
                                                       "\x1F\x8B"sv,
                                                       "BZh"sv,
                                                       "\xFD"
                                                       "7zXZ"sv,
                                                       "7z\xBC\xAF"sv,
                                                       "Rar!"sv,
                                                       "OggS"sv,
                                                       "ID3"sv,
                                                       "RIFF"sv,
                                                       "fLaC"sv,
                                                       "\x00\x00\x00\x18"
                                                       "ftyp"sv,
                                                       "\x00\x00\x00\x20"
                                                       "ftyp"sv,
                                                       "II*\x00"sv,
                                                       "MM\x00*"sv};
    for (auto s : kSignatures)
        if (debut.starts_with(s))
            return true;
    UniChaine ext = chemin.DonneExtension();
    const std::string e = ext.EnUTF8();
    std::string bas;
    for (char c : e)
        bas += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::string_view kExtensions[] = {
        "png", "jpg", "jpeg", "gif", "tif",  "tiff", "bmp", "webp", "heic", "pdf",
        "zip", "gz",  "tgz",  "bz2", "xz",   "7z",   "rar", "dmg",  "iso",  "mp3",
        "mp4", "m4a", "wav",  "ogg", "flac", "mov",  "avi", "mkv",  "webm", "tar"};
    return std::find(std::begin(kExtensions), std::end(kExtensions), bas) != std::end(kExtensions);
}

// The name must designate an entry directly inside the document's folder. TXT.rtf is refused
// because it is the text itself, and an attachment of that name would replace it in the map that
// Ecris builds. The limit of 255 counts UTF-8 bytes, not characters.
bool EstNomPieceJointeValide(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos && nom != FichierDocument::kNomTexteRTFD && nom.size() <= 255;
}

// Owns a file descriptor and closes it on every way out, exceptions included. It accepts the
// negative result of a failed open: callers test Donne() just after construction, while errno
// still holds the reason, and the destructor then closes nothing.
class Descripteur {
public:
    explicit Descripteur(int fd) : monFd(fd) {}
    ~Descripteur() {
        if (monFd >= 0)
            ::close(monFd);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int Donne() const { return monFd; }

private:
    int monFd;
};

// A file of the folder open as `dossierFd`, read only when it is a regular file of that folder
// itself: a symbolic link is never followed and a pipe or a device never opened. Raises
// ErreurFichier saying why.
std::string LisFichierDuDossier(int dossierFd, const std::string& nom, const UniChemin& chemin) {
    const auto refuse = [&](const UniChaine& raison, int code) {
        throw sdd::exceptions::ErreurFichier(raison, chemin.DonneChaine(), code);
    };
    struct stat etat;
    if (::fstatat(dossierFd, nom.c_str(), &etat, AT_SYMLINK_NOFOLLOW) != 0)
        sdd::LanceErreurFichier("Lecture impossible", chemin, errno);
    if (S_ISLNK(etat.st_mode))
        refuse(_Tr("C'est un lien symbolique, qui n'est pas suivi."), ELOOP);
    if (!S_ISREG(etat.st_mode))
        refuse(_Tr("Ce n'est pas un fichier ordinaire."), EINVAL);
    // Checked again once open: the name may have been given to something else in between.
    const Descripteur fd(::openat(dossierFd, nom.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // O_NOFOLLOW makes the open fail with ELOOP if the name has become a link since the first
    // look, and O_NONBLOCK keeps it from waiting for a writer if the name has become a pipe.
    if (fd.Donne() < 0) {
        if (errno == ELOOP)
            refuse(_Tr("C'est un lien symbolique, qui n'est pas suivi."), ELOOP);
        sdd::LanceErreurFichier("Lecture impossible", chemin, errno);
    }
    // Asks the descriptor and not the name, so the type and size are those of the file that will
    // be read, whatever happens to the name.
    if (::fstat(fd.Donne(), &etat) != 0)
        sdd::LanceErreurFichier("Lecture impossible", chemin, errno);
    if (!S_ISREG(etat.st_mode))
        refuse(_Tr("Ce n'est pas un fichier ordinaire."), EINVAL);
    if (static_cast<std::uintmax_t>(etat.st_size) > kTailleMax)
        refuse(_Tr("Le fichier est trop grand pour être ouvert."), EFBIG);
    std::string octets(static_cast<std::size_t>(etat.st_size), '\0');
    std::size_t lu = 0;
    // read may return fewer bytes than asked, so the loop goes on from lu; a call interrupted by a
    // signal is made again. For a file of 10 bytes cut to 6 meanwhile, lu stops at 6 and the
    // resize drops the rest.
    while (lu < octets.size()) {
        const ssize_t n = ::read(fd.Donne(), octets.data() + lu, octets.size() - lu);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            sdd::LanceErreurFichier("Lecture impossible", chemin, errno);
        if (n == 0)
            break; // shortened while read
        lu += static_cast<std::size_t>(n);
    }
    octets.resize(lu);
    return octets;
}

} // namespace

// The folder test comes before the rtf test, so a folder named notes.rtf is RTFD. An error of
// is_directory, as for a path that does not exist yet, counts as not a folder, and the extension
// decides, in upper or lower case.
TypeDocument FichierDocument::DonneTypePourChemin(const UniChemin& chemin) {
    std::string ext = chemin.DonneExtension().EnUTF8();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    if (ext == "rtfd" || fs::is_directory(chemin.Natif(), ec))
        return TypeDocument::RTFD;
    if (ext == "rtf")
        return TypeDocument::RTF;
    return TypeDocument::Texte;
}

const char* FichierDocument::DonneExtension(TypeDocument type) {
    switch (type) {
    case TypeDocument::RTF:
        return "rtf";
    case TypeDocument::RTFD:
        return "rtfd";
    case TypeDocument::Texte:
        break;
    }
    return "txt";
}

ContenuDocument FichierDocument::LisOctets(std::string_view octets, TypeDocument type,
                                           std::optional<EncodageTexte> etiquette) {
    ContenuDocument contenu;
    contenu.type = type;
    if (type != TypeDocument::Texte) {
        contenu.texte = FormatRTF::Lis(octets);
        return contenu;
    }
    contenu.encodage = ChoisisEncodageLecture(octets, etiquette);
    // Says that a known tag was given, not that it decided: a byte-order mark of the other order
    // can win over a UTF-16 tag.
    contenu.encodageEtiquete = etiquette.has_value();
    std::u16string texte = DecodeTexte(octets, contenu.encodage);
    // Line ends of every system become '\n'.
    std::u16string net;
    net.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // A carriage return gives one line end and swallows a line feed just after it, so
        // a\r\nb\rc becomes a\nb\nc. The bound is tested first for a text that ends with a
        // carriage return.
        if (texte[i] == u'\r') {
            net += u'\n';
            if (i + 1 < texte.size() && texte[i + 1] == u'\n')
                ++i;
        } else {
            net += texte[i];
        }
    }
    contenu.texte = TexteRiche::DepuisTexte(net);
    return contenu;
}

// Reads TXT.rtf first, because its text says which attachments to look for. A failure there ends
// the reading with an exception, while a failure on an attachment costs only that attachment.
TexteRiche FichierDocument::LisRTFD(const UniChemin& dossier, std::vector<UniChaine>* avertissements) {
    const auto dans = [&](const std::string& nom) {
        UniChemin c = dossier;
        c.AjouteComposantChemin(UniChaine::DepuisUTF8(nom));
        return c;
    };
    // A link to the folder itself is the user's own way to the document, and is followed.
    const Descripteur dossierFd(::open(dossier.Natif().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Every file is then opened relative to this descriptor, so they all come from one folder even
    // if its path is replaced meanwhile.
    if (dossierFd.Donne() < 0)
        sdd::LanceErreurFichier("Lecture impossible", dossier, errno);
    TexteRiche texte =
        FormatRTF::Lis(LisFichierDuDossier(dossierFd.Donne(), kNomTexteRTFD, dans(kNomTexteRTFD)));
    // An attachment that appears several times in the text is read, and warned about, once.
    std::set<std::string> vus;
    for (const auto& p : texte.paragraphes)
        for (const auto& s : p.segments) {
            if (s.pieceJointe.empty() || !vus.insert(s.pieceJointe).second)
                continue;
            const auto avertis = [&](const UniChaine& raison) {
                if (avertissements)
                    avertissements->push_back(
                        UniChaine::Format(_Tr("« %s » : %s"), UniChaine::DepuisUTF8(s.pieceJointe), raison));
            };
            // Tested before the disk is touched. FormatRTF::Lis has already raised an error for
            // separators, empty names and overlong ones; this adds the refusal of TXT.rtf.
            if (!EstNomPieceJointeValide(s.pieceJointe)) {
                avertis(_Tr("Ce nom ne peut pas être celui d'une pièce jointe du document."));
                continue;
            }
            try {
                // The right side is evaluated before the map entry is created, so a failed read
                // leaves no empty entry behind, and Ecris later finds nothing to write for that
                // name.
                texte.piecesJointes[s.pieceJointe] =
                    LisFichierDuDossier(dossierFd.Donne(), s.pieceJointe, dans(s.pieceJointe));
            } catch (const sdd::exceptions::ErreurFichier& e) {
                // A missing attachment leaves its mark in the text without contents.
                if (e.DonneCode() != ENOENT)
                    avertis(e.DonneMessage());
            }
        }
    return texte;
}

// Joins the lines that LisRTFD collected, one per attachment left out. The closing sentence
// follows from how Ecris works: contents that were not read are not in piecesJointes, and it
// writes only what is there.
std::optional<AvertissementOuverture>
FichierDocument::DonneAvertissementOuverture(const UniChemin& chemin, const ContenuDocument& contenu) {
    if (contenu.avertissements.empty())
        return std::nullopt;
    AvertissementOuverture a;
    a.titre = UniChaine::Format(_Tr("Le document « %s » a été ouvert sans certaines de ses pièces jointes."),
                                chemin.DonneDernierComposantChemin());
    for (const UniChaine& ligne : contenu.avertissements)
        a.explication += ligne + UniChaine("\n");
    a.explication += _Tr("Elles ne seront pas enregistrées avec le document.");
    return a;
}

ContenuDocument FichierDocument::Lis(const UniChemin& chemin) {
    if (chemin.EstVide())
        LanceFichierEndommage(chemin);
    sdd::NettoieTemporairesAbandonnes(chemin);
    const TypeDocument type = DonneTypePourChemin(chemin);
    if (type == TypeDocument::RTFD) {
        ContenuDocument contenu;
        contenu.type = type;
        contenu.texte = LisRTFD(chemin, &contenu.avertissements);
        return contenu;
    }
    const std::string octets = LisOctetsFichier(chemin);
    // Sixteen bytes are enough, as the longest signature has eight; substr gives less for a
    // shorter file. Files named .rtf go through this check too.
    if (EstTypeRefuse(chemin, std::string_view(octets).substr(0, 16)))
        LanceFichierEndommage(chemin);
    std::optional<EncodageTexte> etiquette;
    // RTF states its own code page, so only plain text looks at the attribute. One that names no
    // known encoding leaves the tag empty, and the bytes decide.
    if (type == TypeDocument::Texte)
        if (auto attribut = LisAttributEncodage(chemin.Natif()))
            etiquette = LisEtiquetteEncodage(*attribut);
    return LisOctets(octets, type, etiquette);
}

std::u16string FichierDocument::DonneTexteBrut(const TexteRiche& texte) {
    std::u16string brut;
    for (char16_t c : texte.DonneTexte()) {
        if (c == TexteRiche::kCaracterePieceJointe)
            continue;
        brut += c == 0x2028 ? u'\n' : c;
    }
    return brut;
}

// Each case turns the content into bytes before it calls a writer, so a failure to encode cannot
// touch the existing file.
void FichierDocument::Ecris(const UniChemin& chemin, const ContenuDocument& contenu) {
    switch (contenu.type) {
    case TypeDocument::Texte: {
        const auto octets = EncodeTexte(DonneTexteBrut(contenu.texte), contenu.encodage);
        if (!octets)
            throw ErreurEncodage(contenu.encodage);
        // The encoding travels with the file so that it is read back the same; set on the new file
        // before it takes the old one's place, so that no crash leaves it untagged.
        sdd::EcritFichierAtomique(chemin, *octets, [&](int descripteur) {
            const int erreur = EcrisAttributEncodage(descripteur, contenu.encodage);
            // Without attributes (FAT, many network shares) the reading rules and the UTF-16 mark
            // still tell the encoding; anything else is a failure of the save.
            if (erreur != 0 && erreur != ENOTSUP)
                throw sdd::exceptions::ErreurFichier(
                    UniChaine::Format(
                        _Tr("L'encodage du texte n'a pas pu être enregistré avec le fichier : %s"),
                        UniChaine::DepuisUTF8(sdd::TexteErreurSysteme(erreur))),
                    chemin.DonneChaine(), erreur);
        });
        break;
    }
    case TypeDocument::RTF:
        sdd::EcritFichierAtomique(chemin, FormatRTF::Ecris(contenu.texte));
        break;
    case TypeDocument::RTFD: {
        std::map<std::string, std::string> fichiers;
        fichiers[kNomTexteRTFD] = FormatRTF::Ecris(contenu.texte);
        for (const auto& p : contenu.texte.paragraphes)
            for (const auto& s : p.segments)
                if (!s.pieceJointe.empty()) {
                    // Only attachments that the text still mentions are written, once per name.
                    // One without contents, missing when the document was opened, is passed over
                    // without failing the save.
                    auto it = contenu.texte.piecesJointes.find(s.pieceJointe);
                    if (it != contenu.texte.piecesJointes.end())
                        fichiers[s.pieceJointe] = it->second;
                }
        EcrisDossierAtomique(chemin, fichiers);
        break;
    }
    }
    sdd::NettoieTemporairesAbandonnes(chemin);
}

// All names are checked before the writer is called, so one bad name stops the save with nothing
// written. TXT.rtf is exempted because EstNomPieceJointeValide refuses it.
void FichierDocument::EcrisDossierAtomique(const UniChemin& dossier,
                                           const std::map<std::string, std::string>& fichiers) {
    for (const auto& [nom, octets] : fichiers)
        if (nom != kNomTexteRTFD && !EstNomPieceJointeValide(nom))
            throw sdd::exceptions::ErreurFichier(_Tr("Le nom d'une pièce jointe est invalide."),
                                                 UniChaine::DepuisUTF8(nom), EINVAL);
    sdd::EcritDossierAtomique(dossier, fichiers);
}

std::vector<TypeDocument> FichierDocument::DonneTypesEcrivables(bool enregistrementSimple,
                                                                bool aPiecesJointes) {
    if (!enregistrementSimple)
        return {TypeDocument::Texte, TypeDocument::RTF, TypeDocument::RTFD};
    if (aPiecesJointes)
        return {TypeDocument::RTFD};
    return {TypeDocument::Texte, TypeDocument::RTF};
}

// Looks for the present format in the list of a plain save. An RTF text with an attachment is not
// in {RTFD} and gets the RTFD question; an RTFD without attachments is not in {Texte, RTF} and
// gets the RTF one. A document without a file gets none.
std::optional<QuestionConversion>
FichierDocument::VerifieSureteAutoEnregistrement(bool aUnFichier, TypeDocument type, bool aPiecesJointes) {
    const auto types = DonneTypesEcrivables(true, aPiecesJointes);
    if (!aUnFichier || std::find(types.begin(), types.end(), type) != types.end())
        return std::nullopt;
    if (aPiecesJointes)
        return QuestionConversion{
            _Tr("Convertir ce document au format RTFD?"),
            _Tr("Les documents contenant des graphiques et des pièces jointes seront enregistrés au format "
                "RTFD "
                "(RTF avec éléments graphiques). Les documents RTFD ne sont pas compatibles avec certaines "
                "applications. Convertir quand même?")};
    return QuestionConversion{_Tr("Convertir ce document au format RTF?"),
                              _Tr("Le document doit être converti au format RTF avant sa modification.")};
}
