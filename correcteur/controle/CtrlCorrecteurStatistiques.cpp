// The statistics of the corrected text: the text's record kept equal to the sum of its shown
// sentences', the guards that count a change of one sentence, and the providers of the statistics
// panels and of the prisms' counts.

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "fondrel/Traduction.h"
#include "lexivor/CtrlCorr.h"
#include "lexivor/DicoDiacro.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/Prisme.h"

#include <exception>

namespace {

// Every entry of `soustraite` taken off `table`, then every entry of `ajoutee` added (a key missing
// from `table` starts at 0; entries that fall to 0 stay).
template <class Table> void AppliqueDifference(Table& table, const Table& soustraite, const Table& ajoutee) {
    // Both walks read the argument tables while writing into `table`, so `table` must be a
    // separate object. A key at 5 with 3 to take off and 4 to add goes from 5 to 2, then to 6.
    typename Table::IterateurConst moins(soustraite);
    while (moins.Prochain())
        table[moins.Clef()] -= moins.Valeur();
    typename Table::IterateurConst plus(ajoutee);
    while (plus.Prochain())
        table[plus.Clef()] += plus.Valeur();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The text's record

void CtrlCorrecteurImpl::AjouteDifferenceStatistiques(const sStats& b, const sStats& a, bool rafraichis,
                                                      std::uint64_t generation) {
    // `b` is what the sentence counted before the change and `a` what it counts after it. In a
    // text of 500 words, a sentence going from 12 to 15 words gives 503. An empty `a` takes the
    // sentence out altogether.
    sStats& t = monStats;
    t.nbParagraphes += a.nbParagraphes - b.nbParagraphes;
    t.nbMots += a.nbMots - b.nbMots;
    t.nbCarSansEspaces += a.nbCarSansEspaces - b.nbCarSansEspaces;
    t.nbCarAvecEspaces += a.nbCarAvecEspaces - b.nbCarAvecEspaces;
    t.nbErreurs += a.nbErreurs - b.nbErreurs;
    t.nbCasLangue += a.nbCasLangue - b.nbCasLangue;
    t.nbCasTypographie += a.nbCasTypographie - b.nbCasTypographie;
    t.nbCasLangueOuTypographie += a.nbCasLangueOuTypographie - b.nbCasLangueOuTypographie;
    AppliqueDifference(t.actifsParClasse, b.actifsParClasse, a.actifsParClasse);
    AppliqueDifference(t.corrigesParClasse, b.corrigesParClasse, a.corrigesParClasse);
    AppliqueDifference(t.ignoresParClasse, b.ignoresParClasse, a.ignoresParClasse);
    AppliqueDifference(t.casParPrisme, b.casParPrisme, a.casParPrisme);
    AppliqueDifference(t.motsParMot, b.motsParMot, a.motsParMot);
    // This must come before the test below, since it may raise the flag for this very change. The
    // origin tables are then left alone until the recount, while the other counts have already
    // been applied.
    NoteSourceOrigines(generation);
    if (!mesOriginesPerimees)
        for (std::size_t i = 0; i < t.originesParLangue.size(); ++i)
            AppliqueDifference(t.originesParLangue[i], b.originesParLangue[i], a.originesParLangue[i]);
    // Last, so that what is redrawn reads the finished record.
    if (rafraichis)
        RafraichisListeEtStats();
}

// Adds the whole sentence with nothing taken off, so it suits a sentence that the record does not
// hold yet. Calling it twice for one sentence would count it twice.
void CtrlCorrecteurImpl::AjouteStatistiquesPhrase(Affichage* phrase, bool avecCompteurs) {
    if (!phrase)
        return;
    // Read before the count, because NoteSourceOrigines reads the generation again afterwards and
    // compares the two.
    const std::uint64_t generation = diacro::DicoDiacroPub::DonneGeneration();
    phrase->AjouteStatistiques(monStats, avecCompteurs);
    NoteSourceOrigines(generation);
}

// The words' origins come from a dictionary that changes under the text: empty until the derived tables
// are ready (built in the background at a first start), replaced when the data folders change. A
// sentence counted with one answer and taken off with another would leave the record apart from its
// sentences (its unsigned counts wrapping), so once that may have happened the differences stop and the
// origins are counted again, whole, before they are read.
void CtrlCorrecteurImpl::NoteSourceOrigines(std::uint64_t generation) {
    // The first count after a reset fixes the reference generation. After that the reference, the
    // generation before the count and the one after it must all agree. With a reference of 4, a
    // count that starts at 4 and ends at 5 marks the origins as stale.
    const std::uint64_t apres = diacro::DicoDiacroPub::DonneGeneration();
    if (maGenerationOrigines == kAucuneGeneration)
        maGenerationOrigines = generation;
    if (generation != apres || maGenerationOrigines != apres)
        mesOriginesPerimees = true;
}

// Counts the shown sentences again and replaces the origin tables in one go. It costs a walk over
// the whole text, so it is left until the origins are about to be read.
void CtrlCorrecteurImpl::RecompteOriginesSiPerimees() {
    if (!mesOriginesPerimees)
        return;
    // Read first: a dictionary handed out during the count shows as another generation next time.
    const std::uint64_t generation = diacro::DicoDiacroPub::DonneGeneration();
    // A scratch record: only its origin tables are moved into the text's record, so anything else
    // the call counts is dropped and not added twice.
    sStats recompte;
    for (int i = 0; monFlux && i < monFlux->DonneNombreAffichees(); ++i)
        if (const Affichage* phrase = monFlux->DonneAffichee(i))
            phrase->CompteMotsEtEtymologies(recompte);
    monStats.originesParLangue = std::move(recompte.originesParLangue);
    maGenerationOrigines = generation;
    // If the dictionary changed during the walk the flag stays up, and the next call counts again.
    mesOriginesPerimees = diacro::DicoDiacroPub::DonneGeneration() != generation;
}

// Must run while the sentence is still shown and still holds what was counted. Its share is worked
// out afresh and passed as the "before" side, with an empty record as "after". A sentence that is
// not shown has no share to take off. No refresh is asked for here.
void CtrlCorrecteurImpl::RetireStatistiquesPhrase(Affichage* phrase) {
    if (!phrase || !phrase->EstAffichee())
        return;
    const std::uint64_t generation = diacro::DicoDiacroPub::DonneGeneration();
    sStats part;
    phrase->AjouteStatistiques(part, true);
    AjouteDifferenceStatistiques(part, sStats(), false, generation);
}

void CtrlCorrecteurImpl::VideStatistiques(bool avecGuillemets) {
    // The quotation spans are the controller's, not the sentences': their count survives a reset
    // without quotations.
    const std::uint32_t guillemets = sStats::Lis(monStats.casParPrisme, Prisme::FiltreEntreGuillemets());
    // The number of quotations had to be read before this call, which empties the table it comes
    // from.
    monStats.Vide();
    // With no reference generation, the next count sets a new one, and the emptied origin tables
    // are no longer stale.
    maGenerationOrigines = kAucuneGeneration;
    mesOriginesPerimees = false;
    mesResultatsMots.Vide();
    if (avecGuillemets) {
        mesGuillemets.clear();
        return;
    }
    // Counted one span at a time, not written back as a number, so that the quotation prism's
    // ancestors get their share again too.
    for (std::uint32_t i = 0; i < guillemets; ++i)
        CompteCasPrisme(Prisme::FiltreEntreGuillemets());
}

void CtrlCorrecteurImpl::OublieGuillemets() {
    if (std::uint32_t* guillemets = monStats.casParPrisme.Trouve(Prisme::FiltreEntreGuillemets())) {
        // The quotation prism's ancestors counted each span too.
        const std::uint32_t nombre = *guillemets;
        // The walk starts at the quotation prism itself and brings its own entry to 0, which is
        // why the number was copied first. Reading it through the pointer would take 0 off the
        // ancestors. With 3 spans, an ancestor at 10 falls to 7; the minimum stops an unsigned
        // count from wrapping below 0.
        for (const Prisme* p = Prisme::FiltreEntreGuillemets(); p; p = p->DonneParent())
            if (std::uint32_t* n = monStats.casParPrisme.Trouve(p))
                *n -= std::min(*n, nombre);
    }
    mesGuillemets.clear();
}

// Rebuilds the detection counts from the shown sentences. The quotation count is read before the
// clearing and replayed after it, because the sentences do not supply it. The list of spans is
// left as it is.
void CtrlCorrecteurImpl::RecompteGuillemets() {
    const std::uint32_t guillemets = sStats::Lis(monStats.casParPrisme, Prisme::FiltreEntreGuillemets());
    monStats.VideDetections();
    for (std::uint32_t i = 0; i < guillemets; ++i)
        CompteCasPrisme(Prisme::FiltreEntreGuillemets());
    for (int i = 0; monFlux && i < monFlux->DonneNombreAffichees(); ++i)
        if (const Affichage* phrase = monFlux->DonneAffichee(i)) {
            phrase->CompteDetectionsParFiltre(monStats);
            phrase->CompteResultatsParFiltre(monStats, true);
        }
}

// Takes the sentence's counts before a change; Ferme takes them again afterwards and applies the
// difference. When guards are nested on one sentence only the outermost is active, so a change
// that removes 2 errors lowers the total by 2 once, not once per guard.
CtrlCorrecteurImpl::MiseAJourStatistiques::MiseAJourStatistiques(CtrlCorrecteurImpl* controleur, Affichage* phrase,
                                                                 int drapeau, bool detectionsSeules)
    : monControleur(controleur), maPhrase(phrase), monDrapeau(drapeau), mesDetectionsSeules(detectionsSeules) {
    // The insertion comes last in the condition, so a null or hidden sentence never enters the
    // set. It fails when another guard already holds the sentence, and this one then stays
    // inactive.
    if (!monControleur || !maPhrase || !maPhrase->EstAffichee() ||
        !monControleur->mesPhrasesEnMiseAJour.insert(maPhrase).second)
        return;
    monActive = true;
    // Kept until Ferme, so that a dictionary change at any time between the two counts is noticed.
    maGenerationOrigines = diacro::DicoDiacroPub::DonneGeneration();
    Compte(monAvant);
}

// An exception leaving a destructor would end the program, so it is stopped here. If the second
// count threw, the guard is still active, and the sentence must leave the set or later guards on
// it would stay inactive.
CtrlCorrecteurImpl::MiseAJourStatistiques::~MiseAJourStatistiques() {
    try {
        Ferme();
    } catch (...) {
        // The text's record may be off by this change; nothing else is lost.
        if (monActive && monControleur)
            monControleur->mesPhrasesEnMiseAJour.erase(maPhrase);
    }
}

// Both counts of a guard go through here in the same mode. Whatever the mode leaves out is then
// zero on both sides, and the difference does not move it.
void CtrlCorrecteurImpl::MiseAJourStatistiques::Compte(sStats& stats) const {
    if (mesDetectionsSeules)
        maPhrase->CompteDetectionsParFiltre(stats);
    else
        maPhrase->AjouteStatistiques(stats, true);
}

// Drops the change without touching the text's record and frees the sentence for another guard.
// The destructor then has nothing left to do.
void CtrlCorrecteurImpl::MiseAJourStatistiques::Abandonne() {
    if (!monActive)
        return;
    monActive = false;
    monControleur->mesPhrasesEnMiseAJour.erase(maPhrase);
}

// May be called before the end of the scope, when the record is needed earlier. The destructor's
// own call then returns at once.
void CtrlCorrecteurImpl::MiseAJourStatistiques::Ferme() {
    if (!monActive)
        return;
    sStats apres;
    // Counted while the guard is still active, so that the destructor can release the sentence if
    // this throws.
    Compte(apres);
    // The sentence is released before the record is updated, so a refresh started by that update
    // finds it free.
    monActive = false;
    monControleur->mesPhrasesEnMiseAJour.erase(maPhrase);
    monControleur->AjouteDifferenceStatistiques(monAvant, apres, monDrapeau != 0, maGenerationOrigines);
}

// ---------------------------------------------------------------------------------------------------
// Counts of the prisms

int CtrlCorrecteurImpl::DonneNombreCasPrisme(const Prisme* prisme) const {
    if (!prisme)
        return 0;
    // The style count is not read from the text's record: it is the sum of the ticked items in
    // sections 10 to 12 of the detection list. A section that is absent adds nothing.
    if (prisme == Prisme::FiltreCorrStyle()) {
        int n = 0;
        for (int code = 10; code <= 12; ++code)
            if (ElementLDDTitreDeSection* section = maListeDetections.DonneSection(code))
                n += section->CompteCoches();
        return n;
    }
    return static_cast<int>(sStats::Lis(monStats.casParPrisme, prisme));
}

// Answers for the four correction prisms only. Other prisms give 0 here, even when the record
// holds cases for them, unlike DonneNombreCasPrisme.
int CtrlCorrecteurImpl::DonneNombreDetectionsPrisme(const Prisme* prisme) const {
    if (prisme == Prisme::FiltreCorrLing())
        return monStats.nbCasLangue;
    if (prisme == Prisme::FiltreCorrTypo())
        return monStats.nbCasTypographie;
    // Has a count of its own and is not the sum of the two above.
    if (prisme == Prisme::FiltreCorrLangueEtTypographie())
        return monStats.nbCasLangueOuTypographie;
    if (prisme == Prisme::FiltreCorrStyle()) {
        int vocabulaire = 0, tournures = 0, repetitions = 0;
        DonneNombresDetectionsStyle(vocabulaire, tournures, repetitions);
        return vocabulaire + tournures + repetitions;
    }
    return 0;
}

// Uses the same three sections as the style case of DonneNombreCasPrisme, but counts active items
// where that one counts ticked items, so the two numbers can differ.
void CtrlCorrecteurImpl::DonneNombresDetectionsStyle(int& vocabulaire, int& tournures, int& repetitions) const {
    const auto actifs = [this](int code) {
        ElementLDDTitreDeSection* section = maListeDetections.DonneSection(code);
        return section ? section->CompteActifs() : 0;
    };
    vocabulaire = actifs(10);
    tournures = actifs(11);
    repetitions = actifs(12);
}

void CtrlCorrecteurImpl::BasculePourcentage() {
    monEnPourcentage = !monEnPourcentage;
    // The root's direct children are marked as changed before the window refreshes the list.
    // Deeper elements are not marked here.
    if (ElementLDDParent* racine = maListeDetections.DonneRacine())
        for (int i = 0; i < racine->DonneNombreEnfants(); ++i)
            if (ElementLDD* enfant = racine->DonneEnfant(i))
                enfant->MarqueChange();
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

// The switch has effect only under the style prism; for the others the answer is false whatever
// its state.
bool CtrlCorrecteurImpl::EstEnPourcentage(const Prisme* prisme) const {
    return prisme && prisme->DescendDe(Prisme::FiltreCorrStyle()) && monEnPourcentage;
}

// The prism chooses its own base: either the number of sentences, or a list of prisms whose cases
// are added up. Two prisms with 120 and 80 cases give 200. A null prism gives 0.
double CtrlCorrecteurImpl::DonneDenominateurPrisme(const Prisme* prisme) const {
    if (!prisme)
        return 0.0;
    std::vector<const Prisme*> prismes;
    bool phrases = false;
    prisme->DonneDenominateurPourcentage(prismes, phrases);
    if (phrases)
        return static_cast<double>(DonneNombrePhrases());
    // A float holds whole numbers exactly up to 16,777,216; larger sums may be rounded.
    float somme = 0.0f;
    for (const Prisme* p : prismes)
        somme += static_cast<float>(DonneNombreCasPrisme(p));
    return static_cast<double>(somme);
}

UniChaine CtrlCorrecteurImpl::DonnePourcentagePrisme(const Prisme* prisme, int nombre) const {
    return statistiques::DonnePourcentage(static_cast<double>(static_cast<float>(nombre)), DonneDenominateurPrisme(prisme));
}

UniChaine CtrlCorrecteurImpl::DonneValeurPrisme(const Prisme* prisme) const {
    return DonnePourcentagePrisme(prisme, DonneNombreCasPrisme(prisme));
}

// A key holds both a group and a language, which are unpacked for the filter. The tables are read
// as they stand: this const method does not recount stale origins, which is the work of
// RecompteOriginesSiPerimees.
long CtrlCorrecteurImpl::DonneNombreEtymologiesRetenues(eLangue langue) const {
    if (langue < 0 || langue >= static_cast<int>(monStats.originesParLangue.size()))
        return 0;
    long n = 0;
    sStats::TableOrigines::IterateurConst it(monStats.originesParLangue[static_cast<std::size_t>(langue)]);
    while (it.Prochain())
        if (EtymologieRetenue(sStats::DonneGroupeOrigine(it.Clef()), sStats::DonneLangueOrigine(it.Clef())))
            n += it.Valeur();
    return n;
}

// ---------------------------------------------------------------------------------------------------
// Providers of the statistics panels

void CtrlCorrecteurImpl::DonneStatsPerformances(StatsPerformances& sortie) const {
    statistiques::CalculePerformances(monStats.nbErreurs, monStats.nbMots, DonneNombrePhrases(), sortie);
}

// A level without a name does nothing. A failure while opening the dictionaries is shown as a
// failed command and does not reach the caller.
void CtrlCorrecteurImpl::CliqueSurNiveauStats(int niveau) {
    const UniChaine nom = statistiques::DonneNomNiveau(niveau);
    if (nom.EstVide())
        return;
    try {
        if (monDocument)
            monDocument->PrepareRequete(2);
        UniChaine mot = nom;
        // Only the first letter is lowered and the rest is kept, so the name can be looked up as
        // an ordinary word.
        if (!mot.EstVide())
            mot = mot.SousChaine(0, 1).Minuscules() + mot.SousChaine(1);
        if (Appli* appli = Appli::DonneAppli())
            appli->OuvreDictionnaires(17, mot, monDocument, nullptr, nullptr, false, -1);
    } catch (...) {
        AfficheCommandeEchouee();
    }
}

void CtrlCorrecteurImpl::DonneStatsContenu(sStatsContenu& sortie) const {
    statistiques::CalculeContenu(monStats.nbParagraphes, DonneNombrePhrases(), monStats.nbMots,
                                 monStats.nbCarSansEspaces, monStats.nbCarAvecEspaces, sortie);
}

const Prisme* CtrlCorrecteurImpl::DonnePrismeCategories() {
    return Prisme::FiltreCategories();
}

void CtrlCorrecteurImpl::DonneStatsCategories(bool toutes, StatsCategories& sortie) const {
    RemplisStatsCategories(DonnePrismeCategories(), toutes, false, sortie);
}

// Every tense counts in the total, and the language test is skipped.
void CtrlCorrecteurImpl::DonneStatsTemps(StatsCategories& sortie) const {
    RemplisStatsCategories(Prisme::FiltreTemps(), true, true, sortie);
}

// `toutes` decides which rows enter the total, not which are listed. With frequent rows of 60 and
// 40 and another of 10, passing false gives 3 rows, 2 of them counted, and a total of 100; the
// third row is still given its share, 10 out of 100.
void CtrlCorrecteurImpl::RemplisStatsCategories(const Prisme* parent, bool toutes, bool tempsVerbes,
                                               StatsCategories& sortie) const {
    sortie = StatsCategories();
    if (!parent)
        return;
    for (long i = 0; i < parent->DonneNombreEnfants(); ++i) {
        const Prisme* c = parent->DonneEnfant(i);
        // Every verb form is listed; a category only when it applies to the language of the details.
        if (!c || (!tempsVerbes && !c->EstApplicableA(maLangueDetails)))
            continue;
        // The main categories are the frequent ones, which the categories prism lists first.
        const bool comptee = toutes || c->EstCategorieFrequente();
        StatsCategorie rangee;
        rangee.nombre = static_cast<std::int32_t>(sStats::Lis(monStats.casParPrisme, c));
        // 0 and 1 both take the singular, as French does. Tenses keep their usual name.
        rangee.libelle =
            (rangee.nombre < 2 && !tempsVerbes ? c->DonneNomSingulier() : c->DonneNom()).Minuscules();
        rangee.prisme = c;
        rangee.texteNombre = UniChaine::DonneNombreFormatay(static_cast<long long>(rangee.nombre));
        if (comptee) {
            sortie.total += rangee.nombre;
            ++sortie.nombreComptees;
        }
        sortie.rangees.push_back(std::move(rangee));
        ++sortie.nombreRangees;
    }
    // A second pass, since the percentages need the finished total.
    for (StatsCategorie& rangee : sortie.rangees)
        rangee.textePourcentage = statistiques::DonnePourcentage(rangee.nombre, sortie.total);
}

// `index` counts applicable children only, in the same order as the rows of
// RemplisStatsCategories. If the first and third children apply, index 1 gives the third. When the
// index is not reached, the last child visited is returned, applicable or not; a null parent gives
// null.
const Prisme* CtrlCorrecteurImpl::DonneEnfantApplicable(const Prisme* parent, int index, eLangue langue) {
    const Prisme* dernier = nullptr;
    int rang = 0;
    for (long i = 0; parent && i < parent->DonneNombreEnfants(); ++i) {
        dernier = parent->DonneEnfant(i);
        if (!dernier || !dernier->EstApplicableA(langue))
            continue;
        if (rang++ == index)
            return dernier;
    }
    return dernier;
}

// `index` is a row of the categories panel, so it must be resolved with the same language as the
// rows were. A negative index selects the categories prism itself.
void CtrlCorrecteurImpl::SelectionneCategorie(int index) {
    const DrapeauPendant garde(monGardeFenetre, true);
    if (!FenetreEstVisible())
        return;
    const Prisme* categories = DonnePrismeCategories();
    const Prisme* prisme = index < 0 ? categories : DonneEnfantApplicable(categories, index, maLangueDetails);
    if (prisme)
        ChangePrismeCourant(prisme, false, true);
}

void CtrlCorrecteurImpl::SelectionneTemps(int index) {
    const DrapeauPendant garde(monGardeFenetre, true);
    if (!FenetreEstVisible())
        return;
    const Prisme* temps = Prisme::FiltreTemps();
    // The tenses panel does not filter by language, so the row number is used directly as the
    // child's number. -1 selects all the tenses.
    const Prisme* prisme = index == -1 ? temps : temps->DonneEnfant(index);
    if (prisme)
        ChangePrismeCourant(prisme, false, true);
}

// Adds to `sortie` without clearing it. Error rows have active, corrected and ignored counts;
// alert rows have no corrected count. A null class adds nothing.
void CtrlCorrecteurImpl::AjouteRangeesRepartition(std::vector<sStatsInfoErreur>& sortie, const Prisme* classe,
                                                  bool erreurs) const {
    for (long i = 0; classe && i < classe->DonneNombreEnfants(); ++i) {
        const Prisme* c = classe->DonneEnfant(i);
        if (!c || !c->EstApplicableA(maLangueDetails))
            continue;
        const auto n = [c](const sStats::TableFiltres& table) {
            return static_cast<std::int32_t>(sStats::Lis(table, c));
        };
        sStatsInfoErreur rangee;
        rangee.nom = c->DonneNom();
        rangee.description = c->DonneAide();
        if (erreurs) {
            rangee.erreursActives = n(monStats.actifsParClasse);
            rangee.erreursCorrigees = n(monStats.corrigesParClasse);
            rangee.erreursIgnorees = n(monStats.ignoresParClasse);
        } else {
            rangee.alertesActives = n(monStats.actifsParClasse);
            rangee.alertesIgnorees = n(monStats.ignoresParClasse);
        }
        rangee.classe = c;
        sortie.push_back(std::move(rangee));
    }
}

void CtrlCorrecteurImpl::DonneRepartitionPrincipale(std::vector<sStatsInfoErreur>& sortie,
                                                    const Prisme* prisme) const {
    if (!prisme)
        return;
    // Errors are tested first, so a prism that shows both kinds of classes gets the error rows.
    if (prisme->MontreClassesErreurs())
        AjouteRangeesRepartition(sortie, Prisme::FiltreRegroupementsErreurs(), true);
    else if (prisme->MontreClassesAlertes())
        AjouteRangeesRepartition(sortie, Prisme::FiltreRegroupementsAlertes(), false);
}

void CtrlCorrecteurImpl::DonneRepartitionSecondaire(std::vector<sStatsInfoErreur>& sortie,
                                                    const Prisme* prisme) const {
    for (const Prisme* regroupement : {Prisme::FiltreRegroupementsErreurs(), Prisme::FiltreRegroupementsAlertes()}) {
        if (!prisme || prisme == regroupement || !prisme->DescendDe(regroupement))
            continue;
        // The class of the prism: the child of the grouping that holds it.
        const Prisme* classe = prisme;
        // The climb ends because the test above has ruled out the grouping itself and prisms
        // outside it. For a prism two levels below a class, it stops at that class, whose children
        // become the rows.
        while (classe->DonneParent() != regroupement)
            classe = classe->DonneParent();
        AjouteRangeesRepartition(sortie, classe, regroupement == Prisme::FiltreRegroupementsErreurs());
        return;
    }
}

void CtrlCorrecteurImpl::DonneMotsRecurrents(std::vector<MotRecurrent>& sortie) {
    sortie.clear();
    sortie.reserve(monStats.motsParMot.Taille());
    sStats::TableMots::IterateurConst it(monStats.motsParMot);
    while (it.Prochain()) {
        // Words whose sentences have gone stay in the table at 0, because AppliqueDifference does
        // not remove entries.
        if (it.Valeur() == 0 || !it.Clef())
            continue;
        bool trouve = false;
        // `trouve` tells a stored null result from a word not looked up yet, so the engine is not
        // asked again about a word it had no result for.
        const InterfaceAnalex_MotResultat* resultat = mesResultatsMots.Trouve(it.Clef(), trouve);
        if (!trouve)
            resultat = mesResultatsMots.Mets(it.Clef(), monFlux->DonneMoteur().DonneResultatMot(*it.Clef().get()));
        if (!resultat)
            continue;
        MotRecurrent mot;
        mot.resultat = resultat;
        mot.nombre = static_cast<std::int32_t>(it.Valeur());
        // The row gets its own copy of the word, so it does not depend on the record's key.
        mot.mot = it.Clef()->Clone();
        sortie.push_back(std::move(mot));
    }
}

// Names are looked up once for each code and then served from the table.
UniChaine CtrlCorrecteurImpl::DonneNomLangueOrigine(std::uint16_t code) {
    if (const UniChaine* nom = mesNomsLanguesOrigine.Trouve(code))
        return *nom;
    return mesNomsLanguesOrigine[code] = diacro::DicoDiacroPub::DonneChaineLangueSimple(code);
}

void CtrlCorrecteurImpl::DonneStatsEtymologie(StatsEtymologie& sortie, std::uint8_t groupe) {
    // Must come before any reading of the origins, since pending changes may have been held back
    // from the tables.
    RecompteOriginesSiPerimees();
    sortie.totauxParGroupe.clear();
    sortie.langues.clear();
    // Both outputs are already empty at this point, so a language without a table gives an empty
    // result and not the previous one.
    if (maLangueDetails < 0 || maLangueDetails >= static_cast<int>(monStats.originesParLangue.size()))
        return;
    sStats::TableOrigines::IterateurConst it(monStats.originesParLangue[static_cast<std::size_t>(maLangueDetails)]);
    while (it.Prochain()) {
        const std::int32_t n = static_cast<std::int32_t>(it.Valeur());
        if (n == 0)
            continue;
        const std::uint8_t k = sStats::DonneGroupeOrigine(it.Clef());
        const std::uint16_t l = sStats::DonneLangueOrigine(it.Clef());
        // Added before the filter, so the group totals stay complete whichever group is chosen.
        // With 30 in group 1 and 12 in group 2, asking for group 2 still gives both totals but
        // lists only the languages of the 12.
        sortie.totauxParGroupe[k] += n;
        if (groupe != 0 && k != groupe)
            continue;
        // One language can appear under several groups; with `groupe` at 0 its counts are merged
        // into one entry.
        if (const auto place = sortie.langues.find(l); place != sortie.langues.end())
            place->second.nombre += n;
        else
            sortie.langues.emplace(l, StatsEtymologie::Langue{DonneNomLangueOrigine(l), n});
    }
}

void CtrlCorrecteurImpl::DonneChainesAutresCategories(UniChaine& plus, UniChaine& moins) {
    plus = _Tr("Autres catégories…");
    moins = _Tr("Moins de catégories…");
}

UniChaine CtrlCorrecteurImpl::DonneChaineTotal(int valeur) {
    // The no-break space keeps the colon on the same line as the word before it, as French
    // typography wants.
    return sdd::Remplis(_Tr("Total\u00a0: {1}"), {UniChaine::DonneNombreFormatay(static_cast<long long>(valeur))});
}
