/*
 * Builds a column of Qt controls from descriptor maps, places them for a given width and sends the
 * user's changes back to the setting items. construirePanneau makes one Rangee per descriptor,
 * then disposePourLargeur measures the rows, has DisposeReglages compute the frames and applies
 * them. A change in a bound control goes through its LigneReglage, which reads the value and hands
 * it to the controller or the item. Search fields and links bypass that path and call the window
 * directly. The title has to be set before the build, and a new width has to come through
 * disposePourLargeur.
 */
#include "correcteur/panneaux/QuilPanneauReglages.h"

#include "correcteur/controle/CtrlCorrecteurImpl.h"
#include "correcteur/fenetre/qt/IFenCorrecteurCocoa.h"
#include "fondation/qt/Boutons.h"
#include "fondation/qt/Separateurs.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/InterfaceReglage.h"
#include "vitrane/DCRectangleArrierePlan.h"
#include "vitrane/FontesNommees.h"

#include <QCheckBox>
#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace cd = clesDescripteur;

// ---------------------------------------------------------------------------------------------------
// Descriptors and fonts

QVariantMap DonneDescripteurReglage(InterfaceReglage* reglage) {
    // The order follows the item's kind, which serves as the index: kind 1 gives "NSSlider". A
    // kind outside 0 to 3 gives an empty name instead of reading past the table.
    static const char* const kInterfaces[] = {"NSSwitchButton", "NSSlider", "NSTextField", "NSSearchField"};
    const int genre = reglage->DonneGenre();
    QVariantMap d;
    d[cd::kInterface] = genre >= 0 && genre < 4 ? QString::fromLatin1(kInterfaces[genre]) : QString();
    d[cd::kInterface2] = genre == InterfaceReglage::kNombre ? QStringLiteral("NSStepper") : QString();
    d[cd::kTexte] = VersQString(reglage->DonneLibelle());
    d[cd::kAide] = VersQString(reglage->DonneAide());
    // The map carries a bare pointer and owns nothing: construirePanneau casts it back to
    // InterfaceReglage*, and the line keeps it, so the item must outlive the pane.
    d[cd::kReglage] = QVariant::fromValue(static_cast<void*>(reglage));
    d[cd::kMinimum] = reglage->DonneMinimum();
    d[cd::kMaximum] = reglage->DonneMaximum();
    d[cd::kTicks] = reglage->DonneNombreGraduations();
    d[cd::kNouveauGroupe] = reglage->CommenceNouveauGroupe();
    return d;
}

QFont DonnePoliceSysteme(eTailleControle taille) {
    // The interface's size is the normal one; the others keep the guidelines' proportions.
    QFont police = DonneFontInterface();
    // Scales by the ratio of the two system sizes. If the system sizes were 11 for the requested
    // one and 13 for the normal one, an interface set at 26 points would give 22.
    police.setPointSizeF(DonneTailleInterface() * DonneTaillePoliceSysteme(taille) /
                         DonneTaillePoliceSysteme(kTailleControleNormale));
    return police;
}

// ---------------------------------------------------------------------------------------------------
// LigneReglage

LigneReglage::LigneReglage(InterfaceReglage* reglage, QuilPanneauReglages* panneau)
    : monReglage(reglage), monPanneau(panneau) {}

// Finds the value from the emitter's actual type: position for a slider or stepper, 0 or 1 for a
// check box, the parsed text for a field (0 when it is no number). Another type of emitter, or a
// line without an item, changes nothing.
void LigneReglage::choixReglage(QObject* emetteur, bool /*doubleClic*/) {
    if (!monReglage)
        return;
    int valeur = 0;
    if (auto* curseur = qobject_cast<CurseurReglage*>(emetteur))
        valeur = curseur->valeur();
    else if (auto* stepper = qobject_cast<StepperReglage*>(emetteur))
        valeur = stepper->valeur();
    else if (auto* coche = qobject_cast<QCheckBox*>(emetteur))
        valeur = coche->isChecked() ? 1 : 0;
    else if (auto* champ = qobject_cast<QLineEdit*>(emetteur))
        valeur = champ->text().trimmed().toInt();
    else
        return;
    // The controller is asked of the pane at each change rather than kept here, so the line
    // follows whatever construirePanneau last stored.
    if (CtrlCorrecteurImpl* controleur = monPanneau ? monPanneau->ctrlCorrecteur() : nullptr)
        controleur->AppliqueChoixReglage(monReglage, valeur);
    else
        monReglage->MetsValeur(valeur);
}

// ---------------------------------------------------------------------------------------------------
// QuilPanneauReglages

QuilPanneauReglages::QuilPanneauReglages(const QRect& cadre, QWidget* parent)
    : QWidget(parent), maBoite(new DCRectangleArrierePlan()) {
    // The box has no parent yet. construirePanneau attaches it to the pane once its content is
    // built, and the destructor relies on that difference to know who deletes it.
    setGeometry(cadre);
    maBoite->setGeometry(QRect(QPoint(0, 0), cadre.size()));
    maBoite->setTitle(QString());
    maBoite->setContentViewMargins(8, 8);
    maBoite->setFillColor(Qt::transparent);
    maBoite->setBorderWidth(0);
}

// The LigneReglage members are destroyed before QWidget's own destructor deletes the child
// controls. Being the context objects of their connections, they take these with them, so a dying
// control cannot call a line that is gone.
QuilPanneauReglages::~QuilPanneauReglages() {
    // The box goes with the pane when it was added; before that the pane owns it alone.
    if (!maBoite->parent())
        delete maBoite;
}

// Only stores the text. The title label and its line are made in construirePanneau, so a title set
// after that call does not appear.
void QuilPanneauReglages::setTitle(const QString& titre) {
    monTitre = titre;
}

void QuilPanneauReglages::setControlSize(eTailleControle taille, QWidget* controle) {
    if (!controle)
        return;
    // The size stays on the widget as a dynamic property; the font is what changes its size hint,
    // so this has to run before the control is measured.
    controle->setProperty("tailleControle", static_cast<int>(taille));
    controle->setFont(DonnePoliceSysteme(taille));
}

QWidget* QuilPanneauReglages::creeLigneSeparation(QWidget* parent) {
    // A rule filling its frame (1 point between groups, 3 at the end of a pane without title).
    auto* ligne = new QFrame(parent);
    // No frame is drawn: the filled background is the line itself, so its thickness is the height
    // the widget receives.
    ligne->setFrameShape(QFrame::NoFrame);
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, SeparateurHorizontal::DonneCouleurTrait());
    ligne->setPalette(palette);
    return ligne;
}

// The thickness argument is not used here: the height comes from the frame that disposePourLargeur
// applies.
QWidget* QuilPanneauReglages::creeSeparateur(int) {
    return creeLigneSeparation(maBoite->contenu());
}

void QuilPanneauReglages::construirePanneau(const QList<QVariantMap>& descripteurs,
                                            IFenCorrecteurCocoa* fenetre) {
    // Stored before any control exists, because the handlers read the window and the controller
    // from the pane when they fire, not from this call's arguments.
    maFenCorrecteur = fenetre;
    monCtrlCorrecteur = fenetre ? fenetre->controleur() : nullptr;
    mesObjetsReglage.clear();
    mesRangees.clear();
    QWidget* contenu = maBoite->contenu();
    const QFont petite = DonnePoliceSysteme(kTailleControlePetite);

    for (const QVariantMap& d : descripteurs) {
        Rangee r;
        r.mesure.interface = DonneInterfaceReglage(d.value(cd::kInterface).toString().toStdString());
        r.mesure.stepper = d.value(cd::kInterface2).toString() == QLatin1String("NSStepper");
        r.mesure.graduations = d.value(cd::kTicks).toInt();
        r.mesure.nouveauGroupe = d.value(cd::kNouveauGroupe).toBool();
        const QVariant texte = d.value(cd::kTexte);
        // The text may be attributed or a plain string. titre gets the bare characters in both
        // cases, for the controls that show no attributes.
        const bool attribue = texte.metaType() == QMetaType::fromType<TexteAttribue>();
        const QString titre =
            attribue ? VersQString(texte.value<TexteAttribue>().DonneTexte()) : texte.toString();
        const int minimum = d.value(cd::kMinimum).toInt();
        const int maximum = d.value(cd::kMaximum).toInt();
        // A descriptor without this key gives a null item: the control then starts at 0 and its
        // line ignores every choice.
        auto* reglage = static_cast<InterfaceReglage*>(d.value(cd::kReglage).value<void*>());
        LigneReglage* ligne = nullptr;
        // Called only for the bound controls (check box, slider, number field), so ligne stays
        // null for the other kinds. The vector holds unique_ptr, so the raw pointer captured by
        // the handlers stays good when the vector grows.
        auto lie = [&]() -> LigneReglage* {
            mesObjetsReglage.push_back(std::make_unique<LigneReglage>(reglage, this));
            return mesObjetsReglage.back().get();
        };
        const int valeur = reglage ? reglage->DonneValeur() : 0;

        switch (r.mesure.interface) {
        case eInterfaceReglage::kCase: {
            auto* coche = new QCheckBox(titre, contenu);
            setControlSize(kTailleControlePetite, coche);
            ligne = lie();
            // clicked comes from the user's action and not from setChecked, so showing the current
            // value does not write it back to the item.
            coche->setChecked(valeur != 0);
            connect(coche, &QCheckBox::clicked, ligne, [ligne, coche] { ligne->choixReglage(coche); });
            r.controle = coche;
            break;
        }
        case eInterfaceReglage::kCurseur: {
            auto* etiquette = new QLabel(titre, contenu);
            setControlSize(kTailleControlePetite, etiquette);
            etiquette->adjustSize();
            auto* curseur = new CurseurReglage(minimum, maximum, r.mesure.graduations, contenu);
            setControlSize(kTailleControlePetite, curseur);
            ligne = lie();
            // The value is set before the connection is made, so the starting position cannot be
            // reported as a choice.
            curseur->setValeur(valeur);
            connect(curseur, &CurseurReglage::valeurChoisie, ligne,
                    [ligne, curseur](bool doubleClic) { ligne->choixReglage(curseur, doubleClic); });
            r.etiquette = etiquette;
            r.controle = curseur;
            break;
        }
        case eInterfaceReglage::kChampNombre: {
            auto* champ = new QLineEdit(contenu);
            setControlSize(kTailleControlePetite, champ);
            // With a validator, QLineEdit holds back editingFinished until the text is acceptable,
            // so a number outside the bounds does not reach choixReglage. The field owns the
            // validator.
            champ->setValidator(new QIntValidator(minimum, maximum, champ));
            champ->setAlignment(Qt::AlignRight);
            ligne = lie();
            champ->setText(QString::number(valeur));
            connect(champ, &QLineEdit::editingFinished, ligne,
                    [ligne, champ] { ligne->choixReglage(champ); });
            r.controle = champ;
            // The field is as wide as the text of the maximum needs.
            const QFontMetricsF mesures(champ->font());
            const QMargins marges = champ->textMargins();
            // If "100" is the maximum and measures 20.3 points, the width is 21 + 8 = 29 plus the
            // text margins.
            r.mesure.largeurChamp = std::ceil(mesures.horizontalAdvance(QString::number(maximum))) + 8 +
                                    marges.left() + marges.right();
            if (r.mesure.stepper) {
                auto* stepper = new StepperReglage(minimum, maximum, contenu);
                stepper->setValeur(valeur);
                // Both controls write their own value to the item; nothing else links them.
                connect(stepper, &StepperReglage::valeurChoisie, ligne,
                        [ligne, stepper] { ligne->choixReglage(stepper); });
                r.stepper = stepper;
            }
            auto* etiquette = new QLabel(titre, contenu);
            setControlSize(kTailleControlePetite, etiquette);
            etiquette->adjustSize();
            r.etiquette = etiquette;
            break;
        }
        case eInterfaceReglage::kRecherche: {
            auto* champ = new QLineEdit(contenu);
            setControlSize(kTailleControlePetite, champ);
            champ->setClearButtonEnabled(true);
            // The whole text on Return, to the window, which keeps it as the free search's text.
            connect(champ, &QLineEdit::returnPressed, this, [this, champ] {
                // The window is read at the time of the signal, and no LigneReglage takes part:
                // the text goes out as it is, not as an integer.
                if (maFenCorrecteur)
                    maFenCorrecteur->prismeRechercheLibre(champ->text());
            });
            if (fenetre)
                fenetre->setChampRech(champ);
            r.controle = champ;
            break;
        }
        case eInterfaceReglage::kTexteStatique: {
            auto* etiquette = new QLabel(contenu);
            setControlSize(kTailleControlePetite, etiquette);
            etiquette->setWordWrap(true);
            etiquette->setTextFormat(Qt::RichText);
            etiquette->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (attribue) {
                QTextDocument document;
                // The document takes the label's font as its default, so setControlSize must have
                // run first.
                document.setDefaultFont(etiquette->font());
                RemplisQTextDocument(document, texte.value<TexteAttribue>());
                r.texteStatique = document.toHtml();
            } else {
                // The label reads rich text, so plain text is escaped; otherwise a "<" in it could
                // be taken for the start of a tag.
                r.texteStatique = titre.toHtmlEscaped();
            }
            etiquette->setText(r.texteStatique);
            r.controle = etiquette;
            break;
        }
        case eInterfaceReglage::kLien: {
            auto* lien = new BoutonTexteRolloverCocoa(contenu);
            TexteAttribue titreLien =
                attribue ? texte.value<TexteAttribue>() : TexteAttribue(DepuisQString(titre));
            AttributsTexte attributs;
            PoliceTexte police;
            police.taille = DonnePoliceSysteme(kTailleControlePetite).pointSizeF();
            attributs.police = police;
            StyleParagraphe paragraphe;
            paragraphe.coupure = StyleParagraphe::kTronqueFin;
            attributs.paragraphe = paragraphe;
            titreLien.AjouteAttributs(0, titreLien.Longueur(), attributs);
            lien->MetsTitreAttribue(titreLien);
            setControlSize(kTailleControlePetite, lien);
            // Action and tag are copied into the handler, since the descriptor need not live as
            // long as the link. An action other than "cmdGramDiag" does nothing, and a missing tag
            // counts as 0.
            const QString action = d.value(cd::kAction).toString();
            const quint32 tag = d.value(cd::kTag).toUInt();
            connect(lien, &QAbstractButton::clicked, this, [this, action, tag] {
                if (maFenCorrecteur && action == QLatin1String("cmdGramDiag"))
                    maFenCorrecteur->cmdGramDiag(tag);
            });
            r.controle = lien;
            break;
        }
        case eInterfaceReglage::kAucune:
            break;
        }
        // Since it requires ligne, help text reaches bound controls only; a search field, a text
        // or a link gets no tooltip from its descriptor.
        if (ligne && d.contains(cd::kAide) && r.controle)
            r.controle->setToolTip(d.value(cd::kAide).toString());
        if (r.mesure.nouveauGroupe)
            r.separateurs.push_back(creeSeparateur(1));
        // A row is added even when the kind made no control. Row numbers therefore equal
        // descriptor numbers, which the accessors and the layout's e.rangee depend on.
        mesRangees.push_back(std::move(r));
    }
    // The title, or the thicker line that ends a pane without one.
    mesSeparateursTitre.clear();
    mesSeparateursTitre.push_back(creeSeparateur(monTitre.isEmpty() ? 3 : 1));
    if (!monTitre.isEmpty()) {
        monChampTitre = new QLabel(contenu);
        monChampTitre->setFont(DonneFontInterface());
        monChampTitre->setText(monTitre);
        monChampTitre->setTextFormat(Qt::PlainText);
    }
    // This hands the box to the pane, which deletes it from now on. Qt hides a widget when its
    // parent changes, hence the show() that follows.
    maBoite->setParent(this);
    maBoite->show();
    disposePourLargeur(width());
}

// Refreshes the sizes the layout needs from the live widgets. Only a static text depends on the
// width: its HTML is wrapped in a scratch document to find its height, while the other kinds use
// their size hints.
void QuilPanneauReglages::mesure(Rangee& r, double largeur) const {
    if (r.etiquette) {
        const QSize taille = r.etiquette->sizeHint();
        r.mesure.largeurEtiquette = taille.width();
        r.mesure.hauteurEtiquette = taille.height();
    }
    if (r.mesure.interface == eInterfaceReglage::kTexteStatique && r.controle) {
        QTextDocument document;
        document.setDefaultFont(r.controle->font());
        // Qt's default document margin would otherwise be added to the text's height.
        document.setDocumentMargin(0);
        document.setHtml(r.texteStatique);
        document.setTextWidth(largeur);
        r.mesure.hauteurTexte = std::ceil(document.size().height());
    }
    if (r.mesure.interface == eInterfaceReglage::kLien && r.controle)
        r.mesure.largeurLien = r.controle->sizeHint().width();
    if (r.mesure.interface != eInterfaceReglage::kTexteStatique && r.controle)
        r.mesure.hauteurControle = r.controle->sizeHint().height();
}

// Measures, computes, then places, in that order. This class does not react to resize events, so
// the final resize() does not come back here and a plain resize from outside leaves the controls
// where they were.
void QuilPanneauReglages::disposePourLargeur(int largeurPane) {
    const QSize marges = maBoite->contentViewMargins();
    // A pane of 120 with margins of 8 leaves 104 for the content; one narrower than 16 gives 0
    // rather than a negative width.
    const double W = std::max(0, largeurPane - 2 * marges.width());
    std::vector<RangeeReglageAMesurer> mesures;
    for (Rangee& r : mesRangees) {
        mesure(r, W);
        mesures.push_back(r.mesure);
    }
    // A height of -1 stands for a pane without a title.
    const double hauteurTitre = monChampTitre ? QFontMetricsF(monChampTitre->font()).height() : -1;
    maDisposition = DisposeReglages(mesures, W, hauteurTitre);
    // Accepts null because a row may lack the control, and because QPointer turns null once its
    // widget is destroyed. Each coordinate is rounded on its own: 10.5 becomes 11.
    auto place = [](QWidget* vue, const CadreReglage& c) {
        if (vue)
            vue->setGeometry(QRect(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                                   static_cast<int>(std::lround(c.largeur)),
                                   static_cast<int>(std::lround(c.hauteur))));
    };
    for (const ElementReglage& e : maDisposition.elements) {
        // A negative row number marks what belongs to the whole pane: the title or its line.
        if (e.rangee < 0) {
            if (e.genre == eElementReglage::kTitre)
                place(monChampTitre, e.cadre);
            else if (!mesSeparateursTitre.empty())
                place(mesSeparateursTitre.front(), e.cadre);
            continue;
        }
        // The measures were pushed in the order of mesRangees, so e.rangee indexes both lists.
        Rangee& r = mesRangees[static_cast<std::size_t>(e.rangee)];
        switch (e.genre) {
        case eElementReglage::kControle:
            place(r.controle, e.cadre);
            break;
        case eElementReglage::kEtiquette:
            place(r.etiquette, e.cadre);
            break;
        case eElementReglage::kStepper:
            place(r.stepper, e.cadre);
            break;
        case eElementReglage::kSeparateur:
            if (!r.separateurs.empty())
                place(r.separateurs.front(), e.cadre);
            break;
        case eElementReglage::kTitre:
            break;
        }
    }
    // Rounded up so that the last element is not cut: 57.2 gives a content of 58 and, with margins
    // of 8, a pane of 74.
    const int hauteurContenu = static_cast<int>(std::ceil(maDisposition.hauteur));
    const QSize taille(largeurPane, hauteurContenu + 2 * marges.height());
    maBoite->setGeometry(QRect(QPoint(0, 0), taille));
    maBoite->contenu()->setFixedSize(static_cast<int>(W), hauteurContenu);
    resize(taille);
}

// The index is the descriptor's. Null is returned out of range, for a row without a control, or
// once the widget has been destroyed.
QWidget* QuilPanneauReglages::controle(int rangee) const {
    return rangee >= 0 && rangee < static_cast<int>(mesRangees.size())
               ? mesRangees[static_cast<std::size_t>(rangee)].controle.data()
               : nullptr;
}

// Only sliders and number fields have a separate label; a check box carries its own title, and a
// static text is the row's control.
QWidget* QuilPanneauReglages::etiquette(int rangee) const {
    return rangee >= 0 && rangee < static_cast<int>(mesRangees.size())
               ? mesRangees[static_cast<std::size_t>(rangee)].etiquette.data()
               : nullptr;
}

// Non-null only for a number field whose descriptor asked for "NSStepper".
QWidget* QuilPanneauReglages::stepper(int rangee) const {
    return rangee >= 0 && rangee < static_cast<int>(mesRangees.size())
               ? mesRangees[static_cast<std::size_t>(rangee)].stepper.data()
               : nullptr;
}
