#pragma once

// French conjugation data of Debian's verbiste package (in /usr/share/verbiste-0.1), read by a reader
// of ours with libxml2: verbs-fr.xml names each verb's template ("aimer" → "aim:er"), and
// conjugation-fr.xml gives each template's endings for every simple tense, to be put after the
// verb's stem (the infinitive without the part of the template's name after ':'). A cell may hold
// several endings (variants) or none (a defective verb).
//
// Both files are checked whole when opened: one that is not XML, a verb without infinitive or
// template, a verb naming a template the other file lacks, or a template without all its tenses and
// persons is an ErreurFichier naming the file. The library of the package is never used.
//
// Immutable once opened: any thread may read it without lock.

#include "fondrel/UniChaine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexivor {

// The simple tenses of the templates, in the files' order.
enum class eTempsVerbiste : std::uint8_t {
    kInfinitif,
    kIndicatifPresent,
    kIndicatifImparfait,
    kIndicatifFutur,
    kIndicatifPasseSimple,
    kConditionnelPresent,
    kSubjonctifPresent,
    kSubjonctifImparfait,
    kImperatifPresent,  // 2nd singular, 1st plural, 2nd plural
    kParticipePresent,
    kParticipePasse,    // masculine singular, masculine plural, feminine singular, feminine plural
};
inline constexpr int kNombreTempsVerbiste = 11;
// The number of cells of a tense: 1, 6, 3 or 4.
int DonneNombrePersonnes(eTempsVerbiste temps);

// The simple forms of one verb: for each tense, each cell, its variants (UTF-8).
struct FormesVerbiste {
    std::string infinitif;
    std::string modele;
    bool hAspire = false; // "hacher": no elision before it ("je hache")
    std::array<std::vector<std::vector<std::string>>, kNombreTempsVerbiste> temps;

    const std::vector<std::string>& Cellule(eTempsVerbiste t, int personne) const {
        return temps[static_cast<std::size_t>(t)][static_cast<std::size_t>(personne)];
    }
};

class DonneesVerbiste {
public:
    // The two files of `dossier`, read and checked (ErreurFichier naming the file otherwise).
    static std::unique_ptr<DonneesVerbiste> Ouvre(const UniChemin& dossier);
    // The same from the files' bytes; `nomVerbes` and `nomModeles` name them in errors.
    static std::unique_ptr<DonneesVerbiste> Lis(std::string_view verbes, std::string_view modeles,
                                                const UniChaine& nomVerbes, const UniChaine& nomModeles);

    // The first data folder (lexivor::DonneDossiersDonnees) that holds both files, in itself or in its
    // "verbiste" subfolder; empty when none.
    static UniChemin TrouveDossier();
    // The data folders' verbiste, opened once per set of folders and shared; null when French
    // conjugation is off: a missing package or a damaged file, told once on the error output and kept
    // by DonneErreurCommun.
    static std::shared_ptr<const DonneesVerbiste> Commun();
    static UniChaine DonneErreurCommun();

    // The verb's simple forms; empty for a verb the files lack (exact spelling, lower case).
    std::optional<FormesVerbiste> Conjugue(std::string_view infinitif) const;
    bool Connait(std::string_view infinitif) const;
    std::size_t DonneNombreVerbes() const { return mesVerbes.size(); }
    std::size_t DonneNombreModeles() const { return mesModeles.size(); }

private:
    struct Modele {
        std::string nom;         // "aim:er"
        std::string terminaison; // "er"
        // Cells of every tense one after the other; each cell: its endings.
        std::vector<std::vector<std::string>> cellules;
    };
    struct Verbe {
        std::string infinitif;
        std::uint32_t modele;
        bool hAspire;
    };
    DonneesVerbiste() = default;
    const Verbe* Trouve(std::string_view infinitif) const;

    std::vector<Modele> mesModeles;
    std::vector<Verbe> mesVerbes; // sorted by infinitive
};

} // namespace lexivor
