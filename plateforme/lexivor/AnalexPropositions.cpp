// The proposals of a search as you type: readings and spelling suggestions, word lists by mode and
// anagrams, within the options' limits, stopping when asked.

#include "lexivor/InterfaceAnalex.h"

#include "lexivor/ListesMots.h"
#include "lexivor/ModuleLangue.h"
#include "lexivor/Lexivor.h"

#include <chrono>
#include <set>

namespace {

using R = InterfaceAnalex_MotResultat;
using L = lexivor::IndexFormes::eListe;

// The time the lists may take: short while a single letter is typed.
constexpr std::chrono::microseconds kDureeListes{150000};
constexpr std::chrono::microseconds kDureeLimitee{30000};

class Collecte {
public:
    Collecte(const InterfaceAnalex& analyseur, std::vector<R>& liste, std::size_t maximum,
             const std::atomic<bool>* annule)
        : monAnalyseur(analyseur), maListe(liste), monMaximum(maximum), monAnnule(annule) {}

    bool EstFinie() const {
        return maListe.size() >= monMaximum || (monAnnule && monAnnule->load(std::memory_order_relaxed));
    }
    std::size_t Reste() const { return EstFinie() ? 0 : monMaximum - maListe.size(); }

    // A form read in the language: its first reading, with the flags the list gives it.
    void Ajoute(eLangue langue, const UniChaine& forme, std::uint32_t drapeaux) {
        if (EstFinie() || forme.EstVide() || !mesVus.insert(Cle(langue, forme)).second)
            return;
        std::vector<R> lectures = monAnalyseur.Analyse(langue, forme);
        R lecture = lectures.empty() ? R(langue, forme, forme, UniChaine(), 0, R::kMotCorrect) : lectures.front();
        if (drapeaux)
            lecture.AjouteDrapeaux(drapeaux);
        maListe.push_back(std::move(lecture));
    }
    // A reading as it is (the typed word itself).
    void AjouteLecture(const R& lecture) {
        if (EstFinie() || !mesVus.insert(Cle(lecture.DonneLangue(), lecture.DonneMot())).second)
            return;
        maListe.push_back(lecture);
    }

private:
    static std::u16string Cle(eLangue langue, const UniChaine& forme) {
        return std::u16string(1, static_cast<char16_t>(langue)) + std::u16string(forme.Vue());
    }

    const InterfaceAnalex& monAnalyseur;
    std::vector<R>& maListe;
    std::size_t monMaximum;
    const std::atomic<bool>* monAnnule;
    std::set<std::u16string> mesVus;
};

bool EstNomPropre(const UniChaine& forme) {
    return !forme.EstVide() && forme.Vue().front() != forme.Minuscules().Vue().front();
}

} // namespace

UniChaine InterfaceAnalex::DonneResumeMot(const MotResultat& resultat, int masque, int) const {
    ResumesDicos::Liste resumes;
    DonneResumes(resultat, resumes);
    for (const ResumesDicos::Resume& resume : resumes)
        if (resume.TypeDictionnaire == masque)
            return resume.ChaineResume;
    return UniChaine();
}

void InterfaceAnalex::DonnePropositions(const UniChaine& texte, OptionProposition options, std::vector<MotResultat>& liste,
                                        const std::atomic<bool>* annule) const {
    if (texte.EstVide())
        return;
    Collecte collecte(*this, liste, options.DonneValeur(rdico::MaxMotsATrouver, 10), annule);
    const unsigned long masque = options.DonneValeur(rdico::BitsLanguesActives, (1ul << kFrancais) | (1ul << kAnglais));
    lexivor::IndexFormes::LimitesListe limites;
    limites.arret = annule;
    limites.duree = options.DonneValeur(rdico::LimiteTemps, 0) ? kDureeLimitee : kDureeListes;
    const int mode = options.monModeRecherche;
    const bool sansNomsPropres = options.DonneValeur(rdico::NePasInclureNomsPropres, 0) != 0;
    const bool exclusif = mode == 3 || mode == 6 || mode == 9;

    for (const eLangue langue : {kFrancais, kAnglais}) {
        if (!(masque & (1ul << langue)) || collecte.EstFinie())
            continue;
        // Room for the text itself, which an exclusive mode leaves out.
        limites.maximum = collecte.Reste() + 1;
        switch (mode) {
        case 0: {
            const std::vector<R> lectures = Analyse(langue, texte);
            if (lectures.empty())
                break;
            const bool inconnu = lectures.front().PossedeDrapeaux(R::kMotInconnu);
            collecte.AjouteLecture(lectures.front());
            if (inconnu) {
                if (const auto module = lexivor::DonneModule(langue))
                    for (const UniChaine& suggestion : module->DonneSuggestions(texte))
                        collecte.Ajoute(langue, suggestion, R::kMotCorrige);
            }
            const lexivor::ListeMots proches = lexivor::ChercheListeMots(langue, L::kCommencePar, texte.Vue(), limites);
            for (const lexivor::MotListe& mot : proches.mots)
                collecte.Ajoute(langue, mot.forme, R::kMotsProches);
            break;
        }
        case 1:
        case 3:
        case 4:
        case 6:
        case 7:
        case 9: {
            const L requete = mode <= 3 ? L::kCommencePar : mode <= 6 ? L::kContient : L::kFinitPar;
            const lexivor::ListeMots mots = lexivor::ChercheListeMots(langue, requete, texte.Vue(), limites);
            for (const lexivor::MotListe& mot : mots.mots) {
                if (exclusif && mot.forme.Egal(texte, UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents))
                    continue;
                collecte.Ajoute(langue, mot.forme, 0);
            }
            break;
        }
        case 10:
            for (const lexivor::PropositionAnagramme& anagramme : lexivor::ChercheAnagrammes(langue, texte.Vue(), limites)) {
                if (sansNomsPropres && EstNomPropre(anagramme.mot.forme))
                    continue;
                collecte.Ajoute(langue, anagramme.mot.forme, 0);
            }
            break;
        default:
            break;
        }
    }
}
