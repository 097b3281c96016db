// The editors of a generated panel beyond single values: colours, fonts, links and action buttons;
// the administrator lock of locked panels and the "Valeurs conseillées" bar.

#include "preferences/VuePreferenceViewController.h"

#include "application/Appli.h"
#include "application/PrefsMacCocoa.h"
#include "application/ReglageAction.h"
#include "application/ReglagesQuillane.h"
#include "application/TexteCouleurPolice.h"
#include "fondation/BullesDAide.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/DCButtonCell.h"
#include "fondation/qt/PolicesQt.h"
#include "fondation/qt/ToolTipsAttribues.h"
#include "fondrel/AdressesURL.h"
#include "fondrel/Reglage.h"
#include "fondrel/TamponMemoire.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/ReglagesLinguistiques.h"
#include "preferences/AutorisationAdmin.h"
#include "preferences/ContexteSelecteurPolice.h"
#include "preferences/ControlesReglages.h"
#include "preferences/DesactivableTextField.h"
#include "preferences/EtiquettesReglages.h"
#include "preferences/VuePreferenceLayoutDelegate.h"
#include "vitrane/DCConteneurAutoLayout.h"
#include "vitrane/ImagesNommees.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The button of a panel's bar, kept on the panel's local container.
constexpr const char* kBoutonValeursConseillees = "boutonValeursConseillees";

// The colour a colour setting's bytes hold; none without bytes or for bytes that are not a colour.
std::optional<QColor> CouleurDuReglage(const Reglage& reglage) {
    // A missing blob and an empty one both mean that no colour is set. The colour well receives
    // this as an unset optional, so callers must not assume a value.
    const sdd::TamponMemoire* tampon = reglage.DonneValeurBlob();
    if (!tampon || tampon->EstVide())
        return std::nullopt;
    // The bytes hold the text that enregistreCouleur writes through EcrisTexteCouleur. Reading and
    // writing must keep the same format, or a stored colour comes back as none. The format carries
    // no alpha, so the QColor is opaque.
    const std::optional<CouleurRVB> couleur = LisTexteCouleur(tampon->Vue());
    if (!couleur)
        return std::nullopt;
    return QColor(couleur->rouge, couleur->vert, couleur->bleu);
}

// A small push button of the panel with its translated title.
QPushButton* PetitBouton(const UniChaine& titre) {
    auto* bouton = new QPushButton(VersQString(titre));
    MetsDCButtonCell(*bouton);
    bouton->setFont(DonnePetitePoliceSysteme());
    return bouton;
}

// Gives rich text the family and point size of the small system font, so that tooltips and link
// titles match the buttons. Without a colour argument the colour attribute stays unset.
AttributsTexte PetitePolice(std::optional<CouleurRVBA> couleur = std::nullopt) {
    AttributsTexte attributs;
    const QFont petite = DonnePetitePoliceSysteme();
    attributs.police = PoliceTexte{DepuisQString(petite.family()), petite.pointSizeF()};
    attributs.couleur = couleur;
    return attributs;
}

// An action button keeps its own width in a row of its own: at the leading edge, or with attribute
// 128 against the trailing edge.
void PlaceBoutonAction(QWidget& bouton, const Reglage& reglage, DCConteneurAutoLayout& conteneur) {
    // The row holds the button and an empty widget that can stretch. Which of the two is added
    // first decides the edge: empty then button pushes the button to the trailing edge, button
    // then empty keeps it at the leading edge.
    DCConteneurAutoLayout* rangee = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    auto* vide = new QWidget;
    vide->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool fin = reglage.PossedeAttributs(Reglage::kAttributBoutonAligneFin);
    if (fin)
        rangee->ajouteSousVue(vide);
    rangee->ajouteSousVue(&bouton);
    if (!fin)
        rangee->ajouteSousVue(vide);
    // The filler has to be the stretchable one. It takes up the spare width, which would otherwise
    // have to be shared with the button.
    rangee->MetsEtirable(vide, true);
    conteneur.ajouteSousVue(rangee);
}

} // namespace

// ---- Colour

void VuePreferenceViewController::construireSelecteurCouleur(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                             DCConteneurAutoLayout* groupeParent) {
    // Builds one row of optional label, colour well and default button. An untitled setting gets
    // no label, so etiquette may be null and each use below has to allow for that, including the
    // layout delegate, which receives it as a pointer.
    DCConteneurAutoLayout* local = DCConteneurAutoLayout::conteneurAutoLayoutAvecMode(1);
    DesactivableTextField* etiquette =
        reglage->DonneTitre().EstVide() ? nullptr : labelAvecChaine(reglage->DonneTitre());
    auto* puits = new PuitsCouleur;
    puits->setCouleur(CouleurDuReglage(*reglage));
    // gardien() is the context object of the connection: Qt drops the connection when that object
    // is destroyed, so the lambda cannot run on this after that.
    QObject::connect(puits, &QAbstractButton::clicked, gardien(), [this, puits] {
        // A child of the settings window, so that it stays above it.
        QWidget* fenetre = monContexte.window() ? monContexte.window() : puits->window();
        // A well without a colour starts the dialog on white. The dialog lives on the heap because
        // open() returns at once; WA_DeleteOnClose then frees it when the user closes it.
        auto* dialogue = new QColorDialog(puits->couleur().value_or(Qt::white), fenetre);
        dialogue->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog can outlive the well, for instance when the panel is rebuilt while it is
        // open, because its parent is the window and not the well. The QPointer turns null in that
        // case and the choice is dropped.
        QPointer<PuitsCouleur> cible = puits;
        // Qt emits colorSelected when the user accepts the dialog, so cancelling leaves both the
        // well and the setting as they were.
        QObject::connect(dialogue, &QColorDialog::colorSelected, gardien(), [this, cible](const QColor& c) {
            if (!cible)
                return;
            // The well must take the colour first, because selecteurDeCouleurDidChange reads the
            // new value back from the well rather than receiving it.
            cible->setCouleur(c);
            selecteurDeCouleurDidChange(cible);
        });
        dialogue->open();
    });
    QPushButton* defaut = PetitBouton(_Tr("Couleur par défaut"));
    TexteAttribue bulle(_Tr("Réinitialise avec la couleur par défaut."), PetitePolice());
    ajouteToolTipAttribuay(*defaut, bulle);
    QObject::connect(defaut, &QAbstractButton::clicked, gardien(),
                     [this, defaut] { reinitialiseCouleurDefaut(defaut); });
    if (etiquette)
        local->ajouteSousVue(etiquette);
    local->ajouteSousVue(puits);
    local->ajouteSousVue(defaut);
    // The positions are fixed: label 0, well 1, default button 2. A row without a label still uses
    // 1 and 2, so its controls keep the same numbers as those of the other rows in the group.
    if (groupeParent) {
        if (etiquette)
            groupeParent->ajouteComposante(etiquette, 0);
        groupeParent->ajouteComposante(puits, 1);
        groupeParent->ajouteComposante(defaut, 2);
    }
    conteneur.ajouteSousVue(local);
    layoutDelegate()->layoutSelecteurDeCouleur(*puits, *defaut, etiquette, *local, conteneur);
    // reinitialiseCouleurDefaut expects vueSelonReglage to return the well for this setting, so
    // the well is the view recorded with enregistre. The default button is recorded too, because
    // its click handler finds the setting through reglageSelonVue.
    enregistre(puits, reglage);
    enregistreVue(defaut, reglage);
}

// Single point through which both a chosen colour and a restored default reach the setting. A null
// setting is ignored, and then no change is signalled either.
void VuePreferenceViewController::enregistreCouleur(const CouleurRVB& couleur, Reglage* reglage) {
    if (!reglage)
        return;
    reglage->MetsValeurBlob(sdd::TamponMemoire::DepuisOctets(EcrisTexteCouleur(couleur)));
    signaleChangement();
}

// Copies the well's colour into its setting. Nothing is stored if the well is not recorded or
// holds no colour.
void VuePreferenceViewController::selecteurDeCouleurDidChange(PuitsCouleur* puits) {
    Reglage* reglage = reglageSelonVue(puits);
    if (!reglage || !puits->couleur())
        return;
    const QColor c = *puits->couleur();
    // QColor returns each channel as an int from 0 to 255, so the narrowing to eight bits loses
    // nothing.
    enregistreCouleur(CouleurRVB{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                                 static_cast<std::uint8_t>(c.blue())},
                      reglage);
    // Comes after the store, since whether the recommended values can be restored is judged from
    // the settings as they now stand.
    rafraichirBoutonValeursConseillees(puits);
}

// Works from the setting outwards: the default is stored, the bar's button is refreshed, and the
// well is updated last. If no colour well is found for the setting, the default is still saved.
void VuePreferenceViewController::reinitialiseCouleurDefaut(QAbstractButton* bouton) {
    Reglage* reglage = reglageSelonVue(bouton);
    if (!reglage)
        return;
    const CouleurRVB defaut = PrefsMacCocoa::DonneCouleurParDefaut(*reglage);
    enregistreCouleur(defaut, reglage);
    rafraichirBoutonValeursConseillees(bouton);
    if (auto* puits = qobject_cast<PuitsCouleur*>(vueSelonReglage(reglage)))
        puits->setCouleur(QColor(defaut.rouge, defaut.vert, defaut.bleu));
}

// ---- Font

void VuePreferenceViewController::construireSelecteurPolice(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                            DCConteneurAutoLayout* groupeParent) {
    // This object is both the row widget and the handler of font changes. It needs the setting,
    // the controller and, further down, the display field before the user can act on the row.
    auto* contexte = new ContexteSelecteurPolice;
    contexte->setReglage(reglage);
    contexte->setVc(this);
    DesactivableTextField* etiquette =
        reglage->DonneTitre().EstVide() ? nullptr : labelAvecChaine(reglage->DonneTitre());
    auto* afficheur = new QLineEdit;
    afficheur->setReadOnly(true);
    afficheur->setFont(DonnePetitePoliceSysteme());
    // Without a font for the setting the field stays empty; the row is built all the same.
    if (const std::optional<QFont> police = PoliceDuReglage(*reglage))
        afficheur->setText(ContexteSelecteurPolice::TexteAffiche(*police));
    // Puts the cursor at the start so that a font description longer than the field shows its
    // beginning and not its end.
    afficheur->setCursorPosition(0);
    contexte->setAfficheur(afficheur);
    QPushButton* choisir = PetitBouton(_Tr("Choisir"));
    QObject::connect(choisir, &QAbstractButton::clicked, gardien(), [this, choisir] { choisirPolice(choisir); });
    QPushButton* defaut = PetitBouton(_Tr("Défaut"));
    // The context object here is the row itself, so this connection ends with the row. Choosing a
    // font goes through the controller instead, because the controller owns the dialog shared by
    // all rows.
    QObject::connect(defaut, &QAbstractButton::clicked, contexte,
                     [contexte] { contexte->reinitialisePoliceDefaut(); });
    if (etiquette)
        contexte->ajouteSousVue(etiquette);
    contexte->ajouteSousVue(afficheur);
    contexte->ajouteSousVue(choisir);
    contexte->ajouteSousVue(defaut);
    conteneur.ajouteSousVue(contexte);
    // Same scheme as for colours, with one more position: label 0, field 1, choose button 2,
    // default button 3, whether or not there is a label.
    if (groupeParent) {
        if (etiquette)
            groupeParent->ajouteComposante(etiquette, 0);
        groupeParent->ajouteComposante(afficheur, 1);
        groupeParent->ajouteComposante(choisir, 2);
        groupeParent->ajouteComposante(defaut, 3);
    }
    layoutDelegate()->layoutSelecteurDePolice(*choisir, *afficheur, *defaut, etiquette, *contexte, conteneur);
    enregistre(afficheur, reglage);
    enregistreVue(choisir, reglage);
    enregistreVue(defaut, reglage);
    enregistreVue(contexte, reglage);
}

void VuePreferenceViewController::choisirPolice(QAbstractButton* bouton) {
    // The row is found as the button's direct parent. Placing the button inside another widget
    // would make the cast fail, and the click would then do nothing.
    auto* contexte = bouton ? qobject_cast<ContexteSelecteurPolice*>(bouton->parentWidget()) : nullptr;
    if (!contexte || !reglageSelonVue(bouton))
        return;
    // The dialog needs a font to start from, so a row without a current font opens none.
    const std::optional<QFont> courante = contexte->policeCourante();
    if (!courante)
        return;
    contexte->setFocus(Qt::OtherFocusReason);
    // One dialog at a time, serving the row that asked last.
    if (monDialoguePolice)
        monDialoguePolice->close();
    QWidget* fenetre = monContexte.window() ? monContexte.window() : bouton->window();
    auto* dialogue = new QFontDialog(*courante, fenetre);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is not modal, so the user can click the choose button of another row while it is
    // open. That is why an earlier dialog is closed first.
    dialogue->setModal(false);
    QPointer<ContexteSelecteurPolice> cible = contexte;
    // currentFontChanged fires on each change of selection, so the row follows the choice while
    // the dialog is still open, without waiting for it to be accepted. The QPointer covers a row
    // destroyed in the meantime.
    QObject::connect(dialogue, &QFontDialog::currentFontChanged, gardien(), [cible](const QFont& police) {
        if (cible)
            cible->changeFont(police);
    });
    monDialoguePolice = dialogue;
    dialogue->show();
    dialogue->raise();
}

// ---- Hyperlink

void VuePreferenceViewController::construireHyperlien(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                      DCConteneurAutoLayout*) {
    QWidget* local = plainBox();
    local->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bouton = new BoutonTexteRolloverCocoa(local);
    const CouleurRVBA bleu{0, 0, 255, 255};
    bouton->MetsTitreAttribue(TexteAttribue(reglage->DonneTitre(), PetitePolice(bleu)));
    bouton->setCursor(Qt::PointingHandCursor);
    auto* disposition = new QVBoxLayout(local);
    disposition->setContentsMargins(0, 0, 0, 0);
    // The left alignment keeps the button at its own width, so the empty space to the right of the
    // text is not clickable.
    disposition->addWidget(bouton, 0, Qt::AlignLeft);
    // The address, underlined, after the translated sentence.
    const UniChaine adresse = sdd::Remplis(UniChaine(u"<a>{1}</a>"), {reglage->DonneDescription()});
    // The address is wrapped in its tag before it goes into the sentence, so the styled range
    // follows the address wherever a translation places {1}.
    TexteAttribue bulle(
        sdd::Remplis(_Tr("Ce lien ouvrira l’adresse suivante dans votre navigateur : {1}", "Texte d'un hyperlien"),
                     {adresse}),
        PetitePolice());
    AttributsTexte souligne;
    souligne.souligne = true;
    // Underlines the text that the a tag marks, here the address, and leaves the rest of the
    // sentence in the small font.
    appliquerStyle(bulle, souligne, UniChaine(u"a"));
    ajouteToolTipAttribuay(*bouton, bulle);
    QObject::connect(bouton, &QAbstractButton::clicked, gardien(), [this, bouton] { hyperlien(bouton); });
    conteneur.ajouteSousVue(local);
    layoutDelegate()->layoutHyperlien(*bouton, *local, conteneur);
    enregistre(bouton, reglage);
}

// The address is the setting's description, the same text the tooltip shows. It is read at the
// time of the click.
void VuePreferenceViewController::hyperlien(QAbstractButton* bouton) {
    if (Reglage* reglage = reglageSelonVue(bouton))
        LanceUnURL(reglage->DonneDescription());
}

// ---- Action buttons

void VuePreferenceViewController::construireBoutonAction(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                         DCConteneurAutoLayout*) {
    QPushButton* bouton = PetitBouton(DonneTexteEtiquette(reglage->DonneTitre()).DonneTexte());
    QObject::connect(bouton, &QAbstractButton::clicked, gardien(), [this, bouton] { boutonAction(bouton); });
    PlaceBoutonAction(*bouton, *reglage, conteneur);
    enregistre(bouton, reglage);
}

void VuePreferenceViewController::construireBoutonActionImage(Reglage* reglage, DCConteneurAutoLayout& conteneur,
                                                              DCConteneurAutoLayout* groupeParent) {
    // The image's name is the action's text; its pressed look is the image of that name + "Alt".
    auto* action = dynamic_cast<ReglageAction*>(reglage);
    const QString nom = action ? VersQString(action->DonneTexteAction()) : QString();
    auto* bouton = new QPushButton;
    MetsDCButtonCell(*bouton);
    bouton->setFlat(true);
    const QPixmap image = DonneImageNommee(nom);
    const QPixmap alternative = DonneImageNommee(nom + QStringLiteral("Alt"));
    bouton->setIcon(QIcon(image));
    // The icon size is taken in logical pixels: a pixmap 64 pixels wide with a device pixel ratio
    // of 2 gives an icon 32 wide. Using the raw size would draw it twice too large on such a
    // screen.
    if (!image.isNull())
        bouton->setIconSize(image.deviceIndependentSize().toSize());
    bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both pixmaps are captured by value, so they remain valid after this method returns. Qt emits
    // released before clicked, so the normal image is back by the time boutonAction runs.
    QObject::connect(bouton, &QAbstractButton::pressed, bouton, [bouton, alternative] {
        bouton->setIcon(QIcon(alternative));
    });
    QObject::connect(bouton, &QAbstractButton::released, bouton, [bouton, image] { bouton->setIcon(QIcon(image)); });
    QObject::connect(bouton, &QAbstractButton::clicked, gardien(), [this, bouton] { boutonAction(bouton); });
    (void)groupeParent;
    PlaceBoutonAction(*bouton, *reglage, conteneur);
    enregistre(bouton, reglage);
}

// Chooses what to do from the action's name. A view whose setting is not a ReglageAction does
// nothing, and neither does a name that matches none of the branches.
void VuePreferenceViewController::boutonAction(QAbstractButton* bouton) {
    auto* action = dynamic_cast<ReglageAction*>(reglageSelonVue(bouton));
    if (!action)
        return;
    const UniChaine& nom = action->DonneNomAction();
    if (nom == UniChaine(u"supprimerNavigation") || nom == UniChaine(u"supprimerDonneesDeCorrection")) {
        // The question shows over the settings window.
        PublieActionReglages(nom, monContexte.window() ? monContexte.window() : bouton->window());
    } else if (nom == UniChaine(u"affichePanneau")) {
        // The action does not hold its target panel: the active linguistic settings look up the
        // node to show. A callback set on this controller takes precedence over the application
        // for showing it.
        ReglagesLinguistiques* ling = ReglagesLinguistiques::ReglagesActifs();
        Reglage* noeud = ling ? ling->DonneReglagePourAction(*action) : nullptr;
        if (!noeud)
            return;
        if (monAfficheurReglages)
            monAfficheurReglages(noeud, 0);
        else if (Appli* appli = Appli::DonneAppli())
            appli->AfficheReglagesPourNoeud(noeud, 0);
    }
}

// ---- "Valeurs conseillées"

QAbstractButton* VuePreferenceViewController::boutonValeursConseilleesDe(const QWidget& conteneurLocal) {
    // A container without a bar has no such property; the empty variant then yields a null object
    // and the method returns null, which callers must test.
    return qobject_cast<QAbstractButton*>(conteneurLocal.property(kBoutonValeursConseillees).value<QObject*>());
}

void VuePreferenceViewController::construireBarreValeursConseillees(Reglage* panneau, QWidget& cadre,
                                                                    DCConteneurAutoLayout& conteneurLocal) {
    auto* barre = new QFrame(&cadre);
    barre->setObjectName(QStringLiteral("barreValeursConseillees"));
    barre->setFrameShape(QFrame::Box);
    barre->setLineWidth(1);
    barre->setContentsMargins(0, 0, 0, 0);
    barre->setAutoFillBackground(true);
    // The selector names the bar by its object name, so the background and border do not spread to
    // the button inside. Renaming the bar means changing both strings.
    barre->setStyleSheet(QStringLiteral("QFrame#barreValeursConseillees { background: rgb(250,250,250); "
                                        "border: 1px solid rgb(204,204,204); }"));
    auto* bouton = new QPushButton(VersQString(_Tr("Valeurs conseillées")), barre);
    bouton->setObjectName(QStringLiteral("boutonValeursConseillees"));
    MetsDCButtonCell(*bouton);
    ReglagesQuillane* reglages = monContexte.reglages();
    bouton->setEnabled(reglages && reglages->PeutRetablirValeursConseillees(panneau, maLangueCourante));
    UniChaine aide;
    DonneBulleDAide(aide, 50);
    ajouteToolTipAttribuay(*bouton, attributedToolTip(aide));
    QObject::connect(bouton, &QAbstractButton::clicked, gardien(), [this, bouton] { valeursConseillees(bouton); });
    // The property lets rafraichirBoutonValeursConseillees reach the button from the panel's
    // container. It does not own the button, which belongs to the bar.
    conteneurLocal.setProperty(kBoutonValeursConseillees, QVariant::fromValue<QObject*>(bouton));
    // Recording the button under the panel makes reglageSelonVue return the panel itself, which is
    // what valeursConseillees passes on to the settings.
    enregistreVue(bouton, panneau);
    // The search is limited to direct children so that a scroll area nested in the panel's content
    // is not taken for the panel's own. The cast below also requires the frame passed in to be a
    // real QFrame.
    auto* scroll = cadre.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (scroll)
        layoutDelegate()->layoutPanneauBarreInferieure(*scroll, static_cast<QFrame&>(cadre), *barre, *bouton);
}

void VuePreferenceViewController::valeursConseillees(QAbstractButton* bouton) {
    Reglage* panneau = reglageSelonVue(bouton);
    if (!panneau)
        return;
    if (ReglagesQuillane* reglages = monContexte.reglages())
        reglages->MetsValeursConseillees(panneau, maLangueCourante);
    // The settings have changed underneath the controls, so the controls are reloaded first, then
    // the button's state is judged again, and the change is signalled last.
    rafraichirEtatReglages(true, true);
    rafraichirBoutonValeursConseillees(bouton);
    signaleChangement();
}

void VuePreferenceViewController::rafraichirBoutonValeursConseillees(QWidget* emetteur) {
    ReglagesQuillane* reglages = monContexte.reglages();
    Reglage* reglage = reglageSelonVue(emetteur);
    if (!reglages || !reglage)
        return;
    Reglage* panneau = nullptr;
    Reglage* langue = nullptr;
    // Climbs from the emitter to its panel. For a setting in language page L of panel P, the climb
    // stops at L with langue = L and panneau = P; for a setting directly in P, it stops at P with
    // langue still null.
    for (Reglage* r = reglage; r; r = r->DonneParent()) {
        if (r->DonneType() == eTypeReglagePanneau) {
            panneau = r;
            break;
        }
        if (r->DonneType() == eTypeReglageSousPanneauLangue) {
            langue = r;
            panneau = r->DonneParent();
            break;
        }
    }
    // The button restores the page shown: a control of a hidden page (re-sent by a refresh) or of
    // the panel itself is judged for that page too.
    if (maLangueCourante && maLangueCourante->DonneParent() == panneau)
        langue = maLangueCourante;
    // A setting outside any panel, a panel not yet recorded or a panel without a bar each leave
    // the pointer null, and nothing is refreshed.
    QWidget* conteneurLocal = panneau ? vueSelonReglage(panneau) : nullptr;
    QAbstractButton* bouton = conteneurLocal ? boutonValeursConseilleesDe(*conteneurLocal) : nullptr;
    if (bouton)
        bouton->setEnabled(reglages->PeutRetablirValeursConseillees(panneau, langue));
}

// ---- Administrator lock

PrefsMacCocoa* VuePreferenceViewController::prefs() const {
    // Preferences set on the controller win over the application's. The result is null without an
    // application or when its preferences are of another type, so callers test it.
    if (mesPrefs)
        return mesPrefs;
    Appli* appli = Appli::DonneAppli();
    return appli ? dynamic_cast<PrefsMacCocoa*>(appli->DonnePrefs()) : nullptr;
}

IAutorisationAdmin& VuePreferenceViewController::autorisation() {
    // An authorisation object supplied from outside is used as is. Otherwise the polkit one is
    // created on first use and kept, so later calls work with the same object.
    if (monAutorisation)
        return *monAutorisation;
    if (!monAutorisationPolkit)
        monAutorisationPolkit = std::make_unique<AutorisationAdminPolkit>();
    return *monAutorisationPolkit;
}

// Without preferences the answer is false, which means locked.
bool VuePreferenceViewController::reglageWikipediaAutorise() const {
    const PrefsMacCocoa* p = prefs();
    return p && p->AdministrateurADeverrouille();
}

void VuePreferenceViewController::setReglageWikipediaAutorise(bool autorise) {
    if (PrefsMacCocoa* p = prefs())
        p->MetsAdministrateurADeverrouille(autorise);
}

void VuePreferenceViewController::construireCadenas(Reglage* panneau, QWidget& cadre,
                                                    DCConteneurAutoLayout& conteneurLocal) {
    auto* cadenas = new VueCadenas(&cadre);
    cadenas->setObjectName(QStringLiteral("cadenas"));
    cadenas->setContentsMargins(13, 8, 0, 4);
    cadenas->resize(cadenas->width(), cadenas->sizeHint().height());
    layoutDelegate()->layoutCadenas(*cadenas);
    // At the top of the frame, above the panel it guards.
    if (auto* disposition = dynamic_cast<DispositionAutoLayout*>(cadre.layout())) {
        // Emptying the layout first lets the lock take the first place: scroll area, bar becomes
        // lock, scroll area, bar. takeAt hands over ownership of each item, so every one must be
        // given back with addItem, in the same order.
        std::vector<QLayoutItem*> reste;
        while (QLayoutItem* item = disposition->takeAt(0))
            reste.push_back(item);
        disposition->addWidget(cadenas);
        for (QLayoutItem* item : reste)
            disposition->addItem(item);
    }
    QObject::connect(cadenas, &VueCadenas::cliquay, gardien(), [this, cadenas] { cadenasCliquay(cadenas); });
    enregistreVue(cadenas, panneau);
    // Held already (a recent authentication is kept): open from the start.
    const bool detenue = autorisation().Verifie(false) == IAutorisationAdmin::eReponse::kDejaDetenue;
    // The unlocked state lives in three places: the flag in the preferences, the look of the lock
    // and the enabled state of the container. They are set together here and in the two methods
    // that open and close the lock.
    setReglageWikipediaAutorise(detenue);
    cadenas->setDeverrouille(detenue);
    // Disabling the container disables all the controls inside it. The lock is a child of the
    // frame instead, so it can still be clicked.
    conteneurLocal.setEnabled(detenue);
}

Reglage* VuePreferenceViewController::reglageAvecAuthorizationView(const VueCadenas* cadenas) const {
    return reglageSelonVue(cadenas);
}

QWidget* VuePreferenceViewController::conteneurAvecAuthorizationView(const VueCadenas* cadenas) const {
    Reglage* panneau = reglageAvecAuthorizationView(cadenas);
    if (!panneau)
        return nullptr;
    // The local container is recorded once the panel is built; until then, the frame's content.
    if (QWidget* local = vueSelonReglage(panneau))
        return local;
    auto* scroll = cadenas->parentWidget() ? cadenas->parentWidget()->findChild<QScrollArea*>() : nullptr;
    return scroll ? scroll->widget() : nullptr;
}

// Opens the panel once authorisation is granted. A missing container is tolerated: the flag and
// the lock still change.
void VuePreferenceViewController::authorizationViewDidAuthorize(VueCadenas* cadenas) {
    setReglageWikipediaAutorise(true);
    cadenas->setDeverrouille(true);
    if (QWidget* local = conteneurAvecAuthorizationView(cadenas))
        local->setEnabled(true);
}

void VuePreferenceViewController::authorizationViewReleasedAuthorization(VueCadenas* cadenas) {
    setReglageWikipediaAutorise(false);
    cadenas->setDeverrouille(false);
    if (QWidget* local = conteneurAvecAuthorizationView(cadenas))
        local->setEnabled(false);
}

bool VuePreferenceViewController::authorizationViewShouldDeauthorize(VueCadenas*) {
    // An edit in progress is committed first.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // Runs after the focus is cleared, so a value being typed is already in its setting. The new
    // dictionary is filled through the filter for locked settings, then goes to the injected
    // writer if there is one, otherwise to the preferences.
    if (ReglagesQuillane* reglages = monContexte.reglages()) {
        sdd::Valeur dictionnaire = sdd::Valeur::NouveauDictionnaire();
        reglages->Serialise(dictionnaire, eFiltreReglagesVerrouillays);
        if (monEcrivainVerrouillays)
            monEcrivainVerrouillays(dictionnaire);
        else if (PrefsMacCocoa* p = prefs())
            p->EcritReglagesVerrouillays(&dictionnaire);
    }
    return true;
}

void VuePreferenceViewController::cadenasCliquay(VueCadenas* cadenas) {
    if (!reglageAvecAuthorizationView(cadenas))
        return;
    // Closing saves before it locks: authorizationViewShouldDeauthorize writes the locked settings
    // while the unlocked flag is still set, and the release clears it afterwards.
    if (cadenas->estDeverrouille()) {
        if (authorizationViewShouldDeauthorize(cadenas))
            authorizationViewReleasedAuthorization(cadenas);
        return;
    }
    // Any answer other than a refusal opens the lock, including an authorisation already held. At
    // construction the test is stricter, as just kDejaDetenue opens it there.
    if (autorisation().Verifie(true) == IAutorisationAdmin::eReponse::kRefusee) {
        cadenas->setMessage(VersQString(_Tr("L’autorisation a été refusée : les réglages restent verrouillés.")));
        return;
    }
    authorizationViewDidAuthorize(cadenas);
}
