/*
 * Presents the visible children of one element as the rows of a flat three-column table.
 * MetsRacine stores the root and counts its visible children; ElementDe then checks each row
 * against that count before TextesDe, data or the copy reads anything. Only the count is cached:
 * texts are fetched from the elements at each call, so a tree that gains or loses children needs
 * another MetsRacine. For display, data dresses the plain text with AttributsColonne and then
 * scales it, while the copy uses the plain texts.
 */
#include "correcteur/panneaux/TableContexte.h"

#include "correcteur/controle/ElementLDD.h"
#include "fondation/TaillesControle.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QMimeData>

#include <algorithm>

const char* ModeleContexte::Identifiant(int colonne) {
    switch (colonne) {
    case kContexteGauche:
        return "contexteGauche";
    case kTexte:
        return "texte";
    case kContexteDroit:
        return "contexteDroit";
    default:
        return "";
    }
}

ModeleContexte::ModeleContexte(QObject* parent) : QAbstractTableModel(parent) {}

// Root and count change together between the two reset calls, so a view never pairs the new root
// with the old count. The root is only borrowed: pass null, or another root, before it is
// destroyed.
void ModeleContexte::MetsRacine(ElementLDD* racine) {
    beginResetModel();
    maRacine = racine;
    monNombre = racine ? std::max(0, racine->DonneNombreEnfantsVisibles()) : 0;
    endResetModel();
}

// Without rows there is no last cell to name, so nothing is emitted; the factor is still kept for
// the next rows.
void ModeleContexte::MetsTextSizeMultiplier(double facteur) {
    monMultiplicateur = facteur;
    if (monNombre > 0)
        emit dataChanged(index(0, 0), index(monNombre - 1, kNombreColonnes - 1));
}

ElementLDD* ModeleContexte::ElementDe(int rangee) const {
    if (!maRacine || rangee < 0 || rangee >= monNombre)
        return nullptr;
    return maRacine->DonneEnfant(rangee);
}

RangeeContexte ModeleContexte::TextesDe(int rangee) const {
    RangeeContexte textes;
    if (ElementLDD* element = ElementDe(rangee))
        for (int i = 0; i < kNombreColonnes; ++i)
            textes[static_cast<size_t>(i)] = element->DonneTexte(i).DonneTexte();
    return textes;
}

AttributsTexte ModeleContexte::AttributsColonne(int colonne) {
    AttributsTexte attributs;
    PoliceTexte police;
    police.taille = kTaillePoliceSystemePetite;
    attributs.police = police;
    StyleParagraphe paragraphe;
    switch (colonne) {
    case kContexteGauche:
        paragraphe.alignement = StyleParagraphe::kAlignementDroite;
        paragraphe.coupure = StyleParagraphe::kTronqueDebut;
        break;
    case kTexte:
        paragraphe.alignement = StyleParagraphe::kAlignementCentre;
        paragraphe.coupure = StyleParagraphe::kCoupureNette;
        break;
    default:
        paragraphe.alignement = StyleParagraphe::kAlignementGauche;
        paragraphe.coupure = StyleParagraphe::kTronqueFin;
        break;
    }
    attributs.paragraphe = paragraphe;
    return attributs;
}

// A valid parent is a cell, and cells have no children; the rows belong to the invalid root index
// alone.
int ModeleContexte::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : monNombre;
}

int ModeleContexte::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kNombreColonnes;
}

// The column test also guards the subscript into the three texts below.
QVariant ModeleContexte::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= kNombreColonnes || !ElementDe(index.row()))
        return {};
    const UniChaine texte = TextesDe(index.row())[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        // Formatting runs are dropped: the text takes its column's attributes alone.
        TexteAttribue attribue(texte, AttributsColonne(index.column()));
        // Scaling comes after the column's attributes because they supply the font size to
        // multiply.
        attribue.MultiplieTailles(monMultiplicateur);
        return QVariant::fromValue(attribue);
    }
    case Qt::ToolTipRole:
        return VersQString(texte);
    default:
        return {};
    }
}

QVariant ModeleContexte::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ModeleContexte::tableViewWriteRowsToPasteboard(QuilTableView&, const std::vector<int>& rangees,
                                                    QMimeData& donnees) {
    // A sorted copy makes the text follow the table's order, not the order of selection: rows 4, 1
    // are written as 1, 4.
    std::vector<int> ordre = rangees;
    // Rows out of range are skipped below, yet still count when deciding whether lines are ended.
    std::sort(ordre.begin(), ordre.end());
    std::vector<RangeeContexte> textes;
    for (const int rangee : ordre)
        if (ElementDe(rangee))
            textes.push_back(TextesDe(rangee));
    // Lines are ended when more than one row is asked for.
    const UniChaine texte = TexteCopieContexte(textes, ordre.size() > 1);
    if (texte.EstVide())
        return false;
    donnees.setText(VersQString(texte));
    return true;
}
