// The style bar of the list of detections: the tabs of the three style panels with their counts, the
// separators that mark the selected tab, and the settings pane of the panel's options that slides
// open and closed under its handle, with the button that shows counts or percentages.

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/panneaux/DetectionsView.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/Prisme.h"
#include "preferences/ConteneurOngletsStyle.h"
#include "vitrane/DCBoutonLangue.h"
#include "vitrane/ImagesNommees.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The tabs' fonts, from the smallest to the largest that fits.
constexpr int kTaillePoliceMinimale = 10;
constexpr int kTaillePoliceMaximale = 12;

// Passed with each tab name to the translation. The tabs and their tooltips must use the same
// context, or the same word could be translated in two ways.
constexpr const char* kContexteSection = "Section dans la liste des détections";

// The first settings pane shown in the process opens by itself, once.
bool gReglagesDejaOuverts = false;

QColor CouleurSelection() {
    return QColor(57, 126, 185);
}
QColor CouleurSeparation() {
    return QColor(209, 212, 215);
}

QWidget* CreeSeparateur(const char* nom) {
    auto* separateur = new QWidget;
    separateur->setObjectName(QLatin1String(nom));
    separateur->setFixedWidth(1);
    // A plain QWidget does not paint its palette's background by itself; without this the colour
    // set by ColorieSeparateur would not show.
    separateur->setAutoFillBackground(true);
    return separateur;
}

// The palette is copied, changed and set again, since the widget gives it out read-only.
// CouleurSeparateur reads the colour back from the same role.
void ColorieSeparateur(QWidget* separateur, const QColor& couleur) {
    QPalette palette = separateur->palette();
    palette.setColor(QPalette::Window, couleur);
    separateur->setPalette(palette);
}

// Gives the tab's translated name followed by its count: "Tournures" with 3 detections reads
// "Tournures (3)" where the name is left untranslated.
QString TexteInfobulle(const char* nom, int nombre) {
    return VersQString(
        sdd::Remplis(_Tr("{1} ({2})"), {_Tr(nom, kContexteSection),
                                        UniChaine::DonneNombreFormatay(static_cast<long long>(nombre))}));
}

QString TexteInfobulleEnPourcentage() {
    return VersQString(_Tr("Afficher les résultats en pourcentage"));
}

} // namespace

// Builds every widget of the bar, with the pane closed and hidden; the refresh and adjustment
// methods below show what is needed. The layout of maPlaceBarreStyle must already exist and be a
// QVBoxLayout, because the cast does not check it.
void DetectionsView::construisBarreStyle() {
    auto* disposition = static_cast<QVBoxLayout*>(maPlaceBarreStyle->layout());
    disposition->setSpacing(0);

    // The tabs, with a separator between each two.
    monGroupeBoutons = new ConteneurOngletsStyle;
    monGroupeBoutons->setObjectName(QStringLiteral("groupeBoutons"));
    auto* rangee = new QHBoxLayout(monGroupeBoutons);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    // Each tab passes itself to changePanneauStyle, which finds the panel's number from the button
    // it receives.
    auto creeBouton = [this](const char* nom, const char* objet) {
        auto* bouton = new DCBoutonLangue(VersQString(_Tr(nom, kContexteSection)));
        bouton->setObjectName(QLatin1String(objet));
        connect(bouton, &QAbstractButton::clicked, this, [this, bouton] { changePanneauStyle(bouton); });
        return bouton;
    };
    monBoutonRepetitions = creeBouton("Répétitions", "boutonRepetitions");
    monBoutonTournures = creeBouton("Tournures", "boutonTournures");
    monBoutonVocabulaire = creeBouton("Vocabulaire", "boutonVocabulaire");
    monSeparateurRepetitionsTournures = CreeSeparateur("separateurRepetitionsTournures");
    monSeparateurTournuresVocabulaire = CreeSeparateur("separateurTournuresVocabulaire");
    // The tabs share the width through their equal stretch, while the separators, without stretch,
    // keep their single pixel.
    rangee->addWidget(monBoutonRepetitions, 1);
    rangee->addWidget(monSeparateurRepetitionsTournures);
    rangee->addWidget(monBoutonTournures, 1);
    rangee->addWidget(monSeparateurTournuresVocabulaire);
    rangee->addWidget(monBoutonVocabulaire, 1);
    monGroupeBoutons->setTaillePoliceMinimale(kTaillePoliceMinimale);
    monGroupeBoutons->setTaillePoliceMaximale(kTaillePoliceMaximale);
    disposition->addWidget(monGroupeBoutons);

    // The pane: the settings on top, then the handle with the "%" button at its right.
    monConteneurReglages = new QWidget;
    monConteneurReglages->setObjectName(QStringLiteral("conteneurReglages"));
    auto* pile = new QVBoxLayout(monConteneurReglages);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    monConteneurVuePrefs = new QWidget;
    monConteneurVuePrefs->setObjectName(QStringLiteral("conteneurVuePrefs"));
    auto* contenu = new QVBoxLayout(monConteneurVuePrefs);
    // Top edge pinned, bottom free: the pane's height cuts the settings from below as it slides.
    contenu->setContentsMargins(0, 0, 0, 0);
    contenu->setAlignment(Qt::AlignTop);
    monConteneurVuePrefs->setFixedHeight(0);
    pile->addWidget(monConteneurVuePrefs);

    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(4, 0, 4, 0);
    monImageViewPoignee = new QToolButton;
    monImageViewPoignee->setObjectName(QStringLiteral("imageViewPoignee"));
    monImageViewPoignee->setAutoRaise(true);
    // A click on the handle leaves the keyboard focus where it was.
    monImageViewPoignee->setFocusPolicy(Qt::NoFocus);
    // The image's name is kept beside the icon and must change with it. This is the image of the
    // closed pane; termineAjustementVuePrefs switches between the two.
    monNomImagePoignee = QStringLiteral("PoigneeHaut");
    monImageViewPoignee->setIcon(QIcon(DonneImageNommee(monNomImagePoignee)));
    monImageViewPoignee->setIconSize(DonneImageNommee(monNomImagePoignee).size());
    connect(monImageViewPoignee, &QToolButton::clicked, this, [this] { toggleAffichageConteneurVuePrefs(); });
    monBoutonPourcentage = new QToolButton;
    monBoutonPourcentage->setObjectName(QStringLiteral("boutonPourcentage"));
    monBoutonPourcentage->setText(QStringLiteral("%"));
    monBoutonPourcentage->setCheckable(true);
    monBoutonPourcentage->setAutoRaise(true);
    monBoutonPourcentage->setToolTip(TexteInfobulleEnPourcentage());
    // Hidden as long as the pane is closed; termineAjustementVuePrefs shows it.
    monBoutonPourcentage->hide();
    connect(monBoutonPourcentage, &QToolButton::clicked, this, [this] { basculePourcentage(); });
    // The stretches on both sides centre the handle in the room that the "%" button leaves.
    bas->addStretch(1);
    bas->addWidget(monImageViewPoignee);
    bas->addStretch(1);
    bas->addWidget(monBoutonPourcentage);
    pile->addLayout(bas);
    monConteneurReglages->hide();
    disposition->addWidget(monConteneurReglages);

    monDelaiFermetureReglages = new QTimer(this);
    monDelaiFermetureReglages->setSingleShot(true);
    monDelaiFermetureReglages->setInterval(kDelaiFermetureReglagesMs);
    connect(monDelaiFermetureReglages, &QTimer::timeout, this,
            [this] { toggleAffichageConteneurVuePrefs(); });
}

// The flag is shared by the whole process: once cleared, the next settings pane created may open
// by itself again, in whichever view it is.
void DetectionsView::oublieOuvertureUniqueReglages() {
    gReglagesDejaOuverts = false;
}

// A null separator gives an invalid colour.
QColor DetectionsView::CouleurSeparateur(const QWidget* separateur) {
    return separateur ? separateur->palette().color(QPalette::Window) : QColor();
}

// The flag is set first, since ajusteAffichageConteneurReglages reads it. No settings are created
// here: they come with the next rafraichisBarreStyle made while the bar is shown.
void DetectionsView::setAfficherBarreStyle(bool afficher) {
    monAfficherBarreStyle = afficher;
    maPrioriteMargeBarreStyle = afficher ? kPrioriteHaute : kPrioriteBasse;
    monGroupeBoutons->setVisible(afficher);
    maPlaceBarreStyle->setVisible(maPrioriteMargeBarreStyle == kPrioriteHaute);
    ajusteAffichageConteneurReglages();
    ajusteAffichageConteneurVuePrefsAnimated(false);
}

// The panels are numbered 0 for Répétitions, 1 for Tournures and 2 for Vocabulaire, as in
// changePanneauStyle. Panel 1 lies between the two separators and colours both; panel 0 colours
// only the first and panel 2 only the second.
void DetectionsView::ajusteBoutonsStyle(int panneau) {
    monBoutonVocabulaire->setChecked(panneau == 2);
    monBoutonTournures->setChecked(panneau == 1);
    monBoutonRepetitions->setChecked(panneau == 0);
    // A separator is blue where it borders the selected tab.
    ColorieSeparateur(monSeparateurRepetitionsTournures,
                      panneau == 2 ? CouleurSeparation() : CouleurSelection());
    ColorieSeparateur(monSeparateurTournuresVocabulaire,
                      panneau == 0 ? CouleurSeparation() : CouleurSelection());
}

// Brings the tabs up to date with the controller, then the settings pane if the bar is shown. The
// settings are rebuilt only when the panel's options are no longer those of the context.
void DetectionsView::rafraichisBarreStyle() {
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (!controleur || monDemantelement)
        return;
    const int panneau = controleur->DonnePanneauStyle();
    ajusteBoutonsStyle(panneau);

    int vocabulaire = 0, tournures = 0, repetitions = 0;
    controleur->DonneNombresDetectionsStyle(vocabulaire, tournures, repetitions);
    // A tab without detections is dimmed but not disabled here, so its panel can still be chosen.
    monBoutonVocabulaire->setEstAttenuay(vocabulaire == 0);
    monBoutonTournures->setEstAttenuay(tournures == 0);
    monBoutonRepetitions->setEstAttenuay(repetitions == 0);
    monBoutonVocabulaire->setToolTip(TexteInfobulle("Vocabulaire", vocabulaire));
    monBoutonTournures->setToolTip(TexteInfobulle("Tournures", tournures));
    monBoutonRepetitions->setToolTip(TexteInfobulle("Répétitions", repetitions));

    if (!monAfficherBarreStyle)
        return;
    // The context is created at the first refresh with the bar shown, then kept. The preferred
    // language is set at that moment only.
    if (!monContexteReglages) {
        monContexteReglages = ContexteReglagesStyle::contexteAvecCtrl(controleur);
        monContexteReglages->setLanguePreferee(controleur->DonneLanguePrincipale());
    }
    Reglage* options = Prisme::PanneauOptionsStyle(panneau);
    // Same options as before: the view stays in place and only its state is refreshed, so an open
    // pane does not fold at each refresh.
    if (options == monContexteReglages->panneau()) {
        if (monVcReglages)
            monVcReglages->rafraichirEtatReglages(false, false);
    } else {
        // The old settings go with their controller.
        for (QWidget* vue : monConteneurVuePrefs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete vue;
        // The context lets go of the controller before it is destroyed, so that it does not keep a
        // pointer to a dead object.
        monContexteReglages->setVc(nullptr);
        monVcReglages.reset();
        // The context must have its new panel before creeVcReglages builds a controller from it.
        monContexteReglages->setPanneau(options);
        if (options) {
            // During an analysis the pane does not open by itself and the flag stays down, which
            // leaves the opening to a later change of panel.
            if (!gReglagesDejaOuverts && !controleur->AnalyseEnCours()) {
                gReglagesDejaOuverts = true;
                monAfficherVuePrefs = true;
                monDelaiFermetureReglages->start();
            }
            monVcReglages = creeVcReglages(*monContexteReglages);
            monVcReglages->setDelegate(monContexteReglages.get());
            monVcReglages->setLayoutDelegate(layoutDelegate());
            monContexteReglages->setVc(monVcReglages.get());
            // The layout makes the view a child of the container, which is where the loop above
            // finds it when the panel changes.
            if (QWidget* vue = monVcReglages->view())
                monConteneurVuePrefs->layout()->addWidget(vue);
            ajusteAffichageConteneurVuePrefsAnimated(false);
        } else {
            // Without a view, ajusteAffichageConteneurVuePrefsAnimated returns before it touches
            // the height, so the pane is closed by hand.
            maHauteurConteneurVuePrefs = 0;
            monConteneurVuePrefs->setFixedHeight(0);
        }
    }
    // Comes last because it looks at the settings controller and its view, which may just have
    // been replaced.
    ajusteAffichageConteneurReglages();
}

std::unique_ptr<VuePreferenceViewController> DetectionsView::creeVcReglages(ContexteReglagesStyle& contexte) {
    return VuePreferenceViewController::vuePreferenceAvecContexte(contexte);
}

// Any sender other than the two tested counts as Répétitions, panel 0.
void DetectionsView::changePanneauStyle(QObject* emetteur) {
    const int panneau = emetteur == monBoutonVocabulaire ? 2 : emetteur == monBoutonTournures ? 1 : 0;
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    if (!controleur)
        return;
    controleur->ChangePanneauStyle(panneau);
    // The click toggled the tab; the rebuild sets every tab again, and until then the tabs show the
    // controller's panel.
    ajusteBoutonsStyle(controleur->DonnePanneauStyle());
}

// Reached from the handle and from the timer. The wanted state changes at once; the handle's image
// follows when the slide ends.
void DetectionsView::toggleAffichageConteneurVuePrefs() {
    monAfficherVuePrefs = !monAfficherVuePrefs;
    ajusteAffichageConteneurVuePrefsAnimated(true);
}

void DetectionsView::basculePourcentage() {
    if (CtrlCorrecteurImpl* controleur = ctrlCorrecteur())
        controleur->BasculePourcentage();
    // A checkable button has already changed state when clicked is emitted. The tooltip announces
    // what the next click will do: with percentages shown, it offers the counts.
    monBoutonPourcentage->setToolTip(monBoutonPourcentage->isChecked()
                                         ? VersQString(_Tr("Afficher les résultats en nombre d’occurrences"))
                                         : TexteInfobulleEnPourcentage());
}

// Creates the default delegate on first need, through the setter so that it too receives the
// callback that adjusts the pane.
ReglagesContextuelLayoutDelegate* DetectionsView::layoutDelegate() {
    if (!monLayoutDelegate)
        setLayoutDelegate(std::make_unique<ReglagesContextuelLayoutDelegate>());
    return monLayoutDelegate.get();
}

// Takes ownership, and the previous delegate is destroyed here. Null is accepted: layoutDelegate
// then makes a default one when next asked.
void DetectionsView::setLayoutDelegate(std::unique_ptr<ReglagesContextuelLayoutDelegate> delegate) {
    monLayoutDelegate = std::move(delegate);
    if (monLayoutDelegate)
        monLayoutDelegate->MetsRedisposition([this] { ajusteAffichageConteneurVuePrefsAnimated(false); });
    // The settings controller holds a plain pointer, so it has to be given the new delegate.
    if (monVcReglages)
        monVcReglages->setLayoutDelegate(monLayoutDelegate.get());
}

void DetectionsView::ajusteAffichageConteneurReglages() {
    // A panel whose settings make no view is shown as a panel without settings: no pane, no handle.
    const bool sousReglages = monAfficherBarreStyle && monContexteReglages &&
                              monContexteReglages->panneau() && monVcReglages && monVcReglages->view();
    maPrioriteMargeReglages = sousReglages ? kPrioriteHaute : kPrioriteBasse;
    monConteneurReglages->setVisible(sousReglages);
}

// Gives the pane the height that matches monAfficherVuePrefs, by a slide or at once. Without a
// settings view nothing changes, not even the handle.
void DetectionsView::ajusteAffichageConteneurVuePrefsAnimated(bool anime) {
    QWidget* vue = monVcReglages ? monVcReglages->view() : nullptr;
    if (!vue)
        return;
    // Copied so that the end of the slide applies the state it was started for.
    const bool ouvert = monAfficherVuePrefs;
    // Pending layout changes are applied first; otherwise sizeHint could still give the height of
    // the former content.
    if (QLayout* disposition = vue->layout())
        disposition->activate();
    const int hauteur = ouvert ? vue->sizeHint().height() : 0;
    maHauteurConteneurVuePrefs = hauteur;
    // A slide stopped before its end does not emit finished, so the end step of the old one is not
    // run. Deleting the group deletes its two animations with it.
    if (monGlissementReglages) {
        monGlissementReglages->stop();
        delete monGlissementReglages;
        monGlissementReglages = nullptr;
    }
    CtrlCorrecteurImpl* controleur = ctrlCorrecteur();
    // While an analysis runs, the height is set at once even if a slide was requested.
    if (anime && !(controleur && controleur->AnalyseEnCours())) {
        auto* groupe = new QParallelAnimationGroup(this);
        // The height as a constraint would hold it: the minimum and the maximum together.
        for (const char* propriete : {"minimumHeight", "maximumHeight"}) {
            auto* animation = new QPropertyAnimation(monConteneurVuePrefs, propriete, groupe);
            animation->setDuration(kDureeGlissementReglagesMs);
            // Starts from the present height, so a change of mind midway does not jump: a pane of
            // 120 pixels caught at 70 while closing opens again from 70 to 120.
            animation->setStartValue(monConteneurVuePrefs->height());
            animation->setEndValue(hauteur);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            groupe->addAnimation(animation);
        }
        connect(groupe, &QAbstractAnimation::finished, this, [this, groupe, ouvert] {
            // The pointer is cleared before the group goes, so that the next adjustment does not
            // stop and delete it a second time.
            if (monGlissementReglages == groupe)
                monGlissementReglages = nullptr;
            // The group is still emitting its signal here, so its deletion waits for the event
            // loop.
            groupe->deleteLater();
            termineAjustementVuePrefs(ouvert);
        });
        // Stored before the start: should the slide end within start(), the lambda finds the
        // pointer and clears it.
        monGlissementReglages = groupe;
        groupe->start();
    } else {
        // Sets the minimum and the maximum together, the same two properties the slide moves.
        monConteneurVuePrefs->setFixedHeight(hauteur);
        termineAjustementVuePrefs(ouvert);
    }
}

// Common end of both paths. After a slide it runs only once the pane has stopped, so the "%"
// button stays visible while the pane closes and appears only when it is fully open.
void DetectionsView::termineAjustementVuePrefs(bool ouvert) {
    monNomImagePoignee = ouvert ? QStringLiteral("PoigneeBas") : QStringLiteral("PoigneeHaut");
    monImageViewPoignee->setIcon(QIcon(DonneImageNommee(monNomImagePoignee)));
    monBoutonPourcentage->setVisible(ouvert);
}
