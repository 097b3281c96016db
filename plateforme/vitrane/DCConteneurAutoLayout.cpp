/*
 * Lays views out along one line, a row or a column, and keeps chosen views at a common width
 * across containers. DispositionAutoLayout turns its items that are not hidden into
 * ElementAutoLayout values; two free functions that touch no widget then compute the size and the
 * frames from them. Settings of a view come from three places: dynamic properties on the view, the
 * layout's mesExtras, and a child object that records its columns. The sizes are cached, so a
 * change must reach invalidate, directly or through updateGeometry, before it shows.
 */
#include "vitrane/DCConteneurAutoLayout.h"

#include <QVariant>

#include <algorithm>
#include <numeric>

namespace {

int Long(const QSize& taille, bool colonne) {
    return colonne ? taille.height() : taille.width();
}

// An element without a valid minimum cannot shrink, as its own size stands in. A minimum above the
// size is cut down to it, so the result never exceeds the normal length.
int LongMinimale(const ElementAutoLayout& e, bool colonne) {
    const QSize minimale = e.tailleMinimale.isValid() ? e.tailleMinimale : e.taille;
    return std::min(Long(minimale, colonne), Long(e.taille, colonne));
}

// A negative espaceAvant means the layout's spacing; 0 is a real value and makes the element touch
// the one before.
int Espace(const ElementAutoLayout& e, QSize espacement, bool colonne) {
    return e.espaceAvant >= 0 ? e.espaceAvant : (colonne ? espacement.height() : espacement.width());
}

constexpr char kProprieteResistance[] = "tolvane.resistanceCompressionH";
constexpr char kProprieteLargeur[] = "tolvane.largeurPreferee";
constexpr char kNomComposante[] = "tolvane.composante";

// The columns a view is registered in; a child of the view, so it goes with it.
class Composante : public QObject {
public:
    // Without a Q_OBJECT of its own the class shares QObject's meta-object, so findChild
    // recognises it by this name alone; no other child of a view may bear it.
    explicit Composante(QWidget& vue) : QObject(&vue) { setObjectName(QString::fromLatin1(kNomComposante)); }
    std::vector<std::pair<QPointer<ColonnesAutoLayout>, int>> mesColonnes;
};

Composante* DonneComposante(const QWidget& vue) {
    // Direct children only: a search in depth could return the record of a view nested inside this
    // one.
    return vue.findChild<Composante*>(QString::fromLatin1(kNomComposante), Qt::FindDirectChildrenOnly);
}

} // namespace

std::vector<QRect> DonneCadresAutoLayout(const QRect& cadre, const QMargins& padding, QSize espacement,
                                         bool colonne, const std::vector<ElementAutoLayout>& elements) {
    std::vector<QRect> cadres;
    cadres.reserve(elements.size());
    // The frames are placed inside the padding; only the overflows below go past it, and only
    // across the line.
    const QRect interieur = cadre.marginsRemoved(padding);

    // Lengths along the line: the stretching ones share what is left over; when the line is short,
    // the least resistant give way first, each down to its minimum.
    std::vector<int> longueurs;
    longueurs.reserve(elements.size());
    int total = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        longueurs.push_back(Long(elements[i].taille, colonne));
        // The space before the first element is not counted, here or when the frames are placed;
        // the two must agree.
        total += longueurs.back() + (i > 0 ? Espace(elements[i], espacement, colonne) : 0);
    }
    const int disponible = colonne ? interieur.height() : interieur.width();
    if (total < disponible) {
        const auto n =
            std::count_if(elements.begin(), elements.end(), [](const auto& e) { return e.etirable; });
        int reste = disponible - total;
        for (std::size_t i = 0; i < elements.size() && n > 0; ++i)
            if (elements[i].etirable) {
                const int part = reste / static_cast<int>(n) + (reste % static_cast<int>(n) > 0 ? 1 : 0);
                longueurs[i] += part;
                reste -= part;
            }
    } else if (total > disponible) {
        std::vector<std::size_t> ordre(elements.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        // Stable, so elements of equal resistance give way in their order on the line.
        std::stable_sort(ordre.begin(), ordre.end(), [&](std::size_t a, std::size_t b) {
            return elements[a].resistance < elements[b].resistance;
        });
        int manque = total - disponible;
        for (std::size_t i : ordre) {
            if (manque <= 0)
                break;
            // Lengths 100, 80 and 60, minimum 40 each, resistances 750, 250 and 250, short by 50:
            // the second gives 40, the third 10, the first nothing. What is still missing once all
            // are at their minimum is not taken from anyone, and the last frames run past the
            // interior.
            const int cede = std::min(manque, longueurs[i] - LongMinimale(elements[i], colonne));
            if (cede > 0) {
                longueurs[i] -= cede;
                manque -= cede;
            }
        }
    }

    int position = colonne ? interieur.top() : interieur.left();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementAutoLayout& e = elements[i];
        if (i > 0)
            position += Espace(e, espacement, colonne);
        // Across the line an element fills the interior and its overflows widen it on both sides:
        // in an interior 200 wide, overflows of 10 and 5 give a frame that starts 10 further left
        // and is 215 wide.
        if (colonne)
            cadres.emplace_back(interieur.left() - e.debordementAvant, position,
                                interieur.width() + e.debordementAvant + e.debordementApres, longueurs[i]);
        else
            cadres.emplace_back(position, interieur.top() - e.debordementAvant, longueurs[i],
                                interieur.height() + e.debordementAvant + e.debordementApres);
        position += longueurs[i];
    }
    return cadres;
}

QSize DonneTailleAutoLayout(const QMargins& padding, QSize espacement, bool colonne,
                            const std::vector<ElementAutoLayout>& elements, bool minimale) {
    // Lengths and spaces add up along the line; across it the largest element decides. A row of 30
    // by 20 and 50 by 10 with spacing 8 and padding 5 all round is 88 by 20, then 98 by 30.
    // Overflows are left out, so they do not enlarge the container. No element gives the padding
    // alone.
    int long_ = 0;
    int large = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ElementAutoLayout& e = elements[i];
        if (i > 0)
            long_ += Espace(e, espacement, colonne);
        long_ += minimale ? LongMinimale(e, colonne) : Long(e.taille, colonne);
        const QSize travers = minimale && e.tailleMinimale.isValid() ? e.tailleMinimale : e.taille;
        large = std::max(large, colonne ? travers.width() : travers.height());
    }
    const QSize taille = colonne ? QSize(large, long_) : QSize(long_, large);
    return taille.grownBy(padding);
}

void MetsResistanceCompressionHorizontale(QWidget& vue, int priorite) {
    // A dynamic property works on any widget without a subclass. updateGeometry then makes the
    // layout holding the view drop its cached sizes.
    vue.setProperty(kProprieteResistance, priorite);
    vue.updateGeometry();
}

int DonneResistanceCompressionHorizontale(const QWidget& vue) {
    const QVariant valeur = vue.property(kProprieteResistance);
    // An unset property is told apart from a priority of 0, which is kept as given.
    return valeur.isValid() ? valeur.toInt() : kResistanceCompressionDefaut;
}

void MetsLargeurPreferee(QWidget& vue, int largeur) {
    // 0 stands for no preference, which is also what reading an unset property gives; negative
    // widths end up there too.
    vue.setProperty(kProprieteLargeur, std::max(0, largeur));
    vue.updateGeometry();
}

int DonneLargeurPreferee(const QWidget& vue) {
    return vue.property(kProprieteLargeur).toInt();
}

int DonneLargeurNaturelle(const QWidget& vue) {
    const int preferee = DonneLargeurPreferee(vue);
    // The widget's own limits win over both the preferred width and the hint: a preference of 60
    // under a minimum width of 80 gives 80.
    return std::clamp(preferee > 0 ? preferee : vue.sizeHint().width(), vue.minimumWidth(),
                      vue.maximumWidth());
}

// ---------------------------------------------------------------------------------------------------
// Columns

void ColonnesAutoLayout::Ajoute(QWidget* vue, int colonne) {
    if (!vue || colonne < 0)
        return;
    // Columns may be filled in any order: starting with column 2 creates 0 and 1 empty, with a
    // width of 0.
    if (mesVues.size() <= static_cast<std::size_t>(colonne))
        mesVues.resize(static_cast<std::size_t>(colonne) + 1);
    mesVues[static_cast<std::size_t>(colonne)].emplace_back(vue);
    Composante* composante = DonneComposante(*vue);
    if (!composante)
        composante = new Composante(*vue);
    // Recorded on both sides: the table measures its views, and a layout that knows only the view
    // finds the tables through this record. Registering a view twice changes no width, since only
    // maxima are taken.
    composante->mesColonnes.emplace_back(this, colonne);
    Invalide();
}

int ColonnesAutoLayout::DonneLargeur(int colonne) const {
    if (colonne < 0 || static_cast<std::size_t>(colonne) >= mesVues.size())
        return 0;
    // Computed at each asking (the views cache their own hints); a width that changed since the last
    // asking lays the other views of the column out again.
    int largeur = 0;
    for (const QPointer<QWidget>& vue : mesVues[static_cast<std::size_t>(colonne)])
        if (vue && !vue->isHidden())
            largeur = std::max(largeur, DonneLargeurNaturelle(*vue));
    // -1 marks a column not measured yet, as a measured width can be 0.
    if (mesLargeurs.size() < mesVues.size())
        mesLargeurs.resize(mesVues.size(), -1);
    int& connue = mesLargeurs[static_cast<std::size_t>(colonne)];
    // The first measure only records the width. A later change, say from 80 to 95, is stored
    // before Invalide, so the layout pass that follows finds the same width and does not
    // invalidate again.
    if (connue != largeur) {
        const bool premiere = connue < 0;
        connue = largeur;
        if (!premiere)
            const_cast<ColonnesAutoLayout*>(this)->Invalide();
    }
    return largeur;
}

void ColonnesAutoLayout::Invalide() {
    // Views may sit in different containers, so each one's parent layout is invalidated. Deleted
    // views have become null pointers and are skipped, as are views whose parent has no layout.
    for (const auto& colonne : mesVues)
        for (const QPointer<QWidget>& vue : colonne)
            if (vue && vue->parentWidget() && vue->parentWidget()->layout())
                vue->parentWidget()->layout()->invalidate();
}

int DonneLargeurColonnes(const QWidget& vue) {
    const Composante* composante = DonneComposante(vue);
    if (!composante)
        return -1;
    // -1 means that the view belongs to no column; 0 is a real answer, for a column whose views
    // are all hidden. A view in several columns gets the widest.
    int largeur = -1;
    for (const auto& [colonnes, c] : composante->mesColonnes)
        if (colonnes)
            largeur = std::max(largeur, colonnes->DonneLargeur(c));
    return largeur;
}

// ---------------------------------------------------------------------------------------------------
// DispositionAutoLayout

DispositionAutoLayout::DispositionAutoLayout(QWidget* parent) : QLayout(parent) {
    // The padding is held in monPadding and added by the free functions, so the margins the style
    // would give are removed.
    setContentsMargins(0, 0, 0, 0);
}

DispositionAutoLayout::~DispositionAutoLayout() {
    while (!mesItems.empty()) {
        // The layout owns its items, but deleting a widget's item does not delete the widget.
        delete mesItems.back();
        mesItems.pop_back();
    }
}

void DispositionAutoLayout::addItem(QLayoutItem* item) {
    mesItems.push_back(item);
    invalidate();
}

QLayoutItem* DispositionAutoLayout::itemAt(int i) const {
    return i >= 0 && i < count() ? mesItems[static_cast<std::size_t>(i)] : nullptr;
}

QLayoutItem* DispositionAutoLayout::takeAt(int i) {
    if (i < 0 || i >= count())
        return nullptr;
    // The item passes to the caller, who must delete it. The settings in mesExtras stay, so a view
    // put back finds them again.
    QLayoutItem* item = mesItems[static_cast<std::size_t>(i)];
    mesItems.erase(mesItems.begin() + i);
    invalidate();
    return item;
}

std::vector<QWidget*> DispositionAutoLayout::DonneVues() const {
    std::vector<QWidget*> vues;
    for (QLayoutItem* item : mesItems)
        if (QWidget* vue = item->widget())
            vues.push_back(vue);
    return vues;
}

void DispositionAutoLayout::setPadding(int haut, int gauche, int bas, int droite) {
    // The arguments go top, left, bottom, right, while QMargins takes left, top, right, bottom:
    // setPadding(1, 2, 3, 4) stores QMargins(2, 1, 4, 3).
    monPadding = QMargins(gauche, haut, droite, bas);
    invalidate();
}

void DispositionAutoLayout::setEspacement(int horizontal, int vertical) {
    monEspacement = QSize(horizontal, vertical);
    invalidate();
}

void DispositionAutoLayout::setColonne(bool colonne) {
    maColonne = colonne;
    invalidate();
}

DispositionAutoLayout::Extra& DispositionAutoLayout::DonneExtra(QWidget* vue) {
    // The entry is made at first mention, so a view can be given its settings before it is added
    // to the layout.
    for (auto& e : mesExtras)
        if (e.vue == vue)
            return e;
    mesExtras.push_back(Extra{vue});
    return mesExtras.back();
}

void DispositionAutoLayout::MetsEspaceAvant(QWidget* vue, int espace) {
    DonneExtra(vue).espaceAvant = espace;
    invalidate();
}

void DispositionAutoLayout::MetsDebordement(QWidget* vue, int avant, int apres) {
    Extra& e = DonneExtra(vue);
    e.avant = avant;
    e.apres = apres;
    invalidate();
}

void DispositionAutoLayout::MetsEtirable(QWidget* vue, bool etirable) {
    DonneExtra(vue).etirable = etirable;
    invalidate();
}

ElementAutoLayout DispositionAutoLayout::DonneElement(const QWidget* vue) const {
    ElementAutoLayout element;
    for (const auto& e : mesExtras)
        if (e.vue == vue) {
            element.espaceAvant = e.espaceAvant;
            element.debordementAvant = e.avant;
            element.debordementApres = e.apres;
            element.etirable = e.etirable;
        }
    if (!vue)
        return element;
    // Used as it stands only for a view that is not in this layout; otherwise the item's answer
    // replaces it below.
    element.taille = vue->sizeHint();
    for (const QLayoutItem* item : mesItems)
        if (item->widget() == vue) {
            // Through the item: fixed sizes and size policies count.
            element.taille = item->sizeHint();
            element.tailleMinimale = item->minimumSize();
        }
    if (const int preferee = DonneLargeurPreferee(*vue); preferee > 0) {
        element.taille.setWidth(std::clamp(preferee, vue->minimumWidth(), vue->maximumWidth()));
        // The minimum must not stay above the preferred width: with a preference of 60 and a
        // minimum hint of 90, both become 60.
        element.tailleMinimale.setWidth(std::min(element.tailleMinimale.width(), element.taille.width()));
    }
    // A view of a column keeps the column's width, short line or not: the columns stay aligned.
    if (const int colonnes = DonneLargeurColonnes(*vue); colonnes >= 0) {
        // The column only widens: a view of 80 in a column of 120 becomes 120, within its maximum.
        // Its minimum is then set to the same width, which leaves a short row nothing to take from
        // it.
        if (colonnes > element.taille.width())
            element.taille.setWidth(std::min(colonnes, vue->maximumWidth()));
        element.tailleMinimale.setWidth(element.taille.width());
    }
    // The priority is about width; in a column the line runs along the height, so the element
    // keeps its default resistance.
    if (!maColonne)
        element.resistance = DonneResistanceCompressionHorizontale(*vue);
    return element;
}

std::vector<ElementAutoLayout> DispositionAutoLayout::Elements(std::vector<QLayoutItem*>* items) const {
    std::vector<ElementAutoLayout> elements;
    elements.reserve(mesItems.size());
    for (QLayoutItem* item : mesItems) {
        QWidget* vue = item->widget();
        // Hidden views leave no gap, as neither their length nor the space before them is counted.
        // If the first view is hidden, the next one becomes first and loses its own space before.
        if (vue && vue->isHidden())
            continue;
        if (vue) {
            elements.push_back(DonneElement(vue));
        } else {
            ElementAutoLayout e;
            e.taille = item->sizeHint();
            e.tailleMinimale = item->minimumSize();
            elements.push_back(e);
        }
        // Filled in step with the elements, so that in setGeometry frame i belongs to item i.
        if (items)
            items->push_back(item);
    }
    return elements;
}

QSize DispositionAutoLayout::sizeHint() const {
    // Computed once and kept until invalidate. The preferred and the minimum sizes are cached
    // apart, since they come from different lengths.
    if (!maTaille)
        maTaille = DonneTailleAutoLayout(monPadding, monEspacement, maColonne, Elements());
    return *maTaille;
}

QSize DispositionAutoLayout::minimumSize() const {
    if (!maTailleMinimale)
        maTailleMinimale = DonneTailleAutoLayout(monPadding, monEspacement, maColonne, Elements(), true);
    return *maTailleMinimale;
}

void DispositionAutoLayout::setGeometry(const QRect& cadre) {
    // The base class records the rectangle that geometry() returns; the items are placed by the
    // code below.
    QLayout::setGeometry(cadre);
    std::vector<QLayoutItem*> items;
    const std::vector<ElementAutoLayout> elements = Elements(&items);
    const std::vector<QRect> cadres =
        DonneCadresAutoLayout(cadre, monPadding, monEspacement, maColonne, elements);
    // Straight to the widgets: an item would keep a separator inside the container's rectangle.
    for (std::size_t i = 0; i < cadres.size(); ++i) {
        if (QWidget* vue = items[i]->widget())
            vue->setGeometry(cadres[i]);
        else
            items[i]->setGeometry(cadres[i]);
    }
}

void DispositionAutoLayout::invalidate() {
    // Both caches go before the base class asks for a new layout, or the next pass would be
    // answered with the old sizes.
    maTaille.reset();
    maTailleMinimale.reset();
    QLayout::invalidate();
}

// ---------------------------------------------------------------------------------------------------
// DCConteneurAutoLayout

DCConteneurAutoLayout::DCConteneurAutoLayout(QWidget* parent)
    : QWidget(parent), maDisposition(new DispositionAutoLayout(this)) {}

DCConteneurAutoLayout::~DCConteneurAutoLayout() = default;

DCConteneurAutoLayout* DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(int mode, QWidget* parent) {
    auto* conteneur = new DCConteneurAutoLayout(parent);
    // Mode 0 is a column, any other value a row.
    conteneur->setColonne(mode == 0);
    return conteneur;
}

void DCConteneurAutoLayout::ajouteSousVue(QWidget* vue) {
    if (!vue)
        return;
    // addWidget makes the view a child of the container and ends in addItem, so the order of the
    // calls is the order on the line.
    maDisposition->addWidget(vue);
}

std::vector<QWidget*> DCConteneurAutoLayout::DonneSousVues() const {
    return maDisposition->DonneVues();
}

void DCConteneurAutoLayout::ajouteComposante(QWidget* vue, int colonne) {
    // The table is made at the first registration. Registering does not add the view to this
    // container: it may sit in another one, such as a row inside this one, and still share the
    // width.
    if (!mesColonnes)
        mesColonnes = new ColonnesAutoLayout(this);
    mesColonnes->Ajoute(vue, colonne);
}

QSize DCConteneurAutoLayout::sizeHint() const {
    return maDisposition->sizeHint();
}

QSize DCConteneurAutoLayout::minimumSizeHint() const {
    return maDisposition->minimumSize();
}
