// The results of the prism shown in one sentence: the free search's occurrences, the tokens, words and
// expressions the prism retains, the rows of the list it ticks, the walk from one result to the next,
// and the same-class menus of a row.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/DetectionPrisme.h"
#include "correcteur/controle/InfoDetect.h"
#include "correcteur/controle/Statistiques.h"
#include "fondrel/InfoUniCaractere.h"
#include "fondrel/Traduction.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace {

// Bounds a word for the whole-word search: a letter, as EstLettre sees it, or one of the digits 0
// to 9. Whatever fails this test counts as a boundary.
bool EstCaractereDeMot(char16_t c) {
    return EstLettre(c) || (c >= u'0' && c <= u'9');
}

// The `longueur` units at `position` make a whole word of `texte`.
bool EstMotEntier(const std::u16string& texte, std::size_t position, std::size_t longueur) {
    // Only the two neighbours are tested, never the matched units themselves, so a searched string
    // of several words can still pass. At position 4 with length 3, the units looked at are 3 and
    // 7; position 0 has no left neighbour.
    if (position > 0 && EstCaractereDeMot(texte[position - 1]))
        return false;
    const std::size_t fin = position + longueur;
    // A match that reaches the end of the text has no right neighbour; testing this first keeps
    // the index in range.
    return fin >= texte.size() || !EstCaractereDeMot(texte[fin]);
}

// The filter and its ancestors, the grouping filter and what lies above it left out.
std::vector<const Prisme*> ChaineDAncetres(const Prisme* filtre) {
    // Goes from the filter up to the highest ancestor below the grouping filter, so index 0 is the
    // filter itself. A null filter, or the grouping filter itself, gives an empty chain, which
    // callers can loop over without a test.
    std::vector<const Prisme*> chaine;
    for (const Prisme* p = filtre; p && p != Prisme::FiltreRegroupements(); p = p->DonneParent())
        chaine.push_back(p);
    return chaine;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Free search

void Affichage::CalculeOccurrences() {
    // Cleared before the controller is looked up, so that a sentence without a controller doesn't
    // keep the occurrences of an earlier search.
    if (mesRares)
        mesRares->occurrencesRecherche.clear();
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return;
    // Several inflected forms can match at the same place; the set keeps one copy of each range
    // and hands them over in order.
    std::set<PlageResultat> trouvees;
    if (Prisme::ReglageFlexions())
        for (const UniChaine& forme : controleur->DonneFormesRecherche())
            ChercheOccurrences(forme, trouvees);
    else
        ChercheOccurrences(controleur->DonneChaineRecherche(), trouvees);
    // When nothing is found and the sentence has no record of rare data yet, DonneRares() is not
    // called just to store an empty list.
    if (!trouvees.empty() || mesRares)
        DonneRares().occurrencesRecherche.assign(trouvees.begin(), trouvees.end());
}

void Affichage::ChercheOccurrences(const UniChaine& s, std::set<PlageResultat>& sortie) const {
    // An empty string has length 0, so `depuis` would not move past a match and the loop below
    // could not advance.
    if (s.EstVide())
        return;
    const UniChaine& texte = DonneTexte();
    const unsigned malgray = Prisme::ReglageRespecterCasse() ? UniChaine::kMalgrayAucun : UniChaine::kMalgrayCasse;
    const bool motEntier = Prisme::ReglageMotEntier();
    const auto longueur = static_cast<unsigned>(s.Longueur());
    unsigned depuis = 0;
    unsigned position = 0;
    while (depuis < texte.u16().size() && texte.Contient(s, &position, depuis, malgray)) {
        // Positions are relative to the sentence's text, not to the document; ChercheResultats
        // adds the sentence's start.
        if (!motEntier || EstMotEntier(texte.u16(), position, longueur))
            sortie.insert({static_cast<int>(position), static_cast<int>(position + longueur)});
        // The search resumes after the match, so occurrences don't overlap: "aa" in "aaaa" gives 0
        // to 2 and 2 to 4, not 1 to 3.
        depuis = position + longueur;
    }
}

// ---------------------------------------------------------------------------------------------------
// The prism pass

void Affichage::ApplisPrisme(int mode, ListeResultats* plages, bool option, bool optionSurlignage) const {
    // Mode 1 collects the ranges; mode 2 also highlights them, fills the list and ticks its rows.
    // `option` leaves out the free search prism, and `optionSurlignage` highlights without adding
    // list entries for free search and expression results.
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return;
    const Prisme* prisme = controleur->DonnePrismeAffiche();
    if (!prisme) {
        // Without a prism shown, the style mode shows the highlights of the sentence's style spans.
        if (controleur->EstEnModeStyle()) {
            std::vector<std::pair<int, int>> style;
            // The style pass paints through the controller and collects ranges; the record keeps its
            // detections as they are.
            SurligneStyle(mode, plages ? &style : nullptr);
            if (plages)
                for (const auto& [debut, fin] : style)
                    plages->push_back({debut, fin});
        }
        return;
    }
    // The quotations prism finds its own ranges (the controller's spans).
    if (prisme == Prisme::FiltreEntreGuillemets() || (option && prisme == Prisme::FiltreRechercheLibre()))
        return;
    // A list is needed even when the caller wants none: AjouteResultat recognises a repeated range
    // by finding it there, and would otherwise highlight it again.
    ListeResultats temporaire;
    if (!plages) {
        temporaire.reserve(16);
        plages = &temporaire;
    }
    // Both passes share the list, so a row whose range was already found by the first pass is
    // still ticked by the second, but its range is not added or highlighted twice.
    ChercheResultats(mode, plages, nullptr, optionSurlignage);
    ApplisPrismeAuxRangees(mode, plages);
}

// Gathers from three sources in turn: the stored occurrences of the free search, the filters of
// each token's shown reading, then the expressions of the analysis. Returns the number of tokens
// for a sentence that can't be shown and 0 otherwise, whatever was found.
int Affichage::ChercheResultats(int mode, ListeResultats* plages, ListeFiltres* filtres, bool optionSurlignage) const {
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    // Mode 0 (the statistics) takes every filter, whatever prism is shown.
    const Prisme* prisme = mode != 0 && controleur ? controleur->DonnePrismeAffiche() : nullptr;
    if (!prisme && mode != 0)
        return 0;
    // A negative start counts as 0. AjouteResultat makes the same adjustment, and the two must
    // agree for the ranges to come back relative to the sentence.
    const int debut = std::max(monDebut, 0);
    if (const Prisme* libre = Prisme::FiltreRechercheLibre(); AppartientAuPrisme(prisme, mode, libre))
        for (const PlageResultat& o : DonneOccurrencesRecherche())
            AjouteResultat(mode, debut + o.debut, debut + o.fin, plages, filtres, libre, 0, nullptr, 0, -1,
                           optionSurlignage);
    // The occurrences above rest on the text alone and are taken even for such a sentence; what
    // follows reads the analysis.
    if (EstNonAffichable())
        return DonneNombreJetons();
    const AnalysePhrase* analyse = DonneAnalyse();
    std::vector<const Prisme*> filtresJeton;
    // Starts at -1 because JetonSuivant moves `t` forward before the body runs.
    for (int t = -1; JetonSuivant(t);) {
        bool choisie = false;
        const int alternative = DonneAlternativeAffichee(t, choisie);
        filtresJeton.clear();
        // The filters depend on the reading shown for the token and on whether it was chosen, so a
        // change of reading can change the results.
        analyse->DonneFiltresJeton(t, alternative, choisie, filtresJeton);
        for (const Prisme* f : filtresJeton)
            if (AppartientAuPrisme(prisme, mode, f))
                AjouteResultatJeton(mode, t, plages, filtres, f, 0, nullptr);
    }
    std::vector<const ExpressionMoteur*> expressions;
    analyse->DonneExpressions(expressions);
    for (const ExpressionMoteur* x : expressions) {
        const Prisme* f = x ? x->DonneFiltre() : nullptr;
        // Expressions under the style filter are left out here. The end token of an expression is
        // exclusive while AjouteResultatJetons takes an inclusive one: tokens 3 to 6 are passed as
        // 3 and 5.
        if (f && !f->DescendDe(Prisme::FiltreCorrStyle()) && AppartientAuPrisme(prisme, mode, f))
            AjouteResultatJetons(mode, x->DonneJetonDebut(), x->DonneJetonFin() - 1, plages, filtres, f, 0, nullptr,
                                 optionSurlignage, x);
    }
    return 0;
}

// Decides whether a filter's results count for the prism shown. The order matters: modes 0 and 3
// work without a prism, so they accept any non-null filter before the language and the ancestry
// are looked at.
bool Affichage::AppartientAuPrisme(const Prisme* prisme, int mode, const Prisme* filtre) const {
    if (!filtre)
        return false;
    if (mode == 0 || mode == 3)
        return true;
    if (const CtrlCorrecteurImpl* controleur = DonneControleur()) {
        // Only French and English restrict the filters; with another main language, the filter
        // goes straight to the ancestry test.
        const eLangue langue = controleur->DonneLanguePrincipale();
        if ((langue == kFrancais || langue == kAnglais) && !filtre->EstApplicableA(langue))
            return false;
    }
    // A prism retains its own results and those of the filters below it, hence a class shows all
    // its subclasses.
    return filtre == prisme || (prisme && filtre->DescendDe(prisme));
}

void Affichage::AjouteResultatJeton(int mode, int jeton, ListeResultats* plages, ListeFiltres* filtres,
                                    const Prisme* filtre, int option, const std::uint8_t* couleur) const {
    // The token is widened to the group it belongs to, so any token of a group yields the same
    // range and the repeats fall out in AjouteResultat.
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    AjouteResultatJetons(mode, premier, dernier, plages, filtres, filtre, option, couleur, false);
}

void Affichage::AjouteResultatJetons(int mode, int premier, int dernier, ListeResultats* plages,
                                     ListeFiltres* filtres, const Prisme* filtre, int option,
                                     const std::uint8_t* couleur, bool optionSurlignage,
                                     const ExpressionMoteur* source) const {
    int debut = 0, fin = 0;
    // Turns inclusive token bounds into a text range. A negative first token, tokens without an
    // extent and an empty extent give no result.
    if (premier < 0 || !DonneEtendueJetons(premier, dernier, false, debut, fin) || debut >= fin)
        return;
    AjouteResultat(mode, debut, fin, plages, filtres, filtre, option, couleur, 0, premier, optionSurlignage, dernier,
                   source);
}

// Every result ends here, with document positions. It is recorded in the caller's lists, then in
// mode 2 highlighted, then entered in the controller's list; each step can end the method before
// the next.
void Affichage::AjouteResultat(int mode, int debut, int fin, ListeResultats* plages, ListeFiltres* filtres,
                               const Prisme* filtre, int option, const std::uint8_t* couleur, int valeur, int premier,
                               bool optionSurlignage, int dernier, const ExpressionMoteur* source) const {
    const int origine = std::max(monDebut, 0);
    // The range must lie wholly inside the sentence: with origin 100 and length 20, 100 to 120 is
    // taken and 100 to 121 refused.
    if (debut < origine || fin > origine + DonneLongueur(false) || debut >= fin)
        return;
    if (plages) {
        // Lists hold positions relative to the sentence: with origin 100, 105 to 109 is stored as
        // 5 to 9.
        const PlageResultat plage{debut - origine, fin - origine};
        // Without a filter list, a known range is refused whatever its filter; with one, the same
        // range is kept once per filter, which the statistics need to count each filter. Returning
        // here also skips the highlight and the list entry.
        for (std::size_t i = 0; i < plages->size(); ++i)
            if ((*plages)[i] == plage && (!filtres || (i < filtres->size() && (*filtres)[i] == filtre)))
                return;
        // The two lists grow together, so that index `i` names a range in one and its filter in
        // the other.
        plages->push_back(plage);
        if (filtres)
            filtres->push_back(filtre);
    }
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (mode != 2 || !controleur)
        return;
    controleur->Surligne(debut, fin, false, filtre, couleur, false);
    // The highlight is already painted at this point; these cases only go without an entry in the
    // list.
    if (!filtre || optionSurlignage || option == 1)
        return;
    // Free search results come with -1 as first token and take the language of the whole sentence.
    const eLangue langue = premier >= 0 ? DonneLangueJeton(premier) : DonneLangue();
    const std::optional<std::vector<ExtraitPhrase>> extraits =
        source ? source->DonneExtraits() : std::optional<std::vector<ExtraitPhrase>>();
    // Tested before the extracts: under a prism of words, an expression is entered as words even
    // if it has extracts.
    if (controleur->EstPrismeDeMots()) {
        controleur->AjouteResultatMots(debut, fin, filtre, langue);
    } else if (extraits && premier >= 0 && dernier >= premier) {
        // An expression shows its own extracts in the list rather than the text it spans.
        controleur->RangeResultatPrisme(
            std::make_unique<DetectionPrismeAvecExtraits>(const_cast<Affichage*>(this), static_cast<std::uint32_t>(premier),
                                                          static_cast<std::uint32_t>(dernier), filtre, controleur,
                                                          *source),
            filtre, nullptr, valeur, langue);
    } else {
        controleur->AjouteResultatPrisme(debut, fin, filtre, nullptr, valeur, langue);
    }
    // Its extracts that the engine marks stand out, darker, inside the highlight.
    if (!extraits || extraits->empty())
        return;
    // The extracts use the caller's colour, or the filter's own when none was given.
    SurligneExtraits(*extraits, filtre, couleur ? couleur : DonneCouleurPrisme(filtre).data());
}

// ---------------------------------------------------------------------------------------------------
// Rows of the list that the prism retains

void Affichage::ApplisPrismeAuxRangees(int mode, ListeResultats* plages) const {
    // Mode 0 counts into the record of the sentence's statistics (CompteDetectionsParFiltre), with no prism.
    if (EstNonAffichable() || (mode == 0 && !monStatsEnCours))
        return;
    // In mode 2 the checks below also guarantee a controller, since the prism comes from it; the
    // loop relies on this when it asks for the correction mode.
    CtrlCorrecteurImpl* controleur = DonneControleur();
    const Prisme* prisme = mode != 0 && controleur ? controleur->DonnePrismeAffiche() : nullptr;
    if (mode != 0 && (!prisme || !prisme->EstPrismeCorrection()))
        return;
    std::vector<Detection*> rangees;
    for (const auto& conteneur : mesConteneurs) {
        // Done once per container, before its rows, because these totals concern the underlines
        // and not the single rows.
        if (mode == 0)
            CompteConteneurStatistiques(*conteneur, *monStatsEnCours);
        // Shared by all the rows of the container: one retained row is enough to mark the
        // underline.
        bool retenue = false;
        rangees.clear();
        conteneur->CollecteDetectionsAttachees(rangees);
        for (Detection* rangee : rangees) {
            // Rows of category 3 stand for no result; mode 2 only clears their tick.
            if (rangee->DonneCategorie() == 3) {
                if (mode == 2)
                    rangee->MetsCoche(false);
                continue;
            }
            // Only mode 3 fills the map, so here it stays empty and serves to complete the call.
            CarteClasses carte;
            ApplisPrismeARangee(mode, prisme, rangee, plages, carte, retenue);
        }
        if (mode != 2)
            continue;
        const int modeCorr = controleur->DonneModeCorr();
        // The flag is written in both directions, so an underline retained by the previous prism
        // is released when none of its rows matches the new one.
        if (Souligne* souligne = conteneur->DonneSouligne(modeCorr))
            souligne->MetsDrapeau(Souligne::kRetenu, retenue);
        // The span's underline is not retained through rows: its flag is cleared whatever
        // `retenue` says.
        if (Souligne* span = conteneur->DonneSouligneSpan(); span && (modeCorr & 0x1))
            span->MetsDrapeau(Souligne::kRetenu, false);
    }
}

void Affichage::ApplisPrismeARangee(int mode, const Prisme* prisme, Detection* rangee, ListeResultats* plages,
                                    CarteClasses& carte, bool& retenue) const {
    // Goes through a row's detections and uses each one that belongs to the prism as the mode
    // asks: 0 counts it, 1 and 2 collect its range, 3 files it by class for the menus.
    const int categorie = rangee->DonneCategorie();
    InfoDetect* conteneur = rangee->DonneConteneur();
    // The language rows that stand for detections: errors, words out of the dictionaries, alerts.
    if ((categorie != 0 && categorie != 2 && categorie != 5) || !conteneur)
        return;
    bool retient = false;
    // Counts the flagged detections before the prism is consulted, so it tells how many the row
    // holds, not how many are retained.
    int cas = 0;
    // Mode 0: the filters and their classes, each counted once for the row.
    std::set<const Prisme*> tous, corriges, ignores, actifs;
    const DetectionMoteur* precedente = nullptr;
    for (const DetectionMoteur* d : DetectionsDeRangee(*conteneur, rangee)) {
        // Only neighbours are compared, so equal detections count once when they follow each
        // other: A, A, B gives two cases.
        if (d->DonneGenre() != 1 || (precedente && d->EstEgale(*precedente)))
            continue;
        precedente = d;
        if (!(d->DonneDrapeaux() & DetectionMoteur::kDrapeauSignale))
            continue;
        ++cas;
        const Prisme* filtre = DonneFiltreDetection(1, *conteneur, *d, rangee);
        if (!AppartientAuPrisme(prisme, mode, filtre))
            continue;
        if (mode == 3) {
            const std::vector<const Prisme*> chaine = ChaineDAncetres(filtre);
            // Only a filter exactly three levels deep has a place in the menus: chaine[2] is the
            // group, chaine[1] the class and chaine[0] the subclass.
            if (chaine.size() == 3) {
                std::vector<const Prisme*>& filtres = carte[chaine[2]][chaine[1]];
                // Several detections of the row can share a filter; the menu must offer it once.
                if (std::find(filtres.begin(), filtres.end(), chaine[0]) == filtres.end())
                    filtres.push_back(chaine[0]);
            }
        } else if (mode == 0) {
            // The state is the row's, shared by all its detections, and corrected wins over
            // ignored.
            std::set<const Prisme*>& etat =
                rangee->EstCorrige() ? corriges : rangee->EstIgnore() ? ignores : actifs;
            // Ancestors are entered too, so a class also counts the rows of its subclasses. Since
            // these are sets, three detections of one class in a row add 1 to that class, not 3.
            for (const Prisme* p : ChaineDAncetres(filtre)) {
                tous.insert(p);
                etat.insert(p);
            }
            // The classes that hold the detection, among those of the errors or of the alerts as the
            // row is one or the other (a word out of the dictionaries is an error).
            const Prisme* regroupement =
                categorie == 5 ? Prisme::FiltreRegroupementsAlertes() : Prisme::FiltreRegroupementsErreurs();
            for (const Prisme* p : ChaineDAncetres(regroupement->DonneClasseDetection(filtre))) {
                tous.insert(p);
                etat.insert(p);
            }
        } else if (mode == 1 || mode == 2) {
            retient = true;
            // The range is that of the container's token, hence the same for each detection of the
            // row; AjouteResultat keeps the first.
            AjouteResultatJeton(mode, conteneur->DonneJeton(), plages, nullptr, filtre, 0, nullptr);
        }
    }
    if (mode == 0 && monStatsEnCours) {
        // Runs after the loop, once the sets are complete, and adds one per filter for the whole
        // row.
        const auto compte = [](const std::set<const Prisme*>& filtres, sStats::TableFiltres& table) {
            for (const Prisme* p : filtres)
                ++table[p];
        };
        compte(tous, monStatsEnCours->casParPrisme);
        compte(corriges, monStatsEnCours->corrigesParClasse);
        compte(ignores, monStatsEnCours->ignoresParClasse);
        compte(actifs, monStatsEnCours->actifsParClasse);
    }
    if (mode != 2)
        return;
    // `retenue` accumulates over the container's rows, while the tick reflects this row alone and
    // is removed when nothing matched.
    retenue = retenue || retient;
    rangee->MetsCoche(retient);
    if (cas > 1)
        rangee->MarqueChange();
}

// ---------------------------------------------------------------------------------------------------
// From one result to the next

bool Affichage::ResultatPrecedent(int& debut, int& fin) const {
    return ResultatVoisin(false, debut, fin);
}

bool Affichage::ResultatSuivant(int& debut, int& fin) const {
    return ResultatVoisin(true, debut, fin);
}

// `debut` and `fin` carry the selection in and the result out, in document positions; they are
// left untouched when there is no neighbour.
bool Affichage::ResultatVoisin(bool suivant, int& debut, int& fin) const {
    ListeResultats plages;
    plages.reserve(16);
    // Mode 1 collects without painting, so looking for a neighbour doesn't disturb the display.
    ApplisPrisme(1, &plages, false, false);
    const int origine = std::max(monDebut, 0);
    const PlageResultat selection{debut - origine, fin - origine};
    // Before: the greatest of those before the selection; after: the smallest of those after it.
    const auto avant = [suivant](const PlageResultat& a, const PlageResultat& b) { return suivant ? a < b : b < a; };
    const PlageResultat* gardee = nullptr;
    // The list follows the order of the sources, not of the text, so the first match isn't
    // necessarily the nearest and the whole list is read.
    for (const PlageResultat& p : plages)
        if (avant(selection, p) && (!gardee || avant(p, *gardee)))
            gardee = &p;
    if (!gardee)
        return false;
    debut = origine + gardee->debut;
    fin = origine + gardee->fin;
    return true;
}

// Finds the narrowest result that covers the selection, bounds included; the output parameters are
// written only on success.
bool Affichage::ResultatContenant(int debut, int fin, int& debutResultat, int& finResultat) const {
    ListeResultats plages;
    plages.reserve(16);
    ApplisPrisme(1, &plages, false, false);
    const int origine = std::max(monDebut, 0);
    const int a = debut - origine, b = fin - origine;
    const PlageResultat* gardee = nullptr;
    for (const PlageResultat& p : plages) {
        if (p.debut > a || p.fin < b)
            continue;
        // A candidate replaces the kept one only if it lies inside it and is shorter. For the
        // selection 12 to 14, 10 to 20 replaces 5 to 30, then 8 to 16 is refused because it merely
        // overlaps.
        if (!gardee || (p.debut > gardee->debut && p.fin <= gardee->fin) ||
            (p.debut >= gardee->debut && p.fin < gardee->fin))
            gardee = &p;
    }
    if (!gardee)
        return false;
    debutResultat = origine + gardee->debut;
    finResultat = origine + gardee->fin;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Same-class menus

void Affichage::ClasseRangee(Detection* rangee, CarteClasses& carte) const {
    if (!rangee || rangee->DonneCategorie() == 3)
        return;
    bool retenue = false;
    // Mode 3 needs neither a prism nor a list of ranges, hence the nulls, and the `retenue` it
    // receives is of no use here.
    ApplisPrismeARangee(3, nullptr, rangee, nullptr, carte, retenue);
}

void Affichage::RemplisMenuMemeClasse(Detection* rangee, std::vector<EntreeMenuClasse>& entrees) const {
    RemplisMenuClasses(rangee, false, entrees);
}

void Affichage::RemplisMenuAfficherDetections(Detection* rangee, std::vector<EntreeMenuClasse>& entrees) const {
    RemplisMenuClasses(rangee, true, entrees);
}

void Affichage::RemplisMenuClasses(Detection* rangee, bool afficherDetections,
                                   std::vector<EntreeMenuClasse>& entrees) const {
    CarteClasses carte;
    ClasseRangee(rangee, carte);
    // Without a controller the current prism is null, and no entry is marked as current.
    const CtrlCorrecteurImpl* controleur = DonneControleur();
    RemplisEntreesClasses(carte, afficherDetections, controleur ? controleur->DonnePrismeAffiche() : nullptr,
                          entrees);
}

// Turns the map of groups, classes and subclasses into entries, each class before its subclasses.
// The two menus differ in wording and in how many entries they take.
void Affichage::RemplisEntreesClasses(const CarteClasses& carte, bool afficherDetections, const Prisme* courant,
                                      std::vector<EntreeMenuClasse>& entrees) {
    for (const auto& [groupe, classes] : carte) {
        for (const auto& [classe, filtres] : classes) {
            // A class of the correction stands for errors, any other one for alerts.
            const bool erreurs = groupe->RetientErreurs() || classe->RetientErreurs();
            UniChaine mot;
            UniChaine modeleClasse, modeleSousClasse;
            // Each menu has its own words and models because {1} opens the sentence in one and
            // stands inside it in the other.
            if (afficherDetections) {
                mot = erreurs ? _Tr("Erreurs", "argument {1} (menu Correcteur > Afficher les détections)")
                              : _Tr("Alertes", "argument {1} (menu Correcteur > Afficher les détections)");
                modeleClasse = _Tr("{1} de même classe ({2})",
                                   "Pour le menu Correcteur > Afficher les détections. {1} : \"Erreurs\" ou "
                                   "\"Alertes\". {2} : nom de la classe");
                modeleSousClasse = _Tr("{1} de même sous-classe ({2})",
                                       "Pour le menu Correcteur > Afficher les détections. {1} : \"Erreurs\" ou "
                                       "\"Alertes\". {2} : nom de la sous-classe");
            } else {
                mot = erreurs ? _Tr("erreurs", "argument {1} (menu contextuel dans la liste des détections)")
                              : _Tr("alertes", "argument {1} (menu contextuel dans la liste des détections)");
                modeleClasse = _Tr("N’afficher que les {1} de même classe ({2})",
                                   "Pour le menu contextuel dans la liste des détections. {1} : \"erreurs\" ou "
                                   "\"alertes\". {2} : nom de la classe");
                modeleSousClasse = _Tr("N’afficher que les {1} de même sous-classe ({2})",
                                       "Pour le menu contextuel dans la liste des détections. {1} : \"erreurs\" ou "
                                       "\"alertes\". {2} : nom de la sous-classe");
            }
            // This menu wants a class together with a subclass, so a class without one is passed
            // over for the next.
            if (afficherDetections && filtres.empty())
                continue;
            // The last field marks the entry whose filter is the prism already shown.
            entrees.push_back({classe, sdd::Remplis(modeleClasse, {mot, classe->DonneNom()}), classe == courant});
            for (const Prisme* filtre : filtres) {
                entrees.push_back(
                    {filtre, sdd::Remplis(modeleSousClasse, {mot, filtre->DonneNom()}), filtre == courant});
                // This menu stops at the first pair: for a class with two subclasses it gets two
                // entries, where the context menu gets three.
                if (afficherDetections)
                    return;
            }
        }
    }
}
