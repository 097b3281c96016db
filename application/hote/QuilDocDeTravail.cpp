/*
 * Runs the life of a document whose text has to go back to its source through the clipboard. Cree
 * builds it and hands it to the controller; text comes in through prendsPasteboard or MetsTexte
 * and leaves through clicSurBoutonFermer, which fills the clipboard and then closes. Closing by
 * the window takes another path, eventFilter, which asks first when the text is modified. Both
 * paths end in FermeSansDemander and put their questions through one replaceable object shared by
 * the working documents.
 */
#include "application/hote/QuilDocDeTravail.h"

#include "application/Appli.h"
#include "application/dbus/InterfaceAgentQuillane.h"
#include "application/documents/FormatRTF.h"
#include "application/documents/qt/ConversionTexteRiche.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/hote/DocumentsHotes.h"
#include "application/texteurs/AgentTexteur.h"
#include "fondation/BullesDAide.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/SansUtilisateur.h"
#include "vitrane/DTextView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>

#include <cstdio>
#include <string>

namespace {

// The help balloon of the copy-and-close button.
constexpr int kBulleBoutonCopierFermer = 10;
constexpr int kTailleIcone = 32;

// A raw pointer: whoever installs a replacement must put null back before deleting it, because
// Questions() dereferences it whenever it is set.
IQuestionsDocDeTravail* gQuestions = nullptr;

class QuestionsDocDeTravailQt final : public IQuestionsDocDeTravail {
public:
    bool DemandeFermetureSansReport(QWidget* fenetre) override {
        const UniChaine question =
            _Tr("Voulez-vous réellement fermer ce document sans reporter les corrections dans votre texteur?");
        // Nobody to answer: the box's default, which closes.
        if (EstSansUtilisateur()) {
            NoteAlerteSansUtilisateur(question, UniChaine());
            return true;
        }
        QMessageBox boite(QMessageBox::Warning, QString(), VersQString(question), QMessageBox::NoButton, fenetre);
        QPushButton* ok = boite.addButton(VersQString(_Tr("OK")), QMessageBox::AcceptRole);
        boite.addButton(VersQString(_Tr("Annuler")), QMessageBox::RejectRole);
        boite.setWindowModality(Qt::WindowModal);
        boite.exec();
        // Escape counts as the cancel button, the one with the reject role, so the document closes
        // on an explicit OK and stays open otherwise.
        return boite.clickedButton() == ok;
    }
    bool MontreAvisCopie(QWidget* fenetre) override {
        const UniChaine avis = _Tr("Le texte a été copié dans le Presse-papier. Vous n’avez qu’à le coller dans "
                                   "votre document original.");
        if (EstSansUtilisateur()) {
            NoteAlerteSansUtilisateur(avis, UniChaine());
            // False, because nobody ticked the box: true would make the caller record that the
            // notice must not be shown again.
            return false;
        }
        QMessageBox boite(QMessageBox::Information, QString(), VersQString(avis), QMessageBox::Ok, fenetre);
        auto* case_ = new QCheckBox(VersQString(_Tr("Ne plus montrer ce dialogue")), &boite);
        boite.setCheckBox(case_);
        boite.setWindowModality(Qt::WindowModal);
        boite.exec();
        return case_->isChecked();
    }
};

IQuestionsDocDeTravail& Questions() {
    static QuestionsDocDeTravailQt parDefaut;
    return gQuestions ? *gQuestions : parDefaut;
}

} // namespace

// The caller owns the result until it passes it on; QClipboard::setMimeData takes ownership of it.
QMimeData* CreeDonneesPressePapierDocument(const QTextDocument& document) {
    auto* donnees = new QMimeData;
    if (document.isEmpty()) {
        donnees->setData(QStringLiteral("text/rtf"), QByteArray());
        return donnees;
    }
    const std::string rtf = FormatRTF::Ecris(DonneTexteRiche(document));
    const QByteArray octets(rtf.data(), static_cast<qsizetype>(rtf.size()));
    donnees->setData(QStringLiteral("text/rtf"), octets);
    // The same bytes go under both type names, so a reader that looks for just one of them still
    // finds the RTF; prendsPasteboard itself tries both.
    donnees->setData(QStringLiteral("application/rtf"), octets);
    donnees->setHtml(document.toHtml());
    // toRawText keeps no-break spaces, which toPlainText would turn into ordinary ones, but it
    // separates paragraphs with U+2029. Two paragraphs "un" and "deux" thus need the replacement
    // to come out as "un\ndeux".
    QString texte = document.toRawText();
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    donnees->setText(texte);
    return donnees;
}

QuilDocDeTravail* QuilDocDeTravail::Cree(QuilDocumentController& controleur, int provenance, bool afficher) {
    auto* document = new QuilDocDeTravail(controleur);
    controleur.Ajoute(document);
    document->setProvenance(provenance);
    // Shown last, so that the window appears with its origin line already filled in.
    if (afficher)
        document->Affiche();
    return document;
}

void QuilDocDeTravail::MetsQuestions(IQuestionsDocDeTravail* questions) {
    gQuestions = questions;
}

QuilDocDeTravail::QuilDocDeTravail(QuilDocumentController& controleur)
    : QuilDocument(controleur), monControleurTravail(controleur) {
    QMainWindow* fenetre = DonneFenetre();
    auto* barre = new QToolBar(fenetre);
    barre->setObjectName(QStringLiteral("provenance"));
    barre->setMovable(false);
    barre->setFloatable(false);
    auto* contenu = new QWidget(barre);
    auto* rangee = new QHBoxLayout(contenu);
    rangee->setContentsMargins(6, 2, 6, 2);
    monIconeTexteur = new QLabel(contenu);
    monIconeTexteur->setFixedSize(kTailleIcone, kTailleIcone);
    monIconeTexteur->hide();
    monTexteProvenance = new QLabel(contenu);
    monBoutonCopierFermer = new QPushButton(VersQString(_Tr("Copier et fermer")), contenu);
    UniChaine bulle;
    DonneBulleDAide(bulle, kBulleBoutonCopierFermer);
    monBoutonCopierFermer->setToolTip(VersQString(bulle));
    rangee->addWidget(monIconeTexteur);
    rangee->addWidget(monTexteProvenance, 1);
    rangee->addWidget(monBoutonCopierFermer);
    barre->addWidget(contenu);
    fenetre->addToolBar(Qt::BottomToolBarArea, barre);
    connect(monBoutonCopierFermer, &QPushButton::clicked, this, [this] { clicSurBoutonFermer(); });

    // Virtual calls made while the base class is being constructed do not reach this class's
    // overrides, such as DonneNomSansTitre; from here they do.
    MetsAJourTitre();
    monLien = std::make_unique<LienHoteDocument>(this, this);
}

QuilDocDeTravail::~QuilDocDeTravail() {
    // Done while the document is still whole, since the link requires its document to outlive it.
    // reset() empties the pointer before deleting the object, so DonneHote() answers null during
    // the teardown.
    monLien.reset();
}

QString QuilDocDeTravail::DonneNomSansTitre() const {
    return VersQString(_Tr("Document de travail"));
}

TypeDocument QuilDocDeTravail::DonneTypeEcrit(TypeDocument) const {
    return DonneContenu().texte.APiecesJointes() ? TypeDocument::RTFD : TypeDocument::RTF;
}

void QuilDocDeTravail::setProvenance(int provenance) {
    maProvenance = provenance;
    monTexteProvenance->setText(VersQString(DonneLigneProvenance(provenance)));
}

QString QuilDocDeTravail::DonneLigneProvenanceAffichee() const {
    return monTexteProvenance->text();
}

bool QuilDocDeTravail::prendsPasteboard(const QMimeData& donnees) {
    QTextDocument* texte = DonneDocumentTexte();
    if (donnees.hasHtml()) {
        texte->setHtml(donnees.html());
        return true;
    }
    for (const char* type : {"text/rtf", "application/rtf"}) {
        if (!donnees.hasFormat(QLatin1String(type)))
            continue;
        const QByteArray rtf = donnees.data(QLatin1String(type));
        // Lis finishes parsing before MetsTexteRiche touches the document, which is why an
        // exception from it leaves the text unchanged. A failure ends the search as well: the
        // plain text offered beside the RTF is not tried.
        try {
            MetsTexteRiche(
                FormatRTF::Lis(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size()))),
                *texte);
            return true;
        } catch (const sdd::exceptions::Exception& erreur) {
            std::fprintf(stderr, "%s\n", erreur.what());
            return false;
        }
    }
    if (donnees.hasText()) {
        texte->setPlainText(donnees.text());
        return true;
    }
    return false;
}

void QuilDocDeTravail::metsVisibleIconeTexteur(bool visible) {
    monIconeTexteur->setVisible(visible);
}

// The picture is the one the platform gives to the file at this path. Setting it also shows the
// label, which the constructor hides.
void QuilDocDeTravail::metsIconeTexteur(const QString& chemin) {
    const QIcon icone = QFileIconProvider().icon(QFileInfo(chemin));
    monIconeTexteur->setPixmap(icone.pixmap(kTailleIcone, kTailleIcone));
    metsVisibleIconeTexteur(true);
}

void QuilDocDeTravail::metsActifBoutonFermer(bool actif) {
    monBoutonCopierFermer->setEnabled(actif);
}

bool QuilDocDeTravail::EstActifBoutonFermer() const {
    return monBoutonCopierFermer->isEnabled();
}

void QuilDocDeTravail::metsTitreBoutonFermer(const QString& titre, int numeroBulle) {
    monBoutonCopierFermer->setText(titre);
    UniChaine bulle;
    DonneBulleDAide(bulle, static_cast<uint32_t>(numeroBulle));
    monBoutonCopierFermer->setToolTip(VersQString(bulle));
}

// Call this once the text is loaded: contentsChanged is raised by setHtml and setPlainText as well
// as by typing, so a later load would enable the button at once. The flag keeps a second call from
// adding another connection or disabling the button again.
void QuilDocDeTravail::saisieNotificationTextChange() {
    if (monSaisieSurveillee)
        return;
    monSaisieSurveillee = true;
    metsActifBoutonFermer(false);
    connect(DonneDocumentTexte(), &QTextDocument::contentsChanged, this,
            [this] { metsActifBoutonFermer(true); });
}

// The order matters: the text is copied while the document still exists, then the corrector is
// closed if the application holds this document's agent, and the document goes last.
void QuilDocDeTravail::clicSurBoutonFermer() {
    if (QClipboard* pressePapier = QGuiApplication::clipboard())
        pressePapier->setMimeData(CreeDonneesPressePapierDocument(*DonneDocumentTexte()));

    AgentTexteur* agent = DonneAgentTexteur();
    Appli* appli = Appli::DonneAppli();
    if (agent && appli && appli->PossedeDocument(agent))
        agent->FermeCorrecteur();

    IDefautsUtilisateur* defauts = monControleurTravail.DonneDefauts();
    const UniChaine cle(kClePrefsAlertes);
    const sdd::Valeur alertes = defauts ? defauts->DonneObjet(cle) : sdd::Valeur();
    if (LisDrapeauReglages(alertes, {kCleNePlusAlerterCopierFermer})) {
        FermeSansDemander();
        return;
    }
    // The notice comes first in the condition, so it is shown even without a defaults store; in
    // that case the tick is simply not kept.
    if (Questions().MontreAvisCopie(DonneFenetre()) && defauts) {
        // The whole entry is written back, so it starts from the existing dictionary to keep the
        // other alert choices. A value that is missing or not a dictionary is replaced by a new
        // one holding this choice alone.
        sdd::Valeur nouvelles = alertes.EstDictionnaire() ? alertes : sdd::Valeur::NouveauDictionnaire();
        nouvelles[UniChaine(kCleNePlusAlerterCopierFermer)] = sdd::Valeur(true);
        defauts->MetsObjet(cle, nouvelles);
    }
    // Closing through the window would go by eventFilter and ask about corrections not carried
    // back, although the text has just been copied.
    FermeSansDemander();
}

// A close of the window is settled entirely here. An unmodified document closes without a
// question, and a refusal ignores the event so that the window stays. Returning true in both cases
// keeps the event from the base class's filter and from the window itself.
bool QuilDocDeTravail::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == DonneFenetre() && evenement->type() == QEvent::Close) {
        // Unsaved changes here are corrections not yet copied back: that is what is asked.
        if (!EstModifie() || Questions().DemandeFermetureSansReport(DonneFenetre()))
            FermeSansDemander();
        else
            evenement->ignore();
        return true;
    }
    return QuilDocument::eventFilter(objet, evenement);
}

// ---- IDocDeTravail

UniChaine QuilDocDeTravail::DonneNomAffiche() const {
    return DepuisQString(DonneTitre());
}

UniChaine QuilDocDeTravail::DonneCheminDocument() const {
    return DepuisQString(DonneChemin());
}

void QuilDocDeTravail::Imprime() {
    printShowingPrintPanel();
}

HoteTexteDocument* QuilDocDeTravail::DonneHote() {
    // Null until the constructor's last step, and again once the destructor has begun to release
    // the link.
    return monLien ? &monLien->DonneHote() : nullptr;
}

unsigned long QuilDocDeTravail::DonneLongueurTexte() const {
    // Qt counts the separator that ends the last paragraph: an empty document has characterCount()
    // 1 and gives 0, "abc" has 4 and gives 3. The unit is the UTF-16 code unit.
    return static_cast<unsigned long>(DonneDocumentTexte()->characterCount() - 1);
}

UniChaine QuilDocDeTravail::DonneTexte() const {
    QString texte = DonneDocumentTexte()->toRawText();
    // One character replaces one character, so the text keeps the length DonneLongueurTexte
    // announces and positions in it stay valid.
    texte.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return DepuisQString(texte);
}

// Closes without the question of eventFilter, even when the text is modified.
void QuilDocDeTravail::Ferme() {
    FermeSansDemander();
}

void QuilDocDeTravail::MetsTitreBoutonFermer(const UniChaine& titre, int numeroBulle) {
    metsTitreBoutonFermer(VersQString(titre), numeroBulle);
}

void QuilDocDeTravail::MetsIconeTexteur(const UniChaine& chemin) {
    metsIconeTexteur(VersQString(chemin));
}

void QuilDocDeTravail::MetsTexte(const UniChaine& texte) {
    // setPlainText replaces the whole content and resets the undo history, so the former text
    // cannot be brought back by undoing.
    DonneDocumentTexte()->setPlainText(VersQString(texte));
}
