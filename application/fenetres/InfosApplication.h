#pragma once

// Identity and version of an installed application, as plain values.
//
// An application is known by its desktop entry (a ".desktop" file of the XDG application folders):
// its location is the entry's path, its identifier the desktop file ID (the file name without
// ".desktop"), its name the entry's Name in the interface language. Programs of this system have no
// HFS creator code and no resource fork: the creator is always absent.
//
// Archive forms are text. A version archives as "majeur.mineur.revision" (three decimal integers);
// an application as "clé=valeur" lines (see InfosApplication::DonneArchive). Reading an archive
// raises sdd::exceptions::ErreurDeserialisation on anything malformed.

#include "fondrel/UniChaine.h"
#include "fondrel/EntreeDesktop.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---- Four-character codes

// The code of a string of exactly four characters, read as Mac Roman bytes, most significant first;
// 0 for another length or a character without a Mac Roman form.
std::uint32_t DonneOSType(const UniChaine& code);
// The four bytes, most significant first, as characters; absent when one of them is 0.
std::optional<UniChaine> DonneChainePourOSType(std::uint32_t code);

// ---- Version numbers

class InfosNumeroVersion {
public:
    InfosNumeroVersion() = default;
    explicit InfosNumeroVersion(int majeur, int mineur = 0, int revision = 0)
        : monNoMajeur(majeur), monNoMineur(mineur), monNoRevision(revision) {}

    // Lenient reading of a version as programs write it ("v2.4.1 (build 7)"): the non-digits at both
    // ends are dropped, the rest is split at "."; each of the first three parts gives its leading
    // digits, missing parts give 0. A text without digits gives 0.0.0.
    static InfosNumeroVersion DepuisChaine(const UniChaine& texte);
    // The distribution's version (VERSION_ID of /etc/os-release), kept once read; absent while the
    // file cannot be read (asked again next time).
    static std::optional<InfosNumeroVersion> VersionSysteme();

    int DonneMajeur() const { return monNoMajeur; }
    int DonneMineur() const { return monNoMineur; }
    int DonneRevision() const { return monNoRevision; }

    // "3.0" when the revision is 0 or less, else "3.0.1".
    UniChaine DonneChaine() const;
    // "<InfosNumeroVersion : 3.0.1>", for logs.
    UniChaine DonneDescription() const;

    // Lexicographic on (majeur, mineur, revision).
    bool EstPlusPetit(const InfosNumeroVersion& autre) const { return *this < autre; }
    bool EstPlusGrand(const InfosNumeroVersion& autre) const { return *this > autre; }
    bool EstPlusPetitOuEgal(const InfosNumeroVersion& autre) const { return !EstPlusGrand(autre); }
    bool EstPlusGrandOuEgal(const InfosNumeroVersion& autre) const { return !EstPlusPetit(autre); }
    // −1, 0 or 1.
    int Compare(const InfosNumeroVersion& autre) const {
        return EstPlusPetit(autre) ? -1 : EstPlusGrand(autre);
    }

    friend auto operator<=>(const InfosNumeroVersion&, const InfosNumeroVersion&) = default;

    // Archive: "1.2.3", each part an optional "-" and 1 to 10 digits within the 32-bit range.
    std::string DonneArchive() const;
    static InfosNumeroVersion DepuisArchive(std::string_view archive);

private:
    std::int32_t monNoMajeur = 0;
    std::int32_t monNoMineur = 0;
    std::int32_t monNoRevision = 0;
};

// ---- Desktop entries: EntreeDesktop, TrouveEntreeDesktop and their kin (plateforme/processus)

// ---- Applications

class InfosApplication {
public:
    // The identity found at a desktop entry's path. A file that cannot be read or parsed still
    // gives an identity: its name is the file name without extension and it has no identifier.
    static InfosApplication DepuisEmplacement(const UniChemin& emplacement);

    const UniChemin& DonneEmplacement() const { return monEmplacement; }
    const std::optional<UniChaine>& DonneClefPourVersion() const { return maClefPourVersion; }
    // The key read first for the version; a version already computed is kept.
    void MetsClefPourVersion(std::optional<UniChaine> clef) { maClefPourVersion = std::move(clef); }
    // The name; once the version is computed, without a trailing " <version>".
    const UniChaine& DonneNom() const { return monNom; }
    const std::optional<UniChaine>& DonneIdentificateur() const { return monIdentificateur; }
    // Always absent here: no creator codes on this system.
    const std::optional<UniChaine>& DonneCreateurHFS() const { return monCreateurHFS; }
    // The icon name of the entry (for the icon theme), not archived.
    const UniChaine& DonneNomIcone() const { return monNomIcone; }

    // Computed on the first call (see NumeroVersionAvecClef), then kept.
    const std::optional<InfosNumeroVersion>& DonneVersion();
    bool EstVersionCalculee() const { return maVersionEstCalculee; }
    // The version as the application writes it, read at each call.
    std::optional<UniChaine> DonneVersionCourte() const;
    // "<nom> <version courte>"; the name alone without a version.
    UniChaine DonneNomAvecVersion() const;
    UniChaine DonneDescription() const;
    // Compare of the two versions (each computed when needed; an absent version counts as 0.0.0).
    int CompareVersion(InfosApplication& autre);

    // Same location.
    friend bool operator==(const InfosApplication& a, const InfosApplication& b) {
        return a.monEmplacement == b.monEmplacement;
    }

    // Lines in this order, absent values left out: "emplacement=", "version=", "clefPourVersion=",
    // "nom=", "identificateur=", "createurHFS=", then "versionEstCalculee=0|1". In values "\\"
    // stands for a backslash and "\n" for a line break.
    std::string DonneArchive() const;
    static InfosApplication DepuisArchive(std::string_view archive);

private:
    UniChemin monEmplacement;
    std::optional<UniChaine> maClefPourVersion;
    std::optional<InfosNumeroVersion> maVersion;
    bool maVersionEstCalculee = false;
    UniChaine monNom;
    std::optional<UniChaine> monIdentificateur;
    std::optional<UniChaine> monCreateurHFS;
    UniChaine monNomIcone;
};

// The version of the application of a desktop entry: the value under `clef` (when given and
// present), else under "X-AppImage-Version", else the upstream version of the Debian package that
// owns its program; absent when none gives one. An identifier starting with "org.mozilla." and a
// major number above 1000 (a build number) take the package version instead.
std::optional<InfosNumeroVersion> NumeroVersionAvecClef(const UniChemin& emplacement,
                                                        const std::optional<UniChaine>& clef);
// The same as written by the application (not parsed).
std::optional<UniChaine> NumeroVersionCourteAvecClef(const UniChemin& emplacement,
                                                     const std::optional<UniChaine>& clef);
