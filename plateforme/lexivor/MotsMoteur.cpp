/*
 * Makes, compares, hashes and stores the words used as keys for counts and dictionary requests.
 * InfoMot and MotAnalyse hold what an analysis found and build MotPourPrismeMots objects from it.
 * Equality, order and hash look at language, lemma and class only; form, identity and
 * personal-dictionary mark just travel along. Serialise and Deserialise must change together, as
 * they handle the same fields in the same order.
 */
#include "lexivor/MotsMoteur.h"

#include "lexivor/AnalysePhrase.h"

#include "fondrel/Exceptions.h"
#include "fondrel/FluxSortie.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/VarElias.h"

namespace {
constexpr std::uint8_t kFormatMot = 1;
} // namespace

bool AnalysePhrase::DonneMotPassager(int jeton, int alternative, int i, int& debut, int& fin,
                                     MotAnalyse& mot) const {
    const MotAnalyse* m = DonneMot(jeton, alternative, i, debut, fin);
    if (m)
        mot = *m;
    return m != nullptr;
}

namespace lexivor {

// FNV-1a over the UTF-16 units, low byte first, cut to 24 bits. Lemmas can collide, so equal
// identities do not prove equal lemmas.
std::uint32_t DonneIdentiteMot(eLangue langue, const UniChaine& lemme) {
    if (lemme.EstVide())
        return 0;
    std::uint32_t h = 2166136261u;
    for (char16_t c : lemme.Vue()) {
        h = (h ^ static_cast<std::uint32_t>(c & 0xFF)) * 16777619u;
        h = (h ^ static_cast<std::uint32_t>(c >> 8)) * 16777619u;
    }
    // Folds the top byte into the lowest so it still counts after the cut: h = 0xAB000012 gives
    // 0x0000B9, and a language numbered 2 then yields 0x020000B9.
    std::uint32_t bas = (h ^ (h >> 24)) & 0xFFFFFF;
    // EstEligibleFormeSimple takes zero low bits for a missing identity, so a lemma that hashes to
    // 0 gets 1.
    if (bas == 0)
        bas = 1;
    return (static_cast<std::uint32_t>(langue) << 24) | bas;
}

} // namespace lexivor

// ---- MotPourPrismeMots

MotPourPrismeMots::MotPourPrismeMots(eLangue langue, UniChaine forme, UniChaine lemme, int classe,
                                     std::uint32_t identite)
    : maLangue(langue), maForme(std::move(forme)), monLemme(std::move(lemme)), maClasse(classe),
      monIdentite(identite) {}

std::unique_ptr<MotPourPrismeMots> MotPourPrismeMots::Clone() const {
    return std::make_unique<MotPourPrismeMots>(*this);
}

bool MotPourPrismeMots::EstAvant(const MotPourPrismeMots& autre) const {
    if (maLangue != autre.maLangue)
        return maLangue < autre.maLangue;
    if (monLemme != autre.monLemme)
        return monLemme < autre.monLemme;
    return maClasse < autre.maClasse;
}

// The form is left out: "parle" and "parlons", both verbs with the lemma "parler", are one key.
// EstAvant must keep to the same three fields.
bool MotPourPrismeMots::Egal(const MotPourPrismeMots& autre) const {
    return maLangue == autre.maLangue && maClasse == autre.maClasse && monLemme == autre.monLemme;
}

// Uses only fields that Egal compares, since equal words must hash alike. For one lemma, language
// 1 with class 5 adds 12 and language 2 with class 0 adds 14.
std::size_t MotPourPrismeMots::Hache() const {
    return monLemme.Hache() * 31u + static_cast<std::size_t>(maLangue) * 7u +
           static_cast<std::size_t>(maClasse);
}

// The personal-dictionary mark and its identifier are not written: a word read back has
// EstDansDicoPerso false and gives its form as identifier.
void MotPourPrismeMots::Serialise(sdd::FluxSortie& flux, const InterfaceAnalex*) const {
    flux.EcrisOctet(kFormatMot);
    flux.EcrisOctet(static_cast<std::uint8_t>(maLangue));
    flux.EcrisOctet(static_cast<std::uint8_t>(maClasse));
    for (int i = 0; i < 4; ++i)
        flux.EcrisOctet(static_cast<std::uint8_t>(monIdentite >> (8 * i)));
    EcrisUniChaine(flux, maForme);
    EcrisUniChaine(flux, monLemme);
}

std::unique_ptr<MotPourPrismeMots> MotPourPrismeMots::Deserialise(sdd::TamponMemoire& flux,
                                                                  const InterfaceAnalex*) {
    using sdd::exceptions::ErreurDeserialisation;
    if (flux.LisOctet() != kFormatMot)
        throw ErreurDeserialisation(UniChaine("Mot du prisme des mots : format inconnu"));
    const int langue = flux.LisOctet();
    if (langue > kAnglais)
        throw ErreurDeserialisation(UniChaine("Mot du prisme des mots : langue inconnue"));
    const int classe = flux.LisOctet();
    if (classe > kClasseAutre)
        throw ErreurDeserialisation(UniChaine("Mot du prisme des mots : classe inconnue"));
    // The identity is taken as stored, not recomputed from the lemma, so a change to
    // DonneIdentiteMot would not reach words already saved.
    std::uint32_t identite = 0;
    for (int i = 0; i < 4; ++i)
        identite |= static_cast<std::uint32_t>(flux.LisOctet()) << (8 * i);
    UniChaine forme, lemme;
    LisUniChaine(flux, forme);
    LisUniChaine(flux, lemme);
    return std::make_unique<MotPourPrismeMots>(static_cast<eLangue>(langue), std::move(forme),
                                               std::move(lemme), classe, identite);
}

// ---- InfoMot

std::unique_ptr<MotPourPrismeMots> InfoMot::CreeMotPourPrismeMots(int) const {
    if (maClasse == kClasseNonLexicale)
        return nullptr;
    auto mot = std::make_unique<MotPourPrismeMots>(maLangue, monTexte, monLemme, maClasse, monIdentite);
    mot->MetsDansDicoPerso(VientDicoPerso(), monIdentifiantDicoPerso);
    return mot;
}

std::unique_ptr<MotPourPrismeMots> InfoMot::CreeMotPourDictionnaires(const InterfaceAnalex*,
                                                                     const UniChaine& texte, bool) const {
    const UniChaine& forme = texte.EstVide() ? monTexte : texte;
    // The form stands in for an empty lemma; otherwise all words without a lemma would be one key
    // per language and class.
    auto mot = std::make_unique<MotPourPrismeMots>(maLangue, forme, monLemme.EstVide() ? forme : monLemme,
                                                   maClasse, monIdentite);
    mot->MetsDansDicoPerso(VientDicoPerso(), monIdentifiantDicoPerso);
    return mot;
}

// ---- MotAnalyse

void MotAnalyse::DonneIdentites(bool, std::vector<std::uint32_t>& identites) const {
    // Appends, as do the three methods below; the caller clears the vector if it wants this word
    // alone.
    identites.insert(identites.end(), mesIdentites.begin(), mesIdentites.end());
}

void MotAnalyse::DonneFiltres(bool, std::vector<const Prisme*>& filtres) const {
    filtres.insert(filtres.end(), mesFiltres.begin(), mesFiltres.end());
}

void MotAnalyse::DonneVariantes(bool, std::vector<const Variante*>& variantes) const {
    variantes.insert(variantes.end(), mesVariantes.begin(), mesVariantes.end());
}

void MotAnalyse::DonneEtymologies(std::vector<EntreeEtymologie>& entrees) const {
    entrees.insert(entrees.end(), mesEtymologies.begin(), mesEtymologies.end());
}

// Unlike InfoMot's version, this sets no personal-dictionary mark on the result.
std::unique_ptr<MotPourPrismeMots> MotAnalyse::CreeMotPourPrismeMots() const {
    if (maClasse == kClasseNonLexicale)
        return nullptr;
    return std::make_unique<MotPourPrismeMots>(maLangue, monTexte, monLemme, maClasse, monIdentite);
}
