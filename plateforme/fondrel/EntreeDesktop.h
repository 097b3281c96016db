#pragma once

// Desktop entries (".desktop" files of the XDG application folders): the one reader that the program
// and its connector plug-in both compile, for the identity of installed applications and the icon of
// a running one.

#include "fondrel/Exceptions.h"
#include "fondrel/UniChaine.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "[Desktop Entry]" group of a .desktop file. Read strictly: every line is blank, a comment, a
// group header or "Clé=valeur" (key of letters, digits and "-", an optional "[locale]"); the first
// group is "[Desktop Entry]"; no group and no key of a group appear twice; Type and Name are present;
// values are UTF-8 and do not end in a lone backslash. The escapes \s \n \t \r \\ are decoded;
// other backslash pairs stay as written (Exec lines use them for their own quoting).
class EntreeDesktop {
public:
    // Raises ErreurDeserialisation, with the line number, on malformed text.
    static EntreeDesktop Lis(std::string_view texte);

    // The value of a key ("Name", "Name[fr]"), absent when the group does not hold it.
    std::optional<UniChaine> DonneValeur(const std::string& clef) const;
    // Name[langue_PAYS], then Name[langue], then Name.
    UniChaine DonneNom(const std::string& langue = std::string(),
                       const std::string& pays = std::string()) const;
    UniChaine DonneType() const;
    // The program: TryExec, else the first word of Exec (quotes removed); empty when neither is there.
    std::string DonneProgramme() const;
    // The program as a path: absolute as written, else found in PATH; empty when neither.
    std::string DonneCheminProgramme() const;

private:
    std::map<std::string, UniChaine> mesValeurs;
};

// The entry at a path; absent when the file cannot be read, is larger than 1 MiB or is malformed.
std::optional<EntreeDesktop> LisEntreeDesktop(const UniChemin& emplacement);

// The desktop file ID of an entry path: its path below an application folder, "/" written "-", without
// ".desktop" ("…/applications/kde/outil.desktop" is "kde-outil"); outside those folders, its file name.
UniChaine DonneIdentifiantDesktop(const UniChemin& chemin);
// The application folders, in search order: $XDG_DATA_HOME/applications (~/.local/share/applications),
// then the applications folder of each of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
std::vector<UniChemin> DonneDossiersApplications();
// The entry of a desktop file ID in those folders, the first folder first; absent when none exists.
std::optional<UniChemin> TrouveEntreeDesktop(const UniChaine& identifiant);
// The first application entry of those folders (folders in order, files by name, sub-folders after
// the files of their folder) whose program is that executable once both paths are resolved; entries
// marked Hidden are deleted ones and never match. Absent when none does.
std::optional<UniChemin> TrouveEntreeDesktopDuProgramme(const std::string& executable);

// ---- Small text files, shared with the other readers of installed applications' files

// The whole file; absent when it cannot be read or is larger than 1 MiB.
std::optional<std::string> LisPetitFichierTexte(const std::string& chemin);
bool EstTexteUTF8Valide(std::string_view texte);
// "<quoi> (ligne <n>)".
sdd::exceptions::ErreurDeserialisation ErreurDeserialisationLigne(const char* quoi, std::size_t ligne);
