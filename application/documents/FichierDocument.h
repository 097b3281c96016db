#pragma once

// The application's documents as files: plain text (in the encoding chosen by EncodagesTexte), RTF,
// and RTFD (a folder holding TXT.rtf and the attachments' files). Every write is atomic: a failure
// leaves the previous file or folder as it was and raises an exception that says why.

#include "application/documents/EncodagesTexte.h"
#include "application/documents/TexteRiche.h"

#include "fondrel/Exceptions.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class TypeDocument { Texte, RTF, RTFD };

struct ContenuDocument {
    TypeDocument type = TypeDocument::Texte;
    // Plain text only: the encoding read, and the one a save writes.
    EncodageTexte encodage = EncodageTexte::UTF8;
    // The encoding came from the file's encoding attribute.
    bool encodageEtiquete = false;
    TexteRiche texte;
    // What the reading left out, one line each (attachments of an RTFD that were not read): the
    // document opens without it and the user is told.
    std::vector<UniChaine> avertissements;
};

// A plain text holds characters that its encoding cannot write.
class ErreurEncodage : public sdd::exceptions::ExceptionModuleQuillane {
public:
    explicit ErreurEncodage(EncodageTexte encodage);
    EncodageTexte DonneEncodage() const { return monEncodage; }

private:
    EncodageTexte monEncodage;
};

// The question asked before a document is edited in a format that cannot hold it.
struct QuestionConversion {
    UniChaine titre;
    UniChaine explication;
};

// What the user is told when a document opened without some of its parts.
struct AvertissementOuverture {
    UniChaine titre;
    UniChaine explication;
};

namespace FichierDocument {

// Code of the error for files of a refused kind (images, sound, video, PDF, disk images, archives).
inline constexpr long kCodeFichierEndommage = 259;
inline constexpr const char* kNomTexteRTFD = "TXT.rtf";

// By the name: ".rtf" RTF, ".rtfd" (or an existing folder) RTFD, anything else plain text.
TypeDocument DonneTypePourChemin(const UniChemin& chemin);
const char* DonneExtension(TypeDocument type);

// Opening and saving also clear away the temporaries that an interrupted save of the same file left
// beside it (sdd::NettoieTemporairesAbandonnes).
ContenuDocument Lis(const UniChemin& chemin);
// The bytes of a plain text, RTF: the format's reader (exposed for pasted data and tests).
ContenuDocument LisOctets(std::string_view octets, TypeDocument type, std::optional<EncodageTexte> etiquette);
// Only regular files of the folder itself are read: TXT.rtf otherwise raises ErreurFichier; an
// attachment that is a symbolic link (which could lead anywhere, private keys included), not a regular
// file, unreadable or named out of the folder is left out and said in `avertissements`; a missing
// one leaves its mark in the text without contents.
TexteRiche LisRTFD(const UniChemin& dossier, std::vector<UniChaine>* avertissements = nullptr);
// None when nothing was left out of `contenu`.
std::optional<AvertissementOuverture> DonneAvertissementOuverture(const UniChemin& chemin,
                                                                  const ContenuDocument& contenu);

// Raises ErreurEncodage (before anything is written) for a plain text its encoding cannot hold. A
// plain text carries its encoding in the attribute "user.com.apple.TextEncoding", set on the new file
// before it takes the old one's place; a file system without attributes is no error (the reading
// rules, and the byte-order mark of UTF-16, still find the encoding), any other failure to set it
// is, and leaves the previous file as it was.
void Ecris(const UniChemin& chemin, const ContenuDocument& contenu);
// The plain text as the file keeps it: soft breaks become line ends, attachments are dropped.
std::u16string DonneTexteBrut(const TexteRiche& texte);
// The folder's files are written to a new folder beside it, which then takes its place; a symbolic
// link to the folder is followed and stays.
void EcrisDossierAtomique(const UniChemin& dossier, const std::map<std::string, std::string>& fichiers);

// Formats a save may write: a plain save of a text with attachments only RTFD, of a text without
// attachments anything but RTFD.
std::vector<TypeDocument> DonneTypesEcrivables(bool enregistrementSimple, bool aPiecesJointes);
// None when the document may be saved in place as it is; otherwise the conversion question.
std::optional<QuestionConversion> VerifieSureteAutoEnregistrement(bool aUnFichier, TypeDocument type,
                                                                  bool aPiecesJointes);

} // namespace FichierDocument
