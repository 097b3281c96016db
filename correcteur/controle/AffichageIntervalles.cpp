// Interval detections of a sentence (expressions, the long sentence, repeated words) and the
// highlights of the style mode.

#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/Detection.h"
#include "correcteur/controle/EntreeDetectionIntervale.h"
#include "correcteur/controle/InfoDetect.h"
#include "lexivor/AnalysePhrase.h"
#include "lexivor/DetectionMoteur.h"
#include "lexivor/Prisme.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "vitrane/noyau/Couleurs.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// The genre has the same value as the style bit in the genre masks. The categories are also the
// first sort key of the intervals, so expressions (10) come before turns of phrase (11), then
// repetitions (12).
constexpr int kGenreStyle = 4;
constexpr int kCategorieExpression = 10;
constexpr int kCategorieTournure = 11;
constexpr int kCategorieRepetition = 12;
constexpr int kEtatIgnore = 2;

// A row under an ignored ancestor counts as ignored, even if its own state says otherwise.
bool EstIgnoree(ElementLDD& rangee) {
    return rangee.EstIgnore() || rangee.AUnAncetreIgnore();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Entries

EntreeDetectionIntervale::EntreeDetectionIntervale(Affichage* phrase, int premier, int dernier, int genre,
                                                   int categorie, const Prisme* filtre,
                                                   const ExpressionMoteur* source)
    : monConteneur(std::make_unique<InfoDetect>(phrase, premier, 1)), monGenre(genre), maCategorie(categorie),
      monFiltre(filtre) {
    const auto a = static_cast<std::uint32_t>(premier);
    const auto b = static_cast<std::uint32_t>(dernier);
    // The long sentence shows its word count beside its row.
    if (filtre && filtre == Prisme::FiltreStylePhraseLongue())
        maRangee = new DetectionIntervaleAvecCardinalitay(phrase, monConteneur.get(), categorie, a, b, filtre, source);
    else
        maRangee = new DetectionIntervale(phrase, monConteneur.get(), categorie, a, b, filtre, source);
    // The container takes in the row and the entry keeps a plain pointer to it, which the rest of
    // the code uses as long as the entry lives.
    monConteneur->InsereDetection(categorie, maRangee);
}

// Takes the row out of the visible list before its container goes. The row is deselected when the
// style panel shows the section of its category and the list is not being reset, then it leaves
// its parent.
EntreeDetectionIntervale::~EntreeDetectionIntervale() {
    if (maRangee->DonneParentVisible()) {
        if (CtrlCorrecteurImpl* controleur = maRangee->DonneControleur();
            controleur && controleur->EstEnModeStyle() && !controleur->EstEnReinitialisationListe() &&
            controleur->DonnePanneauStyle() == Affichage::DonneSectionIntervalle(maCategorie))
            controleur->DeselectionneDetectionDansListe(maRangee);
        if (ElementLDDParent* parent = maRangee->DonneParent())
            parent->RetireEnfant(maRangee);
    }
    // This comes last because the steps above still use the row.
    monConteneur.reset();
}

// Orders by category, then start, then the longer interval first. With the same category and
// start, 3 to 8 precedes 3 to 5 because -8 is less than -5. The 64-bit cast comes before the
// minus, which on an unsigned value would wrap round.
bool EntreeDetectionIntervale::EstAvantSansFiltre(const EntreeDetectionIntervale& autre) const {
    const auto cle = [](const EntreeDetectionIntervale& e) {
        return std::make_tuple(e.maCategorie, e.maRangee->DonneDebutIntervalle(),
                               -static_cast<std::int64_t>(e.maRangee->DonneFinIntervalle()));
    };
    return cle(*this) < cle(autre);
}

// Entries on the same category and span are separated by the rank of their filter, the higher one
// first, with -1 for no filter. Two that also share the rank are equivalent, and the set accepts
// one of them.
bool EntreeDetectionIntervale::EstAvant(const EntreeDetectionIntervale& autre) const {
    if (EstAvantSansFiltre(autre))
        return true;
    if (autre.EstAvantSansFiltre(*this))
        return false;
    const int rang = monFiltre ? monFiltre->DonneRangTri() : -1;
    const int rangAutre = autre.monFiltre ? autre.monFiltre->DonneRangTri() : -1;
    return rang > rangAutre;
}

// Compares the entries, not their addresses. The category, interval and filter rank of an entry
// must therefore not change while it is in the set.
bool Affichage::OrdreIntervalles::operator()(const EntreeDetectionIntervale* a,
                                             const EntreeDetectionIntervale* b) const {
    return a->EstAvant(*b);
}

// ---------------------------------------------------------------------------------------------------
// Making, attaching and removing

EntreeDetectionIntervale* Affichage::InsereIntervalle(std::unique_ptr<EntreeDetectionIntervale> entree,
                                                      bool& nouvelle) {
    // The set is made at the first insertion; a sentence without intervals has none.
    if (!mesIntervalles)
        mesIntervalles = std::make_unique<EnsembleIntervalles>();
    const auto [position, inseree] = mesIntervalles->insert(entree.get());
    nouvelle = inseree;
    // Once inserted, the entry belongs to the set, which holds plain pointers, so the smart
    // pointer must let go. If an equivalent entry was there, the candidate is destroyed on return
    // and the caller receives the older one.
    if (inseree)
        entree.release();
    return *position;
}

// The shared empty set lets callers loop without a null test. Those that erase through
// mesIntervalles do so after finding an entry here, which proves that the real set exists.
const Affichage::EnsembleIntervalles& Affichage::DonneIntervalles() const {
    static const EnsembleIntervalles aucun;
    return mesIntervalles ? *mesIntervalles : aucun;
}

void Affichage::VideIntervalles() {
    if (!mesIntervalles)
        return;
    // Each entry leaves the set before it goes: its row's departure may ask the list about it.
    while (!mesIntervalles->empty()) {
        // The pointer is copied before the erasure, which makes the iterator unusable. The delete
        // is explicit because the set does not destroy what its pointers designate.
        EntreeDetectionIntervale* entree = *mesIntervalles->begin();
        mesIntervalles->erase(mesIntervalles->begin());
        delete entree;
    }
    mesIntervalles.reset();
}

// Rebuilds the intervals from an analysis, dropping the old ones, repetitions included. The new
// rows have no parent yet: RafraichisIntervalles places them in the list.
void Affichage::CreeDetectionsIntervalles(const AnalysePhrase& analyse) {
    VideIntervalles();
    AjustePhraseLongue(&analyse);
    std::vector<const ExpressionMoteur*> expressions;
    analyse.DonneExpressions(expressions);
    for (const ExpressionMoteur* e : expressions) {
        const Prisme* filtre = e ? e->DonneFiltre() : nullptr;
        // Expressions without a filter, or outside the style corrections, make no entry.
        if (!filtre || !filtre->DescendDe(Prisme::FiltreCorrStyle()))
            continue;
        const int categorie = filtre->DescendDe(Prisme::FiltreStyleTournures()) ? kCategorieTournure
                                                                                 : kCategorieExpression;
        bool nouvelle = false;
        // The engine's end is exclusive and the entry's is inclusive: an expression with start 2
        // and end 5 gives tokens 2 to 4.
        InsereIntervalle(std::make_unique<EntreeDetectionIntervale>(this, e->DonneJetonDebut(),
                                                                    e->DonneJetonFin() - 1, kGenreStyle, categorie,
                                                                    filtre, e),
                         nouvelle);
    }
}

// Brings the long sentence's entry into line with the word count. With a limit of 25, a sentence
// of 24 words gets no entry and loses one it had; from 25 words on, an entry is made if missing
// and otherwise kept as it is. The analysis may be null: the general limit then applies and the
// token count comes from the sentence itself.
void Affichage::AjustePhraseLongue(const AnalysePhrase* analyse) {
    if (analyse && analyse->EstExempteePhraseLongue())
        return;
    const eLangue langue = analyse ? analyse->DonneLangue() : kLangueIndefinie;
    const int limite = ReglagesLinguistiques::DonneValeurActive(
        langue == kAnglais ? clesLing::kLongueurMaxPhraseEN : clesLing::kLongueurMaxPhrase, 0);
    if (limite <= 0)
        return;
    const EnsembleIntervalles& intervalles = DonneIntervalles();
    const auto existante = std::find_if(intervalles.begin(), intervalles.end(), [](const auto* e) {
        return e->DonneFiltre() == Prisme::FiltreStylePhraseLongue();
    });
    const int mots = DonneNombreMots();
    if (existante == intervalles.end()) {
        if (mots < limite)
            return;
        const int jetons = analyse ? analyse->DonneNombreJetons() : DonneNombreJetons();
        bool nouvelle = false;
        // The entry spans the whole sentence. Without std::max, a sentence of no tokens would give
        // -1, which becomes a huge number once stored as unsigned.
        InsereIntervalle(std::make_unique<EntreeDetectionIntervale>(this, 0, std::max(jetons - 1, 0), kGenreStyle,
                                                                    kCategorieTournure,
                                                                    Prisme::FiltreStylePhraseLongue(), nullptr),
                         nouvelle);
    } else if (mots < limite) {
        EntreeDetectionIntervale* entree = *existante;
        mesIntervalles->erase(existante);
        delete entree;
    }
}

// The analysis is asked about the first token of the interval and its filter. Without an analysis
// nothing counts as reported.
bool Affichage::EstIntervalleSignale(const EntreeDetectionIntervale& entree) const {
    const AnalysePhrase* analyse = DonneAnalyse();
    return analyse && analyse->EstToujoursSignale(static_cast<int>(entree.DonneRangee()->DonneDebutIntervalle()),
                                                  entree.DonneFiltre());
}

// Matches the list with what the analysis still reports. A reported row without a parent is
// attached, an attached row no longer reported is removed, and the others stay in place. Removal
// from the list does not destroy the entry, so a later refresh can attach it again.
void Affichage::RafraichisIntervalles() {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || !DonneAnalyse())
        return;
    for (EntreeDetectionIntervale* entree : DonneIntervalles()) {
        DetectionIntervale* rangee = entree->DonneRangee();
        rangee->MetsCoche(true);
        const bool signalee = EstIntervalleSignale(*entree);
        if (signalee && !rangee->DonneParentVisible()) {
            ElementLDDParent* parent =
                controleur->DonneParentDetection(entree->DonneFiltre(), entree->DonneCategorie(), rangee->DonneLangue());
            // Without a parent to receive it, the row stays out of the list and will be tried
            // again at the next refresh.
            if (!parent)
                continue;
            parent->AjouteEnfant(rangee);
            // A row just attached takes back the ignored state that the controller remembers for
            // it.
            if (controleur->EstDetectionIgnoreeMemorisee(rangee))
                rangee->MetsEtat(kEtatIgnore, false, false);
        } else if (!signalee && rangee->DonneParentVisible()) {
            if (ElementLDDParent* parent = rangee->DonneParent())
                parent->RetireEnfant(rangee);
        }
    }
}

// Adds the repetition of a word, widened to the token's group, and tells whether it was new.
// Asking twice for the same group gives back the first entry.
bool Affichage::AjouteRepetition(int jeton, ElementLDDParent* groupe, bool premierDuGroupe) {
    int premier = jeton, dernier = jeton;
    DonneGroupeJeton(jeton, premier, dernier);
    bool nouvelle = false;
    EntreeDetectionIntervale* entree =
        InsereIntervalle(std::make_unique<EntreeDetectionIntervale>(this, premier, dernier, kGenreStyle,
                                                                    kCategorieRepetition,
                                                                    Prisme::FiltreStyleResRepetitions(), nullptr),
                         nouvelle);
    // An entry already there keeps its parent and its mark of first occurrence, whatever this call
    // says.
    if (nouvelle) {
        entree->MetsPremiereRepetition(premierDuGroupe);
        if (groupe)
            groupe->AjouteEnfant(entree->DonneRangee());
    }
    if (CtrlCorrecteurImpl* controleur = DonneControleur();
        controleur && controleur->EstDetectionIgnoreeMemorisee(entree->DonneRangee()))
        entree->DonneRangee()->MetsEtat(kEtatIgnore, false, false);
    return nouvelle;
}

// The search compares the start of the interval, so the token must be the first of its group. A
// repetition added through token 6 of a group from 5 to 7 is found with 5.
void Affichage::RetireRepetition(int jeton) {
    const EnsembleIntervalles& intervalles = DonneIntervalles();
    const auto position = std::find_if(intervalles.begin(), intervalles.end(), [&](const auto* e) {
        return e->DonneCategorie() == kCategorieRepetition &&
               e->DonneRangee()->DonneDebutIntervalle() == static_cast<std::uint32_t>(jeton);
    });
    if (position == intervalles.end())
        return;
    EntreeDetectionIntervale* entree = *position;
    mesIntervalles->erase(position);
    delete entree;
}

// ---------------------------------------------------------------------------------------------------
// Highlights of the style mode

void Affichage::SurligneStyle(int mode, std::vector<std::pair<int, int>>* plages) const {
    // Mode 1 collects the extents in "plages" and mode 2 paints them. Both go through the
    // intervals first, then the style rows held by the tokens, and keep what belongs to the
    // panel's current section and is not ignored.
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || EstNonAffichable())
        return;
    std::vector<ElementLDD*> selection;
    controleur->DonneElementsSelectionnes(selection);
    const int section = controleur->DonnePanneauStyle();
    // Painting follows the order of the set, where entries over the same span are neighbours. The
    // selected one is noted here so that it can be painted again above its equals.
    const EntreeDetectionIntervale* enAttente = nullptr;

    for (EntreeDetectionIntervale* entree : DonneIntervalles()) {
        // The selected entry waited for its equals: they are all painted now.
        if (enAttente && enAttente->EstAvantSansFiltre(*entree)) {
            // The null last argument keeps the entry from being put on hold a second time.
            SurligneIntervalle(*enAttente, selection, nullptr);
            enAttente = nullptr;
        }
        DetectionIntervale* rangee = entree->DonneRangee();
        if (!EstIntervalleSignale(*entree) || EstIgnoree(*rangee) ||
            DonneSectionIntervalle(entree->DonneCategorie()) != section)
            continue;
        if (mode == 1 && plages) {
            int debut = 0, fin = 0;
            // With true, the extent is relative to the start of the sentence.
            if (DonneEtendueJetons(static_cast<int>(rangee->DonneDebutIntervalle()),
                                   static_cast<int>(rangee->DonneFinIntervalle()), true, debut, fin))
                plages->emplace_back(debut, fin);
        } else if (mode == 2) {
            SurligneIntervalle(*entree, selection, &enAttente);
        }
    }

    Detection* retenue = nullptr;
    for (const auto& conteneur : mesConteneurs) {
        // In mode 2 a token is painted once in this loop, in the colour of its first row that is
        // not the sole selected one. Mode 1 adds an extent for each row, so the same one can come
        // several times.
        bool premiere = true;
        for (Detection* rangee : conteneur->DonneDetections()) {
            if (InfoDetect::DonneGroupe(rangee->DonneCategorie()) != kGenreStyle || EstIgnoree(*rangee) ||
                DonneSectionIntervalle(rangee->DonneCategorie()) != section)
                continue;
            int premier = 0, dernier = 0, debut = 0, fin = 0;
            DonneGroupeJeton(conteneur->DonneJeton(), premier, dernier);
            if (!DonneEtendueJetons(premier, dernier, true, debut, fin))
                continue;
            if (mode == 1) {
                if (plages)
                    plages->emplace_back(debut, fin);
            } else if (mode == 2) {
                // The row selected alone is held back, to be painted after the others.
                if (selection.size() == 1 && selection.front() == rangee) {
                    retenue = rangee;
                } else if (premiere) {
                    premiere = false;
                    const auto couleur = DonneCouleurPrisme(rangee->DonneFiltre());
                    // The extent is relative here, so the start of the sentence is added. The
                    // methods below ask for it with false and pass the result on unchanged.
                    controleur->Surligne(monDebut + debut, monDebut + fin, false, rangee->DonneFiltre(),
                                         couleur.data(), false);
                }
            }
        }
    }

    if (mode != 2)
        return;
    // The entry may still be waiting if its equals were the last of the set. It goes before a
    // token's row: one of the two is painted, not both.
    if (enAttente)
        SurligneIntervalle(*enAttente, selection, nullptr);
    else if (retenue)
        SurligneRangee(retenue);
}

// Paints an interval, then its excerpts in a darker shade. Given a place for a waiting entry, it
// also notes there the selected one that others would cover.
void Affichage::SurligneIntervalle(const EntreeDetectionIntervale& entree, const std::vector<ElementLDD*>& selection,
                                   const EntreeDetectionIntervale** enAttente) const {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    const Prisme* prisme = entree.DonneFiltre();
    if (!controleur || !prisme)
        return;
    DetectionIntervale* rangee = entree.DonneRangee();
    int debut = 0, fin = 0;
    if (!DonneEtendueJetons(static_cast<int>(rangee->DonneDebutIntervalle()),
                            static_cast<int>(rangee->DonneFinIntervalle()), false, debut, fin))
        return;
    int debutSelection = 0, finSelection = 0;
    controleur->DonneSelection(debutSelection, finSelection);
    // An entry is taken as chosen when the selected text has exactly its extent, so several
    // entries over one span can be chosen together.
    const bool choisie = debut == debutSelection && fin == finSelection;
    if (choisie && enAttente && selection.size() == 1) {
        // Entries over the same span paint over each other: the selected one goes once more, last.
        const auto egales = std::count_if(DonneIntervalles().begin(), DonneIntervalles().end(), [&](const auto* e) {
            return !e->EstAvantSansFiltre(entree) && !entree.EstAvantSansFiltre(*e);
        });
        // The count includes the entry itself, so 2 is the first value that means another one
        // shares its span. The entry is painted now all the same, and once more later.
        if (egales > 1)
            *enAttente = &entree;
    }
    auto couleur = DonneCouleurPrisme(prisme);
    // The occurrences of a repeated word other than its first one stay discreet.
    if (entree.DonneCategorie() == kCategorieRepetition && !choisie && !entree.EstPremiereRepetition())
        couleur = {230, 230, 230};
    controleur->Surligne(debut, fin, false, prisme, couleur.data(), false);
    // The excerpts lie inside the colour just painted, so they must come after it to remain
    // visible.
    const auto extraits = rangee->DonneExtraits();
    if (!extraits || extraits->empty())
        return;
    SurligneExtraits(*extraits, prisme, couleur.data());
}

// Paints the excerpts marked for highlighting, in a darkened copy of the colour; the caller's own
// colour is not changed.
void Affichage::SurligneExtraits(const std::vector<ExtraitPhrase>& extraits, const Prisme* prisme,
                                 const std::uint8_t couleur[3]) const {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur)
        return;
    std::uint8_t teinte[3] = {couleur[0], couleur[1], couleur[2]};
    AssombritCouleur(teinte);
    for (const ExtraitPhrase& x : extraits) {
        // The end is exclusive: an excerpt from 4 to 4 is empty and skipped, one from 4 to 7
        // covers tokens 4 to 6.
        if (x.DonnePremierJeton() >= x.DonneFinJeton() || !(x.DonneProprietes() & ExtraitPhrase::kProprieteSurligner))
            continue;
        int a = 0, b = 0;
        if (DonneEtendueJetons(x.DonnePremierJeton(), x.DonneFinJeton() - 1, false, a, b))
            controleur->Surligne(a, b, false, prisme, teinte, true);
    }
}

// Paints the whole group of the row's token, in the colour of the row's filter. SurligneStyle
// calls it last for the selected row.
void Affichage::SurligneRangee(Detection* rangee) const {
    CtrlCorrecteurImpl* controleur = DonneControleur();
    if (!controleur || !rangee || !rangee->DonneConteneur())
        return;
    int premier = 0, dernier = 0, debut = 0, fin = 0;
    DonneGroupeJeton(rangee->DonneConteneur()->DonneJeton(), premier, dernier);
    if (!DonneEtendueJetons(premier, dernier, false, debut, fin))
        return;
    const auto couleur = DonneCouleurPrisme(rangee->DonneFiltre());
    controleur->Surligne(debut, fin, false, rangee->DonneFiltre(), couleur.data(), false);
}

// Red is in the low byte: 0x00E6B422 gives 0x22, 0xB4, 0xE6. Zero stands for no colour and leads
// to the default highlight, so a prism cannot ask for pure black.
std::array<std::uint8_t, 3> Affichage::DonneCouleurPrisme(const Prisme* prisme) {
    const std::uint32_t couleur = prisme ? prisme->DonneCouleur() : 0;
    if (!couleur) {
        const auto* defaut = CtrlCorrecteurImpl::kCouleurSurlignage;
        return {defaut[0], defaut[1], defaut[2]};
    }
    return {static_cast<std::uint8_t>(couleur & 0xff), static_cast<std::uint8_t>((couleur >> 8) & 0xff),
            static_cast<std::uint8_t>((couleur >> 16) & 0xff)};
}

// Darkens in place by doubling the saturation, up to 1, and taking 7% off the brightness. A
// saturation of 0.3 becomes 0.6, one of 0.7 stops at 1, and a brightness of 0.5 becomes 0.465. A
// grey has no saturation to double, so the discreet grey of repeated words stays grey, slightly
// darker.
void Affichage::AssombritCouleur(std::uint8_t rgb[3]) {
    float teinte = 0, saturation = 0, luminosite = 0;
    ConvertirRGBVersHSB(rgb[0], rgb[1], rgb[2], teinte, saturation, luminosite);
    saturation = std::min(2.0f * saturation, 1.0f);
    luminosite = std::max(0.93f * luminosite, 0.0f);
    ConvertirHSBVersRGB(teinte, saturation, luminosite, rgb[0], rgb[1], rgb[2]);
}
