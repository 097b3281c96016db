/*
 * Builds one row of the advanced search and keeps its criterion in step with its controls. The
 * expected result type decides the value control: a menu, a slider, a number field with a stepper,
 * or a text field. An edited value goes through MetsParametre, which writes it to the working copy
 * and to the criterion, then AnnonceChangement compares the criterion with the last announced copy
 * before the signal goes out. monRemplissage blocks that path while code fills the controls.
 * mesSousVues and mesSontSteppers are parallel lists that feed the layout.
 */
#include "dictionnaires/controle/vues/RechercheAvanceeCritereView.h"

#include "dictionnaires/controle/CtrlBibliothequeImpl.h"
#include "dictionnaires/controle/vues/CompagnonsCritere.h"
#include "dictionnaires/controle/vues/DispositionCritere.h"
#include "fondation/qt/PolicesQt.h"
#include "fondrel/Traduction.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/DescriptionCritere.h"
#include "recherche/AffichagePropositionSimple.h"
#include "recherche/FenProposition.h"
#include "recherche/PropositionObjC.h"
#include "vitrane/ImagesNommees.h"
#include "vitrane/StepperReglage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

using P = CritereSimpleRechercheAvancee;
using V = ValeurRechercheAvancee;

constexpr QChar kEspaceInsecable(u'\u00A0');

// The four jokers of a value field, with what each stands for.
struct Joker {
    const char16_t* joker;
    const char* texte;
};
constexpr const char* kContexteJokers = "DICOS - Menu jokers de la recherche avancée";
// These texts are translation keys: construisJokers passes them to _Tr with the context above when
// it builds the menu.
constexpr Joker kJokers[] = {
    {u"*", "série de caractères inconnus"},
    {u"?", "un caractère inconnu"},
    {u"&", "une voyelle inconnue"},
    {u"#", "une consonne inconnue"},
};

// The type is tested before the number is read, and both bounds belong to the range: from 1 to 5,
// 5 passes and 6 does not.
bool EstNombreDansBornes(const V& valeur, int minimum, int maximum) {
    return valeur.DonneType() == V::kNombre && valeur.ValeurNombre() >= minimum && valeur.ValeurNombre() <= maximum;
}

} // namespace

RechercheAvanceeCritereView* RechercheAvanceeCritereView::rechercheAvanceeCritereView(
    const DescriptionCritere& description, bool boutonSuppression, int operateurLogique,
    std::shared_ptr<CritereSimpleRechercheAvancee> restaure, CtrlBibliothequeImpl* ctrlBibliotheque, QWidget* parent) {
    return new RechercheAvanceeCritereView(description, boutonSuppression, operateurLogique, std::move(restaure),
                                           ctrlBibliotheque, parent);
}

// The upper bound is raised to the lower one if the description gives less (5 and 3 become 5 and
// 5), because std::clamp in setValeurNumerique needs ordered bounds. A restored criterion is not
// copied: the row edits the very object it was given.
RechercheAvanceeCritereView::RechercheAvanceeCritereView(const DescriptionCritere& description, bool boutonSuppression,
                                                         int operateurLogique,
                                                         std::shared_ptr<CritereSimpleRechercheAvancee> restaure,
                                                         CtrlBibliothequeImpl* ctrlBibliotheque, QWidget* parent)
    : QWidget(parent), monTypeResultat(description.TypeResultatAttendu()),
      mesOptionsRecherche(description.OptionsRechercheDefaut()), monCtrlBibliotheque(ctrlBibliotheque),
      monBoutonSuppression(boutonSuppression), monValeurMin(description.ValeurMin()),
      monValeurMax(std::max(description.ValeurMin(), description.ValeurMax())) {
    // The size comes first: setOperateurLogique below already runs a layout from width() and
    // height().
    resize(kLargeur, kHauteur);
    monReceveur = std::make_unique<ReceveurChangePropositionImpl>(this);
    monCritere = restaure ? std::move(restaure) : description.CreerCritere();
    mesParametres = monCritere->Parametres();

    // The controls show the criterion as it is: filling them writes nothing back.
    monRemplissage = true;
    setOperateurLogique(operateurLogique);
    monEtiquetteCritere = label(VersQString(description.Etiquette()) + kEspaceInsecable + QLatin1Char(':'));
    ajoute(monEtiquetteCritere);

    if (!description.Operateurs().empty()) {
        monBoutonOperateurs = menuAvecEntrees(description.Operateurs());
        const V& operateur = parametre(P::kParametreOperateur);
        const QString ident = operateur.DonneType() == V::kChaine ? VersQString(operateur.ValeurChaine()) : QString();
        // findData gives -1 for an identifier the menu lacks, so an unknown operator leaves the
        // menu without a selection. Left alone, the combo box would show its first entry, which
        // the criterion does not hold.
        monBoutonOperateurs->setCurrentIndex(ident.isEmpty() ? -1 : monBoutonOperateurs->findData(ident));
        // activated answers the user's choice and not setCurrentIndex.
        connect(monBoutonOperateurs, &QComboBox::activated, this, &RechercheAvanceeCritereView::operateurAChangay);
        ajoute(monBoutonOperateurs);
    }

    switch (monTypeResultat) {
    case DescriptionCritere::kResultatEnumeration:
        // Whether there are values is asked without a language; the entries themselves are read in
        // the library's language. An enumeration without values gets no menu.
        if (!description.ValeursEnumerations(kLangueIndefinie).empty()) {
            const int langue = monCtrlBibliotheque ? monCtrlBibliotheque->DonneLangue() : kLangueIndefinie;
            const std::vector<ValeurEnumerationCritere> valeurs = description.ValeursEnumerations(static_cast<eLangue>(langue));
            monBoutonValeurs = menuAvecEntrees(std::vector<OperateurCritere>(valeurs.begin(), valeurs.end()));
            const V& attendu = parametre(P::kParametreResultatAttendu);
            const QString ident = attendu.DonneType() == V::kChaine ? VersQString(attendu.ValeurChaine()) : QString();
            monBoutonValeurs->setCurrentIndex(ident.isEmpty() ? -1 : monBoutonValeurs->findData(ident));
            connect(monBoutonValeurs, &QComboBox::activated, this, &RechercheAvanceeCritereView::valeurAChangay);
            ajoute(monBoutonValeurs);
        }
        break;
    case DescriptionCritere::kResultatNombre:
        construisValeurNombre(description);
        break;
    case DescriptionCritere::kResultatMot:
    case DescriptionCritere::kResultatChaine:
        construisValeurTexte(description);
        break;
    default:
        break;
    }

    construisBoutonSupprimer();
    monRemplissage = false;
    // This copy is the reference for AnnonceChangement, so a notice about a criterion nobody has
    // altered stays silent.
    monCritereAnnonce = monCritere->Copie();
    quil_layout();
}

RechercheAvanceeCritereView::~RechercheAvanceeCritereView() {
    // Another row may have put its own receiver there since, and that one must stay. This row's
    // receiver is withdrawn before it is freed, or the controller would keep a dangling pointer.
    if (monCtrlBibliotheque && monCtrlBibliotheque->DonneReceveurPropositions() == monReceveur.get())
        monCtrlBibliotheque->MetsReceveurPropositions(nullptr);
    monReceveur.reset();
    // The popup goes before the field it filters, and no control going after this body reaches the row.
    if (maFenProposition) {
        maFenProposition->setMonDeleguay(nullptr);
        delete maFenProposition;
        maFenProposition = nullptr;
    }
    // QWidget's destructor deletes the children after this class's members are gone. A signal sent
    // at that point, such as a field's end of editing, would otherwise run a slot on a
    // half-destroyed row. The lambdas connected with this row as context are cut as well.
    for (QObject* enfant : findChildren<QObject*>())
        enfant->disconnect(this);
}

// ---- Building

QLabel* RechercheAvanceeCritereView::label(const QString& texte) {
    auto* etiquette = new QLabel(texte, this);
    etiquette->setTextInteractionFlags(Qt::NoTextInteraction);
    etiquette->setFont(DonnePetitePoliceSysteme());
    // The layout reads a view's current size and not its hint, so the label takes its size here.
    etiquette->adjustSize();
    return etiquette;
}

QComboBox* RechercheAvanceeCritereView::menuAvecEntrees(const std::vector<OperateurCritere>& entrees) {
    auto* menu = new QComboBox(this);
    menu->setFont(DonnePetitePoliceSysteme());
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The identifier travels as the item's data: the constructor finds the current entry by it,
    // and entreeChoisie writes it to the criterion. The label only serves display.
    for (const OperateurCritere& entree : entrees) {
        if (entree.EstSeparateur())
            menu->insertSeparator(menu->count());
        else
            menu->addItem(VersQString(entree.Etiquette()), VersQString(entree.Ident()));
    }
    menu->adjustSize();
    return menu;
}

void RechercheAvanceeCritereView::ajoute(QWidget* vue, bool estStepper) {
    // Index i must describe the same view in both lists, so they grow together. The order of the
    // calls is the order handed to the layout.
    mesSousVues.push_back(vue);
    mesSontSteppers.push_back(estStepper);
}

void RechercheAvanceeCritereView::construisValeurNombre(const DescriptionCritere& description) {
    const V& attendu = parametre(P::kParametreResultatAttendu);
    // A value of another type or out of bounds is not shown: the slider and the stepper start at
    // the minimum and the field stays empty. The criterion keeps that value until the user edits
    // it.
    const bool lisible = EstNombreDansBornes(attendu, monValeurMin, monValeurMax);
    // The slider excludes the field and its stepper, which is why setValeurNumerique tests each
    // control before using it.
    if (description.OptionsEntreeValeur() & DescriptionCritere::kEntreeCurseur) {
        monEtiquetteMin = label(VersQString(chaineAvecFrequence(monValeurMin, false)));
        ajoute(monEtiquetteMin);
        monCurseur = new QSlider(Qt::Horizontal, this);
        // The range precedes the value: within a slider's default range of 0 to 99, a value of 150
        // would be cut to 99.
        monCurseur->setRange(monValeurMin, monValeurMax);
        monCurseur->setSingleStep(1);
        monCurseur->setPageStep(1);
        monCurseur->setTickInterval(1);
        monCurseur->setTickPosition(QSlider::TicksBelow);
        monCurseur->setFixedSize(100, 20);
        monCurseur->setValue(lisible ? attendu.ValeurNombre() : monValeurMin);
        monCurseur->setToolTip(toolTipCurseur());
        connect(monCurseur, &QSlider::valueChanged, this, [this](int valeur) {
            monCurseur->setToolTip(toolTipCurseur());
            // setValeurNumerique moves the slider itself with monRemplissage set; without this
            // test the move would call it again. The tooltip above follows in both cases.
            if (monRemplissage)
                return;
            monCritere->MetsActif(true);
            setValeurNumerique(valeur);
        });
        ajoute(monCurseur);
        monEtiquetteMax = label(VersQString(chaineAvecFrequence(monValeurMax, true)));
        monEtiquetteMax->setToolTip(VersQString(chaineAvecFrequence(monValeurMax, false)));
        ajoute(monEtiquetteMax);
        return;
    }
    monChampNombre = new QLineEdit(this);
    monChampNombre->setFont(DonnePetitePoliceSysteme());
    monChampNombre->setAlignment(Qt::AlignRight);
    monFormatNombre = new NumberFormatterPreventTyping(monValeurMin, monValeurMax, monChampNombre);
    monChampNombre->setValidator(monFormatNombre);
    monChampNombre->setFixedSize(80, std::min(monChampNombre->sizeHint().height(), kHauteur));
    // A value that does not read leaves the field empty.
    MetsTexteChamp(monChampNombre, lisible ? QString::number(attendu.ValeurNombre()) : QString());
    // textEdited reports typing and not setText, so writing the number back into the field does
    // not return here.
    connect(monChampNombre, &QLineEdit::textEdited, this, &RechercheAvanceeCritereView::champNombreAChange);
    ajoute(monChampNombre);
    monStepper = new StepperReglage(monValeurMin, monValeurMax, this);
    monStepper->setFixedSize(20, 20);
    monStepper->setValeur(lisible ? attendu.ValeurNombre() : monValeurMin);
    connect(monStepper, &StepperReglage::valeurChoisie, this, [this] {
        monCritere->MetsActif(true);
        setValeurNumerique(monStepper->valeur());
    });
    ajoute(monStepper, true);
}

void RechercheAvanceeCritereView::construisValeurTexte(const DescriptionCritere& description) {
    const V& attendu = parametre(P::kParametreResultatAttendu);
    monChampSaisie = new ChampSaisie(this);
    monChampSaisie->setFont(DonnePetitePoliceSysteme());
    monChampSaisie->setFixedSize(kLargeur, std::min(monChampSaisie->sizeHint().height(), kHauteur));
    // A text shows a text value, a word a word value; anything else shows nothing.
    QString texte;
    if (monTypeResultat == DescriptionCritere::kResultatChaine && attendu.DonneType() == V::kChaine)
        texte = VersQString(attendu.ValeurChaine());
    else if (monTypeResultat == DescriptionCritere::kResultatMot && attendu.DonneType() == V::kMot)
        texte = VersQString(attendu.ValeurForme());
    MetsTexteChamp(monChampSaisie, texte);
    // For a text criterion these signals complete each other: typing gives a delayed notice,
    // Return an immediate one through activerSurModification, and leaving the field stores a text
    // that typing did not.
    connect(monChampSaisie, &QLineEdit::textEdited, this, &RechercheAvanceeCritereView::controlTextDidChange);
    connect(monChampSaisie, &QLineEdit::editingFinished, this, &RechercheAvanceeCritereView::controlTextDidEndEditing);
    connect(monChampSaisie, &QLineEdit::returnPressed, this, &RechercheAvanceeCritereView::activerSurModification);
    ajoute(monChampSaisie);
    if (description.OptionsEntreeValeur() & DescriptionCritere::kEntreePropositions) {
        maFenProposition = new FenProposition(monChampSaisie, AffichagePropositionSimple::presentationProposition(), this);
        // A word value is a word of the dictionaries: leaving the field takes the proposal selected.
        maFenProposition->setOnForceSelection(monTypeResultat == DescriptionCritere::kResultatMot);
        // The popup asks this row for its proposals and reports the choice to it, through the two
        // fenProposition methods below.
        maFenProposition->setMonDeleguay(this);
    }
    if (description.OptionsEntreeValeur() & DescriptionCritere::kEntreeJokers)
        construisJokers();
}

void RechercheAvanceeCritereView::construisJokers() {
    monMenuJokers = new QMenu(this);
    for (const Joker& j : kJokers) {
        const ElementMenuJokers element = ElementMenuJokers::elementMenuJokersAvecChaine(UniChaine(j.joker), 0);
        // The lambda below captures its own copy of the element: a reference into mesJokers would
        // dangle when the vector grows.
        mesJokers.push_back(element);
        const QString titre = VersQString(element.chaine) + kEspaceInsecable + QStringLiteral(": ") +
                              VersQString(_Tr(j.texte, kContexteJokers));
        QAction* action = monMenuJokers->addAction(titre);
        action->setData(VersQString(element.chaine));
        // A joker chosen in the menu becomes the button's face.
        connect(action, &QAction::triggered, this, [this, element] {
            // The button is created only after this loop. That works because the lambda reads the
            // member when an entry is chosen, not when it is connected.
            monBoutonJokers->setText(VersQString(element.chaine));
            insererJoker(element);
        });
    }
    monBoutonJokers = new QToolButton(this);
    monBoutonJokers->setFont(DonnePetitePoliceSysteme());
    monBoutonJokers->setText(QStringLiteral("?"));
    // In this mode the main part of the button emits clicked and inserts the joker on its face,
    // while the arrow opens the menu.
    monBoutonJokers->setPopupMode(QToolButton::MenuButtonPopup);
    monBoutonJokers->setMenu(monMenuJokers);
    // Without this, a click would take the focus from the field and end its editing before the
    // joker goes in.
    monBoutonJokers->setFocusPolicy(Qt::NoFocus);
    connect(monBoutonJokers, &QToolButton::clicked, this, [this] {
        insererJoker(ElementMenuJokers::elementMenuJokersAvecChaine(DepuisQString(monBoutonJokers->text()), 0));
    });
    monBoutonJokers->adjustSize();
    ajoute(monBoutonJokers);
}

void RechercheAvanceeCritereView::construisBoutonSupprimer() {
    // This button is not passed to ajoute: the layout receives it apart from the row's other
    // views.
    monBoutonSupprimer = new QToolButton(this);
    QIcon icone(DonneImageNommee(QStringLiteral("MoinsGris")));
    // The named image is tried first, then the theme's icon; if both are missing, a minus sign
    // serves as text.
    if (icone.isNull())
        icone = QIcon::fromTheme(QStringLiteral("list-remove"));
    if (icone.isNull())
        monBoutonSupprimer->setText(QString(QChar(0x2212)));
    else
        monBoutonSupprimer->setIcon(icone);
    monBoutonSupprimer->setAutoRaise(true);
    monBoutonSupprimer->setFocusPolicy(Qt::NoFocus);
    monBoutonSupprimer->setFixedSize(18, 18);
    connect(monBoutonSupprimer, &QToolButton::clicked, this, &RechercheAvanceeCritereView::supprimer);
}

// ---- For the page

void RechercheAvanceeCritereView::setOperateurLogique(int operateur) {
    monOperateurLogique = operateur;
    // The first call creates the label and later ones only change its text. An operator other than
    // 1 or 2 empties the label but leaves it in the list, so the indices do not move.
    if (!monEtiquetteOperateurLogique) {
        monEtiquetteOperateurLogique = label(QString());
        QPalette palette = monEtiquetteOperateurLogique->palette();
        palette.setColor(QPalette::WindowText, Qt::gray);
        monEtiquetteOperateurLogique->setPalette(palette);
        // Inserted in front, so the label leads the row even if other views were added before it.
        // Its stepper flag goes to the same place to keep the two lists aligned.
        mesSousVues.insert(mesSousVues.begin(), monEtiquetteOperateurLogique);
        mesSontSteppers.insert(mesSontSteppers.begin(), false);
    }
    monEtiquetteOperateurLogique->setText(operateur == 1 ? VersQString(_Tr("ET"))
                                          : operateur == 2 ? VersQString(_Tr("OU"))
                                                           : QString());
    monEtiquetteOperateurLogique->adjustSize();
    // The constructor gets here before the delete button exists; disposition and quil_layout test
    // for it.
    quil_layout();
}

void RechercheAvanceeCritereView::demandeFocus() {
    // Going backwards makes the value control win over the operator menu. In a row made of two
    // labels, a menu, a field and the joker button, the button is passed over and the field takes
    // the focus.
    for (auto it = mesSousVues.rbegin(); it != mesSousVues.rend(); ++it) {
        QWidget* vue = *it;
        auto* champ = qobject_cast<QLineEdit*>(vue);
        const bool prend = (champ && !champ->isReadOnly()) || qobject_cast<QComboBox*>(vue) || qobject_cast<QSlider*>(vue);
        if (!prend)
            continue;
        vue->setFocus(Qt::OtherFocusReason);
        // 10 points of air above and below, when the rows scroll.
        for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* defilement = qobject_cast<QScrollArea*>(parent)) {
                defilement->ensureWidgetVisible(vue, 0, 10);
                break;
            }
        }
        return;
    }
}

void RechercheAvanceeCritereView::lancerRechercheApresDelai(double delai) {
    // A row the page has not taken yet has nobody to tell.
    if (window() == this)
        return;
    emit criteresRechercheDidChange(this, delai);
}

void RechercheAvanceeCritereView::supprimer() {
    // The signal goes out while the row still has its parent, so a receiver can still place it.
    // The row then leaves its parent at once, but its deletion waits for the event loop because
    // its own button's click is still being handled.
    hide();
    emit rangeeSupprimee(this);
    setParent(nullptr);
    deleteLater();
}

void RechercheAvanceeCritereView::activer(bool actif) {
    monCritere->MetsActif(actif);
    AnnonceChangement(kDelaiImmediat);
}

// ---- Edits

void RechercheAvanceeCritereView::operateurAChangay(int index) {
    entreeChoisie(*monBoutonOperateurs, index, P::kParametreOperateur);
}

void RechercheAvanceeCritereView::valeurAChangay(int index) {
    entreeChoisie(*monBoutonValeurs, index, P::kParametreResultatAttendu);
}

void RechercheAvanceeCritereView::entreeChoisie(const QComboBox& menu, int index, const UniChaine& cle) {
    // The identifier of the entry; a separator has none.
    const QVariant ident = menu.itemData(index);
    if (!ident.isValid())
        return;
    // Written before activerSurModification, which compares the criterion with the last announced
    // copy and must see the new value.
    MetsParametre(cle, V(DepuisQString(ident.toString())));
    activerSurModification();
}

void RechercheAvanceeCritereView::activerSurModification() {
    monCritere->MetsActif(true);
    AnnonceChangement(kDelaiImmediat);
}

void RechercheAvanceeCritereView::controlTextDidChange() {
    if (monRemplissage)
        return;
    monCritere->MetsActif(true);
    if (monTypeResultat == DescriptionCritere::kResultatChaine) {
        MetsParametre(P::kParametreResultatAttendu, V(DepuisQString(monChampSaisie->text())));
        AnnonceChangement(kDelaiFrappe);
    }
    // A word value changes only through a chosen proposal.
}

void RechercheAvanceeCritereView::controlTextDidEndEditing() {
    if (monTypeResultat != DescriptionCritere::kResultatChaine)
        return;
    const UniChaine texte = DepuisQString(monChampSaisie->text());
    const V& attendu = parametre(P::kParametreResultatAttendu);
    // Typing has already stored this text, so leaving the field then writes nothing and does not
    // hurry a delayed search.
    if (attendu.DonneType() == V::kChaine && attendu.ValeurChaine() == texte)
        return;
    MetsParametre(P::kParametreResultatAttendu, V(texte));
    AnnonceChangement(kDelaiImmediat);
}

void RechercheAvanceeCritereView::champNombreAChange() {
    bool lu = false;
    const int valeur = monChampNombre->text().toInt(&lu);
    // Only a number within the bounds is a value; the rest is still being typed.
    if (!lu || valeur < monValeurMin || valeur > monValeurMax)
        return;
    monCritere->MetsActif(true);
    setValeurNumerique(valeur);
}

void RechercheAvanceeCritereView::MetsParametre(const UniChaine& cle, const ValeurRechercheAvancee& valeur) {
    mesParametres[cle] = valeur;
    // The criterion gets what was written, never the empty entries that reading the working copy
    // left there: else a mere look would make it differ from the page's, which would search again.
    Parametres parametres = monCritere->Parametres();
    parametres[cle] = valeur;
    monCritere->MetsParametres(parametres);
}

void RechercheAvanceeCritereView::AnnonceChangement(double delai) {
    // This leaves before the copy is renewed, so a change made during filling or before the row
    // has a parent still counts as unannounced at the next call.
    if (monRemplissage || window() == this)
        return;
    const bool egal = monCritereAnnonce && *monCritere == *monCritereAnnonce;
    // Equal: nothing to search again, unless a delayed search is pending and this one hurries it.
    if (egal && !(monAnnonceDifferee && delai <= 0))
        return;
    // For example, a typed letter is announced with a delay and sets the flag. Return then finds
    // an equal criterion but still goes through, with no delay, and clears the flag. A second
    // Return stops at the test above.
    monCritereAnnonce = monCritere->Copie();
    monAnnonceDifferee = delai > 0;
    lancerRechercheApresDelai(delai);
}

void RechercheAvanceeCritereView::MetsTexteChamp(QLineEdit* champ, const QString& texte) {
    // setText would move the cursor to the end and drop the selection and the undo history, so an
    // identical text is left alone.
    if (champ && champ->text() != texte)
        champ->setText(texte);
}

// ---- Bound values

const ValeurRechercheAvancee& RechercheAvanceeCritereView::parametre(const UniChaine& cle) {
    // A missing key is inserted with an empty value, so there is always something to refer to.
    // Callers test the type before they read the content.
    return mesParametres[cle];
}

void RechercheAvanceeCritereView::setValeurChaine(const QString& valeur) {
    MetsTexteChamp(monChampSaisie, valeur);
    if (monRemplissage)
        return;
    MetsParametre(P::kParametreResultatAttendu, V(DepuisQString(valeur)));
}

void RechercheAvanceeCritereView::setValeurForme(const QString& valeur) {
    // Display only: the value of a word criterion is a word result, which
    // setValeurMotRechercheAvancee stores separately.
    MetsTexteChamp(monChampSaisie, valeur);
}

void RechercheAvanceeCritereView::setValeurMotRechercheAvancee(const std::optional<ValeurRechercheAvancee>& valeur) {
    if (monRemplissage)
        return;
    // No value stores an empty one, which replaces the word chosen before.
    MetsParametre(P::kParametreResultatAttendu, valeur ? *valeur : V());
}

void RechercheAvanceeCritereView::setValeurNumerique(int valeur) {
    valeur = std::clamp(valeur, monValeurMin, monValeurMax);
    // The flag is saved and restored, not simply lowered, so a call made during a filling leaves
    // that filling protected. While it is up, the controls can be aligned without their signals
    // writing back. If the stepper moves to 7, the field gets 7 and the criterion is written once,
    // below.
    const bool remplissage = monRemplissage;
    monRemplissage = true;
    if (monChampNombre && monChampNombre->text() != QString::number(valeur))
        MetsTexteChamp(monChampNombre, QString::number(valeur));
    if (monStepper)
        monStepper->setValeur(valeur);
    if (monCurseur)
        monCurseur->setValue(valeur);
    monRemplissage = remplissage;
    if (monRemplissage)
        return;
    MetsParametre(P::kParametreResultatAttendu, V(valeur));
    AnnonceChangement(kDelaiImmediat);
}

// ---- Proposals

bool RechercheAvanceeCritereView::fenPropositionDemandeDesPropositionsPour(FenProposition&, const UniChaine& texte) {
    if (!monCtrlBibliotheque)
        return false;
    // The controller holds one receiver at a time, so the row claims the place before each
    // request; another row may have taken it in between.
    monCtrlBibliotheque->MetsReceveurPropositions(monReceveur.get());
    InterfaceAnalex::OptionProposition options(mesOptionsRecherche);
    options.monIdentifiantCritere = monCritere->Ident();
    // One bit per language: language number 2 gives 1 << 2, that is 4, a mask with that language
    // alone.
    options.MetsValeur(rdico::BitsLanguesActives, 1ul << static_cast<unsigned>(monCtrlBibliotheque->DonneLangue()));
    // The criteria search the displayed language: no other language is tried behind the user's back.
    options.monAutreLangue = false;
    // find, unlike parametre(), adds no entry. Without an operator the search mode stays as the
    // default options set it.
    const auto operateur = mesParametres.find(P::kParametreOperateur);
    if (operateur != mesParametres.end())
        options.monModeRecherche = CritereRechercheAvancee::OperateurAvecIdentificateur(operateur->second.ValeurChaine());
    monCtrlBibliotheque->DemandePropositions(texte, std::move(options));
    return true;
}

void RechercheAvanceeCritereView::changePropositionsTerminayAvecChaine(const UniChaine& texte,
                                                                      ReceveurChangeProposition::Propositions propositions) {
    if (!maFenProposition)
        return;
    std::vector<RangeeProposition> rangees;
    rangees.reserve(propositions.size());
    // Each proposal is moved into its row, so the list received must not be read after this loop.
    for (auto& proposition : propositions)
        rangees.push_back(PropositionObjC::infosAvecPropositionPourAffichageSimple(std::move(proposition)));
    maFenProposition->metsPropositions(std::move(rangees), texte);
}

void RechercheAvanceeCritereView::fenPropositionAChoisitProposition(FenProposition&, const RangeeProposition& rangee,
                                                                   bool&) {
    // The proposal's own word comes first, then the form carried by the row, then an empty text.
    const UniChaine forme = rangee.proposition ? rangee.proposition->monMot : rangee.forme.value_or(UniChaine());
    if (monTypeResultat == DescriptionCritere::kResultatChaine) {
        setValeurChaine(VersQString(forme));
    } else if (monTypeResultat == DescriptionCritere::kResultatMot) {
        setValeurForme(VersQString(forme));
        // A row without a word result still shows its form in the field, but the criterion then
        // receives an empty value.
        const InterfaceAnalex_MotResultat* mot = rangee.proposition ? rangee.proposition->monMotResultat : nullptr;
        setValeurMotRechercheAvancee(mot ? V::DepuisMotResultat(*mot) : V());
    }
    AnnonceChangement(kDelaiImmediat);
}

// ---- Jokers

void RechercheAvanceeCritereView::insererJoker(const ElementMenuJokers& joker) {
    if (!monChampSaisie || joker.chaine.EstVide())
        return;
    // This focus reason leaves the cursor where it was, whereas a Tab reason would select the
    // whole text and the insertion would replace it. With the cursor after "ma", the joker "*"
    // gives "ma*".
    monChampSaisie->setFocus(Qt::OtherFocusReason);
    // An edit of the user's: the field tells its row and its popup as for a keystroke.
    monChampSaisie->insert(VersQString(joker.chaine));
}

// ---- Texts

UniChaine RechercheAvanceeCritereView::chaineAvecFrequence(long valeur, bool abrege) const {
    return monCritere->DonneTexteFrequence(valeur, abrege);
}

QString RechercheAvanceeCritereView::toolTipCurseur() const {
    return monCurseur ? VersQString(chaineAvecFrequence(monCurseur->value(), false)) : QString();
}

// ---- Layout

namespace {

disposition_critere::Taille TailleDe(const QWidget* vue) {
    const QSize taille = vue->size();
    return {static_cast<double>(taille.width()), static_cast<double>(taille.height())};
}

} // namespace

disposition_critere::Disposition RechercheAvanceeCritereView::disposition(double largeur, double hauteur) const {
    std::vector<disposition_critere::Element> elements;
    elements.reserve(mesSousVues.size());
    for (std::size_t i = 0; i < mesSousVues.size(); ++i)
        elements.push_back({TailleDe(mesSousVues[i]), mesSontSteppers[i]});
    std::optional<disposition_critere::Taille> bouton;
    if (monBoutonSupprimer)
        bouton = TailleDe(monBoutonSupprimer);
    return disposition_critere::DisposeRangee(elements, bouton, largeur, hauteur);
}

void RechercheAvanceeCritereView::quil_layout() {
    const disposition_critere::Disposition d = disposition(width(), height());
    // Frames are computed in fractions and rounded to whole units here, halves away from zero:
    // 10.5 becomes 11.
    auto place = [](QWidget* vue, const disposition_critere::Cadre& c) {
        vue->setGeometry(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                         static_cast<int>(std::lround(c.largeur)), static_cast<int>(std::lround(c.hauteur)));
    };
    // Frames come back in the order of the elements, which disposition took from mesSousVues, so
    // the same index serves both.
    for (std::size_t i = 0; i < mesSousVues.size(); ++i)
        place(mesSousVues[i], d.cadres[i]);
    if (monBoutonSupprimer && d.boutonSupprimer)
        place(monBoutonSupprimer, *d.boutonSupprimer);
}

QSize RechercheAvanceeCritereView::sizeHint() const {
    // The preferred width never falls below the minimum: the larger of the two is returned.
    return QSize(std::max(kLargeur, minimumSizeHint().width()), kHauteur);
}

QSize RechercheAvanceeCritereView::minimumSizeHint() const {
    // Measured on a layout of the nominal size and not of width(), so the minimum does not depend
    // on the width the row has at the moment.
    return QSize(static_cast<int>(disposition_critere::LargeurMinimale(disposition(kLargeur, kHauteur))), kHauteur);
}

void RechercheAvanceeCritereView::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    // The views are placed by hand, with no Qt layout to move them, so each resize must place them
    // again.
    quil_layout();
}
