/*
 * Draws and drives the small buttons shared by the windows. The hover widgets follow one pattern:
 * an enter event counts only in the active window and changes a stored state, the leave event
 * undoes it, and painting reads that state. For the image button the state is an image number, for
 * the text button an underline put into the title itself, for the background the visibility of its
 * close button. The percentage and language buttons are ordinary widgets configured once, at
 * creation.
 */
#include "fondation/qt/Boutons.h"

#include "fondation/BullesDAide.h"
#include "fondation/TaillesControle.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QtMath>

namespace {

// Lays the title out for both sizeHint and paintEvent, so the size asked for and the drawing
// agree. The margin is set to zero because Qt's default one would be added around the text. No
// text width is set, so lines do not wrap.
std::unique_ptr<QTextDocument> DocumentTitre(const TexteAttribue& titre, const QFont& police) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(police);
    RemplisQTextDocument(*document, titre);
    return document;
}

// Hover counts only in the active window.
bool SurvolPermis(const QWidget* vue) {
    return vue->isActiveWindow();
}

} // namespace

// ---- BoutonRolloverCocoa

BoutonRolloverCocoa::BoutonRolloverCocoa(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

// Until this is called, or the mouse enters, monImage is kImageAucune and nothing is painted.
void BoutonRolloverCocoa::initialiser() {
    monImage = kImageNormale;
    monImageAlternee = kImageDeprimee;
    update();
}

BoutonRolloverCocoa::eImage BoutonRolloverCocoa::DonneImageAffichee() const {
    // Being pressed wins over hover; without a pressed image number the current image stays.
    return isDown() && monImageAlternee != kImageAucune ? monImageAlternee : monImage;
}

QPixmap BoutonRolloverCocoa::DonnePixmapAffichee() const {
    QPixmap image;
    switch (DonneImageAffichee()) {
    case kImageNormale:
        image = monImageNormale;
        break;
    case kImageDeprimee:
        image = monImageDeprimee;
        break;
    case kImageRollover:
        image = monImageRollover;
        break;
    default:
        break;
    }
    // The greyed image is made by the style from the current one at each call; a null pixmap is
    // left alone, as there is nothing to grey.
    if (!isEnabled() && !image.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        image = style()->generatedIconPixmap(QIcon::Disabled, image, &option);
    }
    return image;
}

QSize BoutonRolloverCocoa::sizeHint() const {
    // Measured in logical units: a 32-pixel image of ratio 2 asks for 16. With no normal image the
    // button still takes 14 by 14, so it can be clicked.
    const QSize taille = monImageNormale.deviceIndependentSize().toSize();
    return taille.isEmpty() ? QSize(14, 14) : taille;
}

void BoutonRolloverCocoa::enterEvent(QEnterEvent* evenement) {
    if (SurvolPermis(this)) {
        monSurvol = true;
        monImage = kImageRollover;
        update();
    }
    QAbstractButton::enterEvent(evenement);
}

void BoutonRolloverCocoa::leaveEvent(QEvent* evenement) {
    // Tests the accepted hover and not the window, so the normal image comes back even if the
    // window became inactive meanwhile.
    if (monSurvol) {
        monSurvol = false;
        monImage = kImageNormale;
        update();
    }
    QAbstractButton::leaveEvent(evenement);
}

void BoutonRolloverCocoa::paintEvent(QPaintEvent*) {
    const QPixmap image = DonnePixmapAffichee();
    if (image.isNull())
        return;
    QPainter peintre(this);
    const QSizeF taille = image.deviceIndependentSize();
    // Centred: a 14-wide image in a 20-wide button starts at x = 3. A larger image gets a negative
    // offset and is cut equally on both sides.
    peintre.drawPixmap(QPointF((width() - taille.width()) / 2, (height() - taille.height()) / 2), image);
}

// ---- BoutonXCocoa

BoutonXCocoa::BoutonXCocoa(QWidget* parent) : BoutonRolloverCocoa(parent) {
    setImageNormale(QStringLiteral("XFermer"));
    setImageDeprimee(QStringLiteral("XFermerPressed"));
    setImageRollover(QStringLiteral("XFermerRollover"));
    setToolTip(VersQString(_Tr("Fermer")));
}

void BoutonXCocoa::initialiser() {
    BoutonRolloverCocoa::initialiser();
    // An explicit hide keeps the button hidden when its parent is shown, and is what isHidden
    // reports to FondOptionsCocoa.
    hide();
}

// ---- FondOptionsCocoa

FondOptionsCocoa::FondOptionsCocoa(QWidget* parent) : QWidget(parent) {}

void FondOptionsCocoa::MetsCouleurFond(const QColor& couleur) {
    maCouleurFond = couleur;
    update();
}

void FondOptionsCocoa::enterEvent(QEnterEvent* evenement) {
    // monBoutonX is a QPointer, so it reads as null once the button is destroyed. isHidden looks
    // at the button's own state, whatever that of its parents.
    if (monBoutonX && monBoutonX->isHidden() && SurvolPermis(this))
        monBoutonX->show();
    QWidget::enterEvent(evenement);
}

void FondOptionsCocoa::leaveEvent(QEvent* evenement) {
    if (monBoutonX && !monBoutonX->isHidden())
        monBoutonX->hide();
    QWidget::leaveEvent(evenement);
}

void FondOptionsCocoa::paintEvent(QPaintEvent*) {
    // A colour never set is invalid: nothing is filled and what lies behind shows through.
    if (!maCouleurFond.isValid())
        return;
    QPainter peintre(this);
    peintre.fillRect(rect(), maCouleurFond);
}

// ---- BoutonTexteRolloverCocoa

BoutonTexteRolloverCocoa::BoutonTexteRolloverCocoa(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void BoutonTexteRolloverCocoa::MetsTitreAttribue(const TexteAttribue& titre) {
    monTitre = titre;
    // The plain text goes to the base class as the button's text; painting uses monTitre only. The
    // size hint depends on the title, so the layout is told as well.
    setText(VersQString(titre.DonneTexte()));
    updateGeometry();
    update();
}

QSize BoutonTexteRolloverCocoa::sizeHint() const {
    auto document = DocumentTitre(monTitre, font());
    return QSize(qCeil(document->idealWidth()), qCeil(document->size().height()));
}

void BoutonTexteRolloverCocoa::enterEvent(QEnterEvent* evenement) {
    if (SurvolPermis(this)) {
        monSurvol = true;
        AttributsTexte souligne;
        souligne.souligne = true;
        // The underline is written into monTitre over its full length, so DonneTitreAttribue
        // returns it too while the mouse is over the button.
        monTitre.AjouteAttributs(0, monTitre.Longueur(), souligne);
        update();
    }
    QAbstractButton::enterEvent(evenement);
}

void BoutonTexteRolloverCocoa::leaveEvent(QEvent* evenement) {
    if (monSurvol) {
        monSurvol = false;
        monTitre.RetireAttributs(0, monTitre.Longueur(), AttributsTexte::kSouligne);
        update();
    }
    QAbstractButton::leaveEvent(evenement);
}

void BoutonTexteRolloverCocoa::paintEvent(QPaintEvent*) {
    auto document = DocumentTitre(monTitre, font());
    QPainter peintre(this);
    QAbstractTextDocumentLayout::PaintContext contexte;
    contexte.palette = palette();
    const QPalette::ColorGroup groupe = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // The document layout draws text that has no colour of its own with the palette's Text role,
    // so the button's text colour, active or disabled, is put there.
    contexte.palette.setColor(QPalette::Text, palette().color(groupe, QPalette::ButtonText));
    // Centred vertically on a whole unit: a height of 20 and a text of 15 give 2.5, floored to 2.
    // A text taller than the button starts at the top instead of above it.
    peintre.translate(0, std::max(0.0, std::floor((height() - document->size().height()) / 2)));
    document->documentLayout()->draw(&peintre, contexte);
}

// ---- BoutonPourcentage

QPushButton* BoutonPourcentage::creerBoutonPourcentage(unsigned bulle, QObject* cible, const char* action) {
    auto* bouton = new QPushButton();
    bouton->setGeometry(0, 0, 30, 17);
    bouton->setFixedSize(30, 17);
    bouton->setFont(DonnePetitePoliceSysteme());
    bouton->setText(QStringLiteral("%"));
    // Stays pressed while the percentages are shown.
    bouton->setCheckable(true);
    // The connection is made by signature at run time; since clicked() passes no argument, the
    // slot must take none.
    if (cible && action)
        QObject::connect(bouton, SIGNAL(clicked()), cible, action);
    UniChaine texte;
    DonneBulleDAide(texte, bulle);
    bouton->setToolTip(VersQString(texte));
    return bouton;
}

// ---- BoutonsFiltreLangue

BoutonsFiltreLangue::BoutonsFiltreLangue(QWidget* parent) : QWidget(parent) {
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(2);
    monBoutonLangue1 = new BoutonFiltre(VersQString(_Tr("Français")), this);
    monBoutonLangue1->MetsTag(kFrancais);
    monBoutonLangue2 = new BoutonFiltre(VersQString(_Tr("Anglais")), this);
    monBoutonLangue2->MetsTag(kAnglais);
    disposition->addWidget(monBoutonLangue1);
    disposition->addWidget(monBoutonLangue2);
    disposition->addStretch(1);
    // Needs both buttons to exist with their tags and titles, hence its place at the end.
    awakeFromNib();
}

void BoutonsFiltreLangue::awakeFromNib() {
    // French stays first for every language but English. The exchange moves tags and titles, not
    // widgets, so the button of a language must be recognised by its tag and not by its position.
    if (Traductions::DonneLanguePourApplicationCourante() != kAnglais)
        return;
    const int tag1 = monBoutonLangue1->DonneTag();
    const QString titre1 = monBoutonLangue1->text();
    monBoutonLangue1->MetsTag(monBoutonLangue2->DonneTag());
    monBoutonLangue1->setText(monBoutonLangue2->text());
    monBoutonLangue2->MetsTag(tag1);
    monBoutonLangue2->setText(titre1);
}
