/*
 * Presents a tree of ElementLDD as a two-column Qt item model. index() finds or creates the
 * ObjetDetection of a child, records its parent, row and pass, and stores its pointer in the
 * QModelIndex; parent() and IndexDe read those records back. data() refreshes the object's values,
 * then answers by role. The shared state's `perime` flag blocks lookups once a row's element is
 * destroyed, until Reinitialise sets it anew.
 */
#include "correcteur/panneaux/ModeleDetections.h"

#include "fondation/qt/TexteAttribueQt.h"

#include "correcteur/controle/ElementLDD.h"
#include "correcteur/panneaux/CellulesDetections.h"
#include "correcteur/panneaux/DetectionRowView.h"
#include "fondation/ObjetMonoplateforme.h"
#include "fondation/qt/CelluleTableVue.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"

#include <QAbstractItemView>
#include <QColor>

namespace {

const char* NomColonne(int colonne) {
    return colonne == 1 ? kColonne2 : kColonne1;
}

} // namespace

// The state is shared so that the destruction blocks set in index() can hold it weakly and may
// outlive the model.
ModeleDetections::ModeleDetections(QObject* parent)
    : QAbstractItemModel(parent), monEtat(std::make_shared<EtatPartage>()) {}

ModeleDetections::~ModeleDetections() = default;

// The new root is taken between the two reset signals, so views drop their old indexes around the
// change. Raising maPasse outdates the rows recorded in the objects. While `oublie` is set,
// `perime` stays set too and the model remains empty.
void ModeleDetections::Reinitialise() {
    beginResetModel();
    maRacine = maRacineSuivante;
    ++maPasse;
    monEtat->perime = monEtat->oublie;
    endResetModel();
}

// Sends no reset signal; `perime` is what makes ObjetDe, ElementParent and IndexDe answer with
// nothing from here on.
void ModeleDetections::Oublie() {
    maRacine = nullptr;
    maRacineSuivante = nullptr;
    monEtat->oublie = true;
    monEtat->perime = true;
    monEtat->selection.clear();
}

// A title that has been dealt with stays closed even if it has visible children.
bool ModeleDetections::EstDepliable(ElementLDD& element) {
    if (element.DonneNombreEnfantsVisibles() < 1)
        return false;
    return !(element.EstTitre() && element.EstTraite());
}

ObjetDetection* ModeleDetections::ObjetDe(const QModelIndex& index) const {
    // `perime` must be tested before the pointer is used, since the object behind an old index may
    // be gone. The model test keeps out indexes whose pointer means something else.
    if (!index.isValid() || index.model() != this || monEtat->perime)
        return nullptr;
    return static_cast<ObjetDetection*>(index.internalPointer());
}

ElementLDD* ModeleDetections::ElementDe(const QModelIndex& index) const {
    ObjetDetection* objet = ObjetDe(index);
    return objet ? objet->monElementLDD() : nullptr;
}

ElementLDD* ModeleDetections::ElementParent(const QModelIndex& parent) const {
    if (monEtat->perime)
        return nullptr;
    if (!parent.isValid())
        return maRacine;
    // Only column 0 carries children, the usual Qt convention; columnCount follows the same rule.
    return parent.column() == 0 ? ElementDe(parent) : nullptr;
}

QModelIndex ModeleDetections::IndexDe(ObjetDetection* objet, int colonne) const {
    // An object has an index only if index() has reached it in the current pass; a row number left
    // from before a reset is refused.
    if (!objet || monEtat->perime || objet->passeListe != maPasse || objet->rangeeListe < 0)
        return QModelIndex();
    return createIndex(objet->rangeeListe, colonne, objet);
}

// Objects are made lazily, when a view first asks for their row. Both columns share one object, so
// their indexes differ only in the column.
QModelIndex ModeleDetections::index(int rangee, int colonne, const QModelIndex& parent) const {
    if (colonne < 0 || colonne >= columnCount(parent) || rangee < 0 || rangee >= rowCount(parent))
        return QModelIndex();
    ElementLDD* element = ElementParent(parent);
    ElementLDD* enfant = element ? element->DonneEnfant(rangee) : nullptr;
    if (!enfant)
        return QModelIndex();
    bool cree = false;
    ObjetDetection& objet = ObjetDetection::ObjetPour(*enfant, &cree);
    if (cree) {
        // Done only on creation, so that asking for the row again does not undo an opening or
        // closing made since.
        objet.setEstOuvert(ValeursDetections::EtatOuvertureInitial(*enfant, mesDefauts));
        // The row goes with its element: until the next reset, the model reads no row, and the row
        // leaves the selection to find again.
        std::weak_ptr<EtatPartage> etat = monEtat;
        if (ObjetMonoplateforme* porteur = enfant->DonneObjetMonoplateforme())
            porteur->MetsBlocDestruction([etat](ObjetMonoplateforme& partant) {
                // The block may run after the model is gone; the lock then fails and there is
                // nothing left to update.
                const auto e = etat.lock();
                if (!e)
                    return;
                e->perime = true;
                const auto* objet = static_cast<const ObjetDetection*>(partant.DonneObjetNatif());
                // The departing object is only compared by address here, not read.
                std::erase(e->selection, objet);
            });
        if (monObservateurCreation)
            monObservateurCreation(objet);
    }
    // A QModelIndex holds only row, column and pointer, so the parent is kept on the object for
    // parent(). Row and pass are rewritten on each successful call, which keeps IndexDe current.
    objet.parentListe = parent.isValid() ? ObjetDe(parent) : nullptr;
    objet.rangeeListe = rangee;
    objet.passeListe = maPasse;
    return createIndex(rangee, colonne, &objet);
}

QModelIndex ModeleDetections::parent(const QModelIndex& index) const {
    ObjetDetection* objet = ObjetDe(index);
    // A null parentListe marks a top-level row, whose parent is the invalid index.
    if (!objet || !objet->parentListe)
        return QModelIndex();
    return createIndex(objet->parentListe->rangeeListe, 0, objet->parentListe);
}

int ModeleDetections::rowCount(const QModelIndex& parent) const {
    ElementLDD* element = ElementParent(parent);
    if (!element)
        return 0;
    // The root shows its rows; below it, only a row that can open has any.
    if (parent.isValid() && !EstDepliable(*element))
        return 0;
    return element->DonneNombreRangees();
}

int ModeleDetections::columnCount(const QModelIndex& parent) const {
    return parent.isValid() && parent.column() != 0 ? 0 : 2;
}

// Goes through rowCount, so a row that cannot open also shows no children to the view.
bool ModeleDetections::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

// A text-only value travels as the bare text; otherwise a map is built in which optional values
// that are not set have no key, so readers must test for presence.
QVariant ModeleDetections::VersVariant(const ValeurCellule& v) {
    if (v.estTexteSeul)
        return QVariant::fromValue(v.texte);
    QVariantMap table;
    // A cell with a menu or a current choice leaves the plain text out.
    if (v.menu.empty() && !v.choixCourant)
        table.insert(kCleAttributedStringValue, QVariant::fromValue(v.texte));
    // The attributed tooltip wins when both are given.
    if (v.toolTipAttribue)
        table.insert(kCleToolTip, QVariant::fromValue(*v.toolTipAttribue));
    else if (v.toolTip)
        table.insert(kCleToolTip, VersQString(*v.toolTip));
    if (v.margeGauche)
        table.insert(kCleMargeGauche, *v.margeGauche);
    if (v.nbCas)
        table.insert(kCleNbCas, *v.nbCas);
    if (v.textSizeMultiplier)
        table.insert(kCleTextSizeMultiplier, *v.textSizeMultiplier);
    if (v.choixCourant) {
        table.insert(kCleChoixCourant, *v.choixCourant);
        QVariantList menu;
        for (const TexteAttribue& choix : v.menu)
            menu << QVariant::fromValue(choix);
        table.insert(kCleMenu, menu);
        // Carried as an untyped pointer that owns nothing: the reader must cast it back to the
        // same type and use it only while the element lives.
        table.insert(QStringLiteral("element"), QVariant::fromValue(static_cast<void*>(v.element)));
    }
    if (v.cardinalitay)
        table.insert(kCleCardinalitay, QVariant::fromValue(*v.cardinalitay));
    if (v.toolTipCardinalitay)
        table.insert(kCleToolTipCardinalitay, VersQString(*v.toolTipCardinalitay));
    return table;
}

QVariant ModeleDetections::data(const QModelIndex& index, int role) const {
    ObjetDetection* objet = ObjetDe(index);
    ElementLDD* element = objet ? objet->monElementLDD() : nullptr;
    if (!element)
        return QVariant();
    // Every question about a row first brings its values up to date.
    mesValeurs.PrendsDonneesSiChange(*objet);
    const std::string colonne = NomColonne(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const auto it = objet->objectValues().find(colonne);
        if (it == objet->objectValues().end())
            return QVariant();
        // A menu cell displays its chosen entry. A choice outside the menu, such as 3 with three
        // entries, gives an empty string rather than reading past the end.
        if (!it->second.menu.empty() && it->second.choixCourant) {
            const int choix = *it->second.choixCourant;
            return choix >= 0 && choix < static_cast<int>(it->second.menu.size())
                       ? VersQString(it->second.menu[static_cast<std::size_t>(choix)].DonneTexte())
                       : QString();
        }
        return VersQString(it->second.texte.DonneTexte());
    }
    case DelegueCellulesVues::kRoleValeurObjet: {
        const auto it = objet->objectValues().find(colonne);
        return it == objet->objectValues().end() ? QVariant() : VersVariant(it->second);
    }
    case kRoleIdentifiantCellule: {
        const auto it = objet->tableCellIds().find(colonne);
        return it == objet->tableCellIds().end() ? QString() : QString::fromStdString(it->second);
    }
    case kRoleUneColonne:
        return element->DonneSorteCellule() == 1;
    case kRoleCouleurPrisme: {
        // The mask drops the top byte, and 0 then means no colour: 0xFF000000 becomes 0 and yields
        // an empty QVariant.
        const std::uint32_t couleur = element->DonneCouleur() & 0xFFFFFF;
        return couleur ? QVariant(VersQColor(ValeursDetections::DepuisCouleurPackee(couleur))) : QVariant();
    }
    case kRoleCouleurTriangle: {
        const Prisme* filtre = element->DonneFiltre();
        if (!filtre)
            return QVariant();
        const CouleurRVBA c = ValeursDetections::DepuisCouleurPackee(filtre->DonneCouleur());
        return VersQColor(ValeursDetections::CouleurAvecCouleurFiltre(c.rouge, c.vert, c.bleu));
    }
    case kRoleEtatDetection:
        // Titles carry no state mark.
        if (element->EstTitre())
            return QVariant();
        return QVariant::fromValue(DetectionRowView::DonneMarqueEtat(
            element->EstCorrige(), element->EstIgnore(), mesValeurs.DonneTextSizeMultiplier()));
    default:
        return QVariant();
    }
}

// The model stores nothing itself: the edit goes to the receiver, whose answer is returned.
// Without a receiver, or with an outdated index, the edit is refused.
bool ModeleDetections::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    if (role != Qt::EditRole || !monReceveurChoix || !ObjetDe(index))
        return false;
    return monReceveurChoix(index, valeur);
}

// An outdated index gets no flags at all. A row that cannot be selected can still be dragged.
Qt::ItemFlags ModeleDetections::flags(const QModelIndex& index) const {
    ElementLDD* element = ElementDe(index);
    if (!element)
        return Qt::NoItemFlags;
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (element->EstSelectionnable())
        drapeaux |= Qt::ItemIsSelectable;
    return drapeaux;
}
