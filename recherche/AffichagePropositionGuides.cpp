/*
 * Builds the framed list of guide hits shown in the popup and answers the table's questions about
 * it. nouvellesDonnees asks the popup's delegate for the counts of both languages, then turns the
 * popup's data into one vector of rows: header, line, hits, footer and blank spaces. The table
 * methods work from that vector by row number and let the row's kind decide its value, cell,
 * height and selectability. Choosing the footer or pressing the shortcut changes the results
 * language and asks the delegate for new data, after which the rows have to be rebuilt.
 */
#include "recherche/AffichagePropositionGuides.h"

#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "recherche/QuilTitreEtResumayCell.h"
#include "recherche/ValeursCellules.h"
#include "application/modules/CtrlGuides.h"
#include "fondation/qt/CellulesTable.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/ItemResultatRechercheGuide.h"
#include "lexivor/PrefsLingPub.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolTip>

namespace {

constexpr CouleurRVBA kGrisLigne{229, 229, 229, 255};
constexpr CouleurRVBA kTransparent{0, 0, 0, 0};
constexpr CouleurRVBA kGrisEntete{153, 153, 153, 255};
constexpr CouleurRVBA kGrisMessage{102, 102, 102, 255};
constexpr CouleurRVBA kBleuLien{22, 128, 250, 255};
const QColor kFondEntete(243, 243, 243);
constexpr int kMarge = 14;

// A hit's cell: its tool tip is the plain text of its title.
class CelluleResultatGuide : public CelluleTitreResumayEtGuide {
public:
    using CelluleTitreResumayEtGuide::CelluleTitreResumayEtGuide;

    bool helpEvent(QHelpEvent* evenement, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // Other help requests, such as "What's This?", keep the base cell's handling.
        if (evenement->type() != QEvent::ToolTip)
            return CelluleTitreResumayEtGuide::helpEvent(evenement, vue, option, index);
        const TexteAttribue titre = DonneTexte(DonneValeurRangee(index), kCleTitre);
        // Without a title there is nothing to show, and false leaves the event unhandled.
        if (titre.EstVide())
            return false;
        QToolTip::showText(evenement->globalPos(), VersQString(titre.DonneTexte()), vue);
        return true;
    }
};

// A line filled with the row's colour; a clear one leaves blank space.
void ColoreTrait(CelluleSeparateur& cellule, const std::optional<CouleurRVBA>& couleur) {
    QFrame* trait = cellule.DonneTrait();
    if (!trait)
        return;
    // No colour and a colour with alpha 0 both hide the line: kGrisLigne (alpha 255) shows,
    // kTransparent (alpha 0) does not. The visibility is set both ways, so a cell that was hidden
    // for a blank space can show a line again.
    const bool visible = couleur && couleur->alpha != 0;
    trait->setVisible(visible);
    if (!visible)
        return;
    // Without a frame shape the style draws no line of its own, and the widget's whole area takes
    // the palette's Window colour. That fill needs autoFillBackground.
    trait->setFrameShape(QFrame::NoFrame);
    trait->setAutoFillBackground(true);
    QPalette palette = trait->palette();
    palette.setColor(QPalette::Window, VersQColor(*couleur));
    trait->setPalette(palette);
}

// Makes an empty cell for a kind of row; the row's text comes later, through tableViewObjectValue.
// The cell is created without a parent and nothing here keeps it, so the delegate that asked for
// it has to take it over.
CelluleTableVue* CreeCellule(int type) {
    using A = AffichagePropositionGuides;
    switch (type) {
    case A::kTypeEntete: {
        auto* cellule = new CelluleTexteSimple;
        cellule->MetsMargeGauche(kMarge);
        // The field gives one colour to the whole text: the header's grey.
        cellule->MetsTextColor(VersQColor(kGrisEntete));
        QFrame* fond = cellule->DonneFond();
        // The grey of the header's background comes from the palette's Window role, which Qt
        // paints on a child widget only when autoFillBackground is set.
        fond->setAutoFillBackground(true);
        QPalette palette = fond->palette();
        palette.setColor(QPalette::Window, kFondEntete);
        fond->setPalette(palette);
        return cellule;
    }
    // Grey lines and blank spaces share this kind, so the cell gets no colour here: ColoreTrait
    // sets it from the row.
    case A::kTypeSeparateur:
        return new CelluleSeparateur;
    case A::kTypeAction:
    case A::kTypeMessage: {
        auto* cellule = new CelluleTexteAttribuay;
        cellule->MetsMargeGauche(kMarge);
        return cellule;
    }
    case A::kTypeChangementDeLangue: {
        auto* cellule = new CelluleChangementDeLangue;
        cellule->MetsMargeGauche(kMarge);
        cellule->MetsMargeDroite(kMarge);
        // The shortcut that does the same, beside the text.
        if (ChampTexte* raccourci = cellule->DonneChampRaccourcis())
            raccourci->MetsTexte(DepuisQString(
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText)));
        return cellule;
    }
    // Reached for the -1 that the constructor's lambda gives for an index outside the rows.
    default:
        return new CelluleTableVue;
    }
}

} // namespace

// Without a guides controller the results language starts at 0, which is neither French nor
// English; autreLangue then answers 1, so the first switch leads to French. The lambdas set below
// keep `this`, which stays valid because the object can be neither copied nor moved: it holds
// unique_ptr members and declares its destructor.
AffichagePropositionGuides::AffichagePropositionGuides(CtrlGuides* ctrlGuides, std::function<bool()> deuxLanguesActives)
    : monCtrlGuides(ctrlGuides), mesDeuxLanguesActives(std::move(deuxLanguesActives)),
      maLangueResultats(ctrlGuides ? ctrlGuides->DonneLangue() : 0),
      maCelluleResultat(std::make_unique<CelluleResultatGuide>()),
      mesCellulesVues(std::make_unique<DelegueCellulesVues>(CreeCellule)),
      maCelluleVide(std::make_unique<QStyledItemDelegate>()) {
    if (!mesDeuxLanguesActives)
        mesDeuxLanguesActives = [] {
            // The settings are read again at each call, so a change shows at the next rebuild of
            // the rows. Without settings the answer is false: the header names no language and
            // there is no footer.
            const PrefsLingPub* prefs = PrefsLingPub::Commun();
            return prefs && prefs->SontDeuxLanguesDisponibles();
        };
    maCelluleResultat->MetsMargeGauche(kMarge);
    maCelluleResultat->MetsMargeDroite(kMarge);
    // The delegate picks a cell by the row's kind. An index may outlive the rows it came from,
    // hence the range check before typeCelluleAvecRangee, which throws outside them.
    mesCellulesVues->MetsGenre([this](const QModelIndex& index) {
        return EstDansLesRangees(index.row()) ? static_cast<int>(typeCelluleAvecRangee(index.row())) : -1;
    });
    // The colour belongs to the row and not to the kind, so it is applied for each index rather
    // than once at creation.
    mesCellulesVues->MetsConfiguration([this](CelluleTableVue& cellule, const QModelIndex& index) {
        if (auto* separateur = qobject_cast<CelluleSeparateur*>(&cellule); separateur && EstDansLesRangees(index.row()))
            ColoreTrait(*separateur, mesRangees[static_cast<std::size_t>(index.row())].couleur);
    });
}

AffichagePropositionGuides::~AffichagePropositionGuides() = default;

std::unique_ptr<AffichagePropositionGuides> AffichagePropositionGuides::presentationPropositionAvecCtrlGuides(
    CtrlGuides* ctrlGuides) {
    return std::make_unique<AffichagePropositionGuides>(ctrlGuides);
}

// An empty action is accepted: propositionAvecSelectionTableView tests it before the call.
RangeeGuides AffichagePropositionGuides::dictionaryAvecTitre(const TexteAttribue& titre, Action action) {
    RangeeGuides rangee;
    rangee.typeCellule = kTypeAction;
    rangee.chaineAttribuay = titre;
    rangee.action = std::move(action);
    return rangee;
}

RangeeGuides AffichagePropositionGuides::dictionaryAvecActionChangementDeLangue(const TexteAttribue& titre,
                                                                                Action action) {
    // Same text and action as a plain action row; the kind alone differs, and it makes CreeCellule
    // choose the cell that shows the shortcut.
    RangeeGuides rangee = dictionaryAvecTitre(titre, std::move(action));
    rangee.typeCellule = kTypeChangementDeLangue;
    return rangee;
}

RangeeGuides AffichagePropositionGuides::dictionaryAvecSeparateurDeHauteur(double hauteur) {
    RangeeGuides rangee;
    rangee.typeCellule = kTypeSeparateur;
    rangee.couleur = kGrisLigne;
    rangee.hauteur = hauteur;
    return rangee;
}

RangeeGuides AffichagePropositionGuides::dictionaryAvecEspaceBlancDeHauteur(double hauteur) {
    // Still a separator row, so height and cell follow the same path as a line; only the clear
    // colour makes ColoreTrait hide it.
    RangeeGuides rangee = dictionaryAvecSeparateurDeHauteur(hauteur);
    rangee.couleur = kTransparent;
    return rangee;
}

unsigned AffichagePropositionGuides::NombrePropositions(int langue) const {
    // The count is asked anew each time, never stored, so it follows the delegate's lists even
    // between two rebuilds.
    FenPropositionDelegate* delegue = maFen ? maFen->monDeleguay() : nullptr;
    return delegue ? delegue->fenPropositionDemandeNbPropositionsPourLangue(*maFen, langue) : 0;
}

RangeeGuides AffichagePropositionGuides::Entete(unsigned nombre, bool deuxLangues) const {
    UniChaine libelle;
    // With a single active language, naming it would add nothing. With two, 12 hits in language 1
    // give "Résultats français (12)"; the no-break spaces keep the header from being split at a
    // line end.
    if (!deuxLangues)
        libelle = _TrP("Résultat", "Résultats", nombre);
    else if (maLangueResultats == 1)
        libelle = _TrP("Résultat\u00a0français", "Résultats\u00a0français", nombre);
    else if (maLangueResultats == 2)
        libelle = _TrP("Résultat\u00a0anglais", "Résultats\u00a0anglais", nombre);
    AttributsTexte attributs;
    attributs.police = PoliceTexte{UniChaine(), 11, PoliceTexte::kGraisseGrasse};
    attributs.couleur = kGrisEntete;
    RangeeGuides entete;
    entete.typeCellule = kTypeEntete;
    entete.chaineAttribuay = TexteAttribue(
        libelle + UniChaine(u"\u00a0(") + UniChaine(std::to_string(nombre).c_str()) + UniChaine(u")"), attributs);
    return entete;
}

RangeeGuides AffichagePropositionGuides::PiedDePage(unsigned nombreAutre) {
    // The footer speaks of the language that is not listed: language 1 (French) on show means an
    // English footer.
    const bool anglais = maLangueResultats == 1;
    AttributsTexte attributs;
    attributs.police = PoliceTexte{UniChaine(), 13};
    // Whatever the row, choosing it lists the other language.
    Action autreLangue = [this](const RangeeGuides&) { afficheResultatsAutreLangue(); };
    // With 5 articles in the other language, {1} becomes "5" and the row is a blue link with the
    // shortcut beside it. With none, a grey sentence takes its place, which
    // tableViewShouldSelectRow refuses to select.
    if (nombreAutre != 0) {
        attributs.couleur = kBleuLien;
        const UniChaine modele = anglais ? _TrP("Aussi {1} article anglais…", "Aussi {1} articles anglais…", nombreAutre)
                                         : _TrP("Aussi {1} article français…", "Aussi {1} articles français…", nombreAutre);
        return dictionaryAvecActionChangementDeLangue(
            TexteAttribue(sdd::Remplis(modele, {UniChaine(std::to_string(nombreAutre).c_str())}), attributs),
            std::move(autreLangue));
    }
    attributs.couleur = kGrisMessage;
    return dictionaryAvecTitre(
        TexteAttribue(anglais ? _Tr("Aucun article anglais") : _Tr("Aucun article français"), attributs),
        std::move(autreLangue));
}

void AffichagePropositionGuides::nouvellesDonnees() {
    // Emptied first, so that the early return below cannot leave rows of the former language
    // behind if nothing refills the popup.
    mesRangees.clear();
    const unsigned nombre = NombrePropositions(maLangueResultats);
    const unsigned nombreAutre = NombrePropositions(autreLangue());
    // With 0 French hits and 4 English ones, the language goes from 1 to 2 and the next pass finds
    // nombre at 4, so the switch does not bounce back. Past this test, nombre at 0 means that
    // nombreAutre is 0 too. The return must follow the call at once, or this outer pass would
    // overwrite the rows built meanwhile.
    if (nombreAutre != 0 && nombre == 0) {
        // The delegate refills the popup at once, and these rows are rebuilt then.
        afficheResultatsAutreLangue();
        return;
    }
    const bool deuxLangues = mesDeuxLanguesActives();
    // The rows are prepared apart and put in place in one move at the end. Three hits with both
    // languages active give 9 rows: header, line, 3 hits, line, space, footer, space. Their
    // heights add up to 24 + 1 + 3 × 38 + 1 + 6 + 18 + 6 = 170.
    std::vector<RangeeGuides> rangees;
    rangees.reserve(20);
    if (nombre != 0 || nombreAutre != 0) {
        rangees.push_back(Entete(nombre, deuxLangues));
        rangees.push_back(dictionaryAvecSeparateurDeHauteur(1));
    }
    if (maFen && nombre != 0) {
        for (const RangeeProposition& resultat : maFen->mesDonnees()) {
            RangeeGuides rangee;
            // Only the base part is copied, with the kind the popup gave; text, colour and action
            // of the derived row stay empty.
            static_cast<RangeeProposition&>(rangee) = resultat;
            rangees.push_back(std::move(rangee));
        }
    } else if (maFen && !maFen->mesDonnees().empty()) {
        // A lone hit without an article: its context line is the message.
        const RangeeProposition& premiere = maFen->mesDonnees().front();
        std::optional<TexteAttribue> contexte;
        if (premiere.guide)
            if (auto infos = PropositionObjC::infosAvecPropositionPourAffichageGuides(*premiere.guide).detaillee)
                contexte = infos->resumay;
        // A row without a guide, or a guide without detailed information or context, adds no
        // message; just the final blank space remains.
        if (contexte) {
            contexte->ChangeCouleur(kGrisMessage);
            rangees.push_back(dictionaryAvecEspaceBlancDeHauteur(6));
            RangeeGuides message;
            message.typeCellule = kTypeMessage;
            message.chaineAttribuay = std::move(*contexte);
            rangees.push_back(std::move(message));
        }
    }
    // No footer while the results language is neither 1 nor 2, since PiedDePage could not tell
    // which one is "the other". When neither language has a hit there is no header and no footer.
    if (deuxLangues && (nombre != 0 || nombreAutre != 0) && (maLangueResultats == 1 || maLangueResultats == 2)) {
        rangees.push_back(dictionaryAvecSeparateurDeHauteur(1));
        rangees.push_back(dictionaryAvecEspaceBlancDeHauteur(6));
        rangees.push_back(PiedDePage(nombreAutre));
    }
    rangees.push_back(dictionaryAvecEspaceBlancDeHauteur(6));
    mesRangees = std::move(rangees);
}

std::vector<AttributsColonne> AffichagePropositionGuides::attributsColonnes() {
    AttributsColonne colonne;
    colonne.identificateur = QString::fromLatin1(kCleIPDetaillee);
    colonne.grandeurColonne = 1;
    colonne.masqueRedimensionnement = 1;
    // The cell receives its parent from the caller, so Qt's parent ownership frees it.
    colonne.classeColonne = [](QObject* parent) { return new QuilTitreEtResumaySemiCompactCell(parent); };
    return {colonne};
}

AttributsTable AffichagePropositionGuides::attributsTable() {
    AttributsTable table;
    // A general row height for the table; tableViewHeightOfRow gives each row its own, 38 for a
    // hit.
    table.hauteurLigne = 54;
    table.largeur = kLargeur;
    table.hauteurMax = kHauteurMax;
    return table;
}

void AffichagePropositionGuides::afficheResultatsAutreLangue() {
    // The language changes before the delegate is asked, because the rebuild that follows counts
    // and labels the hits by maLangueResultats. It stays changed even when there is no popup or
    // delegate to ask.
    maLangueResultats = autreLangue();
    if (maFen && maFen->monDeleguay())
        maFen->monDeleguay()->fenPropositionDemandeDesPropositionsPourAvecLangue(*maFen, maFen->chaineRecherche(),
                                                                                 maLangueResultats);
}

unsigned AffichagePropositionGuides::typeCelluleAvecRangee(int rangee) const {
    // Throws std::out_of_range outside the rows; a negative number becomes a huge index and throws
    // as well. Callers test EstDansLesRangees first.
    return mesRangees.at(static_cast<std::size_t>(rangee)).typeCellule;
}

int AffichagePropositionGuides::numberOfRowsInTableView(PropositionTableView&) {
    return static_cast<int>(mesRangees.size());
}

QVariant AffichagePropositionGuides::tableViewObjectValue(PropositionTableView&, int, int rangee) {
    if (!EstDansLesRangees(rangee))
        return QVariant();
    const RangeeGuides& r = mesRangees[static_cast<std::size_t>(rangee)];
    // Hits carry detailed information and give a map of values; headers, actions and messages give
    // their attributed text. Lines and blank spaces have neither and end with an empty QVariant.
    if (r.detaillee) {
        QVariantMap valeur = PropositionObjC::DonneValeurCellule(*r.detaillee);
        // The hit's cell shows the guide's name apart, on the right of the title.
        if (r.detaillee->cardinalitay)
            valeur[QString::fromLatin1(kCleGuide)] = QVariant::fromValue(*r.detaillee->cardinalitay);
        return valeur;
    }
    if (r.chaineAttribuay)
        return QVariant::fromValue(*r.chaineAttribuay);
    return QVariant();
}

QAbstractItemDelegate* AffichagePropositionGuides::tableViewViewForTableColumnRow(PropositionTableView&, int,
                                                                                  int rangee) {
    if (!EstDansLesRangees(rangee))
        return maCelluleVide.get();
    switch (typeCelluleAvecRangee(rangee)) {
    // One cell object serves every hit, so its separator is set again at each request and holds
    // for the last row asked. With the header at 0 and its line at 1, the hit at 2 gets no
    // separator and the hit at 3 gets one.
    case kTypeResultat:
        // A line between two hits; the first one has the header's line above it.
        maCelluleResultat->MetsSeparateur(rangee > 0 && typeCelluleAvecRangee(rangee - 1) == kTypeResultat);
        return maCelluleResultat.get();
    case kTypeEntete:
    case kTypeSeparateur:
    case kTypeAction:
    case kTypeChangementDeLangue:
    case kTypeMessage:
        return mesCellulesVues.get();
    default:
        return maCelluleVide.get();
    }
}

std::optional<double> AffichagePropositionGuides::tableViewHeightOfRow(PropositionTableView&, int rangee) {
    if (!EstDansLesRangees(rangee))
        return kHauteurAutre;
    switch (typeCelluleAvecRangee(rangee)) {
    case kTypeResultat: return kHauteurResultat;
    case kTypeEntete: return kHauteurEntete;
    // The fallback of 1 serves separator rows without a height, which setMesDonnees can bring in.
    case kTypeSeparateur: return mesRangees[static_cast<std::size_t>(rangee)].hauteur.value_or(1);
    case kTypeAction:
    case kTypeChangementDeLangue:
    case kTypeMessage: return kHauteurAction;
    default: return kHauteurAutre;
    }
}

bool AffichagePropositionGuides::tableViewShouldSelectRow(PropositionTableView&, int rangee) {
    if (!EstDansLesRangees(rangee))
        return false;
    switch (typeCelluleAvecRangee(rangee)) {
    case kTypeResultat: return true;
    // The footer can be chosen only while the other language has something to list.
    case kTypeAction:
    case kTypeChangementDeLangue: return NombrePropositions(autreLangue()) != 0;
    default: return false;
    }
}

int AffichagePropositionGuides::indexSelectionInitialAvecTableView(PropositionTableView& table) {
    // Tests the popup's data rather than mesRangees, which is not empty even without hits: a full
    // rebuild ends with a blank space.
    if (!maFen || maFen->mesDonnees().empty())
        return kAucuneRangee;
    return PremiereRangeeSelectionnable(table, static_cast<int>(mesRangees.size()));
}

std::optional<RangeeProposition> AffichagePropositionGuides::propositionAvecSelectionTableView(
    PropositionTableView& table, const UniChaine&) {
    // Without a selection, the row that would be selected first counts as the choice.
    int rangee = table.DonnePremiereRangeeSelectionnee();
    if (rangee == kAucuneRangee)
        rangee = indexSelectionInitialAvecTableView(table);
    if (!EstDansLesRangees(rangee))
        return std::nullopt;
    switch (typeCelluleAvecRangee(rangee)) {
    // The returned copy keeps only the RangeeProposition part of the row.
    case kTypeResultat: return mesRangees[static_cast<std::size_t>(rangee)];
    case kTypeAction:
    case kTypeChangementDeLangue: {
        // The action may replace the rows, this one with them.
        const RangeeGuides choisie = mesRangees[static_cast<std::size_t>(rangee)];
        if (choisie.action)
            choisie.action(choisie);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

bool AffichagePropositionGuides::traiteEvenementClavier(QKeyEvent& evenement) {
    const Qt::KeyboardModifiers touches = evenement.modifiers();
    // Further modifiers do not prevent the match. On macOS Qt's ControlModifier is the Command
    // key, in step with the Qt::CTRL of the shortcut text in CreeCellule.
    if (!touches.testFlag(Qt::ControlModifier) || !touches.testFlag(Qt::ShiftModifier) || evenement.key() != Qt::Key_L)
        return false;
    afficheResultatsAutreLangue();
    return true;
}

bool AffichagePropositionGuides::actionToucheEntree() {
    // Without a popup nothing is refreshed, yet the key still counts as handled.
    if (maFen)
        maFen->rafraichisPropositions();
    return true;
}
