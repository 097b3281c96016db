/*
 * Runs one document and its window: the text in the view, the file it belongs to, its autosaves,
 * toolbar and commands. Content comes in through PrendsContenu and goes out through EcrisVers;
 * both record the path, type, encoding and saved content together. Edits arrive through
 * textDidChange, which lets the controller schedule an autosave, while monChangementInterne keeps
 * the document's own loading out of that path. Closing runs from the window's close event through
 * Ferme to FermeSansDemander, which leaves the controller's list before the object is deleted.
 */
#include "application/documents/qt/QuilDocument.h"

#include "application/CodesModules.h"
#include "application/documents/FormatRTF.h"
#include "application/documents/qt/ConversionTexteRiche.h"
#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/impression/UtilitairesImpression.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondation/qt/QuilFenModule.h"
#include "fondation/qt/QuilZoomWindowController.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "vitrane/DTextView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QToolBar>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

} // namespace

// The controller is also the QObject parent, so a closed document whose deferred deletion has not
// run yet is still destroyed with it. CreeBarreOutils must come before the scale and command
// updates, since it creates monControleurFenetre and monActionCorrecteur.
QuilDocument::QuilDocument(QuilDocumentController& controleur)
    : QObject(&controleur), monControleur(controleur) {
    monIdentifiant = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    maFenetre = new QuilFenModule;
    // The destructor deletes the window; if Qt deleted it on closing, maFenetre would dangle.
    maFenetre->setAttribute(Qt::WA_DeleteOnClose, false);
    maVue = new DTextView(maFenetre);
    maFenetre->setCentralWidget(maVue);
    maFenetre->installEventFilter(this);
    maFenetre->resize(640, 720);
    CreeBarreOutils();
    connect(maVue->document(), &QTextDocument::contentsChanged, this, [this] { textDidChange(); });
    connect(maVue->document(), &QTextDocument::modificationChanged, this, [this](bool) { MetsAJourTitre(); });
    connect(maVue, &DTextView::toucheEntree, this, [this] { ToucheEntree(); });

    // Document windows open at the size of the last one zoomed (the factor is a natural logarithm).
    std::optional<double> facteur;
    if (IDefautsUtilisateur* defauts = monControleur.DonneDefauts()) {
        const sdd::Valeur valeur = defauts->DonneObjet(UniChaine(kCleFacteurEchelle));
        // The stored factor may come back as an integer (0, say) or as a real; any other kind of
        // value leaves facteur empty, as when there are no defaults.
        if (valeur.EstReel() || valeur.EstEntier())
            facteur = valeur.DonneReel();
    }
    monControleurFenetre->PrendsFacteurEchelle(facteur);
    // Raised so that changerTaille scales the view without writing the factor just read back to
    // the defaults.
    monChangementInterne = true;
    changerTaille();
    monChangementInterne = false;
    MetsAJourTitre();
    MetsAJourCommandes();
}

QuilDocument::~QuilDocument() {
    delete maFenetre;
}

QTextDocument* QuilDocument::DonneDocumentTexte() const {
    return maVue->document();
}

bool QuilDocument::EstVide() const {
    return maVue->EstVide();
}

// Qt marks paragraph breaks in a selection with U+2029; they become '\n' so that receivers of
// commandeDicoPersonnel get ordinary line ends.
QString QuilDocument::DonneTexteSelectionne() const {
    return maVue->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
}

QString QuilDocument::DonneNomSansTitre() const {
    return VersQString(_Tr("Sans titre"));
}

QString QuilDocument::DonneTitre() const {
    if (!EstSansTitre())
        return QFileInfo(monChemin).fileName();
    // Number 1 is not shown: the first two untitled documents are "Sans titre" and "Sans titre 2".
    return monNumeroSansTitre > 1
               ? DonneNomSansTitre() + QLatin1Char(' ') + QString::number(monNumeroSansTitre)
               : DonneNomSansTitre();
}

bool QuilDocument::EstModifie() const {
    return maVue->document()->isModified();
}

void QuilDocument::CreeBarreOutils() {
    using Z = QuilZoomWindowController;
    monControleurFenetre = new QuilZoomWindowController(maFenetre);
    QToolBar* barre = monControleurFenetre->DonneBarreOutils();
    barre->setObjectName(kIdBarreOutils);
    monControleurFenetre->ConstruisBarreOutils(
        {Z::kIdCorrecteur, Z::kIdEspaceFlexible, Z::kIdTaille, Z::kIdOuvrages});
    monControleurFenetre->personnaliserBarreOutils(Z::kModeIconesSeules);
    monActionCorrecteur = monControleurFenetre->DonneElement(Z::kIdCorrecteur);
    connect(monControleurFenetre, &Z::changerTaille, this, [this] { changerTaille(); });
    // The sender is the window controller here, not a QAction, so DonnePanneau gives 0. The two
    // signals below bring their own panneau.
    connect(monControleurFenetre, &Z::correcteurDemande, this, &QuilDocument::doCmdCorrecteur);
    connect(monControleurFenetre, &Z::dictionnairesDemandes, this,
            [this](int panneau) { emit commandeDictionnaire(this, panneau); });
    connect(monControleurFenetre, &Z::guidesDemandes, this,
            [this](int panneau) { emit commandeGuides(this, panneau); });
    monControleurFenetre->MetsImpression([this] { printShowingPrintPanel(); });
}

void QuilDocument::MetsAJourCommandes() {
    if (monActionCorrecteur)
        monActionCorrecteur->setEnabled(!EstVide());
}

void QuilDocument::MetsAJourTitre() {
    // Qt puts the modified mark in place of "[*]", so the title must hold it before
    // setWindowModified is called.
    maFenetre->setWindowTitle(DonneTitre() + "[*]");
    maFenetre->setWindowModified(EstModifie());
}

// ---- File

void QuilDocument::LisFichier(const QString& chemin) {
    // Read in full before anything changes: if Lis throws, the document keeps its text and path.
    const ContenuDocument contenu = FichierDocument::Lis(DepuisQStringChemin(chemin));
    PrendsContenu(contenu, chemin);
    monControleur.SignaleAvertissementOuverture(this, chemin, contenu);
}

// Replaces the whole state of the document and makes `contenu` the version that Revient goes back
// to. monChangementInterne keeps the new text from starting an autosave or a conversion question.
// The modified state is cleared, so callers that want a changed document, such as Duplique, must
// set it afterwards.
void QuilDocument::PrendsContenu(const ContenuDocument& contenu, const QString& chemin) {
    monChangementInterne = true;
    MetsTexteRiche(contenu.texte, *maVue->document());
    monChangementInterne = false;
    monChemin = chemin;
    monType = contenu.type;
    monEncodage = contenu.encodage;
    // A plain-text document is edited as plain text; the ruler goes with rich text.
    maVue->MetsRiche(contenu.type != TypeDocument::Texte);
    maVue->document()->setModified(false);
    // Otherwise Undo could bring back the previous content under the new path and type.
    maVue->document()->clearUndoRedoStacks();
    monContenuEnregistre = contenu;
    monQuestionConversionPosee = false;
    MetsAJourTitre();
    MetsAJourCommandes();
}

// monChangementInterne is not raised, so changes made here count as ordinary edits. The first RTF
// type present decides: if it cannot be parsed, the other one is not tried.
bool QuilDocument::LisPressePapiers(const QMimeData& donnees) {
    for (const char* type : {"text/rtf", "application/rtf"}) {
        if (!donnees.hasFormat(type))
            continue;
        const QByteArray rtf = donnees.data(type);
        try {
            const TexteRiche texte =
                FormatRTF::Lis(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())));
            MetsTexteRiche(texte, *maVue->document());
            return true;
        } catch (const ErreurRTF&) {
            break; // fall back on the plain text
        }
    }
    if (donnees.hasText()) {
        MetsTexteRiche(TexteRiche::DepuisTexte(donnees.text().toStdU16String()), *maVue->document());
        return true;
    }
    return false;
}

ContenuDocument QuilDocument::DonneContenu() const {
    ContenuDocument contenu;
    contenu.type = monType;
    contenu.encodage = monEncodage;
    contenu.texte = DonneTexteRiche(*maVue->document());
    return contenu;
}

// Looks for attachments in the text as it stands, so the list holds only until the next edit.
std::vector<TypeDocument> QuilDocument::DonneTypesEcrivables(bool enregistrementSimple) const {
    return FichierDocument::DonneTypesEcrivables(enregistrementSimple, DonneContenu().texte.APiecesJointes());
}

std::optional<QuestionConversion> QuilDocument::VerifieSureteAutoEnregistrement() const {
    return FichierDocument::VerifieSureteAutoEnregistrement(!EstSansTitre(), monType,
                                                            DonneContenu().texte.APiecesJointes());
}

// Outside Duplique this is simply the document's type. During it, a type that a plain save may not
// write is replaced: an RTFD document that has lost its attachments is duplicated as RTF.
TypeDocument QuilDocument::DonneTypeAutoEnregistrement() const {
    if (monEnDuplication) {
        const auto types = DonneTypesEcrivables(true);
        if (std::find(types.begin(), types.end(), monType) == types.end())
            return DonneContenu().texte.APiecesJointes() ? TypeDocument::RTFD : TypeDocument::RTF;
    }
    return monType;
}

// `contenu` is taken by value because its encoding may change and it ends up moved into
// monContenuEnregistre. Path, type and encoding are taken over only after the write, so a failure
// leaves the document tied to its former file. With `interactif` false, nothing is asked or
// reported and a failure just returns false.
bool QuilDocument::EcrisVers(const QString& chemin, ContenuDocument contenu, bool interactif) {
    IQuestionsDocuments& questions = monControleur.DonneQuestions();
    const UniChemin cible = DepuisQStringChemin(chemin);
    try {
        // The inner catch may retry in UTF-8; an exception from that retry still reaches the outer
        // catch.
        try {
            FichierDocument::Ecris(cible, contenu);
        } catch (const ErreurEncodage& e) {
            // Never a silent UTF-8: the user chooses, and the new encoding is recorded.
            if (!interactif || !questions.DemandeEnregistrementEnUTF8(*this, e.DonneEncodage()))
                return false;
            contenu.encodage = EncodageTexte::UTF8;
            FichierDocument::Ecris(cible, contenu);
        }
    } catch (const sdd::exceptions::Exception& e) {
        if (interactif)
            questions.SignaleErreur(this,
                                    VersQString(UniChaine::Format(_Tr("Le document « %s » n'a pas pu être enregistré."),
                                                        DepuisQString(QFileInfo(chemin).fileName()))),
                                    VersQString(e.MessageComplet()));
        return false;
    }
    monChemin = chemin;
    monType = contenu.type;
    monEncodage = contenu.encodage;
    monContenuEnregistre = std::move(contenu);
    maVue->MetsRiche(monType != TypeDocument::Texte);
    maVue->document()->setModified(false);
    // A copy left behind would come back as a changed document at the next launch.
    monControleur.DonneCopies().Efface(monIdentifiant);
    MetsAJourTitre();
    return true;
}

namespace {

// The file a save in `type` writes when `chemin` names another format: the name takes the format's
// extension (in place of a plain-text one), since the format of a file is known by its name; an
// existing other file of that name is never replaced behind the user's back.
QString CheminPourType(const QString& chemin, TypeDocument type, const QString& cheminActuel) {
    const QString extension = QString::fromLatin1(FichierDocument::DonneExtension(type));
    const QFileInfo info(chemin);
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return chemin;
    const QString suffixe = info.suffix().toLower();
    if (suffixe == QLatin1String("txt") || suffixe == QLatin1String("text")) {
        // completeBaseName drops the last suffix only: with the extension rtf, "a.b.txt" gives
        // "a.b.rtf". If that is an existing file other than the document's own, the result is
        // "a.b.txt.rtf".
        const QString remplace = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + extension);
        if (!QFileInfo::exists(remplace) || QFileInfo(remplace) == QFileInfo(cheminActuel))
            return remplace;
    }
    return chemin + QLatin1Char('.') + extension;
}

} // namespace

// DonneTypeEcrit lets a derived class write another format than the one asked for, and
// CheminPourType then fits the path to it. When the two types agree, the path is used as given.
bool QuilDocument::EnregistreVers(const QString& demande, TypeDocument typeDemande) {
    const TypeDocument type = DonneTypeEcrit(typeDemande);
    const QString chemin = type == typeDemande ? demande : CheminPourType(demande, type, monChemin);
    ContenuDocument contenu = DonneContenu();
    // A rich text saved as plain text is written in UTF-8; a plain text keeps its encoding.
    if (type == TypeDocument::Texte && monType != TypeDocument::Texte)
        contenu.encodage = EncodageTexte::UTF8;
    contenu.type = type;
    return EcrisVers(chemin, std::move(contenu), true);
}

bool QuilDocument::Enregistre() {
    if (EstSansTitre())
        return EnregistreSous();
    // A type that no longer suits the text, such as RTFD without attachments, is not written over
    // the file: the user is asked for a place instead.
    const auto types = DonneTypesEcrivables(true);
    if (std::find(types.begin(), types.end(), monType) == types.end())
        return EnregistreSous();
    return EnregistreVers(monChemin, monType);
}

bool QuilDocument::EnregistreSous() {
    const auto types = DonneTypesEcrivables(true);
    // Starts from the document's own format when it may be written, else from the first in the
    // list, which must not be empty.
    TypeDocument type =
        std::find(types.begin(), types.end(), monType) != types.end() ? monType : types.front();
    const QString chemin = monControleur.DonneQuestions().DemandeCheminEnregistrement(*this, types, type);
    if (chemin.isEmpty())
        return false;
    return EnregistreVers(chemin, type);
}

bool QuilDocument::Revient() {
    if (!monContenuEnregistre || EstSansTitre())
        return false;
    // A copy, because PrendsContenu assigns monContenuEnregistre while it still reads its
    // argument.
    const ContenuDocument contenu = *monContenuEnregistre;
    PrendsContenu(contenu, monChemin);
    // Autosaves may have written the file since: it gets the saved text back.
    EcrisVers(monChemin, contenu, true);
    // EcrisVers erases the recovery copy only after a successful write; the edits it holds are
    // given up in either case.
    monControleur.DonneCopies().Efface(monIdentifiant);
    return true;
}

// monEnDuplication is up only while the type is chosen. The copy first joins the controller as an
// empty untitled document, then receives the content. PrendsContenu records that content as saved,
// so the record is reset and the duplicate has nothing to revert to.
QuilDocument* QuilDocument::Duplique() {
    monEnDuplication = true;
    ContenuDocument contenu = DonneContenu();
    contenu.type = DonneTypeAutoEnregistrement();
    monEnDuplication = false;
    QuilDocument* copie = monControleur.NouveauDocument(maFenetre->isVisible());
    copie->PrendsContenu(contenu, QString());
    copie->monContenuEnregistre.reset();
    copie->monControleurFenetre->PrendsFacteurEchelle(monControleurFenetre->DonneFacteurEchelle());
    copie->changerTaille();
    // Untitled and never saved: the duplicate counts as changed.
    copie->maVue->document()->setModified(true);
    return copie;
}

// Tries the document's own file, then a recovery copy. A write in place clears the modified state,
// so closing no longer asks; a recovery copy leaves it set, so Ferme still asks and the next
// autosave writes the copy again.
bool QuilDocument::AutoEnregistre() {
    if (!EstModifie())
        return true;
    ContenuDocument contenu = DonneContenu();
    // In place when the file can take the text as it is; a text its encoding cannot hold is never
    // written there behind the user's back.
    if (!EstSansTitre() && !VerifieSureteAutoEnregistrement() &&
        (monType != TypeDocument::Texte || FichierDocument::DonneTexteBrut(contenu.texte).empty() ||
         EncodeTexte(FichierDocument::DonneTexteBrut(contenu.texte), monEncodage))) {
        // Put aside because EcrisVers replaces monContenuEnregistre with what it writes. `contenu`
        // is passed as a copy and stays whole for the recovery copy if the write fails.
        const ContenuDocument enregistre = monContenuEnregistre.value_or(contenu);
        if (EcrisVers(monChemin, contenu, false)) {
            monContenuEnregistre = enregistre; // Revert still goes back to the last explicit save
            return true;
        }
    }
    CopieRecuperation copie;
    copie.identifiant = monIdentifiant;
    copie.chemin = DepuisQStringChemin(monChemin);
    copie.type = monType;
    copie.encodage = monEncodage;
    copie.texte = std::move(contenu.texte);
    try {
        monControleur.DonneCopies().Ecris(copie);
        return true;
    } catch (const sdd::exceptions::Exception&) {
        return false;
    }
}

// ---- Window

void QuilDocument::Affiche() {
    maFenetre->show();
    maFenetre->raise();
    maFenetre->activateWindow();
}

void QuilDocument::changerTaille() {
    const double multiplicateur = monControleurFenetre->DonneMultiplicateurTaille();
    // monEchelle moves only when a size is applied, so small steps add up: from 1.0, a multiplier
    // of 1.005 is ignored, but a following 1.012 is still measured against 1.0 and is applied.
    if (std::abs(multiplicateur - monEchelle) <= 0.01)
        return;
    // Kept for the next windows, except when a window merely opens at the size kept.
    if (IDefautsUtilisateur* defauts = monControleur.DonneDefauts(); defauts && !monChangementInterne)
        defauts->MetsObjet(UniChaine(kCleFacteurEchelle),
                           sdd::Valeur(monControleurFenetre->DonneFacteurEchelle()));
    maVue->MetsEchelle(multiplicateur);
    monEchelle = multiplicateur;
}

void QuilDocument::printShowingPrintPanel() {
    UtilitairesImpression::imprimeLeTextView(*maVue->document(), maFenetre, {}, DonneTitre());
}

// With `annulable` false, the answer Annuler closes without saving, like NePasEnregistrer. A save
// that fails or is cancelled keeps the document open whatever `annulable` says.
bool QuilDocument::Ferme(bool annulable) {
    if (monFerme)
        return true;
    if (EstModifie()) {
        switch (monControleur.DonneQuestions().DemandeEnregistrement(*this, annulable)) {
        case IQuestionsDocuments::ReponseEnregistrement::Enregistrer:
            if (!Enregistre())
                return false;
            break;
        case IQuestionsDocuments::ReponseEnregistrement::NePasEnregistrer:
            break;
        case IQuestionsDocuments::ReponseEnregistrement::Annuler:
            if (annulable)
                return false;
            break;
        }
    }
    FermeSansDemander();
    return true;
}

void QuilDocument::FermeSansDemander() {
    if (monFerme)
        return;
    // Set first, so that a receiver of documentFerme that closes the document again does nothing.
    // The signal goes out while the document is still listed and whole. deleteLater is needed
    // because the call may come from this object's own eventFilter, which must be able to return.
    monFerme = true;
    monControleur.DonneCopies().Efface(monIdentifiant);
    emit documentFerme(this);
    maFenetre->removeEventFilter(this);
    maFenetre->hide();
    monControleur.Retire(this);
    deleteLater();
}

bool QuilDocument::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == maFenetre && evenement->type() == QEvent::Close) {
        // The event goes no further than this filter: FermeSansDemander hides the window itself,
        // and ignore() tells Qt that the window stays open.
        if (!Ferme())
            evenement->ignore();
        return true;
    }
    return QObject::eventFilter(objet, evenement);
}

// ---- Commands

int QuilDocument::DonnePanneau() const {
    // The action's data modulo 100 is the index: 203 gives 3, which is then turned into a code.
    // When the Enter key or the toolbar leads here, the sender is not a QAction and the result is
    // 0.
    if (auto* action = qobject_cast<QAction*>(sender()); action && action->data().isValid())
        return DonneCodeOuvragePourIndex(action->data().toInt() % 100);
    return 0;
}

// Receivers must work on the document passed in the signal, which may be the duplicate and not the
// sender.
void QuilDocument::doCmdCorrecteur() {
    const int panneau = DonnePanneau();
    QuilDocument* cible = this;
    // A document that cannot be saved as it is is corrected in a duplicate.
    if (VerifieSureteAutoEnregistrement())
        if (QuilDocument* copie = Duplique())
            cible = copie;
    emit commandeCorrecteur(cible, panneau);
}

void QuilDocument::doCmdDictionnaire() {
    emit commandeDictionnaire(this, DonnePanneau());
}
void QuilDocument::doCmdGuides() {
    emit commandeGuides(this, DonnePanneau());
}
void QuilDocument::doCmdDicoPersonnel() {
    emit commandeDicoPersonnel(this, DonneTexteSelectionne());
}

void QuilDocument::ToucheEntree() {
    // The key does not go through monActionCorrecteur, so the test that disables that action is
    // repeated here.
    if (!EstVide())
        doCmdCorrecteur();
}

void QuilDocument::textDidChange() {
    if (monChangementInterne || monEnEdition)
        return;
    monTexteModifieDepuisSynchro = true;
    MetsAJourCommandes();
    monControleur.DocumentChange();
    // A change the file's format cannot hold: asked once, after the change is complete.
    if (!monQuestionConversionPosee && EstModifie() && VerifieSureteAutoEnregistrement()) {
        // Set before the call is queued, so that edits made before it runs do not queue a second
        // question.
        monQuestionConversionPosee = true;
        QMetaObject::invokeMethod(
            this, [this] { PoseQuestionConversion(); }, Qt::QueuedConnection);
    }
}

void QuilDocument::PoseQuestionConversion() {
    // Checked again because an undo may have removed the cause since the call was queued. Duplique
    // must come before PrendsContenu: it copies the edited text, which PrendsContenu then replaces
    // with the saved one.
    const auto question = VerifieSureteAutoEnregistrement();
    if (!question)
        return;
    // "Dupliquer" goes on in an untitled duplicate; either way this document stays as it was saved.
    if (monControleur.DonneQuestions().DemandeConversion(*this, *question))
        Duplique();
    if (monContenuEnregistre)
        PrendsContenu(ContenuDocument(*monContenuEnregistre), monChemin);
}
