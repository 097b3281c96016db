/*
 * Implements the about window: a frameless window that can be dragged, with three panes chosen by
 * tabs and credits that scroll by themselves. FenTransparente handles closing and dragging,
 * VueGenerique draws and moves the credits, and FenAProposDQuillane assembles the rest and decides
 * when the credits run. Tab index, page index and the kVue constants are one and the same number,
 * which also serves as the window's state. One shared instance is reached through
 * DonneFenPartagee, and links go through a replaceable launcher common to all instances.
 */
#include "application/fenetres/FenAProposDQuillane.h"

#include "application/IdentiteProduit.h"
#include "application/fenetres/BalisageFenetres.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// With a step of 0.8 pixel per tick, this makes 50 ticks and about 40 pixels a second.
constexpr int kIntervalleAnimation = 20; // ms
// The step is the single-precision 0.8 widened, as the animation has always moved.
constexpr double kPasAnimation = static_cast<double>(0.8f);

// Looked up at the moment of each click, so a launcher set by MetsLanceurURL also takes effect in
// a window that is already open.
LanceurURL& LanceurAPropos() {
    static LanceurURL lanceur = [](const UniChaine& url) { return LanceUnURL(url); };
    return lanceur;
}

// Holds the shared window or null; the window's destructor resets it.
FenAProposDQuillane*& FenPartagee() {
    static FenAProposDQuillane* fenetre = nullptr;
    return fenetre;
}

} // namespace

// ---- FenTransparente ----------------------------------------------------------------------------

FenTransparente::FenTransparente(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    auto* fermer = new QShortcut(QKeySequence::Close, this);
    connect(fermer, &QShortcut::activated, this, &QWidget::close);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, this, &QWidget::close);
}

// Keeps the grabbed point under the mouse, but never lets the window rise above the top of the
// screen; the other sides are free. With the mouse at (300, 10), a grab at (50, 30) and a top of
// 0, the origin (250, -20) becomes (250, 0).
QPoint FenTransparente::DonneOrigineDeplacee(QPoint souris, QPoint initialLocation, int hautEcran) {
    QPoint origine = souris - initialLocation;
    if (origine.y() < hautEcran)
        origine.setY(hautEcran);
    return origine;
}

void FenTransparente::mousePressEvent(QMouseEvent* evenement) {
    if (evenement->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(evenement);
    // The distance from the frame's corner to the mouse, which mouseMoveEvent subtracts again at
    // each move. It is taken from the frame because move() places the frame.
    initialLocation = evenement->globalPosition().toPoint() - frameGeometry().topLeft();
    evenement->accept();
}

void FenTransparente::mouseMoveEvent(QMouseEvent* evenement) {
    if (!(evenement->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(evenement);
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const int haut = ecran ? ecran->geometry().top() : 0;
    move(DonneOrigineDeplacee(evenement->globalPosition().toPoint(), initialLocation, haut));
    evenement->accept();
}

// ---- VueGenerique -------------------------------------------------------------------------------

VueGenerique::VueGenerique(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("generique"));
    monMinuteur.setInterval(kIntervalleAnimation);
    // The timer only scrolls; it stays idle until AnimeGenerique starts it.
    connect(&monMinuteur, &QTimer::timeout, this, [this] { DefileGenerique(kPasAnimation); });
    monDocument.setDocumentMargin(8);
}

void VueGenerique::ChargeHtml(const QString& html) {
    monDocument.setHtml(html);
    // The document wraps at the pane's width, and its height, which sets where the scrolling
    // loops, depends on that.
    monDocument.setTextWidth(width());
    update();
}

void VueGenerique::PlaceAuDebut() {
    const double h = height();
    maPosition = h / 3 - h;
    update();
}

void VueGenerique::AnimeGenerique() {
    monMinuteur.start();
}

void VueGenerique::Arrete() {
    monMinuteur.stop();
}

// Moves the text and loops it in both directions. With a pane of 180 and a page of 600, the
// position runs from -180 to 600: past 600 it restarts at -180, with the text about to enter from
// below, and under -180 it jumps to 600, with the text just gone off the top.
void VueGenerique::DefileGenerique(double distance) {
    const double hv = height();
    const double debut = 0, hauteur = DonneHauteurPage();
    const double y = maPosition + distance;
    if (y > debut + hauteur)
        maPosition = -hv;
    else if (y < debut - hv)
        maPosition = debut + hauteur;
    else
        maPosition = y;
    update();
}

void VueGenerique::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setClipRect(rect());
    // Shifts the painter so that document coordinates can be used directly; the clip below is
    // therefore expressed in them as well.
    peintre.translate(0, -maPosition);
    QAbstractTextDocumentLayout::PaintContext contexte;
    // Gives text without a colour of its own the widget's palette colour.
    contexte.palette = palette();
    contexte.clip = QRectF(0, maPosition, width(), height());
    monDocument.documentLayout()->draw(&peintre, contexte);
}

void VueGenerique::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // A new width changes the wrapping and so the page height; the scroll position is kept as it
    // is.
    monDocument.setTextWidth(width());
}

void VueGenerique::mousePressEvent(QMouseEvent* evenement) {
    // A click holds the credits still; releasing the mouse starts them again (see the window).
    if (evenement->button() == Qt::LeftButton)
        Arrete();
    // Accepted so that the press does not go on to the window, which would begin a drag.
    evenement->accept();
}

void VueGenerique::wheelEvent(QWheelEvent* evenement) {
    // Wheel units as the credits were tuned for: about three per notch.
    double delta = evenement->pixelDelta().isNull() ? evenement->angleDelta().y() / 40.0
                                                    : evenement->pixelDelta().y() / 8.0;
    if (delta != 0)
        Arrete();
    // Turning the wheel up gives a positive delta and moves back through the text: one usual notch
    // of 120 gives 3, hence 24 pixels back. For pixel deltas the 8 cancels the division above, so
    // the text follows the fingers one for one.
    DefileGenerique(-8 * delta);
    evenement->accept();
}

// ---- FenAProposDQuillane ------------------------------------------------------------------------

void FenAProposDQuillane::MetsLanceurURL(LanceurURL lanceur) {
    LanceurAPropos() = std::move(lanceur);
}

// Builds the window from top to bottom, then fills it. The tab bar and all three panes must exist
// before AfficheCoordonnees is called, and the application-wide filter goes in last because
// eventFilter reads them.
FenAProposDQuillane::FenAProposDQuillane(const EtatModulesLexivor& etat, UniChaine cheminMentionsLegales,
                                         QWidget* parent)
    : FenTransparente(parent), ctrlModules(etat), monCheminMentionsLegales(std::move(cheminMentionsLegales)) {
    setObjectName(QStringLiteral("FenAProposDQuillane"));
    setWindowTitle(VersQString(_Tr("À propos de Quillane")));
    setAutoFillBackground(true);

    auto* disposition = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    haut->addStretch(1);
    auto* fermer = new QPushButton(QStringLiteral("×"), this);
    fermer->setObjectName(QStringLiteral("boutonFermer"));
    fermer->setFlat(true);
    fermer->setFixedSize(24, 24);
    fermer->setToolTip(VersQString(_Tr("Fermer")));
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    haut->addWidget(fermer);
    disposition->addLayout(haut);

    logoQuillane = new QLabel(this);
    logoQuillane->setObjectName(QStringLiteral("logoQuillane"));
    logoQuillane->setAlignment(Qt::AlignCenter);
    logoQuillane->setPixmap(QPixmap(QStringLiteral(":/quillane/images/") + DonneNomImageLogoQuillane()));
    if (logoQuillane->pixmap().isNull()) {
        // Without a logo picture, the product's name.
        QFont police = logoQuillane->font();
        police.setPointSize(24);
        police.setBold(true);
        logoQuillane->setFont(police);
        logoQuillane->setText(VersQString(DonneNomCompletProduit()));
    }
    disposition->addWidget(logoQuillane);

    imageTexte = new QLabel(this);
    imageTexte->setObjectName(QStringLiteral("imageTexte"));
    imageTexte->setAlignment(Qt::AlignCenter);
    imageTexte->setPixmap(QPixmap(Traductions::DonneLanguePourApplicationCourante() == kAnglais
                                      ? QStringLiteral(":/quillane/images/AProposDeTxtEn")
                                      : QStringLiteral(":/quillane/images/AProposDeTxtFr")));
    disposition->addWidget(imageTexte);

    version = new QPushButton(this);
    version->setObjectName(QStringLiteral("version"));
    version->setFlat(true);
    version->setCursor(Qt::PointingHandCursor);
    version->setStyleSheet(
        QStringLiteral("QPushButton { color: rgb(0,155,194); font-weight: bold; font-size: 9pt;"
                       " text-align: right; border: none; }"));
    connect(version, &QPushButton::clicked, this, [this] { CliqueVersion(); });
    disposition->addWidget(version, 0, Qt::AlignRight);

    boutonVue = new QTabBar(this);
    boutonVue->setObjectName(QStringLiteral("boutonVue"));
    boutonVue->addTab(VersQString(_Tr("Coordonnées")));
    boutonVue->addTab(VersQString(_Tr("Générique")));
    boutonVue->addTab(VersQString(_Tr("Modules")));
    boutonVue->setExpanding(false);
    disposition->addWidget(boutonVue, 0, Qt::AlignHCenter);

    vues = new QStackedWidget(this);
    coordonnees = new QLabel(vues);
    coordonnees->setObjectName(QStringLiteral("coordonnees"));
    coordonnees->setAlignment(Qt::AlignCenter);
    // The maker's host name links to its site.
    coordonnees->setTextFormat(Qt::RichText);
    // Escaped first, so that the link and line-break tags added afterwards remain tags. The href
    // "site" is a mere token: the handler ignores it and opens the publisher's address.
    QString texteCoordonnees = VersQString(DonneCoordonneesEditeur()).toHtmlEscaped();
    texteCoordonnees.replace(
        QString::fromLatin1(kHoteSiteEditeur),
        QStringLiteral("<a href=\"site\">%1</a>").arg(QString::fromLatin1(kHoteSiteEditeur)));
    texteCoordonnees.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    coordonnees->setText(texteCoordonnees);
    connect(coordonnees, &QLabel::linkActivated, this, [this] { OuvreSiteTolvane(); });
    webViewGenerique = new VueGenerique(vues);
    installations = new QLabel(vues);
    installations->setObjectName(QStringLiteral("installations"));
    installations->setTextFormat(Qt::RichText);
    installations->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    installations->setWordWrap(true);
    // Computed once here; the summary does not follow later changes in the modules for as long as
    // this window lives.
    installations->setText(InterpreteEnHtml(DonneBalisageAPropos(), DonneResumeModules(ctrlModules)));
    vues->addWidget(coordonnees);
    vues->addWidget(webViewGenerique);
    vues->addWidget(installations);
    vues->setMinimumHeight(180);
    disposition->addWidget(vues, 1);

    copyright = new QLabel(VersQString(DonneCopyrightProduit()), this);
    copyright->setObjectName(QStringLiteral("copyright"));
    copyright->setAlignment(Qt::AlignCenter);
    disposition->addWidget(copyright);

    // The legal notice opens as a local file.
    mentionsLegales = new QLabel(this);
    mentionsLegales->setObjectName(QStringLiteral("mentionsLegales"));
    mentionsLegales->setTextFormat(Qt::RichText);
    mentionsLegales->setAlignment(Qt::AlignCenter);
    const QString adresse =
        QUrl::fromLocalFile(VersQString(monCheminMentionsLegales)).toString(QUrl::FullyEncoded);
    // The control characters 1 and 2 mark the two ends of the link. They pass through the HTML
    // escaping unchanged and are then replaced by the real tags, while the translation stays free
    // to place the link within its sentence.
    QString lien =
        VersQString(sdd::Remplis(_Tr("{1}Mentions légales…{2}"), {UniChaine("\x01"), UniChaine("\x02")}))
            .toHtmlEscaped();
    lien.replace(
        QChar(1),
        QStringLiteral("<a style=\"text-decoration:none\" href=\"%1\">").arg(adresse.toHtmlEscaped()));
    lien.replace(QChar(2), QStringLiteral("</a>"));
    mentionsLegales->setText(QStringLiteral("<span style=\"font-size:9pt\">%1</span>").arg(lien));
    mentionsLegales->setCursor(Qt::PointingHandCursor);
    connect(mentionsLegales, &QLabel::linkActivated, this,
            [](const QString& url) { LanceurAPropos()(DepuisQString(url)); });
    disposition->addWidget(mentionsLegales);

    monEtatBoutonVersion = 0;
    // The pane does not have its final width yet; resizeEvent wraps the text again once the layout
    // has sized it.
    ChargeFichierHTML(DonneNomFichierGenerique());
    AfficheCoordonnees();
    AjusteTitreBoutonVersion();
    connect(boutonVue, &QTabBar::currentChanged, this, [this](int segment) { CliqueBouton(segment); });

    // Installed on the whole application because a release goes to whichever child is under the
    // mouse, and would not always reach the window itself.
    qApp->installEventFilter(this);
    resize(420, 520);
}

FenAProposDQuillane::~FenAProposDQuillane() {
    // The application object may already be gone when the window is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
    // However the shared window gets deleted, the pointer is cleared and the next DonneFenPartagee
    // makes a new one.
    if (FenPartagee() == this)
        FenPartagee() = nullptr;
}

FenAProposDQuillane* FenAProposDQuillane::DonneFenPartagee(const EtatModulesLexivor& etat,
                                                           const UniChaine& cheminMentionsLegales) {
    // Both arguments matter only for the creation; an existing window keeps the state and path it
    // was built with.
    if (!FenPartagee())
        FenPartagee() = new FenAProposDQuillane(etat, cheminMentionsLegales);
    return FenPartagee();
}

void FenAProposDQuillane::DetruisFenPartagee() {
    // No reset is needed here, since the destructor does it; deleting null does nothing.
    delete FenPartagee();
}

QString FenAProposDQuillane::DonneTexteBoutonVersion() const {
    return version->text();
}

void FenAProposDQuillane::AjusteTitreBoutonVersion() {
    UniChaine texte;
    // Three faces of one button: short version, release number after "#", then full version. The
    // dash keeps the button visible and clickable when the full version is empty.
    switch (monEtatBoutonVersion) {
    case 0:
        texte = DonneVersionCourteProduit();
        break;
    case 1:
        texte = UniChaine("#") + DonneNumeroSortieProduit();
        break;
    default:
        texte = DonneVersionProduit();
        if (texte.EstVide())
            texte = UniChaine("-");
        break;
    }
    version->setText(VersQString(texte));
}

void FenAProposDQuillane::CliqueVersion() {
    // Cycles 0, 1, 2 and back to 0.
    monEtatBoutonVersion = (monEtatBoutonVersion + 1) % 3;
    AjusteTitreBoutonVersion();
}

void FenAProposDQuillane::ChargeFichierHTML(const UniChaine& nom) {
    if (nom.EstVide())
        return;
    QFile fichier(QStringLiteral(":/quillane/generique/") + VersQString(nom.DonneChaineEchappayPourcent()) +
                  QStringLiteral(".html"));
    if (!fichier.open(QIODevice::ReadOnly))
        return; // an empty pane
    webViewGenerique->ChargeHtml(QString::fromUtf8(fichier.readAll()));
}

int FenAProposDQuillane::Etat() const {
    return boutonVue->currentIndex();
}

void FenAProposDQuillane::CliqueBouton(int segment) {
    switch (segment) {
    case kVueCoordonnees:
        AfficheCoordonnees();
        break;
    case kVueGenerique:
        AfficheGenerique();
        break;
    case kVueInstallations:
        AfficheInstallations();
        break;
    default:
        break;
    }
}

// Brings tab and page to the same index, whether the call comes from a click or from code. Leaving
// the credits stops their timer, so they don't scroll while hidden.
void FenAProposDQuillane::AfficheVue(int vue) {
    if (boutonVue->currentIndex() != vue) {
        // Without the blocker, changing the tab would emit currentChanged and come back in through
        // CliqueBouton.
        const QSignalBlocker bloqueur(boutonVue);
        boutonVue->setCurrentIndex(vue);
    }
    vues->setCurrentIndex(vue);
    if (vue != kVueGenerique)
        webViewGenerique->Arrete();
}

void FenAProposDQuillane::AfficheCoordonnees() {
    AfficheVue(kVueCoordonnees);
}

void FenAProposDQuillane::AfficheGenerique() {
    AfficheVue(kVueGenerique);
    // Done at each display, so the credits start over every time their tab is chosen.
    webViewGenerique->PlaceAuDebut();
    webViewGenerique->AnimeGenerique();
}

void FenAProposDQuillane::AfficheInstallations() {
    AfficheVue(kVueInstallations);
}

QString FenAProposDQuillane::DonneNomImageLogoQuillane() {
    // Any language other than French gets the English picture; French gives "LogoQ9_FR_versionBL".
    const bool francais = Traductions::DonneLanguePourApplicationCourante() == kFrancais;
    return QStringLiteral("LogoQ9_%1_version%2")
        .arg(francais ? QStringLiteral("FR") : QStringLiteral("EN"), QStringLiteral("BL"));
}

void FenAProposDQuillane::OuvreSiteTolvane() {
    LanceurAPropos()(DonneAdresseSiteEditeur());
}

bool FenAProposDQuillane::eventFilter(QObject* objet, QEvent* evenement) {
    // Releasing the left button anywhere in the window while the credits show starts them again.
    if (evenement->type() == QEvent::MouseButtonRelease && Etat() == kVueGenerique) {
        // The filter sees the events of every object in the application, including ones that are
        // not widgets, for which the cast gives null.
        auto* vue = qobject_cast<QWidget*>(objet);
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (vue && vue->window() == this && souris->button() == Qt::LeftButton &&
            !webViewGenerique->EstAnimee())
            webViewGenerique->AnimeGenerique();
    }
    // The event is only observed: it goes on to its target, so buttons and tabs still get their
    // release.
    return FenTransparente::eventFilter(objet, evenement);
}
