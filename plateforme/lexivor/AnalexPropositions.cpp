// The proposals of a search as you type: readings and spelling suggestions, word lists by mode,
// anagrams and the values of an advanced-search criterion, within the options' limits, stopping when
// asked.

#include "lexivor/InterfaceAnalex.h"

#include "lexivor/CacheMots.h"
#include "lexivor/DescriptionCritere.h"
#include "lexivor/ListesMots.h"
#include "lexivor/Lexivor.h"

#include <chrono>
#include <set>
#include <utility>

namespace {

using R = InterfaceAnalex_MotResultat;
using L = lexivor::IndexFormes::eListe;
using C = CritereRechercheAvancee;

// The time the lists may take: short while a single letter is typed.
constexpr std::chrono::microseconds kDureeListes{150000};
constexpr std::chrono::microseconds kDureeLimitee{30000};
// The time the spelling suggestions are waited for: they are made in the background, and a new
// keystroke cancels the wait.
constexpr std::chrono::milliseconds kDelaiSuggestions{1000};
constexpr std::chrono::milliseconds kDelaiSuggestionsLimite{100};
// Forms read per proposal kept when they are grouped by entry (a word's forms follow one another).
constexpr std::size_t kFormesParEntree = 4;

constexpr unsigned kMalgrayProposition = UniChaine::kMalgrayCasse | UniChaine::kMalgrayAccents;

class Collecte {
public:
    Collecte(const InterfaceAnalex& analyseur, const UniChaine& texte, std::vector<R>& liste, std::size_t maximum,
             bool regroupe, const std::atomic<bool>* annule)
        : monAnalyseur(analyseur), monTexte(texte), maListe(liste), monMaximum(maximum), monRegroupement(regroupe),
          monAnnule(annule) {}

    bool EstAnnulee() const { return monAnnule && monAnnule->load(std::memory_order_relaxed); }
    bool EstFinie() const { return maListe.size() >= monMaximum || EstAnnulee(); }
    std::size_t Reste() const { return EstFinie() ? 0 : monMaximum - maListe.size(); }
    // The forms a list is asked for: room for the text itself, which an exclusive mode leaves out, and
    // for the forms that grouping folds into one.
    std::size_t FormesAChercher() const { return (monRegroupement ? Reste() * kFormesParEntree : Reste()) + 1; }

    // What a form of a list is shown as once grouped.
    enum class eRepresentant {
        kForme,   // the form itself (a spelling suggestion corrects what was typed)
        kVedette, // the entry's headword when it begins with the text too
    };

    // A form read in the language: its first reading, with the flags the list gives it; with
    // `connuSeulement`, nothing for a form the dictionary does not know.
    void Ajoute(eLangue langue, const UniChaine& forme, std::uint32_t drapeaux,
                eRepresentant representant = eRepresentant::kForme, bool connuSeulement = false) {
        if (EstFinie() || forme.EstVide() || !mesVus.insert(Cle(langue, forme)).second)
            return;
        std::vector<R> lectures = monAnalyseur.Analyse(langue, forme);
        R lecture = lectures.empty() ? R(langue, forme, forme, UniChaine(), 0, R::kMotCorrect) : lectures.front();
        if (connuSeulement && (lectures.empty() || lecture.PossedeDrapeaux(R::kMotInconnu)))
            return;
        if (monRegroupement && lecture.DonneNumeroEntree() != 0) {
            if (!mesEntrees.insert({langue, lecture.DonneNumeroEntree()}).second)
                return; // grouped under the entry's proposal already made
            if (representant == eRepresentant::kVedette)
                PrendsVedette(langue, lecture);
        }
        if (drapeaux)
            lecture.AjouteDrapeaux(drapeaux);
        maListe.push_back(std::move(lecture));
    }
    // A reading as it is (the typed word itself).
    void AjouteLecture(const R& lecture) {
        if (EstFinie() || !mesVus.insert(Cle(lecture.DonneLangue(), lecture.DonneMot())).second)
            return;
        if (monRegroupement && lecture.DonneNumeroEntree() != 0)
            mesEntrees.insert({lecture.DonneLangue(), lecture.DonneNumeroEntree()});
        maListe.push_back(lecture);
    }

private:
    static std::u16string Cle(eLangue langue, const UniChaine& forme) {
        return std::u16string(1, static_cast<char16_t>(langue)) + std::u16string(forme.Vue());
    }
    // The headword's own reading of the same entry takes the form's place, when the headword too
    // begins with the text (a close word must still be one).
    void PrendsVedette(eLangue langue, R& lecture) {
        const UniChaine vedette = lecture.DonneVedette();
        if (vedette.EstVide() || vedette == lecture.DonneMot() || !vedette.CommencePar(monTexte, kMalgrayProposition))
            return;
        for (R& autre : monAnalyseur.Analyse(langue, vedette)) {
            if (autre.DonneNumeroEntree() == lecture.DonneNumeroEntree()) {
                mesVus.insert(Cle(langue, vedette));
                lecture = std::move(autre);
                return;
            }
        }
    }

    const InterfaceAnalex& monAnalyseur;
    const UniChaine& monTexte;
    std::vector<R>& maListe;
    std::size_t monMaximum;
    bool monRegroupement;
    const std::atomic<bool>* monAnnule;
    std::set<std::u16string> mesVus;
    std::set<std::pair<eLangue, std::int32_t>> mesEntrees;
};

bool EstNomPropre(const UniChaine& forme) {
    return !forme.EstVide() && forme.Vue().front() != forme.Minuscules().Vue().front();
}

// The word list that proposes the values of a criterion, by its operator; false when its value is a
// fragment or a pattern that no word completes.
bool ListeValeursCritere(const DescriptionCritere& description, int operateur, L& requete) {
    requete = L::kCommencePar;
    if (description.TypeResultatAttendu() == DescriptionCritere::kResultatMot)
        return true;
    switch (operateur) {
    case C::kContient:
        requete = L::kContient;
        return true;
    case C::kTerminePar:
    case C::kRimeAvec:
        requete = L::kFinitPar;
        return true;
    case C::kAnagrammes:
    case C::kNeContientPas:
    case C::kExpressionReguliere:
        return false;
    default:
        return true;
    }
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
    const bool regroupe = options.DonneValeur(rdico::RegrouperMotsParRepresentant, 0) != 0;
    Collecte collecte(*this, texte, liste, options.DonneValeur(rdico::MaxMotsATrouver, 10), regroupe, annule);
    const unsigned long masque = options.DonneValeur(rdico::BitsLanguesActives, (1ul << kFrancais) | (1ul << kAnglais));
    const bool tempsLimite = options.DonneValeur(rdico::LimiteTemps, 0) != 0;
    lexivor::IndexFormes::LimitesListe limites;
    limites.arret = annule;
    limites.duree = tempsLimite ? kDureeLimitee : kDureeListes;
    const int mode = options.monModeRecherche;
    const bool sansNomsPropres = options.DonneValeur(rdico::NePasInclureNomsPropres, 0) != 0;
    const bool exclusif = mode == 3 || mode == 6 || mode == 9;

    // A criterion's value field: its values, whatever the headword field's modes.
    const DescriptionCritere* critere = nullptr;
    L requeteCritere = L::kCommencePar;
    if (!options.monIdentifiantCritere.EstVide()) {
        critere = PreteDescriptionsCritere(options.monIdentifiantCritere);
        if (!critere || !(critere->OptionsEntreeValeur() & DescriptionCritere::kEntreePropositions) ||
            VedetteContientJokers(texte) || !ListeValeursCritere(*critere, mode, requeteCritere))
            return;
    }

    for (const eLangue langue : {kFrancais, kAnglais}) {
        if (!(masque & (1ul << langue)) || collecte.EstFinie())
            continue;
        limites.maximum = collecte.FormesAChercher();
        if (critere) {
            const bool mot = critere->TypeResultatAttendu() == DescriptionCritere::kResultatMot;
            // A word value names an entry: one proposal each, as its headword.
            const lexivor::ListeMots valeurs = lexivor::ChercheListeMots(langue, requeteCritere, texte.Vue(), limites);
            for (const lexivor::MotListe& m : valeurs.mots)
                collecte.Ajoute(langue, m.forme, 0,
                                mot ? Collecte::eRepresentant::kVedette : Collecte::eRepresentant::kForme, mot);
            continue;
        }
        switch (mode) {
        case 0: {
            const std::vector<R> lectures = Analyse(langue, texte);
            if (lectures.empty())
                break;
            collecte.AjouteLecture(lectures.front());
            if (lectures.front().PossedeDrapeaux(R::kMotInconnu) && !collecte.EstFinie()) {
                std::vector<UniChaine> suggestions;
                if (const auto cache = lexivor::CacheMots::Pour(langue))
                    cache->AttendsSuggestionsUrgentes(texte.Vue(), tempsLimite ? kDelaiSuggestionsLimite : kDelaiSuggestions,
                                                      suggestions, annule);
                for (const UniChaine& suggestion : suggestions)
                    collecte.Ajoute(langue, suggestion, R::kMotCorrige);
            }
            limites.maximum = collecte.FormesAChercher();
            const lexivor::ListeMots proches = lexivor::ChercheListeMots(langue, L::kCommencePar, texte.Vue(), limites);
            for (const lexivor::MotListe& m : proches.mots)
                collecte.Ajoute(langue, m.forme, R::kMotsProches, Collecte::eRepresentant::kVedette);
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
            for (const lexivor::MotListe& m : mots.mots) {
                if (exclusif && m.forme.Egal(texte, kMalgrayProposition))
                    continue;
                collecte.Ajoute(langue, m.forme, 0);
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

std::optional<ValeurRechercheAvancee> InterfaceAnalex::DonneValeurCritere(const UniChaine& identifiant,
                                                                          const UniChaine& texte,
                                                                          unsigned masqueLangues) const {
    const DescriptionCritere* description = PreteDescriptionsCritere(identifiant);
    UniChaine propre = texte;
    NettoieVedette(propre);
    if (!description || propre.EstVide())
        return std::nullopt;
    const bool francais = masqueLangues & (1u << kFrancais);
    const bool anglais = masqueLangues & (1u << kAnglais);
    const eLangue langue = francais == anglais ? kLangueIndefinie : francais ? kFrancais : kAnglais;
    switch (description->TypeResultatAttendu()) {
    case DescriptionCritere::kResultatMot: {
        const std::unique_ptr<MotResultat> mot = DonneMotResultat(propre, nullptr, langue);
        if (!mot || mot->EstVide() || mot->PossedeDrapeaux(MotResultat::kMotInconnu))
            return std::nullopt;
        return ValeurRechercheAvancee::DepuisMotResultat(*mot);
    }
    case DescriptionCritere::kResultatChaine:
        return ValeurRechercheAvancee(propre);
    case DescriptionCritere::kResultatNombre: {
        const std::u16string_view chiffres = propre.Vue();
        // Digits only, and few enough that no bound is passed by overflow.
        if (chiffres.size() > 6 || chiffres.find_first_not_of(u"0123456789") != std::u16string_view::npos)
            return std::nullopt;
        int nombre = 0;
        for (const char16_t c : chiffres)
            nombre = nombre * 10 + (c - u'0');
        const ValeurRechercheAvancee valeur(nombre);
        if (!description->AccepteValeur(valeur))
            return std::nullopt;
        return valeur;
    }
    case DescriptionCritere::kResultatEnumeration:
        for (const ValeurEnumerationCritere& v : description->ValeursEnumerations(langue)) {
            if (!v.EstSeparateur() && (v.Ident() == propre || v.Etiquette().Egal(propre, kMalgrayProposition)))
                return ValeurRechercheAvancee(v.Ident());
        }
        return std::nullopt;
    }
    return std::nullopt;
}
