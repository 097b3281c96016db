#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"

#include "application/Appli.h"
#include "application/DocumentAppli.h"
#include "application/Prefs.h"
#include "correcteur/controle/Affichage.h"
#include "correcteur/controle/CorrDetectionsMultiples.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/ReferenceJeton.h"
#include "correcteur/controle/Souligne.h"
#include "correcteur/fenetre/qt/BarreContextuelle.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/TooltipCocoa.h"
#include "correcteur/fenetre/qt/CorrecteurRulerView.h"
#include "correcteur/fenetre/qt/QuilTooltip.h"
#include "correcteur/fenetre/qt/QuilTooltipVues.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/CouleursQt.h"
#include "vitrane/ImagesNommees.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The marks' table: 16-bit red, green and blue of each colour index.
struct CanauxCouleur {
    std::uint16_t rouge, vert, bleu;
};
constexpr std::array<CanauxCouleur, 12> kCouleursSoulignes = {{
    {0x0000, 0x0000, 0x0000}, // black: ignored
    {0xDEDE, 0x0000, 0x0000}, // red: language
    {0x2A2A, 0xBFBF, 0x5555}, // green: corrected
    {0x3333, 0x3333, 0xFFFF}, // blue: corrected, by the setting
    {0xFFFF, 0x8888, 0x0000}, // orange: typography, spans, position marks
    {0xCCCC, 0xCCCC, 0xCCCC}, // light greys of the list mode
    {0xCCCC, 0xCCCC, 0xCCCC},
    {0xBBBB, 0xBBBB, 0xBBBB}, // greys
    {0xBBBB, 0xBBBB, 0xBBBB},
    {0x4444, 0x4444, 0x4444}, // dark grey: ignored in the list mode
    {0x1717, 0xA5A5, 0xE5E5}, // light blue
    {0xCCCC, 0xCCCC, 0xCCCC},
}};

} // namespace

QColor FenCorrecteurCocoa::CouleurMarqueursSelectionnes() {
    return QColor::fromRgbF(138.0f / 255, 189.0f / 255, 104.0f / 255, 0.3f);
}

// The controller is a child of its window, which it owns: it leaves the window before deleting it.
FenCorrecteurCocoa::FenCorrecteurCocoa(CtrlCorrecteurImpl* controleur)
    : QuilZoomWindowController(new QMainWindow), monControleur(controleur),
      monLayoutManager(std::make_unique<QuilLayoutManager>()) {
    monLayoutManager->MetsDelegue(this);
    maPileUndo = new QUndoStack(this);
    QMainWindow* fenetre = DonneFenetre();
    // The contextual bar above the text.
    auto* centre = new QWidget(fenetre);
    auto* pile = new QVBoxLayout(centre);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    monBarreContextuelle = new BarreContextuelle(centre);
    monBarreContextuelle->setFenCorrecteur(this);
    monBarreContextuelle->setCtrlCorrecteur(controleur);
    monBarreContextuelle->setReglRapideAlertes();
    monTextView = new QuilCorrTextView(centre);
    monTextView->setObjectName(QStringLiteral("texteCorrecteur"));
    pile->addWidget(monBarreContextuelle);
    pile->addWidget(monTextView, 1);
    fenetre->setCentralWidget(centre);
    monTextView->MetsDelegue(this);
    // The margin's strip, beside the text; it draws again when the text's drawing is redone.
    monRuler = new CorrecteurRulerView(monTextView);
    monRuler->setFenCorrecteur(this);
    connect(this, &FenCorrecteurCocoa::affichageInvalide, monRuler, qOverload<>(&QWidget::update));
    // The corrector's text font of the settings (kind 4); the scale applies to it only.
    if (const Appli* appli = Appli::DonneAppli(); appli && appli->DonnePrefs()) {
        const Prefs& prefs = *appli->DonnePrefs();
        monTextView->MetsPoliceBase(VersQString(prefs.DonneNomPolice(4)), prefs.DonneTaillePolice(4));
    }
    MetsDocument(monTextView->document());
    // The window's text size (its toolbar, its zoom commands) scales the text.
    connect(this, &QuilZoomWindowController::changerTaille, this,
            [this] { monTextView->setTextSizeMultiplier(DonneMultiplicateurTaille()); });

    monTexteStats = new QLabel(fenetre);
    monTexteStats->setObjectName(QStringLiteral("texteStats"));
    monConteneurProgression = new QWidget(fenetre);
    auto* disposition = new QHBoxLayout(monConteneurProgression);
    disposition->setContentsMargins(0, 0, 0, 0);
    monProgresCorrAuto = new QProgressBar(monConteneurProgression);
    monProgresCorrAuto->setRange(0, 100);
    disposition->addWidget(monProgresCorrAuto);
    fenetre->statusBar()->addWidget(monTexteStats, 1);
    fenetre->statusBar()->addWidget(monConteneurProgression, 1);
    monConteneurProgression->hide();

    // The correction bubble's window controller, over this window; the bubble follows the text size.
    monQuilTooltip = std::make_unique<QuilTooltip>(fenetre, this);
    connect(this, &QuilZoomWindowController::changerTaille, this,
            [this] { monQuilTooltip->setTextSizeMultiplier(DonneMultiplicateurTaille()); });
}

QWidget* FenCorrecteurCocoa::tooltip() const {
    return monQuilTooltip ? monQuilTooltip->panneau() : nullptr;
}

Tooltip* FenCorrecteurCocoa::CreeTooltip() {
    auto* bulle = new TooltipCocoa(monQuilTooltip.get());
    bulle->MetsTraitementLienMot([this](const UniChaine& mot) {
        if (monControleur)
            monControleur->TraiteLienMot(mot);
    });
    prendsTooltip(bulle);
    return bulle;
}

FenCorrecteurCocoa::~FenCorrecteurCocoa() {
    // The bubble's panel is a child of the window: its controller goes first.
    monQuilTooltip.reset();
    monLayoutManager->MetsDelegue(nullptr);
    monTextView->MetsDelegue(nullptr);
    QMainWindow* fenetre = DonneFenetre();
    setParent(nullptr);
    delete fenetre;
}

void FenCorrecteurCocoa::prendsControleur(CtrlCorrecteurImpl* controleur) {
    monControleur = controleur;
    monBarreContextuelle->setCtrlCorrecteur(controleur);
}

void FenCorrecteurCocoa::MetsDocument(QTextDocument* document) {
    mesMarqueursSelectionnes.clear();
    monLayoutManager->MetsDocument(document);
}

SouligneCocoa* FenCorrecteurCocoa::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    return new SouligneCocoa(conteneur, premier, dernier);
}

QColor FenCorrecteurCocoa::NSColorAvecCouleurSouligne(const CouleurSouligne& couleur) {
    if (couleur.indice < 0 || couleur.indice >= static_cast<int>(kCouleursSoulignes.size()))
        return QColor();
    const CanauxCouleur& c = kCouleursSoulignes[static_cast<std::size_t>(couleur.indice)];
    QColor resultat = QDtoNSColor(c.rouge, c.vert, c.bleu);
    if (couleur.drapeaux & CouleurSouligne::kDemiTransparent)
        resultat.setAlphaF(0.5f);
    else if (couleur.drapeaux & CouleurSouligne::kPale)
        resultat.setAlphaF(0.3f);
    return resultat;
}

AttributsTemporaires FenCorrecteurCocoa::donneAttributsSouligne(const Souligne& souligne) {
    CodeSouligne codeSouligne{false, 0};
    CodeSouligne codeRupture{false, 0};
    CouleurSouligne requete;
    CtrlCorrecteurImpl::DonneAttributsSouligneRegle(souligne, CtrlCorrecteurImpl::SoulignesCorrigesEnBleu(),
                                                    codeSouligne, codeRupture, requete);
    AttributsTemporaires a;
    a.presents |= AttributsTemporaires::kObjetSouligne;
    if (const auto* cocoa = dynamic_cast<const SouligneCocoa*>(&souligne))
        a.souligne = cocoa->DonnePoignee();
    int style = 0;
    if (codeSouligne.first)
        style = (codeSouligne.second & (MotSouligne::kEpais | MotSouligne::kTresEpais)) ? 2 : 1;
    else if (codeRupture.first)
        style = 1;
    if (style != 0) {
        a.presents |= AttributsTemporaires::kStyleSoulignement;
        a.styleSoulignement = style;
    }
    if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kStyleSouligne;
        a.styleSouligne = codeSouligne.second;
    }
    const QColor couleur = NSColorAvecCouleurSouligne(requete);
    if (codeRupture.first) {
        a.presents |= AttributsTemporaires::kRuptureCouleur | AttributsTemporaires::kRuptureStyle;
        a.ruptureCouleur = couleur;
        a.ruptureStyle = codeRupture.second;
    } else if (codeSouligne.first) {
        a.presents |= AttributsTemporaires::kCouleurSoulignement;
        a.couleurSoulignement = couleur;
    }
    return a;
}

void FenCorrecteurCocoa::AfficheSouligne(Souligne& souligne, int debut, int fin) {
    QTextDocument* document = monLayoutManager->DonneDocument();
    // The document's character count holds the closing paragraph mark.
    const int longueur = document ? document->characterCount() - 1 : 0;
    if (debut >= fin || fin > longueur)
        return;
    if (souligne.DonneStyle() == 0)
        return;
    souligne.MetsDrapeau(Souligne::kCache, false);
    monLayoutManager->addTemporaryAttributes(donneAttributsSouligne(souligne), {debut, fin});
}

void FenCorrecteurCocoa::EffaceAttributsTemporaires(int debut, int fin) {
    monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kToutes, {debut, fin});
}

QPixmap FenCorrecteurCocoa::imageAvecTypeMarqueur(eTypeMarqueur type) {
    switch (type) {
    case kMarqueurDialogue:
        return DonneImageNommee(QStringLiteral("MarqueurDialogue"));
    case kMarqueurFrancais:
        return DonneImageNommee(QStringLiteral("MarqueurFR"));
    case kMarqueurAnglais:
        return DonneImageNommee(QStringLiteral("MarqueurEN"));
    case kMarqueurAutreLangue:
        return DonneImageNommee(QStringLiteral("MarqueurAutreLangue"));
    }
    return QPixmap();
}

void FenCorrecteurCocoa::ajouteMarqueur(Marqueur* marqueur) {
    monRuler->ajouteMarqueurPour(marqueur);
}

void FenCorrecteurCocoa::selectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) {
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        const int longueur = marqueur->DonneLongueur();
        if (longueur != 0) {
            const int debut = marqueur->DonneDebut();
            monLayoutManager->removeTemporaryAttribute(AttributsTemporaires::kFond, {debut, debut + longueur});
        }
    }
    mesMarqueursSelectionnes = marqueurs;
    AttributsTemporaires fond;
    fond.presents = AttributsTemporaires::kFond;
    fond.fond = CouleurMarqueursSelectionnes();
    for (Marqueur* marqueur : mesMarqueursSelectionnes) {
        const PlageJetons references = marqueur->DonneReferences();
        int debut = 0, fin = 0, debutDernier = 0, finDernier = 0;
        if (references.first.EstNulle() || references.second.EstNulle() ||
            !references.first.DonnePhrase()->DonneEtendueJeton(references.first.DonneJeton(), false, debut, fin) ||
            !references.second.DonnePhrase()->DonneEtendueJeton(references.second.DonneJeton(), false,
                                                                debutDernier, finDernier))
            continue;
        monLayoutManager->addTemporaryAttributes(fond, {debut, finDernier});
    }
}

void FenCorrecteurCocoa::layoutManagerInvalidateDisplayForCharacterRange(QuilLayoutManager*, int debut,
                                                                         int longueur) {
    emit affichageInvalide(debut, longueur);
}

// ---- Accessors and simple operations

void FenCorrecteurCocoa::changeDeModeDetections(int) {
    if (monDetectionsView)
        monDetectionsView->rafraichisListeDetections();
}

void FenCorrecteurCocoa::setActifs(std::uint64_t masque) {
    if (masque == mesActifs)
        return;
    mesActifs = masque;
    monBarreContextuelle->setCommandesActives(masque);
    ValideElements();
}

void FenCorrecteurCocoa::videEditeur() {
    monTextView->vide();
    setActifs(0);
}

void FenCorrecteurCocoa::afficheStatsLocales(const QString& texte) {
    monTexteStats->setText(texte);
}

QString FenCorrecteurCocoa::DonneStatsLocales() const {
    return monTexteStats->text();
}

void FenCorrecteurCocoa::afficheTitre(const QString& titre) {
    QMainWindow* fenetre = DonneFenetre();
    const DocumentAppli* document = monControleur ? monControleur->DonneDocument() : nullptr;
    if (document && document->EstCourriel()) {
        fenetre->setWindowFilePath(QCoreApplication::applicationFilePath());
        if (const QPixmap icone = DonneImageNommee(QStringLiteral("Oups16")); !icone.isNull())
            fenetre->setWindowIcon(icone);
    }
    fenetre->setWindowTitle(titre);
}

// ---- Text

bool FenCorrecteurCocoa::AffichagePermis() const {
    return !monControleur || monControleur->EstAffichageFenetrePermis();
}

void FenCorrecteurCocoa::addText(const QString& texte, const QColor& couleur, int position) {
    const int longueur = static_cast<int>(monTextView->longueur());
    const int debut = position < 0 ? longueur : std::min(position, longueur);
    QTextCursor curseur(monTextView->document());
    curseur.setPosition(debut);
    // A format of its own, colour alone: the text takes the view's font (scaled with it) whatever
    // surrounds it.
    QTextCharFormat format;
    format.setForeground(couleur);
    curseur.insertText(texte, format);
    curseur.setPosition(debut);
    curseur.setPosition(debut + static_cast<int>(texte.size()), QTextCursor::KeepAnchor);
    curseur.setBlockFormat(QTextBlockFormat());
    monTexteAttendRafraichissement = true;
}

void FenCorrecteurCocoa::rafraichisTexte(bool force) {
    monTexteAttendRafraichissement = monTexteAttendRafraichissement || force;
    if (monTexteAttendRafraichissement && AffichagePermis()) {
        monTextView->didChangeText();
        monTexteAttendRafraichissement = false;
    }
}

void FenCorrecteurCocoa::prendsPosDefilement() {
    maPosDefilement = monTextView->DonneDefilement();
}

void FenCorrecteurCocoa::rafraichisToi() {
    if (!AffichagePermis() || estEnAttenteEdition())
        return;
    rafraichisTexte(false);
    if (maPosDefilement >= 0) {
        // The whole text laid out first, so that its height is known.
        monTextView->document()->documentLayout()->documentSize();
        const double bas = std::max(0.0, QuilCorrClipView::documentRect(monTextView->DonneHauteurTexte(), std::nullopt) -
                                             monTextView->viewport()->height());
        monTextView->DefileA(std::min(std::ceil(bas), maPosDefilement));
        maPosDefilement = -1.0;
    }
    DonneFenetre()->setUpdatesEnabled(true);
}

// ---- Geometry

std::vector<QRectF> FenCorrecteurCocoa::rectArrayForCharacterRange(int debut, int fin) const {
    const int longueur = static_cast<int>(monTextView->longueur());
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    return monLayoutManager->DonneRectangles({debut, fin});
}

QRectF FenCorrecteurCocoa::boundingRectForCharacterRange(int debut, int fin) const {
    QRectF englobant;
    for (const QRectF& rectangle : rectArrayForCharacterRange(debut, fin))
        englobant = englobant.isNull() ? rectangle : englobant.united(rectangle);
    return englobant;
}

bool FenCorrecteurCocoa::editionDansRect(const QRectF& rectangle) const {
    if (!monControleur || !monControleur->EstSelectionParPlage())
        return false;
    const QTextCursor selection = monTextView->textCursor();
    if (selection.selectionStart() == 0 && selection.selectionEnd() == 0)
        return false;
    for (QRectF r : rectArrayForCharacterRange(selection.selectionStart(), selection.selectionEnd())) {
        // A caret is taken two points wide.
        if (r.width() == 0.0)
            r = QRectF(r.x() - 1, r.y(), 2, r.height());
        if (r.intersects(rectangle))
            return true;
    }
    return false;
}

void FenCorrecteurCocoa::scrolleJusqua(int debut, int fin, bool) {
    const int longueur = static_cast<int>(monTextView->longueur());
    debut = std::clamp(debut, 0, longueur);
    fin = std::clamp(fin, debut, longueur);
    // An empty range stands for one character: the next one, or the last one at the end.
    if (debut == fin) {
        if (debut == longueur && debut > 0)
            --debut;
        else
            fin = std::min(debut + 1, longueur);
    }
    QRectF r = boundingRectForCharacterRange(debut, fin);
    // A paragraph end has no glyph: its caret stands for it.
    if (r.isNull())
        r = boundingRectForCharacterRange(debut, debut);
    r.adjust(0, -2, 0, 2);
    const QRectF visible = monTextView->visibleRect();
    if (visible.contains(r))
        return;
    r.translate(-monTextView->textContainerOrigin());
    const double v = visible.height();
    const double h = std::max(monTextView->DonneHauteurTexte(), v);
    double y = r.y() - 0.4 * (v - r.height());
    y = y < 0.0 ? 0.0 : std::min(y, h - v);
    monTextView->DefileA(std::floor(y));
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanCaracteresSelonY(Empan hauteurs) const {
    const double h = hauteurs.second - hauteurs.first;
    const QPointF origine = monTextView->textContainerOrigin();
    if (h < 2) {
        // The one character at the start of the line at that height.
        const QuilLayoutManager::Plage lignes = monLayoutManager->DonnePlageLignes(
            QRectF(origine.x(), origine.y() + hauteurs.first, 1, 1));
        if (lignes.Longueur() == 0)
            return {lignes.debut, lignes.debut};
        const int caractere = monLayoutManager->DonneCaractereSurLigne(lignes.debut, origine.x());
        return caractere < 0 ? Empan{lignes.debut, lignes.debut} : Empan{caractere, caractere + 1};
    }
    const QRectF visible = monTextView->visibleRect();
    const QuilLayoutManager::Plage lignes =
        monLayoutManager->DonnePlageLignes(QRectF(visible.x(), hauteurs.first + 1, visible.width(), h - 2));
    return {lignes.debut, lignes.fin};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanCaracteresVisibles() const {
    monTextView->document()->documentLayout()->documentSize();
    QuilLayoutManager::Plage lignes = monLayoutManager->DonnePlageLignes(monTextView->visibleRect());
    // From the start of the line before the first visible one.
    if (lignes.debut > 0)
        lignes.debut = monLayoutManager->DonnePlageLigne(lignes.debut - 1).debut;
    return {lignes.debut, lignes.fin};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanVerticalLigne(int position) const {
    QRectF fragment;
    double ascendante = 0;
    if (!monLayoutManager->DonneFragmentLigne(position, fragment, ascendante))
        return {0, 0};
    return {static_cast<int>(std::round(fragment.y())), static_cast<int>(std::round(fragment.y() + fragment.height()))};
}

FenCorrecteurCocoa::Empan FenCorrecteurCocoa::donneEmpanVerticalImage(int position) const {
    QRectF fragment;
    double ascendante = 0;
    if (!monLayoutManager->DonneFragmentLigne(position, fragment, ascendante))
        return {0, 0};
    const double ligneHaut = fragment.y();
    const double baseline = std::ceil(ligneHaut + ascendante);
    QTextDocument* document = monTextView->document();
    QFont police = document->defaultFont();
    const int longueur = static_cast<int>(monTextView->longueur());
    if (position >= 0 && position < longueur) {
        QTextCursor curseur(document);
        curseur.setPosition(position + 1);
        police = curseur.charFormat().font().resolve(police);
    }
    const double capitales = std::round(QFontMetricsF(police).capHeight());
    const double v = monTextView->DonneDefilement();
    const double a = std::trunc(baseline) - capitales;
    const int haut = static_cast<int>(std::trunc(std::round(std::round((capitales - 11) * 0.5) + a - v)) + v);
    return {haut, haut + 14};
}

// ---- Treatment of several detections

void FenCorrecteurCocoa::MontreProgression(const CorrDetectionsMultiples& traitement) {
    const int total = traitement.DonneNombreGroupes();
    monProgresCorrAuto->setValue(total == 0 ? 0 : traitement.DonneNombreFaits() * 100 / total);
    monProgresCorrAuto->repaint();
    if (monDetectionsView)
        monDetectionsView->rafraichisListeDetections();
}

void FenCorrecteurCocoa::commenceDetectionsMultiples(CorrDetectionsMultiples* traitement) {
    monTexteStats->hide();
    monConteneurProgression->show();
    MontreProgression(*traitement);
    QTimer::singleShot(0, this, [this, traitement] { traiteDetections(traitement); });
}

void FenCorrecteurCocoa::traiteDetections(CorrDetectionsMultiples* traitement) {
    if (traitement->TraiteTranche()) {
        MontreProgression(*traitement);
        QTimer::singleShot(0, this, [this, traitement] { traiteDetections(traitement); });
        return;
    }
    delete traitement;
    monConteneurProgression->hide();
    monTexteStats->show();
    monTextView->rafraichisTrackingAreas();
}

int FenCorrecteurCocoa::DonneProgression() const {
    return monProgresCorrAuto->value();
}

bool FenCorrecteurCocoa::ProgressionAffichee() const {
    return !monConteneurProgression->isHidden();
}

// ---- What later parts of the window answer

bool FenCorrecteurCocoa::clicDansFenCorr(const QMouseEvent&, int, bool*, bool) {
    return false;
}

QMenu* FenCorrecteurCocoa::donneMenuContextuel(int) {
    return nullptr;
}

void FenCorrecteurCocoa::mouseEntered(const ZoneSouris& zone, const QPointF&) {
    if (monTextView->zoneCourante() != zone)
        monTextView->setZoneCourante(zone);
}

void FenCorrecteurCocoa::mouseExited(const ZoneSouris& zone) {
    if (monTextView->zoneCourante() == zone)
        monTextView->setZoneCourante(std::nullopt);
}
