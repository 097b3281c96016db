/*
 * Puts the corrector's window on Qt, mostly by forwarding calls to the FenCorrecteurCocoa object
 * it owns, through which it reaches the text view, the lists and the bars. Text goes in as
 * UniChaine, is edited through QTextCursor and comes back with carriage returns as paragraph ends.
 * Positions are offsets in the document with an exclusive end, and the methods that edit or read a
 * range fit it to the current length first. Highlights go to the layout manager as temporary
 * attributes and leave the document alone. An event filter notes the last input type, which the
 * bubble code reads to tell whether the mouse opened it.
 */
#include "correcteur/fenetre/qt/FenCorrecteurQt.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "application/ReglagesQuillane.h"
#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/controle/GestionnaireMarqueurs.h"
#include "correcteur/fenetre/SouligneCocoa.h"
#include "correcteur/fenetre/TooltipCocoa.h"
#include "correcteur/fenetre/qt/BarreContextuelle.h"
#include "correcteur/fenetre/qt/FenAnaDetCocoa.h"
#include "correcteur/fenetre/qt/FenCorrecteurCocoa.h"
#include "correcteur/fenetre/qt/PanneauDetailsView.h"
#include "correcteur/fenetre/qt/QuilFenCorr.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondation/qt/Separateurs.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "vitrane/CouleursQt.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// How long the find indicator shows.
constexpr int kDureeIndicateurMs = 1000;
// The setting of the bubble's delay that opens it on the selection only.
constexpr int kDelaiTooltipSurSelection = 4;

// Keeps the type of the last input event of the window (the bubble's own panel is inside it).
class FiltreEvenementCourant : public QObject {
public:
    explicit FiltreEvenementCourant(FenCorrecteurQt& fenetre) : maFenetre(fenetre) {}

protected:
    // Watches without consuming: the base class returns false, so the event goes on to its target.
    // Leave is a plain QEvent, so isInputEvent() alone would miss it.
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->isInputEvent() || evenement->type() == QEvent::Enter ||
            evenement->type() == QEvent::Leave)
            maFenetre.MetsTypeEvenementCourant(evenement->type());
        return QObject::eventFilter(objet, evenement);
    }

private:
    FenCorrecteurQt& maFenetre;
};

// Wheel and key events fall in the default case, so a bubble shown after one of them doesn't count
// as opened by the mouse.
bool EstEvenementSouris(int type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

// The text of the view as the controller wrote it: paragraph ends are carriage returns.
UniChaine VersTexteControleur(QString texte) {
    // One character replaces one character, so offsets in the result still match those of the
    // document.
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    return DepuisQString(texte);
}

// Red is in the low byte, the reverse of the usual RGB order: 0x00336699 gives red 0x99, green
// 0x66 and blue 0x33. Bits above the 24th are ignored.
QColor CouleurArchivee(int valeur) {
    // 0x00BBGGRR
    return QColor(valeur & 0xFF, (valeur >> 8) & 0xFF, (valeur >> 16) & 0xFF);
}

} // namespace

// A code other than 2, 3 or 4 falls back to the zero colour instead of failing, so AjouteTexte and
// ColoreTexte can pass their code unchecked.
QColor FenCorrecteurQt::CouleurDeCode(int code) {
    switch (code) {
    case 2:
        return QDtoNSColor(0x7d00, 0x7d00, 0x7d00);
    case 3:
        return QDtoNSColor(0xbbbb, 0xbbbb, 0xbbbb);
    case 4:
        return QDtoNSColor(0, 0, 0xffff);
    default:
        return QDtoNSColor(0, 0, 0);
    }
}

FenCorrecteurQt::FenCorrecteurQt(CtrlCorrecteurImpl* controleur)
    : FenCorrecteur(controleur), monCtrl(controleur) {
    // The other methods use monCtrl and monControleurCocoa without a test, so a window without a
    // controller must not come into being.
    if (!controleur)
        throw std::invalid_argument("fenêtre du correcteur sans contrôleur");
    monControleurCocoa = std::make_unique<FenCorrecteurCocoa>(controleur);
    // The lambdas below capture this raw pointer. The same object is the connections' context, so
    // Qt drops them when it is destroyed.
    FenCorrecteurCocoa* cocoa = monControleurCocoa.get();
    // The works commands of the window's toolbar open the dictionaries and guides on the corrector's
    // own text.
    QObject::connect(cocoa, &QuilZoomWindowController::dictionnairesDemandes, cocoa,
                     [cocoa](int panneau) { cocoa->doCmdDictionnaire(panneau); });
    QObject::connect(cocoa, &QuilZoomWindowController::guidesDemandes, cocoa,
                     [cocoa](int panneau) { cocoa->doCmdGuides(panneau); });
    // The filter holds a reference to this window and writes into it, so it must not outlive it.
    monFiltreEvenements = std::make_unique<FiltreEvenementCourant>(*this);
    cocoa->fenetreCorrecteur()->FiltreSesObjets(monFiltreEvenements.get());
    monMinuterieIndicateur = std::make_unique<QTimer>();
    monMinuterieIndicateur->setSingleShot(true);
    // Ends the indicator started by SelectionneTexte. The empty list removes every extra selection
    // of the view, so another use of extra selections would be wiped here too.
    QObject::connect(monMinuterieIndicateur.get(), &QTimer::timeout, cocoa, [this] {
        monIndicateur = {0, 0};
        monControleurCocoa->textView()->setExtraSelections({});
    });
}

FenCorrecteurQt::~FenCorrecteurQt() {
    // The controller deletes the bubble.
    maBulle = nullptr;
    // The timer and the filter both call back into this object, so they go first, while the
    // members they use still exist.
    monMinuterieIndicateur.reset();
    monFiltreEvenements.reset();
    // Hidden, not closed: a close would go back to the controller that deletes this window.
    monControleurCocoa->prendsControleur(nullptr);
    if (QMainWindow* fenetre = monControleurCocoa->fenetre(); fenetre && fenetre->isVisible())
        fenetre->hide();
    // The application object may no longer exist when the window is destroyed at the end of the
    // program.
    if (Appli* appli = Appli::DonneAppli())
        appli->RetireFenModule(this);
    monInscriptionQuitter.reset();
    // Last, because the steps above still go through it to reach the window.
    monControleurCocoa.reset();
}

void FenCorrecteurQt::InscritQuitter(std::shared_ptr<void> inscription, std::function<void(bool)> reponse) {
    // The shared_ptr<void> is an opaque handle: this class only keeps it alive, and the destructor
    // lets it go. A second call replaces both the handle and the callback.
    monInscriptionQuitter = std::move(inscription);
    maReponseQuitter = std::move(reponse);
}

// Gives the bounds of the highlighted selection while the indicator shows, and {0, 0} once its
// timer has fired.
std::pair<int, int> FenCorrecteurQt::DonneIndicateur() const {
    return monIndicateur;
}

// Skipped while the controller is processing, since underlines then come one after another and
// each would cause a refresh. Surligne and RetireSurlignage refresh the view directly and don't
// pass through this test.
void FenCorrecteurQt::RafraichisZones() {
    if (!monCtrl->EstTraitementEnCours())
        monControleurCocoa->textView()->rafraichisTrackingAreas();
}

// ---- Undo

void FenCorrecteurQt::CommenceGroupeUndo(const UniChaine& libelle) {
    monControleurCocoa->commenceGroupeUndo(VersQString(libelle));
}

// Operations belong between CommenceGroupeUndo and TermineGroupeUndo. The pointer is handed on and
// this class keeps no copy of it.
void FenCorrecteurQt::AjouteOperationUndo(OperationUndo* operation) {
    monControleurCocoa->ajouteOperationUndo(operation);
}

void FenCorrecteurQt::TermineGroupeUndo() {
    monControleurCocoa->termineGroupeUndo();
}

bool FenCorrecteurQt::PeutUndo() const {
    return monControleurCocoa->pileUndo()->canUndo();
}

bool FenCorrecteurQt::PeutRedo() const {
    return monControleurCocoa->pileUndo()->canRedo();
}

void FenCorrecteurQt::VideUndo() {
    monControleurCocoa->videUndo();
}

// ---- Quit

void FenCorrecteurQt::MetsOnVaQuitter(bool onVaQuitter) {
    // Cancelling the quit also forgets an answer already received. Starting one leaves that flag
    // as it is.
    monOnVaQuitter = onVaQuitter;
    if (!onVaQuitter)
        monOnVaQuitterRecu = false;
}

bool FenCorrecteurQt::FenetreDoitFermer() {
    // The decision is the controller's; the flag tells it whether the close is part of quitting
    // the application.
    return monCtrl->PeutFermerFenetre(monOnVaQuitter);
}

void FenCorrecteurQt::RepondsDemandeQuitter(bool quitter) {
    // An answer without a pending quit request is dropped, so the callback isn't called for an
    // ordinary close.
    if (!monOnVaQuitter)
        return;
    if (quitter) {
        monOnVaQuitterRecu = true;
    } else {
        monOnVaQuitter = false;
        monOnVaQuitterRecu = false;
    }
    // Called after the flags are set, so a callback that looks at this window sees the final
    // state.
    if (maReponseQuitter)
        maReponseQuitter(quitter);
}

// ---- Text

void FenCorrecteurQt::AjouteTexte(const UniChaine& texte, int couleur, int position) {
    monControleurCocoa->addText(VersQString(texte), CouleurDeCode(couleur), position);
}

// Removes [debut, fin). A negative or too large fin means the end of the text: with 100
// characters, (20, -1) removes 20 to 100. A start past the end gives an empty range, which removes
// nothing but still refreshes the view.
void FenCorrecteurQt::EffaceTexte(int debut, int fin) {
    const int longueur = static_cast<int>(DonneLongueur());
    if (fin < 0 || fin > longueur)
        fin = longueur;
    // Must follow the correction of fin: std::clamp requires its lower bound not to exceed its
    // upper one, and fin is now at least 0.
    debut = std::clamp(debut, 0, fin);
    monControleurCocoa->fenetre()->setUpdatesEnabled(false);
    monControleurCocoa->prendsPosDefilement();
    // Done before the removal, while the offsets still name the characters about to go.
    if (debut < fin)
        monControleurCocoa->EffaceAttributsTemporaires(debut, fin);
    QTextCursor curseur(monControleurCocoa->textView()->document());
    curseur.setPosition(debut);
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    curseur.removeSelectedText();
    monControleurCocoa->rafraichisTexte(true);
}

void FenCorrecteurQt::VideEditeur() {
    monControleurCocoa->videEditeur();
}

// Takes a length, not an end as its neighbours do. The end is computed from the start as given,
// then clamped: in a text of 50, (45, 10) colours 45 to 50, and (-5, 10) colours 0 to 5. A
// negative length gives an empty range.
void FenCorrecteurQt::ColoreTexte(int debut, int longueur, int couleur) {
    const int total = static_cast<int>(DonneLongueur());
    const int a = std::clamp(debut, 0, total);
    const int b = std::clamp(debut + longueur, a, total);
    QTextCursor curseur(monControleurCocoa->textView()->document());
    curseur.setPosition(a);
    curseur.setPosition(b, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(CouleurDeCode(couleur));
    // Merging changes the foreground alone; setting the format would lose bold, italics and the
    // other properties of the range.
    curseur.mergeCharFormat(format);
    monControleurCocoa->rafraichisTexte(true);
}

// Replaces [debut, fin) and gives the new text the colour of the first character replaced. With
// (10, 14) and a text of 6 characters, the colour is read from character 10 and applied to 10 to
// 16.
void FenCorrecteurQt::RemplaceTexte(int debut, int fin, const UniChaine& texte) {
    QTextDocument* document = monControleurCocoa->textView()->document();
    const int longueur = static_cast<int>(DonneLongueur());
    std::optional<QBrush> couleur;
    // Past the end there is no character to copy from: the optional stays empty and the
    // recolouring below is skipped.
    if (debut >= 0 && debut < longueur) {
        QTextCursor lecture(document);
        // charFormat() describes the character before the cursor, hence the + 1 to read the one at
        // debut.
        lecture.setPosition(debut + 1);
        couleur = lecture.charFormat().foreground();
    }
    const int a = std::clamp(debut, 0, longueur);
    const int b = std::clamp(fin, a, longueur);
    const QString nouveau = VersQString(texte);
    // The flag marks the edit as the controller's own, so it must surround the insertion and be
    // lowered straight after it.
    monControleurCocoa->setRemplacementParControleur(true);
    QTextCursor curseur(document);
    curseur.setPosition(a);
    curseur.setPosition(b, QTextCursor::KeepAnchor);
    // insertText replaces the selected range, so no separate removal is needed. With an empty
    // range it is a plain insertion at a.
    curseur.insertText(nouveau);
    monControleurCocoa->setRemplacementParControleur(false);
    if (couleur) {
        // A new cursor is needed to select the inserted text. Its end is capped because
        // setPosition refuses a position outside the document and would leave the selection empty.
        QTextCursor coloration(document);
        coloration.setPosition(a);
        coloration.setPosition(
            std::min(a + static_cast<int>(nouveau.size()), static_cast<int>(DonneLongueur())),
            QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(*couleur);
        coloration.mergeCharFormat(format);
    }
    monControleurCocoa->rafraichisTexte(true);
}

unsigned FenCorrecteurQt::DonneLongueur() const {
    // Unsigned here, but the callers cast it to int before comparing, because the positions they
    // receive may be negative.
    return monControleurCocoa->textView()->longueur();
}

// toRawText() keeps non-breaking spaces and the paragraph separators, which toPlainText() would
// convert; only the separators are then translated. The cut to DonneLongueur() keeps the result in
// step with the offsets used elsewhere.
UniChaine FenCorrecteurQt::DonneTexte() const {
    return VersTexteControleur(
        monControleurCocoa->textView()->document()->toRawText().left(static_cast<int>(DonneLongueur())));
}

// Out of range bounds are brought back into the text: with 10 characters, (8, 20) reads 8 to 10. A
// reversed range gives an empty string, since the end can't go below the start.
UniChaine FenCorrecteurQt::DonneSousChaine(int debut, int fin) const {
    const int longueur = static_cast<int>(DonneLongueur());
    const int a = std::clamp(debut, 0, longueur);
    const int b = std::clamp(fin, a, longueur);
    if (a == b)
        return UniChaine();
    // Only the range is read: a book's whole text is not built for a few words of it.
    QTextCursor curseur(monControleurCocoa->textView()->document());
    curseur.setPosition(a);
    curseur.setPosition(b, QTextCursor::KeepAnchor);
    return VersTexteControleur(curseur.selectedText());
}

UniChaine FenCorrecteurQt::DonneTexteSelectionne() const {
    int debut = 0, fin = 0;
    DonneSelection(debut, fin);
    return DonneSousChaine(debut, fin);
}

void FenCorrecteurQt::MetsFocusSurTexte() {
    monControleurCocoa->textView()->setFocus();
}

void FenCorrecteurQt::MetsEditable(bool editable) {
    QuilCorrTextView* vue = monControleurCocoa->textView();
    vue->setReadOnly(!editable);
    vue->setUndoRedoEnabled(editable);
}

// ---- Selection and scrolling

void FenCorrecteurQt::DonneSelection(int& debut, int& fin) const {
    // Start and end are in ascending order even when the user selected backwards, so callers
    // needn't sort them.
    const QTextCursor curseur = monControleurCocoa->textView()->textCursor();
    debut = curseur.selectionStart();
    fin = curseur.selectionEnd();
}

// Selects first, then scrolls, to the separate range when avecPlage is set and otherwise to the
// selection. plageDebut and plageFin are ignored without both defiler and avecPlage.
void FenCorrecteurQt::SelectionneTexte(int debut, int fin, bool defiler, bool auMilieu, bool avecPlage,
                                       int plageDebut, int plageFin, bool indicateur) {
    QuilCorrTextView* vue = monControleurCocoa->textView();
    vue->setSelectedRange(debut, fin);
    if (defiler) {
        if (avecPlage)
            DefileJusqua(plageDebut, plageFin, auMilieu);
        else
            DefileJusqua(debut, fin, auMilieu);
    }
    if (indicateur) {
        // A brief highlight over the selection.
        const QTextCursor selection = vue->textCursor();
        QTextEdit::ExtraSelection indication;
        indication.cursor = selection;
        indication.format.setBackground(QColor(255, 230, 0));
        vue->setExtraSelections({indication});
        // Read back from the view's cursor rather than from the arguments, so it describes what is
        // really selected.
        monIndicateur = {selection.selectionStart(), selection.selectionEnd()};
        // Starting a running timer restarts it, so an indicator shown 600 ms after another still
        // gets its full 1000 ms.
        monMinuterieIndicateur->start(kDureeIndicateurMs);
    }
}

void FenCorrecteurQt::DeselectionneTexte() {
    monControleurCocoa->textView()->setSelectedRange(0, 0);
}

void FenCorrecteurQt::DefileJusqua(int debut, int fin, bool auMilieu) {
    monControleurCocoa->scrolleJusqua(debut, fin, auMilieu);
}

void FenCorrecteurQt::DefileJusquaSelection(bool auMilieu) {
    int debut = 0, fin = 0;
    DonneSelection(debut, fin);
    monControleurCocoa->scrolleJusqua(debut, fin, auMilieu);
}

// ---- Underlines, highlights, separators and margin markers

Souligne* FenCorrecteurQt::CreeSouligne(InfoDetect* conteneur, int premier, int dernier) {
    // The caller receives the only pointer to the new object; this class doesn't keep it.
    return new SouligneCocoa(conteneur, premier, dernier);
}

void FenCorrecteurQt::AfficheSouligne(Souligne& souligne, int debut, int fin) {
    // Rejected rather than clamped: in a text of 20 characters, 18 to 21 draws nothing at all. A
    // stale range thus doesn't underline part of a word.
    if (debut >= fin || fin > static_cast<int>(DonneLongueur()))
        return;
    monControleurCocoa->AfficheSouligne(souligne, debut, fin);
    RafraichisZones();
}

void FenCorrecteurQt::AfficheSoulignePosition(Souligne& souligne, int position) {
    // The underline covers one character, so the last position accepted is the length minus one.
    AfficheSouligne(souligne, position, position + 1);
}

void FenCorrecteurQt::EffaceAttributsTemporaires(int debut, int fin) {
    if (debut >= fin || fin > static_cast<int>(DonneLongueur()))
        return;
    monControleurCocoa->EffaceAttributsTemporaires(debut, fin);
    RafraichisZones();
}

// A hover waiting for its delay names an underline or a highlight of the text about to be rebuilt.
void FenCorrecteurQt::InvalideVieuxSoulignes() {
    monControleurCocoa->invalideVieuxSoulignes();
}

// The colour comes from the first source available: the explicit rgb triplet, the prism's own
// colour, light grey when printing in black and white, then the preferences. fondSeul paints the
// background without recording the prism and range behind it.
void FenCorrecteurQt::Surligne(int debut, int fin, bool secondaire, const Prisme* filtre,
                               const std::uint8_t* rgb, bool fondSeul) {
    QColor couleur;
    bool specifiee = true;
    const Appli* appli = Appli::DonneAppli();
    const Prefs* prefs = appli ? appli->DonnePrefs() : nullptr;
    if (rgb) {
        couleur = QColor(rgb[0], rgb[1], rgb[2]);
    } else if (filtre && filtre->ACouleur()) {
        couleur = CouleurArchivee(static_cast<int>(filtre->DonneCouleur()));
    } else if (monControleurCocoa->etatImpression() && FenCorrecteurCocoa::imprimeSurlignesNoirBlanc()) {
        couleur = QColor(Qt::lightGray);
    } else if (prefs) {
        couleur = CouleurArchivee(prefs->DonneCouleurSurlignes(!secondaire));
        // Only a main highlight coloured from the preferences is marked as not specified; in the
        // other branches the flag stays true.
        specifiee = secondaire;
    }
    // couleur starts out invalid, so this also covers the case where no source gave one, such as
    // an application without preferences.
    if (!couleur.isValid())
        return;
    AttributsTemporaires attributs;
    attributs.presents = AttributsTemporaires::kFond;
    attributs.fond = couleur;
    if (!fondSeul) {
        attributs.presents |= AttributsTemporaires::kObjetFiltre | AttributsTemporaires::kObjetPos |
                              AttributsTemporaires::kCouleurSurligneSpecifiee;
        attributs.filtre = filtre;
        attributs.pos = {debut, fin};
        attributs.couleurSurligneSpecifiee = specifiee;
    }
    monControleurCocoa->layoutManager()->addTemporaryAttributes(attributs, {debut, fin});
    monControleurCocoa->textView()->rafraichisTrackingAreas();
}

void FenCorrecteurQt::RetireSurlignage(int debut, int fin) {
    // A start of -1 stands for the whole text, and fin is then ignored. Only the background
    // attribute is named in the removal.
    if (debut == -1) {
        debut = 0;
        fin = static_cast<int>(DonneLongueur());
    }
    monControleurCocoa->layoutManager()->removeTemporaryAttribute(AttributsTemporaires::kFond, {debut, fin});
    monControleurCocoa->textView()->rafraichisTrackingAreas();
}

Separateur* FenCorrecteurQt::CreeSeparateur() {
    return new SeparateurCocoa(monControleurCocoa->textView());
}

// The separator takes a character of the text: an edit that is neither vetted nor undoable.
void FenCorrecteurQt::AfficheSeparateur(Separateur* separateur, int position) {
    // A null pointer or another kind of separator is ignored.
    auto* cocoa = dynamic_cast<SeparateurCocoa*>(separateur);
    if (!cocoa)
        return;
    QuilCorrTextView* vue = monControleurCocoa->textView();
    const double largeur = vue ? vue->viewport()->width() : 0;
    monControleurCocoa->setRemplacementParControleur(true);
    // The former state is put back instead of plain true, because MetsEditable turns undo off for
    // a read-only text.
    const bool annulable = vue->isUndoRedoEnabled();
    vue->document()->setUndoRedoEnabled(false);
    cocoa->Affiche(position, largeur, 3);
    vue->document()->setUndoRedoEnabled(annulable);
    monControleurCocoa->setRemplacementParControleur(false);
}

void FenCorrecteurQt::AjouteMarqueur(Marqueur* marqueur) {
    monControleurCocoa->ajouteMarqueur(marqueur);
}

void FenCorrecteurQt::SelectionneMarqueurs(const std::vector<Marqueur*>& marqueurs) {
    monControleurCocoa->selectionneMarqueurs(marqueurs);
}

IFenCorrecteur::Empan FenCorrecteurQt::DonneEmpanCaracteresSelonY(Empan hauteurs) const {
    return monControleurCocoa->donneEmpanCaracteresSelonY(hauteurs);
}

IFenCorrecteur::Empan FenCorrecteurQt::DonneEmpanCaracteresVisibles() const {
    return monControleurCocoa->donneEmpanCaracteresVisibles();
}

IFenCorrecteur::Empan
FenCorrecteurQt::DonneEmpanVerticalImage(const SelectionEtiquetteMarqueur& etiquette) const {
    // Only the label's first character counts for finding its image.
    return monControleurCocoa->donneEmpanVerticalImage(etiquette.premierCaractere);
}

IFenCorrecteur::Empan FenCorrecteurQt::DonneEmpanVerticalLigne(int position) const {
    return monControleurCocoa->donneEmpanVerticalLigne(position);
}

// ---- Bubble and detailed analysis

Tooltip* FenCorrecteurQt::CreeTooltip() {
    Tooltip* bulle = monControleurCocoa->CreeTooltip();
    // A typed view of the bubble, not ownership. If the cast fails it is null, and AfficheTooltip
    // then does nothing.
    maBulle = dynamic_cast<TooltipCocoa*>(bulle);
    return bulle;
}

// Places the bubble under its range, or hides it when it has no content or its range is out of
// view. With defiler, an out of view range is first scrolled to and tested again.
void FenCorrecteurQt::AfficheTooltip(bool defiler) {
    if (!maBulle)
        return;
    FenCorrecteurCocoa& cocoa = *monControleurCocoa;
    QuilCorrTextView* vue = cocoa.textView();
    bool visible = false;
    QRectF rectangle;
    if (maBulle->DonneContenu() != 0) {
        // Sets rectangle as well as returning the visibility. The test takes the middle of the
        // left edge of the first rectangle, so a range whose start is scrolled away counts as
        // hidden even if its later lines show.
        const auto teste = [&] {
            const std::vector<QRectF> rectangles =
                cocoa.rectArrayForCharacterRange(maBulle->DonneDebut(), maBulle->DonneFin());
            if (rectangles.empty())
                return false;
            rectangle = rectangles.front();
            const QPointF point(rectangle.x(), rectangle.y() + rectangle.height() / 2);
            if (!vue->visibleRect().contains(point))
                return false;
            // A range wrapped over several lines has several rectangles; a bubble anchored to the
            // mouse goes under the one being pointed at, or the first if none contains the
            // pointer.
            if (maBulle->EstAncreeSouris()) {
                for (const QRectF& r : rectangles)
                    if (r.contains(vue->pointSourisTT())) {
                        rectangle = r;
                        break;
                    }
            }
            return true;
        };
        visible = teste();
        if (!visible && defiler) {
            DefileJusqua(maBulle->DonneDebut(), maBulle->DonneFin(), false);
            // Tested afresh because scrolling moves the visible area that the first test used.
            visible = teste();
        }
    }
    if (visible) {
        // View coordinates are the document's: into the viewport, then the window.
        const QPointF dansVue(rectangle.x() + 1, rectangle.y() + std::rint(1.2 * rectangle.height()));
        // With a rectangle at y 100 and 20 high, the bubble's point is at 100 + 24 = 124; if the
        // view is scrolled by 60, that is 64 in the viewport.
        const QPointF dansViewport = dansVue - vue->visibleRect().topLeft();
        const QPoint dansFenetre = vue->viewport()->mapTo(cocoa.fenetre(), dansViewport.toPoint());
        maBulle->Affiche(dansFenetre.x(), dansFenetre.y());
        // With the selection-only setting, the mark of a mouse opening is left as it was.
        if (FenCorrecteurCocoa::delaiTooltip() != kDelaiTooltipSurSelection) {
            const bool controle = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
            maBulle->MetsOuverteParSouris(EstEvenementSouris(monTypeEvenementCourant) && !controle);
        }
    } else {
        maBulle->Cache();
        // A bubble opened by the mouse loses its content and won't come back by itself. Any other
        // keeps it, so a later call can show it again once its range is visible.
        if (maBulle->EstOuverteParSouris())
            maBulle->MetsContenu(0);
    }
    // Reached whether the bubble was shown or hidden, since the state of the commands is adjusted
    // after both.
    monCtrl->AjusteCommandes();
}

FenAnaDet* FenCorrecteurQt::CreeFenAnaDet() {
    return new FenAnaDetCocoa();
}

// ---- List of detections

void FenCorrecteurQt::RafraichisListeDetections() {
    // The list may be absent; this method and the ones below then do nothing.
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->rafraichisListeDetections();
}

void FenCorrecteurQt::SelectionneDetectionDansListe(ElementLDD* element, bool ouvreFermeParent) {
    if (!element) {
        // The selection shows again in the system's colours.
        QuilCorrTextView* vue = monControleurCocoa->textView();
        // Works on a copy of the view's palette and replaces two brushes, so its other colours are
        // kept. The null element still goes on to the list below.
        QPalette couleurs = vue->palette();
        const QPalette defaut = QApplication::palette(vue);
        couleurs.setBrush(QPalette::Highlight, defaut.brush(QPalette::Highlight));
        couleurs.setBrush(QPalette::HighlightedText, defaut.brush(QPalette::HighlightedText));
        vue->setPalette(couleurs);
    }
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->selectionneDetectionDansListe(element, ouvreFermeParent);
}

void FenCorrecteurQt::DeselectionneDetectionDansListe(ElementLDD* element) {
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->deselectionneDetectionDansListe(element);
}

void FenCorrecteurQt::DonneDetectionsSelectionnees(std::vector<ElementLDD*>& elements) const {
    // Without a list, elements is left exactly as the caller passed it.
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->donneDetectionsSelectionnees(elements);
}

void FenCorrecteurQt::CentreSelectionDansListe() {
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->centreSelectionDansListe();
}

void FenCorrecteurQt::InitScrollListe(bool initialise) {
    if (DetectionsView* liste = monControleurCocoa->detectionsView(); liste && initialise)
        liste->initScroll();
}

void FenCorrecteurQt::NavigueDansListe(int sens) {
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->navigueDansListe(sens);
}

bool FenCorrecteurQt::FocusEstDansListe() const {
    const auto* liste = dynamic_cast<const QWidget*>(monControleurCocoa->detectionsView());
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf() is false for the widget itself, hence the separate equality test; the focus
    // may also be on a child of the list.
    return liste && focus && (focus == liste || liste->isAncestorOf(focus));
}

void FenCorrecteurQt::ChangeDeModeDetections(int mode) {
    monControleurCocoa->changeDeModeDetections(mode);
}

void FenCorrecteurQt::CommenceDetectionsMultiples(CorrDetectionsMultiples* traitement) {
    monControleurCocoa->commenceDetectionsMultiples(traitement);
}

// ---- Prisms: the focus stays where it was.

void FenCorrecteurQt::SelectionneLignePrisme(const Prisme* prisme) {
    // A QPointer becomes null if its widget is destroyed during the call, which a plain pointer
    // would not show. The same holds in AffichePrismeRepartition.
    QPointer<QWidget> focus = QApplication::focusWidget();
    monControleurCocoa->selectionneLignePrisme(prisme);
    if (focus)
        focus->setFocus();
}

void FenCorrecteurQt::AffichePrismeRepartition(const Prisme* prisme) {
    QPointer<QWidget> focus = QApplication::focusWidget();
    monControleurCocoa->affichePrismeRepartition(prisme);
    if (focus)
        focus->setFocus();
}

void FenCorrecteurQt::AjusteListeDesPrismes() {
    monControleurCocoa->ajusteListeDesPrismes();
}

void FenCorrecteurQt::RafraichirArborescencePrisme() {
    monControleurCocoa->rafraichirArborescencePrisme();
}

void FenCorrecteurQt::RafraichisStatsListePrisme() {
    monControleurCocoa->rafraichisStatsListePrisme();
}

bool FenCorrecteurQt::FocusEstDansPanneauPrisme() const {
    return monControleurCocoa->focusEstDansPanneauPrisme();
}

// ---- Window

void FenCorrecteurQt::AfficheAuPremierPlan() {
    QMainWindow* fenetre = monControleurCocoa->fenetre();
    // Shown first, because raising and activating have no useful effect on a hidden window.
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void FenCorrecteurQt::AfficheTitre(const UniChaine& texte) {
    monControleurCocoa->afficheTitre(VersQString(texte));
}

void FenCorrecteurQt::AfficheStatsLocales(const UniChaine& texte) {
    monControleurCocoa->afficheStatsLocales(VersQString(texte));
}

void FenCorrecteurQt::ActiveImpression() {
    monControleurCocoa->setImpressionActive(true);
}

void FenCorrecteurQt::DesactiveImpression() {
    monControleurCocoa->setImpressionActive(false);
}

bool FenCorrecteurQt::EstVisible() const {
    return monControleurCocoa->fenetre()->isVisible();
}

void FenCorrecteurQt::PrepareDestructionMalpropre() {
    if (DetectionsView* liste = monControleurCocoa->detectionsView())
        liste->preparationEnCasDeDestructionMalpropre();
    monControleurCocoa->fenetre()->hide();
}

void FenCorrecteurQt::MetsActifs(std::uint64_t masque) {
    monControleurCocoa->setActifs(masque);
}

// The key presses the toolbar's button, so that its feedback and undo label are those of a click.
void FenCorrecteurQt::SimuleClicSurBouton(std::uint64_t commande) {
    monControleurCocoa->simuleClicSurBouton(commande);
}

void FenCorrecteurQt::AjusteLargeurBarreEtat() {
    monControleurCocoa->ajusteLargeurBarreEtat();
}

void FenCorrecteurQt::RafraichirAffichage() {
    monControleurCocoa->rafraichirAffichage();
}

void FenCorrecteurQt::RafraichisToi() {
    monControleurCocoa->rafraichisToi();
}

// ---- Contextual bar

void FenCorrecteurQt::AfficheBarreQuilOups() {
    monControleurCocoa->barreContextuelle()->afficherBarreQuilOups(true);
}

void FenCorrecteurQt::AjusteInfosTexteur() {
    monControleurCocoa->barreContextuelle()->ajusteInfosTexteur();
}

void FenCorrecteurQt::AjusteChampsLangue() {
    monControleurCocoa->barreContextuelle()->ajusteChampsLangue();
}

// The details panel's language toggle: shown while the displayed prism has several languages.
void FenCorrecteurQt::AjusteBoutonsLangue(bool drapeau, int langue) {
    if (PanneauDetailsView* details = monControleurCocoa->panneauDetailsView())
        details->ajusteBoutonsLangue(drapeau, static_cast<eLangue>(langue));
}

void FenCorrecteurQt::AjusteBoutonsReglRapide() {
    monControleurCocoa->barreContextuelle()->ajusteBoutonsReglRapide();
}

void FenCorrecteurQt::MetsChoixReglages(unsigned short choix) {
    monControleurCocoa->barreContextuelle()->setChoixReglages(choix);
}

void FenCorrecteurQt::MetsReglRapideAlertes() {
    monControleurCocoa->barreContextuelle()->setReglRapideAlertes();
}

// ---- Module window

QWidget* FenCorrecteurQt::DonneFenetre() const {
    QMainWindow* fenetre = monControleurCocoa->fenetre();
    // Null while the window is hidden, so callers must test the result even though the window
    // object exists.
    return fenetre && fenetre->isVisible() ? fenetre : nullptr;
}

bool FenCorrecteurQt::EstFenetrePrincipale() const {
    return monControleurCocoa->fenetre()->isActiveWindow();
}

void FenCorrecteurQt::AjustePolice() {
    const Appli* appli = Appli::DonneAppli();
    // Without an application or preferences the view keeps its current font.
    if (!appli || !appli->DonnePrefs())
        return;
    const Prefs& prefs = *appli->DonnePrefs();
    // The view scales the base font by its text-size factor.
    monControleurCocoa->textView()->MetsPoliceBase(VersQString(prefs.DonneNomPolice(4)),
                                                   prefs.DonneTaillePolice(4));
    // The new font moves the lines, so the bubble has to be placed again. Passing true lets the
    // view scroll if its range is no longer visible.
    AfficheTooltip(true);
}
