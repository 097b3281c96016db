/*
 * Builds the cells of a source list from row values: group headings, rows with an optional count
 * badge, and rows whose title can be edited. A QVariantMap is unpacked into styled text and
 * images; a value of another type is stored by the base class and leaves the display as it was.
 * Cells are reused from row to row, so a key missing from the map has to clear what the row before
 * it left. Where a cell has a text size factor, its title takes it when a value arrives, so the
 * factor goes in before the value. An edit runs from CreeEditeur to TermineEdition, then to the
 * owner's callback.
 */
#include "fondation/qt/CellulesSourceList.h"

#include "fondation/TaillesControle.h"
#include "fondation/qt/ChampTexte.h"
#include "fondation/qt/IVueCelluleNbCas.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"
#include "vitrane/FontesNommees.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int kTailleIcone = 16;

// With a fixed size and scaled contents, a pixmap of other dimensions is stretched to the square,
// without keeping its proportions.
QLabel* CreeVueImage(QWidget* parent) {
    auto* vue = new QLabel(parent);
    vue->setFixedSize(kTailleIcone, kTailleIcone);
    vue->setScaledContents(true);
    return vue;
}

// A value without an image gives a null pixmap, which wipes the icon of the row drawn before.
void MetsImage(QLabel* vue, const QVariant& valeur) {
    if (vue)
        vue->setPixmap(DonnePixmapDepuisValeur(valeur));
}

// A missing title key gives an empty text, so the old title does not linger.
TexteAttribue TitreEnPolice(const QVariantMap& table, const PoliceTexte& police) {
    AttributsTexte attributs;
    attributs.police = police;
    return TexteAttribue(DepuisQString(table.value(kCSLTitre).toString()), attributs);
}

PoliceTexte PoliceSysteme(double taille) {
    PoliceTexte police;
    police.taille = taille;
    return police;
}

} // namespace

// Types are compared exactly, with no conversion: a file name in a string, for instance, gives a
// null pixmap.
QPixmap DonnePixmapDepuisValeur(const QVariant& valeur) {
    if (valeur.metaType() == QMetaType::fromType<QPixmap>())
        return valeur.value<QPixmap>();
    if (valeur.metaType() == QMetaType::fromType<QImage>())
        return QPixmap::fromImage(valeur.value<QImage>());
    if (valeur.metaType() == QMetaType::fromType<QIcon>())
        return valeur.value<QIcon>().pixmap(kTailleIcone, kTailleIcone);
    return QPixmap();
}

// ---- CelluleGroupeSourceList

CelluleGroupeSourceList::CelluleGroupeSourceList(QWidget* parent)
    : CelluleTableVue(parent), monChampTitre(new ChampTexte(this)), maDisposition(new QHBoxLayout(this)) {
    maDisposition->setContentsMargins(4, 0, 4, 0);
    maDisposition->addWidget(monChampTitre, 1);
    MetsChampTexte(monChampTitre);
}

// The layout's left margin is the only place the offset is kept, and DonneAlignementTitre reads it
// back from there.
void CelluleGroupeSourceList::MetsAlignementTitre(int decalage) {
    QMargins marges = maDisposition->contentsMargins();
    marges.setLeft(decalage);
    maDisposition->setContentsMargins(marges);
}

int CelluleGroupeSourceList::DonneAlignementTitre() const {
    return maDisposition->contentsMargins().left();
}

void CelluleGroupeSourceList::MetsValeurObjet(const QVariant& valeur) {
    CelluleTableVue::MetsValeurObjet(valeur);
    if (valeur.metaType() != QMetaType::fromType<QVariantMap>())
        return;
    const QVariantMap table = valeur.toMap();
    // The medium face of the interface family stands for the bold system font of the headers.
    TexteAttribue titre = TitreEnPolice(
        table, DepuisQFont(FonteAvecNom(UniChaine("HelveticaNeue"), 1, kTaillePoliceSystemePetite)));
    // The text has just been rebuilt at its base size, so the factor does not pile up: at 1.5, the
    // tenth value is still 1.5 times the base, as the first was.
    titre.MultiplieTailles(monMultiplicateur);
    monChampTitre->MetsTexteAttribue(titre);
    setToolTip(table.value(kCSLTooltip).toString());
}

// ---- CelluleItemSourceListPrismes

CelluleItemSourceListPrismes::CelluleItemSourceListPrismes(IVueCelluleNbCas* badge, QWidget* parent)
    : CelluleTableVue(parent), monChampTitre(new ChampTexte(this)), monIconeDetails(CreeVueImage(this)),
      maVueNbCas(badge) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(4, 0, 6, 0);
    disposition->setSpacing(4);
    QLabel* icone = CreeVueImage(this);
    disposition->addWidget(icone);
    disposition->addWidget(monChampTitre, 1);
    disposition->addWidget(monIconeDetails);
    // Stays hidden until a value brings a detail image.
    monIconeDetails->hide();
    MetsChampTexte(monChampTitre);
    MetsVueImage(icone);
    if (maVueNbCas) {
        QWidget* vue = maVueNbCas->DonneVue();
        // The badge's view must become a child before the loop below, which finds the widgets to
        // make transparent to the mouse by walking the children.
        vue->setParent(this);
        disposition->addWidget(vue, 0, Qt::AlignVCenter);
        maVueNbCas->MetsControlSize(kTailleControlePetite);
        maVueNbCas->MetsRetroactionMouseOver(false);
    }
    // Clicks go to the row, never to a part of the cell.
    for (QWidget* enfant : findChildren<QWidget*>())
        enfant->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Runs once the layout is complete, so that a badge without a positive count starts hidden.
    updateConstraints();
}

// The badge takes the factor at once, the title only at the next MetsValeurObjet.
void CelluleItemSourceListPrismes::MetsTextSizeMultiplier(double facteur) {
    monMultiplicateur = facteur;
    if (maVueNbCas)
        maVueNbCas->MetsTextSizeMultiplier(facteur);
}

bool CelluleItemSourceListPrismes::EstInterfaceMultilingue() const {
    return PrefsLingPub::Commun()->SontDeuxLanguesDisponibles();
}

void CelluleItemSourceListPrismes::MetsValeurObjet(const QVariant& valeur) {
    CelluleTableVue::MetsValeurObjet(valeur);
    if (valeur.metaType() != QMetaType::fromType<QVariantMap>())
        return;
    const QVariantMap table = valeur.toMap();
    TexteAttribue titre = TitreEnPolice(table, PoliceSysteme(kTaillePoliceSystemePetite));
    AttributsTexte paragraphe;
    paragraphe.paragraphe = StyleParagraphe();
    paragraphe.paragraphe->coupure = StyleParagraphe::kTronqueFin;
    titre.AjouteAttributs(0, titre.Longueur(), paragraphe);
    titre.MultiplieTailles(monMultiplicateur);
    // Three outcomes: no key, or an inactive row in a one-language interface, sets no colour; an
    // active row takes the normal text colour; an inactive row with two languages takes the
    // disabled one. The palette group is named each time, so the choice does not depend on the
    // window being active.
    if (table.contains(kCSLEstActive)) {
        AttributsTexte couleur;
        if (table.value(kCSLEstActive).toBool())
            couleur.couleur = DepuisQColor(palette().color(QPalette::Active, QPalette::WindowText));
        else if (EstInterfaceMultilingue())
            couleur.couleur = DepuisQColor(palette().color(QPalette::Disabled, QPalette::WindowText));
        if (couleur.couleur)
            titre.AjouteAttributs(0, titre.Longueur(), couleur);
    }
    monChampTitre->MetsTexteAttribue(titre);
    MetsImage(DonneVueImage(), table.value(kCSLIcone));
    const QPixmap details = DonnePixmapDepuisValeur(table.value(kCSLIconeDetail));
    monIconeDetails->setPixmap(details);
    // A hidden label takes no room in the layout, and the stretch gives its width to the title.
    monIconeDetails->setVisible(!details.isNull());
    setToolTip(table.value(kCSLTooltip).toString());
}

void CelluleItemSourceListPrismes::MetsInfosNbCas(const QVariantMap& infos) {
    if (maVueNbCas) {
        const QVariant nb = infos.value(kNbCas);
        // canConvert looks at the type, not the content: a string that is not a number passes and
        // becomes 0, which hides the badge just as an absent count does.
        maVueNbCas->MetsNbCas(nb.isValid() && nb.canConvert<qlonglong>()
                                  ? std::optional<std::int64_t>(nb.toLongLong())
                                  : std::nullopt);
        maVueNbCas->MetsCouleur(infos.value(kCouleurPuce).value<QColor>());
    }
    mesInfosNbCas = infos;
    // Must follow MetsNbCas, because the count is read back from the badge and not from the map.
    updateConstraints();
}

void CelluleItemSourceListPrismes::updateConstraints() {
    const std::optional<std::int64_t> nb = maVueNbCas ? maVueNbCas->DonneNbCas() : std::nullopt;
    // A count of 3 gives kPrioriteAvecBadge and shows the badge; 0, a negative count, an empty one
    // or no badge at all gives kPrioritePleineLargeur.
    maPrioritePleineLargeur = nb.value_or(0) > 0 ? kPrioriteAvecBadge : kPrioritePleineLargeur;
    if (maVueNbCas)
        maVueNbCas->DonneVue()->setVisible(maPrioritePleineLargeur == kPrioriteAvecBadge);
    updateGeometry();
}

// ---- CelluleItemSourceListDicoPerso

CelluleItemSourceListDicoPerso::CelluleItemSourceListDicoPerso(QWidget* parent)
    : CelluleTableVue(parent), monChampTitre(new ChampTexte(this)), monIconeDetails(CreeVueImage(this)),
      monChampCardinalitay(new ChampTexte(this)) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(4, 0, 6, 0);
    disposition->setSpacing(4);
    QLabel* icone = CreeVueImage(this);
    disposition->addWidget(icone);
    disposition->addWidget(monChampTitre, 1);
    disposition->addWidget(monIconeDetails);
    disposition->addWidget(monChampCardinalitay);
    monIconeDetails->hide();
    MetsChampTexte(monChampTitre);
    MetsVueImage(icone);
}

void CelluleItemSourceListDicoPerso::MetsValeurObjet(const QVariant& valeur) {
    CelluleTableVue::MetsValeurObjet(valeur);
    if (valeur.metaType() != QMetaType::fromType<QVariantMap>())
        return;
    const QVariantMap table = valeur.toMap();
    TexteAttribue titre = TitreEnPolice(table, PoliceSysteme(kTaillePoliceSystemePetite));
    titre.ChangeCouleur(CouleurRVBA::Noir());
    monChampTitre->MetsTexteAttribue(titre);
    // Without the key the field is emptied, or a reused cell would show the count of another row.
    monChampCardinalitay->MetsTexte(table.contains(kCSLCardinalitay)
                                        ? DepuisQString(table.value(kCSLCardinalitay).toString())
                                        : UniChaine());
    MetsImage(DonneVueImage(), table.value(kCSLIcone));
}

// The raised and sunken styles choose no colour: both fields then keep the one they had, and only
// the stored style changes.
void CelluleItemSourceListDicoPerso::MetsStyleFond(eStyleFond style) {
    QColor couleur;
    if (style == kStyleFondClair)
        couleur = palette().color(QPalette::Active, QPalette::WindowText);
    else if (style == kStyleFondFonce)
        couleur = Qt::white;
    if (couleur.isValid()) {
        monChampTitre->MetsCouleurTexte(couleur);
        if (monChampCardinalitay)
            monChampCardinalitay->MetsCouleurTexte(couleur);
    }
    CelluleTableVue::MetsStyleFond(style);
}

// The title field holds the editable state itself; EstEditable asks it, so there is no second flag
// to keep in step.
void CelluleItemSourceListDicoPerso::MetsEditable(bool editable) {
    monChampTitre->MetsEditable(editable);
}

bool CelluleItemSourceListDicoPerso::EstEditable() const {
    return monChampTitre->EstEditable();
}

QWidget* CelluleItemSourceListDicoPerso::CreeEditeur(QWidget* parent) {
    auto* editeur = new TextFieldEditionTableView(parent);
    // Ties the editor to this cell, so that gaining the focus puts the cell back to its light
    // style.
    editeur->MetsCellView(this);
    editeur->setFrame(false);
    // The editor has a single font, so it takes the one at the start of the title, or the small
    // system font when none is set there.
    editeur->setFont(VersQFont(monChampTitre->DonneTexteAttribue().DonneAttributsA(0).police.value_or(
        PoliceSysteme(kTaillePoliceSystemePetite))));
    editeur->setText(VersQString(monChampTitre->DonneTexte()));
    return editeur;
}

void CelluleItemSourceListDicoPerso::TermineEdition(QWidget* editeur) {
    auto* champ = qobject_cast<QLineEdit*>(editeur);
    if (!champ)
        return;
    // The attributes at the first position are applied to the whole new text, so a title with
    // several runs comes out of an edit with one.
    const AttributsTexte attributs = monChampTitre->DonneTexteAttribue().DonneAttributsA(0);
    monChampTitre->MetsTexteAttribue(TexteAttribue(DepuisQString(champ->text()), attributs));
    controlTextDidEndEditing();
}

void CelluleItemSourceListDicoPerso::controlTextDidEndEditing() {
    TexteAttribue titre = monChampTitre->DonneTexteAttribue();
    titre.ChangeCouleur(CouleurRVBA::Noir());
    monChampTitre->MetsTexteAttribue(titre);
    // Called last, when the field already holds the final text. It is also called when the edit
    // changed nothing, since the old and new texts are not compared.
    if (monBlockEditComplete)
        monBlockEditComplete(titre.DonneTexte());
}

// ---- TextFieldEditionTableView

void TextFieldEditionTableView::focusInEvent(QFocusEvent* evenement) {
    QLineEdit::focusInEvent(evenement);
    // The pointer is a QPointer and turns null if the cell is destroyed while the editor is still
    // open.
    if (maCellule)
        maCellule->MetsStyleFond(kStyleFondClair);
}
