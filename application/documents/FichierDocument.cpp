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

#include <fcntl.h>
#include <stdlib.h>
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
    octets.resize(static_cast<std::size_t>(flux.gcount()));
    return octets;
}

// Images, sound, video, PDF, disk images and archives, by their first bytes or their extension.
bool EstTypeRefuse(const UniChemin& chemin, std::string_view debut) {
    using namespace std::string_view_literals;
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

bool EstNomPieceJointeValide(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos && nom != FichierDocument::kNomTexteRTFD && nom.size() <= 255;
}

void EcrisFichierDansDossier(const fs::path& chemin, std::string_view octets) {
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        sdd::LanceErreurFichier("Écriture impossible", UniChemin::DepuisNatif(chemin.string()), errno);
    std::size_t ecrit = 0;
    while (ecrit < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + ecrit, octets.size() - ecrit);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int e = errno;
            ::close(fd);
            sdd::LanceErreurFichier("Écriture impossible", UniChemin::DepuisNatif(chemin.string()), e);
        }
        ecrit += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        sdd::LanceErreurFichier("Écriture impossible", UniChemin::DepuisNatif(chemin.string()), errno);
}

} // namespace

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
    contenu.encodageEtiquete = etiquette.has_value();
    std::u16string texte = DecodeTexte(octets, contenu.encodage);
    // Line ends of every system become '\n'.
    std::u16string net;
    net.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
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

TexteRiche FichierDocument::LisRTFD(const UniChemin& dossier) {
    UniChemin rtf = dossier;
    rtf.AjouteComposantChemin(UniChaine(kNomTexteRTFD));
    TexteRiche texte = FormatRTF::Lis(LisOctetsFichier(rtf));
    for (const auto& p : texte.paragraphes)
        for (const auto& s : p.segments) {
            if (s.pieceJointe.empty() || texte.piecesJointes.count(s.pieceJointe))
                continue;
            UniChemin piece = dossier;
            piece.AjouteComposantChemin(UniChaine::DepuisUTF8(s.pieceJointe));
            std::error_code ec;
            // A missing attachment leaves its mark in the text without contents.
            if (fs::is_regular_file(piece.Natif(), ec))
                texte.piecesJointes[s.pieceJointe] = LisOctetsFichier(piece);
        }
    return texte;
}

ContenuDocument FichierDocument::Lis(const UniChemin& chemin) {
    if (chemin.EstVide())
        LanceFichierEndommage(chemin);
    const TypeDocument type = DonneTypePourChemin(chemin);
    if (type == TypeDocument::RTFD) {
        ContenuDocument contenu;
        contenu.type = type;
        contenu.texte = LisRTFD(chemin);
        return contenu;
    }
    const std::string octets = LisOctetsFichier(chemin);
    if (EstTypeRefuse(chemin, std::string_view(octets).substr(0, 16)))
        LanceFichierEndommage(chemin);
    std::optional<EncodageTexte> etiquette;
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

void FichierDocument::Ecris(const UniChemin& chemin, const ContenuDocument& contenu) {
    switch (contenu.type) {
    case TypeDocument::Texte: {
        const auto octets = EncodeTexte(DonneTexteBrut(contenu.texte), contenu.encodage);
        if (!octets)
            throw ErreurEncodage(contenu.encodage);
        sdd::EcritFichierAtomique(chemin, *octets);
        // The encoding travels with the file so that it is read back the same.
        EcrisAttributEncodage(chemin.Natif(), contenu.encodage);
        return;
    }
    case TypeDocument::RTF:
        sdd::EcritFichierAtomique(chemin, FormatRTF::Ecris(contenu.texte));
        return;
    case TypeDocument::RTFD: {
        std::map<std::string, std::string> fichiers;
        fichiers[kNomTexteRTFD] = FormatRTF::Ecris(contenu.texte);
        for (const auto& p : contenu.texte.paragraphes)
            for (const auto& s : p.segments)
                if (!s.pieceJointe.empty()) {
                    auto it = contenu.texte.piecesJointes.find(s.pieceJointe);
                    if (it != contenu.texte.piecesJointes.end())
                        fichiers[s.pieceJointe] = it->second;
                }
        EcrisDossierAtomique(chemin, fichiers);
        return;
    }
    }
}

void FichierDocument::EcrisDossierAtomique(const UniChemin& dossier,
                                           const std::map<std::string, std::string>& fichiers) {
    for (const auto& [nom, octets] : fichiers)
        if (nom != kNomTexteRTFD && !EstNomPieceJointeValide(nom))
            throw sdd::exceptions::ErreurFichier(_Tr("Le nom d'une pièce jointe est invalide."),
                                                 UniChaine::DepuisUTF8(nom), EINVAL);
    const fs::path cible(dossier.Natif());
    const fs::path parent = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
    std::string modele = (parent / ("." + cible.filename().string() + ".XXXXXX")).string();
    if (!::mkdtemp(modele.data()))
        sdd::LanceErreurFichier("Écriture impossible", dossier, errno);
    const fs::path temporaire(modele);
    std::error_code ec;
    try {
        for (const auto& [nom, octets] : fichiers)
            EcrisFichierDansDossier(temporaire / nom, octets);
        ::chmod(temporaire.c_str(), 0755);
        if (!fs::exists(cible, ec)) {
            if (::rename(temporaire.c_str(), cible.c_str()) != 0)
                sdd::LanceErreurFichier("Écriture impossible", dossier, errno);
        } else if (::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, cible.c_str(), RENAME_EXCHANGE) == 0) {
            // The old folder now has the temporary's name.
            fs::remove_all(temporaire, ec);
        } else if (errno == EINVAL || errno == ENOSYS) {
            // No exchange on this file system: move the old folder aside, then put it back on failure.
            std::string ancien = (parent / ("." + cible.filename().string() + ".ancien.XXXXXX")).string();
            if (!::mkdtemp(ancien.data()) || ::rename(cible.c_str(), ancien.c_str()) != 0)
                sdd::LanceErreurFichier("Écriture impossible", dossier, errno);
            if (::rename(temporaire.c_str(), cible.c_str()) != 0) {
                const int e = errno;
                ::rename(ancien.c_str(), cible.c_str());
                sdd::LanceErreurFichier("Écriture impossible", dossier, e);
            }
            fs::remove_all(ancien, ec);
        } else {
            sdd::LanceErreurFichier("Écriture impossible", dossier, errno);
        }
    } catch (...) {
        fs::remove_all(temporaire, ec);
        throw;
    }
}

std::vector<TypeDocument> FichierDocument::DonneTypesEcrivables(bool enregistrementSimple,
                                                                bool aPiecesJointes) {
    if (!enregistrementSimple)
        return {TypeDocument::Texte, TypeDocument::RTF, TypeDocument::RTFD};
    if (aPiecesJointes)
        return {TypeDocument::RTFD};
    return {TypeDocument::Texte, TypeDocument::RTF};
}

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
