/*
 * Runs espeak-ng once for a whole batch of texts and matches its answer to them by position alone.
 * TranscritTextes cleans the texts, joins them into a single argument, starts the program, then
 * checks in turn the exit status, the encoding and the number of lines. A failed check ends in
 * Echec, which gives a reason and no partial list. The program name is the only state shared
 * between calls.
 */
#include "lexivor/Phonetique.h"

#include "fondrel/Processus.h"
#include "fondrel/Traduction.h"

#include <cerrno>
#include <mutex>

namespace lexivor {

namespace {

constexpr const char* kContexte = "Transcription phonétique";

// Guards gProgramme. Readers get a copy made under the lock, so it is not held while the program
// runs.
std::mutex gAccesProgramme;
std::string gProgramme = "espeak-ng";

// Strict UTF-8: what espeak-ng writes otherwise is not a transcription.
bool EstUTF8(std::string_view octets) {
    std::size_t i = 0;
    while (i < octets.size()) {
        const auto c = static_cast<unsigned char>(octets[i]);
        std::size_t suite = 0;
        char32_t point = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        // i + suite is the index of the last byte of the sequence, and must lie inside the text.
        if (i + suite >= octets.size())
            return false;
        for (std::size_t k = 1; k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(octets[i + k]);
            if ((s & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (s & 0x3F);
        }
        const char32_t minimum = suite == 1 ? 0x80 : suite == 2 ? 0x800 : 0x10000;
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}

std::string Rogne(std::string_view ligne) {
    std::size_t debut = 0, fin = ligne.size();
    while (debut < fin && (ligne[debut] == ' ' || ligne[debut] == '\t' || ligne[debut] == '\r'))
        ++debut;
    while (fin > debut && (ligne[fin - 1] == ' ' || ligne[fin - 1] == '\t' || ligne[fin - 1] == '\r'))
        --fin;
    return std::string(ligne.substr(debut, fin - debut));
}

// `raison` must not be empty, since EstReussie judges success by that alone.
TranscriptionsPhonetiques Echec(UniChaine raison) {
    TranscriptionsPhonetiques t;
    t.raison = std::move(raison);
    return t;
}

} // namespace

void MetsProgrammePhonetique(const std::string& programme) {
    std::lock_guard verrou(gAccesProgramme);
    gProgramme = programme.empty() ? std::string("espeak-ng") : programme;
}

std::string DonneProgrammePhonetique() {
    std::lock_guard verrou(gAccesProgramme);
    return gProgramme;
}

TranscriptionsPhonetiques TranscritTextes(const std::vector<UniChaine>& textes, eLangue langue, int alphabet,
                                          std::chrono::milliseconds delai) {
    // No text means no process, and an empty result that counts as a success because it has no
    // reason.
    if (textes.empty())
        return {};
    // One paragraph a text: espeak-ng answers one line each. A text never starts with "-", which
    // the program would read as an option, nor holds a line end, which would split it.
    std::string entree;
    for (const UniChaine& t : textes) {
        std::string texte = t.EnUTF8();
        for (char& c : texte)
            if (c == '\n' || c == '\r')
                c = ' ';
        // Leading blanks go together with the dashes, since " -a" would otherwise still begin with
        // a dash once trimmed. A text with nothing else in it becomes "_", so it keeps a paragraph
        // of its own and the texts after it keep their rank.
        const std::size_t debut = texte.find_first_not_of(" -");
        texte = debut == std::string::npos ? std::string("_") : texte.substr(debut);
        if (!entree.empty())
            entree += "\n\n";
        entree += texte;
    }
    // The joined texts form one element of the vector, so their spaces and quotes need no
    // escaping. An alphabet other than the ASCII one gets --ipa, and a language other than English
    // gets the French voice.
    std::vector<std::string> argv{DonneProgrammePhonetique(), "-q",
                                  alphabet == kAlphabetPhonetiqueAscii ? "-x" : "--ipa", "-v",
                                  langue == kAnglais ? "en-us" : "fr-fr", entree};
    std::string sortie, erreurs;
    const int statut = sdd::LanceProcessus(std::move(argv), &sortie, &erreurs, delai);
    // The statuses with a message of their own are tested before the general non-zero case, which
    // would otherwise hide them.
    if (statut == -ENOENT || statut == -EACCES)
        return Echec(_Tr("La transcription phonétique est indisponible : le programme espeak-ng est absent "
                         "(paquet espeak-ng).",
                         kContexte));
    if (statut == sdd::kDelaiProcessusDepasse)
        return Echec(_Tr("La transcription phonétique est indisponible : espeak-ng n'a pas répondu à temps.",
                         kContexte));
    if (statut != 0)
        return Echec(_Tr("La transcription phonétique est indisponible : espeak-ng a échoué.", kContexte));
    // Tested on the whole output before a line is converted by DepuisUTF8.
    if (!EstUTF8(sortie))
        return Echec(_Tr("La transcription phonétique est indisponible : espeak-ng a répondu un texte illisible.",
                         kContexte));
    TranscriptionsPhonetiques resultat;
    std::size_t debut = 0;
    // When no line end is left, `fin` is clamped to the size and `debut` then passes it, which
    // ends the loop. For "a\nb", `debut` takes the values 0, 2 and 4.
    while (debut <= sortie.size()) {
        const std::size_t fin = std::min(sortie.find('\n', debut), sortie.size());
        std::string ligne = Rogne(std::string_view(sortie).substr(debut, fin - debut));
        // Blank lines carry no transcription; counting them would break the comparison with the
        // number of texts below.
        if (!ligne.empty())
            resultat.transcriptions.push_back(UniChaine::DepuisUTF8(ligne));
        debut = fin + 1;
    }
    // Nothing in the answer says which text a line belongs to. With three texts and four lines,
    // one text was split and those after it would get a wrong transcription, so the whole answer
    // is refused.
    if (resultat.transcriptions.size() != textes.size())
        return Echec(_Tr("La transcription phonétique est indisponible : la réponse d'espeak-ng ne correspond pas "
                         "aux formes.",
                         kContexte));
    return resultat;
}

} // namespace lexivor
