/*
 * Turns the popup's proposals into a flat list of one-line rows between two blank margins, with a
 * message row in their place when there are none. nouvellesDonnees copies the popup's data into
 * the presenter's own rows, and the table methods answer from that copy by row number and kind.
 * New data in the popup therefore shows only after nouvellesDonnees has run again. Only proposals
 * can be selected or returned as a choice.
 */
#include "recherche/AffichagePropositionSimple.h"

#include "recherche/CellulesTitreEtResumay.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "recherche/PropositionTableView.h"
#include "recherche/QuilTitreEtResumayCell.h"
#include "recherche/ValeursCellules.h"
#include "fondation/qt/CellulesTable.h"
#include "fondrel/Traduction.h"

#include <QFrame>

AffichagePropositionSimple::AffichagePropositionSimple()
    : maCelluleTitre(std::make_unique<CelluleTitreCompact>()),
      maCelluleSeparateur(std::make_unique<DelegueCellulesVues>([](int) {
          auto* cellule = new CelluleSeparateur;
          // A clear line: the row shows as empty space.
          if (QFrame* trait = cellule->DonneTrait())
              trait->setVisible(false);
          return cellule;
      })),
      maCelluleVide(std::make_unique<QStyledItemDelegate>()) {
    // With no margin above or below, the text has the full 17 of kHauteurLigne.
    maCelluleTitre->MetsMargeGauche(20);
    maCelluleTitre->MetsMargeHaut(0);
    maCelluleTitre->MetsMargeBas(0);
}

AffichagePropositionSimple::~AffichagePropositionSimple() = default;

std::unique_ptr<AffichagePropositionSimple> AffichagePropositionSimple::presentationProposition() {
    return std::make_unique<AffichagePropositionSimple>();
}

RangeeProposition AffichagePropositionSimple::dictionaryAvecEspaceBlancDeHauteur(double hauteur) {
    RangeeProposition rangee;
    rangee.typeCellule = kTypeEspaceBlanc;
    rangee.hauteur = hauteur;
    return rangee;
}

void AffichagePropositionSimple::nouvellesDonnees() {
    // Four proposals give 6 rows, 3 + 4 × 17 + 3 = 74 high. The new rows replace the old ones only
    // once complete.
    std::vector<RangeeProposition> rangees;
    rangees.reserve(12);
    rangees.push_back(dictionaryAvecEspaceBlancDeHauteur(3));
    if (maFen && !maFen->mesDonnees().empty()) {
        // The proposals keep the kind they came with; it has to be kTypeProposition (0) for them
        // to be selectable.
        rangees.insert(rangees.end(), maFen->mesDonnees().begin(), maFen->mesDonnees().end());
    } else {
        AttributsTexte gris;
        gris.police = PoliceTexte{UniChaine(), 12};
        gris.couleur = CouleurRVBA{128, 128, 128, 255};
        RangeeProposition message;
        // The message looks like a proposal and uses the same cell, but its own kind keeps it from
        // being selected.
        message.typeCellule = kTypeAucunResultat;
        // Only the title is filled, so tableViewObjectValue shows the message with no comma or
        // complement.
        message.detaillee = InfosDetaillees{TexteAttribue(_Tr("Aucun résultat trouvé"), gris), {}, {}};
        rangees.push_back(std::move(message));
    }
    rangees.push_back(dictionaryAvecEspaceBlancDeHauteur(3));
    mesRangees = std::move(rangees);
}

std::vector<AttributsColonne> AffichagePropositionSimple::attributsColonnes() {
    AttributsColonne colonne;
    colonne.identificateur = QString::fromLatin1(kCleIPDetaillee);
    colonne.grandeurColonne = 1;
    colonne.masqueRedimensionnement = 1;
    colonne.classeColonne = [](QObject* parent) { return new QuilTitreCell(parent); };
    return {colonne};
}

AttributsTable AffichagePropositionSimple::attributsTable() {
    AttributsTable table;
    table.hauteurLigne = kHauteurLigne;
    return table;
}

unsigned AffichagePropositionSimple::typeCelluleAvecRangee(int rangee) const {
    // Throws std::out_of_range outside the rows, so callers check the range first.
    return mesRangees.at(static_cast<std::size_t>(rangee)).typeCellule;
}

int AffichagePropositionSimple::numberOfRowsInTableView(PropositionTableView&) {
    return static_cast<int>(mesRangees.size());
}

QVariant AffichagePropositionSimple::tableViewObjectValue(PropositionTableView&, int, int rangee) {
    if (!EstDansLesRangees(rangee))
        return QVariant();
    const RangeeProposition& r = mesRangees[static_cast<std::size_t>(rangee)];
    // Blank rows, and rows without detailed information, have no value to show.
    if (r.typeCellule == kTypeEspaceBlanc || !r.detaillee)
        return QVariant();
    // The title, then ", " in the complement's own style and the complement.
    TexteAttribue titre = r.detaillee->titre;
    // The test for an empty complement avoids a dangling ", " and ensures there is a character at
    // position 0 to take the style from. The text is added to a copy of the title, so asking twice
    // for the same row does not add the complement twice.
    if (r.detaillee->cardinalitay && !r.detaillee->cardinalitay->EstVide()) {
        const TexteAttribue& complement = *r.detaillee->cardinalitay;
        titre.AjouteFin(UniChaine(u", "), complement.DonneAttributsA(0));
        titre.AjouteFin(complement);
    }
    QVariantMap valeur;
    valeur[QString::fromLatin1(kCleTitre)] = QVariant::fromValue(titre);
    return valeur;
}

QAbstractItemDelegate* AffichagePropositionSimple::tableViewViewForTableColumnRow(PropositionTableView&, int,
                                                                                  int rangee) {
    // A number outside the rows is treated as a proposal, in keeping with tableViewHeightOfRow,
    // which gives it the normal line height.
    switch (EstDansLesRangees(rangee) ? typeCelluleAvecRangee(rangee) : kTypeProposition) {
    case kTypeProposition:
    case kTypeAucunResultat:
        return maCelluleTitre.get();
    case kTypeEspaceBlanc:
        return maCelluleSeparateur.get();
    default:
        return maCelluleVide.get();
    }
}

std::optional<double> AffichagePropositionSimple::tableViewHeightOfRow(PropositionTableView&, int rangee) {
    if (!EstDansLesRangees(rangee) || typeCelluleAvecRangee(rangee) != kTypeEspaceBlanc)
        return kHauteurLigne;
    // A blank row without a height, possible through setMesDonnees, takes 1.
    return mesRangees[static_cast<std::size_t>(rangee)].hauteur.value_or(1);
}

bool AffichagePropositionSimple::tableViewShouldSelectRow(PropositionTableView&, int rangee) {
    return EstDansLesRangees(rangee) && typeCelluleAvecRangee(rangee) == kTypeProposition;
}

int AffichagePropositionSimple::indexSelectionInitialAvecTableView(PropositionTableView& table) {
    // The count passed includes the margins and the message row, which are not selectable.
    return PremiereRangeeSelectionnable(table, static_cast<int>(mesRangees.size()));
}

std::optional<RangeeProposition> AffichagePropositionSimple::propositionAvecSelectionTableView(
    PropositionTableView& table, const UniChaine&) {
    int rangee = table.DonnePremiereRangeeSelectionnee();
    // With nothing selected, the first selectable row stands for the choice.
    if (rangee == kAucuneRangee)
        rangee = indexSelectionInitialAvecTableView(table);
    // The range is tested before the kind, since typeCelluleAvecRangee throws outside the rows. A
    // margin or the message gives no proposal.
    if (!EstDansLesRangees(rangee) || typeCelluleAvecRangee(rangee) != kTypeProposition)
        return std::nullopt;
    // The caller receives a copy, which stays valid when the rows are rebuilt.
    return mesRangees[static_cast<std::size_t>(rangee)];
}
