// The word data of one sentence and its share of the text's statistics.

#include "application/modules/ChangementDicosPerso.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Statistiques.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/MotsMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool Option(const char* cle, bool defaut) {
    // Any value other than 0 counts as on.
    return ReglagesLinguistiques::DonneValeurActive(cle, defaut ? 1 : 0) != 0;
}

// Classes 0 (not lexical) and 1 (nouns) are always taken; verbs, adjectives and adverbs as the
// settings say; the other lexical words (class 5 and above) are not in the table and always taken.
std::array<bool, 5> ClassesExclues() {
    // The settings say what to take and the table what to leave out, hence the negations.
    return {false, false, !Option(clesLing::kMotsVerbes, true), !Option(clesLing::kMotsAdjectifs, true),
            !Option(clesLing::kMotsAdverbes, true)};
}

bool EstExclue(const std::array<bool, 5>& exclues, int classe) {
    // A class outside the table, negative or from 5 up, is not excluded; the bounds come first to
    // protect the index.
    return classe >= 0 && classe < static_cast<int>(exclues.size()) && exclues[static_cast<std::size_t>(classe)];
}

// Calls `f(token, chosen, word)` for each word of each token's shown reading, in token order.
// The word objects are made for the count and not kept: every sentence of a book is counted.
template <class Fonction>
void PourChaqueMot(const Affichage& phrase, const AnalysePhrase& analyse, int nombreJetons, Fonction f) {
    // One object serves for all the words, so `f` must copy what it wants to keep beyond its call.
    MotAnalyse mot;
    // JetonSuivant moves `t` before the limit is tested, which is why the start is -1.
    for (int t = -1; analyse.JetonSuivant(t) && t < nombreJetons;) {
        bool choisie = false;
        const int alternative = phrase.DonneAlternativeAffichee(t, choisie);
        const int nombre = analyse.DonneNombreMots(t, alternative);
        for (int i = 0; i < nombre; ++i) {
            int debut = 0, fin = 0;
            // A word the analysis doesn't deliver is skipped and the following ones are still
            // read.
            if (analyse.DonneMotPassager(t, alternative, i, debut, fin, mot))
                f(t, choisie, mot);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Word data

void Affichage::MetsDonneesMots(DonneesMots donnees) {
    // The engine thread's hand-over comes before the sentence is shown, hence in no groups yet.
    if (maMarqueRepetitions != 0 && !(mesRares && mesRares->donneesMotsRepetitions))
        DonneRares().donneesMotsRepetitions = std::move(mesDonneesMots);
    // The words known to the repetition groups were set aside just above. Only the first set is
    // kept there: a second change must not replace the words under which the groups know the
    // sentence.
    mesDonneesMots = std::move(donnees);
    // New words end any loan, so a late RendsDonneesMots can't overwrite them with the old ones.
    mesDonneesPretees = false;
}

// A mark other than 0 tells MetsDonneesMots that groups hold this sentence's words and that these
// must survive a replacement.
void Affichage::EntreDansRepetitions(std::uint32_t marque) {
    maMarqueRepetitions = marque;
    // Words kept aside for groups that forgot the sentence at once.
    if (mesRares)
        mesRares->donneesMotsRepetitions.reset();
}

// Gives back the words under which the sentence entered the groups: those set aside if they have
// changed since, otherwise the current ones, as a loan.
DonneesMots Affichage::QuitteRepetitions() {
    maMarqueRepetitions = 0;
    if (mesRares && mesRares->donneesMotsRepetitions) {
        DonneesMots donnees = std::move(*mesRares->donneesMotsRepetitions);
        mesRares->donneesMotsRepetitions.reset();
        return donnees;
    }
    // From here mesDonneesMots is moved from; the flag records that the caller should hand the
    // words back through RendsDonneesMots.
    mesDonneesPretees = true;
    return std::move(mesDonneesMots);
}

void Affichage::RendsDonneesMots(DonneesMots donnees) {
    // Without a loan in progress there is nothing to restore: either the words set aside were
    // handed out, or newer ones have arrived and must stay.
    if (!mesDonneesPretees)
        return;
    mesDonneesMots = std::move(donnees);
    mesDonneesPretees = false;
}

void Affichage::CalculeDonneesMots() {
    MetsDonneesMots(DonneesMotsSelonReglages(DonneAnalyse()));
}

DonneesMots Affichage::DonneesMotsSelonReglages(const AnalysePhrase* analyse) const {
    // The setting asks for the complete form while the parameter asks for the simple one, hence
    // the negation.
    return ConstruisDonneesMots(analyse, !Option(clesLing::kMotsFormeComplete, false),
                                Option(clesLing::kMotsSansExclusionsOptionnelles, true));
}

DonneesMots Affichage::DonneesMotsCompletes(bool sansExclusionsOptionnelles) const {
    // The form is imposed here and the setting for it ignored, but the settings on verbs,
    // adjectives and adverbs still apply in ConstruisDonneesMots.
    return ConstruisDonneesMots(DonneAnalyse(), false, sansExclusionsOptionnelles);
}

DonneesMots Affichage::DonneesMotsSimples(bool sansExclusionsOptionnelles) const {
    return ConstruisDonneesMots(DonneAnalyse(), true, sansExclusionsOptionnelles);
}

DonneesMots Affichage::ConstruisDonneesMots(const AnalysePhrase* analyse, bool simple,
                                            bool sansExclusionsOptionnelles) const {
    // Without an analysis the sentence simply has no words.
    if (!analyse)
        return {};
    std::vector<std::pair<CleMot, OccurrenceMot>> occurrences;
    std::array<bool, 5> exclues = ClassesExclues();
    std::vector<std::uint32_t> identites;
    // No token has this number, so the first one also reads the settings in the simple form.
    int jetonPrecedent = -1;
    // The occurrences refer back to the sentence through a non-const pointer, though nothing is
    // changed here.
    Affichage* phrase = const_cast<Affichage*>(this);
    PourChaqueMot(*this, *analyse, monNombreJetons, [&](int t, bool choisie, const MotAnalyse& mot) {
        // The single form reads the settings again for each token, as the engine does for its checks.
        if (simple && t != jetonPrecedent)
            exclues = ClassesExclues();
        jetonPrecedent = t;
        // Three filters in turn: eligibility for the requested form, the optional exclusions if
        // asked for, then the class.
        if (!(simple ? mot.EstEligibleFormeSimple() : mot.EstEligibleFormeComplete()) ||
            (sansExclusionsOptionnelles && mot.EstExclusionOptionnelle()) || EstExclue(exclues, mot.DonneClasse()))
            return;
        const std::int32_t valeur = mot.DonneValeur();
        if (simple) {
            const std::uint32_t identite = mot.DonneIdentite();
            // An identity whose low 24 bits are all zero yields no occurrence: 0x05000000 is
            // dropped, 0x05000001 is kept.
            if ((identite & 0xFFFFFF) != 0)
                occurrences.emplace_back(
                    CleMot(identite, valeur),
                    OccurrenceMot(phrase, t, mot.DonneDrapeaux(), static_cast<std::int32_t>(identite)));
            return;
        }
        identites.clear();
        // In the complete form a word can have several identities, and each one gives an
        // occurrence at the same token.
        mot.DonneIdentites(!choisie, identites);
        for (std::uint32_t x : identites)
            occurrences.emplace_back(
                CleMot(x, valeur), OccurrenceMot(phrase, t, mot.DonneDrapeaux(), mot.DonneNombreIdentites()));
    });
    return DonneesMots::Construis(std::move(occurrences));
}

// ---------------------------------------------------------------------------------------------------
// Statistics

void Affichage::AjouteStatistiques(sStats& stats, bool avecCompteurs) const {
    // Only the general totals and the free search depend on `avecCompteurs`; words, origins and
    // detections are added in either case. Everything is added to what `stats` already holds, so
    // one record can gather many sentences.
    if (avecCompteurs) {
        stats.nbMots += DonneNombreMots();
        if (DonneDrapeaux() & kDebutParagraphe)
            ++stats.nbParagraphes;
        stats.nbCarSansEspaces += DonneNombreCaracteres();
        stats.nbCarAvecEspaces += DonneLongueur(true);
    }
    CompteMotsEtEtymologies(stats);
    CompteDetectionsParFiltre(stats);
    CompteResultatsParFiltre(stats, avecCompteurs);
}

void Affichage::CompteConteneurStatistiques(const InfoDetect& conteneur, sStats& stats) {
    const auto compte = [&stats](const Souligne* s, const Prisme* prisme, std::int32_t& actifs) {
        // A missing underline, or one of style 0, is not a case.
        if (!s || s->DonneStyle() == 0)
            return;
        ++stats.casParPrisme[prisme];
        // Every case enters the table, but only state 0 raises the active counter.
        if (s->DonneEtat() == 0)
            ++actifs;
    };
    compte(conteneur.DonneSouligne(1), Prisme::FiltreCorrLing(), stats.nbCasLangue);
    compte(conteneur.DonneSouligne(2), Prisme::FiltreCorrTypo(), stats.nbCasTypographie);
    compte(conteneur.DonneSouligne(0), Prisme::FiltreCorrLangueEtTypographie(), stats.nbCasLangueOuTypographie);
    // A span's underline counts as language and also in the combined total: an active one adds 1
    // to nbCasLangue and 1 to nbCasLangueOuTypographie.
    compte(conteneur.DonneSouligneSpan(), Prisme::FiltreCorrLing(), stats.nbCasLangue);
    compte(conteneur.DonneSouligneSpan(), Prisme::FiltreCorrLangueEtTypographie(), stats.nbCasLangueOuTypographie);
    if (conteneur.EstErreur())
        ++stats.nbErreurs;
}

void Affichage::CompteMotsEtEtymologies(sStats& stats) const {
    if (EstNonAffichable())
        return;
    std::vector<EntreeEtymologie> origines;
    PourChaqueMot(*this, *monAnalyse, monNombreJetons, [&](int, bool, const MotAnalyse& mot) {
        // The table keeps its own copy because `mot` is refilled for the next word. This count
        // comes before the class test below, which concerns only the origins.
        if (mot.EstMotCompte())
            if (std::unique_ptr<MotPourPrismeMots> copie = mot.CreeMotPourPrismeMots())
                ++stats.motsParMot[sMotPourPrismeMots(std::shared_ptr<const MotPourPrismeMots>(std::move(copie)))];
        const int classe = mot.DonneClasse();
        const eLangue langue = mot.DonneLangue();
        // `langue` serves as an index just below, so it must fit the table; classes outside the
        // lexical range have no origins counted.
        if (classe < kClasseNom || classe > kClasseAutre || langue < 0 ||
            langue >= static_cast<int>(stats.originesParLangue.size()))
            return;
        origines.clear();
        mot.DonneEtymologies(origines);
        // A word with several etymologies adds one for each.
        for (const EntreeEtymologie& e : origines)
            ++stats.originesParLangue[static_cast<std::size_t>(langue)][sStats::CleOrigine(langue, e.langueOrigine, e.groupe)];
    });
}

void Affichage::CompteDetectionsParFiltre(sStats& stats) const {
    // Mode 0 of ApplisPrismeAuxRangees writes through this member and does nothing while it is
    // null. It is reset afterwards because it points to the caller's record, and two counts must
    // not run at once on the same sentence.
    monStatsEnCours = &stats;
    ApplisPrismeAuxRangees(0, nullptr);
    monStatsEnCours = nullptr;
}

void Affichage::CompteResultatsParFiltre(sStats& stats, bool avecRechercheLibre) const {
    ListeResultats plages;
    ListeFiltres filtres;
    // Passing the filter list makes a range count once per filter: one range under two filters
    // gives two cases.
    ChercheResultats(0, &plages, &filtres, false);
    const Prisme* libre = Prisme::FiltreRechercheLibre();
    for (const Prisme* filtre : filtres) {
        // The free search depends on what the user looks for, so it is left out unless requested.
        if (!filtre || (!avecRechercheLibre && filtre == libre))
            continue;
        // A prism that stands for its parent is counted as its parent.
        stats.CompteCasPrisme(filtre->RemplaceParent() && filtre->DonneParent() ? filtre->DonneParent() : filtre);
    }
}

void Affichage::DonneReglesJeton(int jeton, std::set<std::string>& regles, int option) const {
    // Without an analysis, or for a token out of range, `regles` is left as it was.
    if (const AnalysePhrase* analyse = DonneAnalyse(); analyse && jeton >= 0 && jeton < monNombreJetons)
        analyse->DonneRegles(jeton, regles, option);
}

bool Affichage::EstConcerneeParChangement(const ChangementDicosPerso& changement) const {
    // The rules of all the tokens are merged before the test, which is made once for the whole
    // sentence, with its text.
    std::set<std::string> regles;
    for (int t = 0; t < monNombreJetons; ++t)
        DonneReglesJeton(t, regles, 0);
    return changement.ConcernePhrase(regles, DonneTexte());
}
