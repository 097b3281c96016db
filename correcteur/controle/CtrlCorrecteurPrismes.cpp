// The prisms of the corrector: the correction prism and the prism shown, the correction modes they
// give, the switch from one prism to another, the rows of the results of the prism shown, the free
// search, the statistics' choices, the shares of the languages and the title of the prism shown.
// Main thread only.

#include "correcteur/controle/CtrlCorrecteurImpl.h"

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/DetectionPrisme.h"
#include "correcteur/controle/DrapeauPendant.h"
#include "correcteur/controle/ElementLDD.h"
#include "correcteur/controle/FluxPhrasesAnalysees.h"
#include "correcteur/fenetre/IFenCorrecteur.h"
#include "application/Prefs.h"
#include "fondrel/Traduction.h"
#include "fondrel/UniChaineFormatee.h"
#include "lexivor/InterfaceAnalex.h"
#include "lexivor/PrefsLingPub.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"

#include <algorithm>
#include <cmath>

namespace {

// The separator is built on the first call and then shared by reference, so no string is
// constructed during static initialisation.
const UniChaine& SeparateurTitre() {
    static const UniChaine separateur(u" › ");
    return separateur;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Modes

bool CtrlCorrecteurImpl::CorrigeLangueEtTypographieEnsemble() {
    return ReglagesLinguistiques::DonneValeurActive(clesLing::kLangueEtTypographieEnsemble, 1) != 0;
}

// The language test looks at bit 0 of the mode, while EstEnModeTypo wants exactly 2. A mode of 3
// therefore counts as language and not as typography, and the two answers are never true together.
// With no prism shown the mode alone decides; a prism whose rows are not detections turns both
// off.
bool CtrlCorrecteurImpl::EstEnModeLing() const {
    const Prisme* affiche = DonnePrismeAffiche();
    return (DonneModeCorr() & 1) && (!affiche || affiche->RangeesSontDetections());
}

bool CtrlCorrecteurImpl::EstEnModeTypo() const {
    const Prisme* affiche = DonnePrismeAffiche();
    return DonneModeCorr() == 2 && (!affiche || affiche->RangeesSontDetections());
}

bool CtrlCorrecteurImpl::EstPrismeDeMots() const {
    const Prisme* affiche = DonnePrismeAffiche();
    return affiche && (affiche == Prisme::FiltreRechercheLibre() || affiche == Prisme::FiltreMots());
}

// A null prism gives false, which CliqueSurPrisme relies on when it passes a parent without
// testing it. Only languages both present and to be corrected count: 6 present with 2 to correct
// asks the prism about 2.
bool CtrlCorrecteurImpl::EstPrismeActif(const Prisme* prisme) const {
    return prisme && prisme->EstActifPour(static_cast<int>(mesLanguesPresentes & mesLanguesACorriger));
}

// ---------------------------------------------------------------------------------------------------
// The switch

void CtrlCorrecteurImpl::ChangePrismeCourant(const Prisme* prisme, bool selectionnePremier,
                                             bool rafraichisTout) {
    if (!prisme)
        return;
    // The open edit is committed before any state is read, because the commit may lay the text
    // again and the answers kept below would then describe the older text.
    ValideEdition();
    // A prism that stands in for its parent is not shown itself: the parent takes its place. One
    // level is climbed, so the parent is taken as it is.
    if (prisme->RemplaceParent() && prisme->DonneParent())
        prisme = prisme->DonneParent();

    // These answers must be taken before the members change. Each is compared further down with
    // the same question asked after the switch, so that buttons, underlines and sections are
    // redone only where the answer differs.
    const bool etaitListe = EstEnModeListe();
    const bool etaitMots = EstPrismeDeMots();
    const Prisme* ancienAffiche = monPrismeAffiche;
    const Prisme* ancienneCorrection = monPrismeCorrection;
    const bool etaitLing = EstEnModeLing();
    const bool etaitTypo = EstEnModeTypo();
    const bool etaientDetections = DonnePrismeAffiche() && DonnePrismeAffiche()->RangeesSontDetections();

    // A correction mode prism clears this flag yet is still stored as the prism shown, so
    // RafraichisPrismeCourant can pass it back here. RenouvelleRacinePrisme reads the flag and
    // makes no separate root for such a prism.
    monPrismeAfficheActif = !prisme->EstPrismeModeCorrection();
    monPrismeAffiche = prisme;
    // A correction mode prism becomes the correction itself, and a prism of detections may move
    // the correction to the language mode. Any other prism leaves monPrismeCorrection alone, so
    // searching for a word does not lose the mode in use.
    if (prisme->EstPrismeModeCorrection()) {
        monPrismeCorrection = prisme;
    } else if (prisme->RangeesSontDetections() && monPrismeCorrection != Prisme::FiltreCorrLing()) {
        // Detections are the language mode's, unless typography goes with language in one mode.
        const bool garde = monPrismeCorrection == Prisme::FiltreCorrLangueEtTypographie() &&
                           CorrigeLangueEtTypographieEnsemble();
        if (!garde)
            monPrismeCorrection = Prisme::FiltreCorrLing();
    }
    // Prisms are compared by address. Showing the same prism again makes both answers false, but
    // the underlines, the list and the highlights are still redone below, which is what a refresh
    // counts on.
    const bool correctionChangee = monPrismeCorrection != ancienneCorrection;
    const bool afficheChange = monPrismeAffiche != ancienAffiche;

    if (maFenetre && (EstEnModeLing() != etaitLing || EstEnModeTypo() != etaitTypo))
        maFenetre->AjusteBoutonsReglRapide();
    // The mode's sections are put in the list now; what the change asks to do after it (the first
    // detection selected, the style's first range shown) runs once this switch is over.
    struct ApresChangement {
        std::function<void()> action;
        // The local object is destroyed when the function returns, so the action runs after the
        // last statement, InitScrollListe included. An empty action is allowed and skipped. The
        // action must not let an exception out, since destructors are noexcept by default.
        ~ApresChangement() {
            if (action)
                action();
        }
    } apresMode;
    if (correctionChangee)
        apresMode.action = ChangeDeModeCorr(false);

    const bool liste = EstEnModeListe();
    // The underlines of the shown sentences are drawn again on each switch. Their mode is adjusted
    // first, and only when list mode was entered or left, so that the drawing uses the new mode.
    for (int i = 0; i < monFlux->DonneNombreAffichees(); ++i) {
        Affichage* r = monFlux->DonneAffichee(i);
        if (liste != etaitListe)
            r->AjusteModeSoulignes();
        r->AfficheSoulignes();
    }
    const bool mots = EstPrismeDeMots();
    if (maFenetre && mots != etaitMots)
        maFenetre->ChangeDeModeDetections(mots ? 1 : 0);
    if (afficheChange)
        AjusteBoutonsLangue();
    const bool detections = DonnePrismeAffiche() && DonnePrismeAffiche()->RangeesSontDetections();
    // The variant sets show in the language mode of the detections only.
    if (detections != etaientDetections || correctionChangee)
        if (ElementLDDTitreDeSection* variantes = maListeDetections.DonneSection(1))
            variantes->MarqueAReconstruireRecursif();

    // The old root's language groups go with it, before another root can take its address.
    VideRegroupementsLangue(true);
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
    AfficheSurlignes();

    // The first range is looked for after AfficheSurlignes has put in the results of the new
    // prism. The old selection is dropped first, as it belongs to the list just replaced.
    if (selectionnePremier) {
        DeselectionneTout();
        SelectionnePremierePlage();
    }
    AjusteCommandes();
    if (maFenetre)
        maFenetre->AjusteLargeurBarreEtat();
    // RafraichisListeEtStats begins with AfficheStatsLocales too, so with a window the local
    // statistics are redone on both paths; the first adds the list, the prism's figures and the
    // bubble's count.
    if (rafraichisTout)
        RafraichisListeEtStats();
    else
        AfficheStatsLocales();
    if (maFenetre)
        maFenetre->InitScrollListe(afficheChange);
}

void CtrlCorrecteurImpl::AffichePrisme(const Prisme* prisme) {
    ChangePrismeCourant(prisme, false, false);
}

void CtrlCorrecteurImpl::CliqueSurPrisme(const Prisme* prisme, bool /*commande*/, bool option,
                                         bool majuscule) {
    if (!prisme)
        return;
    const DrapeauPendant action(monActionUtilisateur, true);
    // When the prism stands in for an active parent, the click refreshes what is shown and
    // switches to nothing.
    if (prisme->RemplaceParent() && EstPrismeActif(prisme->DonneParent())) {
        RafraichisPrismeCourant(false);
        return;
    }
    // While this flag is down, SelectionneJeton does not ask the window to repaint itself, so a
    // selection made during the switch costs no extra drawing.
    const DrapeauPendant affichage(monRafraichissementPermis, false);
    ChangePrismeCourant(prisme, option || majuscule, false);
}

void CtrlCorrecteurImpl::ChoisisPrismeMenu(const Prisme* prisme) {
    if (!prisme)
        return;
    if (maFenetre)
        maFenetre->AffichePrismeRepartition(prisme);
    // The first range is selected and everything refreshed here; centring the list comes after,
    // because it needs the selection this call makes.
    ChangePrismeCourant(prisme, true, true);
    if (maFenetre)
        maFenetre->CentreSelectionDansListe();
}

void CtrlCorrecteurImpl::RafraichisPrismeCourant(bool selectionnePremier) {
    ValideEdition();
    RecompteGuillemets();
    // Going through the whole switch with the same prism is how a changed setting or count reaches
    // the screen. Without a prism shown the correction prism is used, and if both are null
    // ChangePrismeCourant returns at once. The quotation marks are counted before, since
    // AfficheSurlignes reads the spans.
    ChangePrismeCourant(monPrismeAffiche ? monPrismeAffiche : monPrismeCorrection, selectionnePremier, true);
}

ElementLDDParent* CtrlCorrecteurImpl::DonneRacineListeDetections() {
    // The prism's own root wins whenever RenouvelleRacinePrisme has made one. Otherwise the style
    // mode answers with the section of its current panel, and the other modes with the root of the
    // whole list.
    if (maRacinePrisme)
        return maRacinePrisme.get();
    if (EstEnModeStyle())
        return maListeDetections.DonneSection(DonneSectionPanneauStyle(monPanneauStyle));
    return maListeDetections.DonneRacine();
}

void CtrlCorrecteurImpl::SelectionnePremierePlage() {
    int debut = 0, fin = 0;
    if (int decalage = 0; PremierePlageListe(decalage, debut, fin) && maFenetre)
        maFenetre->DefileJusqua(debut, fin, true);
}

bool CtrlCorrecteurImpl::DonnePlageListe(const Affichage* phrase, int debut, int fin, int& debutListe,
                                         int& finListe) const {
    // Quotation spans belong to the controller and may not match one sentence, so the sentence is
    // ignored for that prism and the spans are searched by position.
    if (EstPrismeGuillemets(DonnePrismeAffiche()))
        return GuillemetsDansPlage(debut, fin, debutListe, finListe);
    return ResultatContenant(phrase, debut, fin, debutListe, finListe);
}

// ---------------------------------------------------------------------------------------------------
// Results of the prism shown

void CtrlCorrecteurImpl::RenouvelleRacinePrisme(bool recree) {
    // The map holds bare pointers to rows owned by mesRangeesPrisme, so it is emptied before they
    // die. The root goes after its rows. Where no new root is made, the AjouteResultat methods
    // find none and add nothing.
    mesResultatsGroupes.clear();
    // Last made first: a row goes before the row that gathers it.
    while (!mesRangeesPrisme.empty())
        mesRangeesPrisme.pop_back();
    maRacinePrisme.reset();
    if (recree && monPrismeAfficheActif && monPrismeAffiche && !monPrismeAffiche->RangeesSontDetections())
        maRacinePrisme = std::make_unique<ElementLDDParent>();
}

void CtrlCorrecteurImpl::AjouteResultatPrisme(int debut, int fin, const Prisme* prisme,
                                              const SourceResultatPrisme* source, int valeur,
                                              eLangue langue) {
    if (!maRacinePrisme || !maFenetre || !prisme || EstPrismeDeMots())
        return;
    // A result may run over several lines while a row shows one, so the text stops at the first
    // line break. A negated prism adds an italic mark: a result "maison" becomes "maison [nié]".
    UniChaineFormatee texte(CoupeAuPremierSautDeLigne(maFenetre->DonneSousChaine(debut, fin)));
    if (prisme->EstNie()) {
        texte += UniChaine(u" [");
        texte += UniChaineFormatee(_Tr("nié", "Résultat d'un prisme de négation"),
                                   UniChaineFormatee::kCouleurDefaut, UniChaineFormatee::kStyleItalique);
        texte += UniChaine(u"]");
    }
    if (std::unique_ptr<ElementLDD> rangee = CreeRangeePrisme(texte, debut, fin, prisme))
        RangeResultatPrisme(std::move(rangee), prisme, source, valeur, langue);
}

void CtrlCorrecteurImpl::RangeResultatPrisme(std::unique_ptr<ElementLDD> rangee, const Prisme* prisme,
                                             const SourceResultatPrisme* source, int valeur, eLangue langue) {
    if (!rangee || !maRacinePrisme)
        return;
    // The row's place is found from the outside in: the root, then the language's group if the
    // prism separates languages and the language is known, then a gathering row if the source
    // gives a grouping. A step that yields nothing leaves the parent found so far.
    const bool separe = prisme && prisme->SepareParLangue() && langue != kLangueIndefinie;
    ElementLDDParent* parent = maRacinePrisme.get();
    if (separe)
        if (ElementLDDParent* groupe = DonneRegroupementLangue(parent, langue))
            parent = groupe;
    if (const void* regroupement = source ? source->DonneRegroupement(valeur) : nullptr) {
        // Rows gather when text, grouping and language all agree. Three equal results give one
        // gathering row M with r1, r2 and r3 under it, stored as M, r1, r2, r3.
        // RenouvelleRacinePrisme empties that from the end, so the children go before M. The same
        // text in another language gets its own gathering row.
        const CleDetectionPrisme cle{rangee->DonneTexte(0).DonneTexte(), regroupement, langue};
        auto it = mesResultatsGroupes.find(cle);
        if (it == mesResultatsGroupes.end()) {
            if (std::unique_ptr<ElementLDDParent> multiple = CreeRangeeMultiple()) {
                parent->AjouteEnfant(multiple.get());
                it = mesResultatsGroupes.emplace(cle, multiple.get()).first;
                mesRangeesPrisme.push_back(std::move(multiple));
            }
        }
        if (it != mesResultatsGroupes.end())
            parent = it->second;
    }
    // The tree receives a bare pointer and mesRangeesPrisme takes ownership, so the row is linked
    // before it is moved away.
    parent->AjouteEnfant(rangee.get());
    mesRangeesPrisme.push_back(std::move(rangee));
}

void CtrlCorrecteurImpl::AjouteResultatMots(int debut, int fin, const Prisme* prisme, eLangue langue) {
    // This is the counterpart of AjouteResultatPrisme, which refuses the word prisms; a result is
    // thus added by one of the two. Word rows are not gathered, and FiltreMots is not split by
    // language.
    if (!maRacinePrisme || !maFenetre || !EstPrismeDeMots())
        return;
    const bool separe =
        prisme && prisme->SepareParLangue() && langue != kLangueIndefinie && prisme != Prisme::FiltreMots();
    std::unique_ptr<ElementLDD> rangee =
        CreeRangeeContexte(DonneExtraitsMots(*maFenetre, debut, fin), debut, fin);
    if (!rangee)
        return;
    ElementLDDParent* parent = maRacinePrisme.get();
    if (separe)
        if (ElementLDDParent* groupe = DonneRegroupementLangue(parent, langue))
            parent = groupe;
    parent->AjouteEnfant(rangee.get());
    mesRangeesPrisme.push_back(std::move(rangee));
}

std::unique_ptr<ElementLDD> CtrlCorrecteurImpl::CreeRangeePrisme(const UniChaineFormatee& texte, int debut, int fin,
                                                               const Prisme* prisme) {
    return std::make_unique<DetectionPrisme>(texte, debut, fin, prisme, this);
}

std::unique_ptr<ElementLDD> CtrlCorrecteurImpl::CreeRangeeContexte(const ExtraitsMots& extraits, int debut,
                                                                 int fin) {
    return std::make_unique<DetectionPrismeAvecContexte>(extraits.occurrence, extraits.avant, extraits.apres, debut,
                                                         fin, this);
}

std::unique_ptr<ElementLDDParent> CtrlCorrecteurImpl::CreeRangeeMultiple() {
    return std::make_unique<DetectionPrismeMultiple>();
}

// ---------------------------------------------------------------------------------------------------
// Free search and the statistics' choices

void CtrlCorrecteurImpl::MetsChaineRecherche(const UniChaine& texte) {
    // The words to look for, cleaned as a headword: one blank between words, plain apostrophes.
    if (texte != maChaineRecherche) {
        // The comparison is with the cleaned string, so a text that cleaning alters counts as new
        // each time and is cleaned again to the same result.
        maChaineRecherche = texte;
        InterfaceAnalex::NettoieVedette(maChaineRecherche);
    }
}

void CtrlCorrecteurImpl::EffectueRecherche() {
    // The forms are emptied first, so an empty search leaves none behind. The sentences are still
    // asked afterwards, which lets them drop the occurrences of the previous search.
    mesFormesRecherche.clear();
    // Every form of the entries of the search text (itself first), with or without its case
    // (Prisme::ReglageRespecterCasse); the sentences look for them when "Inclure les flexions" is on.
    if (!maChaineRecherche.EstVide())
        mesFormesRecherche = InterfaceAnalex::CreeInstance()->DonneFormes(maChaineRecherche, kLangueIndefinie,
                                                                          Prisme::ReglageRespecterCasse());
    for (int i = 0; i < monFlux->DonneNombreAffichees(); ++i)
        ChercheOccurrences(monFlux->DonneAffichee(i));
    // The occurrences are counted with the sentences' results: the panel and the status line show
    // the new count.
    RecompteGuillemets();
    ChangePrismeCourant(Prisme::FiltreRechercheLibre(), true, true);
}

void CtrlCorrecteurImpl::MetsRespecterCasse(bool respecter) {
    Prisme::MetsReglageRespecterCasse(respecter);
    if (PreferencesQuillaneMultiProjets* prefs = DonneReglages())
        prefs->MetsValeur(Prisme::AdaptateurReglPrisme());
    RafraichisPrismeCourant(false);
}

void CtrlCorrecteurImpl::ChargeReglagesPrismes() {
    if (PreferencesQuillaneMultiProjets* prefs = DonneReglages())
        prefs->DonneValeur(Prisme::AdaptateurReglPrisme());
}

void CtrlCorrecteurImpl::SelectionneEtymologies(std::uint8_t origine,
                                                const std::vector<std::uint16_t>& langues) {
    monOrigineEtymologie = origine;
    // The choice is stored before the switch, because the results and the title are worked out
    // from it during or after that call. The set also removes duplicates.
    mesEtymologies = std::set<std::uint16_t>(langues.begin(), langues.end());
    ChangePrismeCourant(Prisme::FiltreEtymologie(), true, true);
}

bool CtrlCorrecteurImpl::EtymologieRetenue(std::uint8_t origine, std::uint16_t langue) const {
    // An origin of 0 means that none was chosen. With origin 3 and no language, a word of origin 3
    // is kept whatever its language; with languages too, both must match. With origin 0 the
    // languages decide alone, and if there are none nothing is kept.
    if (monOrigineEtymologie != 0) {
        if (origine != monOrigineEtymologie)
            return false;
        return mesEtymologies.empty() || EstEtymologieSelectionnee(langue);
    }
    return !mesEtymologies.empty() && EstEtymologieSelectionnee(langue);
}

void CtrlCorrecteurImpl::SelectionneMotsRecurrents(const std::vector<sMotPourPrismeMots>& mots) {
    mesMotsRecurrents = std::set<sMotPourPrismeMots>(mots.begin(), mots.end());
    ChangePrismeCourant(Prisme::FiltreMots(), true, true);
}

// ---------------------------------------------------------------------------------------------------
// Languages

void CtrlCorrecteurImpl::MetsRepartitionLangues(std::uint32_t presentes, const std::array<double, 3>& parts,
                                                bool melange) {
    mesLanguesPresentes = presentes;
    mesPartsLangues = parts;
    monTexteMelange = melange;
}

void CtrlCorrecteurImpl::MetsLangueDetails(eLangue langue) {
    const PrefsLingPub* prefs = PrefsLingPub::Commun();
    // A language that is not available leaves the previous one in place and redraws nothing.
    if (!prefs || !prefs->EstLangueDisponible(langue))
        return;
    maLangueDetails = langue;
    if (ElementLDDParent* racine = DonneRacineListeDetections())
        racine->MarqueChangeRecursif();
    if (maFenetre)
        maFenetre->RafraichisListeDetections();
}

double CtrlCorrecteurImpl::DonnePartLangue(eLangue langue) const {
    const int i = static_cast<int>(langue);
    // The language's value is the index into three shares. Any value outside 0 to 2 gives 0.0
    // instead of reading past the array.
    return i >= 0 && i < static_cast<int>(mesPartsLangues.size())
               ? mesPartsLangues[static_cast<std::size_t>(i)]
               : 0.0;
}

bool CtrlCorrecteurImpl::EstMultilingue() const {
    // One condition is enough: a text marked as mixed, both bits of 6 present, or a set to correct
    // other than exactly 6. So a text with only bit 2 present still counts as multilingual when
    // only 2 is corrected.
    return monTexteMelange || (mesLanguesPresentes & 6) == 6 || mesLanguesACorriger != 6;
}

UniChaine CtrlCorrecteurImpl::DonneChainePartLangue(eLangue langue) const {
    const UniChaine nom = NomLangue::ChaineLongue(langue);
    if (nom.EstVide())
        return {};
    const double part = DonnePartLangue(langue);
    // The share is compared before rounding. A share of 99.6 is shown as 100 % with the name,
    // while an exact 100.0 in a text that is not multilingual takes the "texte" wording.
    if (part != 100.0 || EstMultilingue()) {
        const UniChaine pourcentage =
            UniChaine::DonneNombreFormatay(static_cast<long long>(std::lround(part)));
        return sdd::Remplis(_Tr("{1}\u00a0%"), {pourcentage}) + UniChaine(u"\u00a0") + nom;
    }
    return sdd::Remplis(_Tr("texte {1}", "l'argument est le nom de la langue"), {nom});
}

// ---------------------------------------------------------------------------------------------------
// Title

UniChaine CtrlCorrecteurImpl::DonneTitrePrisme() const {
    const Prisme* affiche = DonnePrismeAffiche();
    if (!affiche)
        return {};
    const Prisme* p = affiche;
    long nombre = 0;
    UniChaine suite;
    // The correction prisms count their active detections; every other prism its cases, the figure
    // its panel shows beside it.
    const auto nombrePour = [this](const Prisme* prisme) -> long {
        const bool correction = prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrTypo() ||
                                prisme == Prisme::FiltreCorrLangueEtTypographie() ||
                                prisme == Prisme::FiltreCorrStyle();
        return correction ? DonneNombreDetectionsPrisme(prisme) : std::max(DonneNombreCasPrisme(prisme), 0);
    };
    // A prism with children counts the sum of those active and visible. If exactly one is kept,
    // the title names that child; with none or several it names the parent, with a count of 0 when
    // none is kept.
    if (affiche->DonneNombreEnfants() > 0) {
        int retenus = 0;
        const Prisme* seul = nullptr;
        for (long i = 0; i < affiche->DonneNombreEnfants(); ++i) {
            const Prisme* enfant = affiche->DonneEnfant(i);
            if (!EstPrismeActif(enfant) || !enfant->EstVisible())
                continue;
            ++retenus;
            seul = enfant;
            nombre += nombrePour(enfant);
        }
        if (retenus == 1)
            p = seul;
    } else if (affiche == Prisme::FiltreMots()) {
        // One chosen word is added to the title by its form, after testing that the entry holds
        // something. With several words only the total is shown.
        if (mesMotsRecurrents.size() == 1 && mesMotsRecurrents.begin()->get())
            suite = SeparateurTitre() + (*mesMotsRecurrents.begin())->DonneForme();
        for (const sMotPourPrismeMots& mot : mesMotsRecurrents)
            nombre += DonneNombreMotRecurrent(mot);
    } else if (affiche == Prisme::FiltreEtymologie()) {
        // The names of the origins are not known here: the title names the prism.
        nombre = DonneNombreEtymologiesRetenues(maLangueDetails);
    } else {
        nombre = nombrePour(p);
    }

    UniChaine titre = p->DonneNom();
    // The path is built backwards from the direct parent and stops before a first-level prism or
    // the top one. For top, first level, C, D and p, the title reads "C › D › p".
    // FiltreRegroupements appears only as the direct parent and otherwise ends the climb.
    for (const Prisme* parent = p->DonneParent();
         parent && parent->DonneParent() && !parent->EstPremierNiveau(); parent = parent->DonneParent()) {
        if (parent == Prisme::FiltreRegroupements() && parent != p->DonneParent())
            break;
        titre = parent->DonneNom() + SeparateurTitre() + titre;
    }
    const UniChaine compte = UniChaine::DonneNombreFormatay(static_cast<long long>(nombre));
    // The wording follows p, the prism named, which may be the single child kept. The raw number
    // picks singular or plural, and its formatted text fills the place.
    const UniChaine modele =
        p->RangeesSontDetections()
            ? _TrP("{1} détection", "{1} détections", nombre, "Titre du prisme affiché")
            : _TrP("{1} occurrence", "{1} occurrences", nombre, "Titre du prisme affiché");
    return titre + suite + UniChaine(u" : ") + sdd::Remplis(modele, {compte});
}
