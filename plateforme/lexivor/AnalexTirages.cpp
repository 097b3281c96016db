// Random words and notes of the works.

#include "InterfaceAnalex.h"

#include "lexivor/ContenuOuvrages.h"
#include "lexivor/EchappementPages.h"
#include "lexivor/ListesMots.h"
#include "lexivor/ServicesOuvrages.h"

#include <cmath>
#include <random>

using R = InterfaceAnalex_MotResultat;

// Const methods advance the generator through mesTirages, which DonneTirages creates on first use.
struct InterfaceAnalex::Tirages {
    std::mt19937_64 generateur;
};

namespace {

// Forms tried per call: a draw that keeps failing hands back to its caller, which draws again.
constexpr int kEssaisLibres = 8;
// Three times the free tries, since the filter on works also turns down forms that are perfectly
// good words.
constexpr int kEssaisOuvrages = 24;

// The order matters for a seeded run: it decides which list the low numbers of TireForme fall in.
// A mask bit for a language outside this array has no effect.
constexpr eLangue kLanguesTirage[] = {kFrancais, kAnglais};

// The bit number is the value of the language itself, as in the masks built with 1u << langue.
bool DansMasque(unsigned masque, eLangue langue) { return (masque >> langue) & 1u; }

} // namespace

// The same seed gives the same words again only with the same calls, in the same order, on the
// same lists.
void InterfaceAnalex::MetsGraineTirages(std::uint64_t graine) {
    DonneTirages().generateur.seed(graine);
}

InterfaceAnalex::Tirages& InterfaceAnalex::DonneTirages() const {
    if (!mesTirages) {
        mesTirages = std::make_shared<Tirages>();
        std::random_device hasard;
        // Two values of the device make one 64-bit seed: the first shifted into the upper half,
        // the second in the lower.
        mesTirages->generateur.seed((static_cast<std::uint64_t>(hasard()) << 32) ^ hasard());
    }
    return *mesTirages;
}

// Draws a number over the lists laid end to end, analyses the form found there and puts its
// reading to garde. Null means that no list has forms or that the tries ran out, not that no form
// fits.
template <class Garde>
std::unique_ptr<R> InterfaceAnalex::TireForme(unsigned masqueLangues, int essais, Garde&& garde) const {
    // Uniform over the forms of every language of the mask together.
    struct Liste {
        eLangue langue;
        std::shared_ptr<const lexivor::IndexFormes> index;
    };
    std::vector<Liste> listes;
    std::size_t total = 0;
    for (eLangue langue : kLanguesTirage) {
        if (!DansMasque(masqueLangues, langue))
            continue;
        auto index = lexivor::DonneIndexListes(langue);
        if (!index || index->DonneNombreFormes() == 0)
            continue;
        // Counted before the move below, which leaves index empty.
        total += index->DonneNombreFormes();
        listes.push_back({langue, std::move(index)});
    }
    // Without this test, total - 1 would wrap round to the largest std::size_t.
    if (total == 0)
        return nullptr;
    std::uniform_int_distribution<std::size_t> loi(0, total - 1);
    auto& generateur = DonneTirages().generateur;
    for (int i = 0; i < essais; ++i) {
        // With lists of 100 and 50 forms, n = 120 is past the first list, becomes 20 and picks
        // form 20 of the second.
        std::size_t n = loi(generateur);
        const Liste* liste = &listes.front();
        for (const Liste& l : listes) {
            if (n < l.index->DonneNombreFormes()) {
                liste = &l;
                break;
            }
            n -= l.index->DonneNombreFormes();
        }
        const UniChaine forme(std::u16string(liste->index->DonneForme(n)));
        for (const R& lecture : Analyse(liste->langue, forme)) {
            // The first reading that names an entry: the one the dictionaries show.
            if (!AccepteMotResultat(&lecture))
                continue;
            // A form gets one chance: if garde refuses this reading, the later ones are not tried
            // and another form is drawn.
            if (garde(lecture))
                return lecture.Clone();
            break;
        }
    }
    return nullptr;
}

// Weights 2, 0 and 3 make a total of 5; r = 3.5 passes the first, becomes 1.5, skips the zero and
// stops at the third.
std::unique_ptr<R> InterfaceAnalex::TireMotPondere(const std::vector<EntreeTirage>& table, unsigned masqueLangues) const {
    double total = 0;
    for (const EntreeTirage& e : table)
        if (std::isfinite(e.poids) && e.poids > 0)
            total += e.poids;
    if (!(total > 0))
        return nullptr;
    std::uniform_real_distribution<double> loi(0, total);
    double r = loi(DonneTirages().generateur);
    const EntreeTirage* choisie = nullptr;
    for (const EntreeTirage& e : table) {
        if (!(std::isfinite(e.poids) && e.poids > 0))
            continue;
        // Set before the test, so that if rounding carries r past the end, the last usable entry
        // is still chosen.
        choisie = &e;
        if (r < e.poids)
            break;
        r -= e.poids;
    }
    // Two negative numbers stand for no work at all: the draw is then free.
    if (choisie->ouvrage1 < 0 && choisie->ouvrage2 < 0)
        return TireMotMasque(masqueLangues);
    return TireMotOuvrages(choisie->ouvrage1, choisie->ouvrage2, masqueLangues);
}

std::unique_ptr<R> InterfaceAnalex::TireMotOuvrages(int ouvrage1, int ouvrage2, unsigned masqueLangues) const {
    // Only the languages where one of the works may hold something.
    unsigned masque = 0;
    for (eLangue langue : kLanguesTirage)
        if (DansMasque(masqueLangues, langue) &&
            (lexivor::OuvragePossible(ouvrage1, langue) || lexivor::OuvragePossible(ouvrage2, langue)))
            masque |= 1u << langue;
    if (masque == 0)
        return nullptr;
    return TireForme(masque, kEssaisOuvrages, [&](const R& lecture) {
        return lexivor::CompteOuvrage(*this, lecture, ouvrage1) > 0 ||
               (ouvrage2 != ouvrage1 && lexivor::CompteOuvrage(*this, lecture, ouvrage2) > 0);
    });
}

std::unique_ptr<R> InterfaceAnalex::TireMotLibre() const {
    return TireMotMasque((1u << kFrancais) | (1u << kAnglais));
}

// The filter accepts everything, but TireForme still wants a reading that AccepteMotResultat
// takes.
std::unique_ptr<R> InterfaceAnalex::TireMotMasque(unsigned masqueLangues) const {
    return TireForme(masqueLangues, kEssaisLibres, [](const R&) { return true; });
}

std::unique_ptr<InterfaceAnalex::NoteMot> InterfaceAnalex::DonneNote(const MotResultat& resultat) const {
    if (resultat.EstVide() || resultat.PossedeDrapeaux(R::kMotInconnu) ||
        resultat.PossedeDrapeaux(R::kMotPlusieursMots))
        return nullptr;
    // Texts are looked up by lemma; a result without one is looked up by its word.
    const UniChaine& lemme = resultat.DonneLemme().EstVide() ? resultat.DonneMot() : resultat.DonneLemme();
    const auto textes = lexivor::ServicesOuvrages::DonneTextesOuvrageLangue(resultat.DonneLangue(), lemme.EnUTF8());
    if (!textes || textes->notes.empty())
        return nullptr;
    // PAGES.md, "Note of a word".
    std::u16string html = u"<zonenote langue=\"";
    html += resultat.DonneLangue() == kAnglais ? u"en" : u"fr";
    html += u"\" source=\"";
    html += lexivor::EchappeXML(UniChaine::DepuisUTF8(textes->source.DonneLibelle())).Vue();
    html += u"\">";
    // Notes are escaped, so markup inside one comes out as plain text.
    for (const std::string& note : textes->notes) {
        html += u"<p>";
        html += lexivor::EchappeXML(UniChaine::DepuisUTF8(note)).Vue();
        html += u"</p>";
    }
    html += u"</zonenote>";
    auto note = std::make_unique<NoteMot>();
    note->type = kNoteOuvrage;
    note->texte = UniChaine(std::move(html));
    return note;
}
