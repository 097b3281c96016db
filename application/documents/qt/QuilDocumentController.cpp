/*
 * Keeps the open documents and handles what concerns them together: opening, restoring at launch,
 * autosaving, reviewing unsaved changes and the file commands. Documents enter the list through
 * Ajoute and leave it through Retire, which a document calls as it closes; both announce the
 * change and refresh the actions. Reopen requests wait in a queue until restaurerDocuments takes
 * them, before it brings back the recovery copies of an earlier run. Edits reach DocumentChange,
 * which arms a single timer for the autosave of all documents.
 */
#include "application/documents/qt/QuilDocumentController.h"

#include "application/documents/qt/QuestionsDocuments.h"
#include "application/documents/qt/QuilDocument.h"
#include "fondation/IDefautsUtilisateur.h"
#include "fondrel/Traduction.h"
#include "fondrel/Valeur.h"
#include "fondrel/qt/ConversionsQt.h"
#include "lexivor/PrefsLingPub.h"

#include <QTextDocument>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// The first controller made, until it is destroyed; a later one does not replace it.
QuilDocumentController* gInstance = nullptr;
// True only while ReviseDocumentsNonEnregistres is running.
bool gEnFermeture = false;

struct DemandeReouverture {
    // The file the document is to belong to; empty for an untitled document.
    QString chemin;
    // Where the text is read from when that is not `chemin`; empty to read `chemin` itself.
    QString cheminContenu;
    bool afficher;
    QuilDocumentController::FinReouverture fin;
};

// Pending reopen requests of the process.
std::vector<DemandeReouverture>& DemandesEnAttente() {
    static std::vector<DemandeReouverture> demandes;
    return demandes;
}

} // namespace

// Without `questions`, the controller makes and owns a QuestionsDocumentsQt; an object passed in
// stays the caller's and must outlive the controller. mesQuestionsParDefaut has to be initialised
// before mesQuestions, which may point to it.
QuilDocumentController::QuilDocumentController(IQuestionsDocuments* questions, UniChemin dossierRecuperation,
                                               IDefautsUtilisateur* defauts, QObject* parent)
    : QObject(parent), mesQuestionsParDefaut(questions ? nullptr : std::make_unique<QuestionsDocumentsQt>()),
      mesQuestions(questions ? questions : mesQuestionsParDefaut.get()), mesDefauts(defauts),
      mesCopies(dossierRecuperation.EstVide() ? CopiesRecuperation::DonneDossierParDefaut()
                                              : std::move(dossierRecuperation)),
      monMinuteur(new QTimer(this)) {
    if (!gInstance)
        gInstance = this;
    monMinuteur->setSingleShot(true);
    connect(monMinuteur, &QTimer::timeout, this, [this] { AutoEnregistreDocuments(); });

    // The rows must follow the order of Commande: DonneAction uses the enum's value as an index
    // into mesActions, which is filled row by row. UnknownKey marks a command without a shortcut.
    const struct {
        Commande commande;
        const char* titre;
        QKeySequence::StandardKey touche;
        void (QuilDocumentController::*slot)();
    } commandes[] = {
        {Commande::Nouveau, "Nouveau", QKeySequence::New, &QuilDocumentController::CmdNouveau},
        {Commande::Ouvrir, "Ouvrir…", QKeySequence::Open, &QuilDocumentController::CmdOuvrir},
        {Commande::Enregistrer, "Enregistrer", QKeySequence::Save, &QuilDocumentController::CmdEnregistrer},
        {Commande::EnregistrerSous, "Enregistrer sous…", QKeySequence::SaveAs,
         &QuilDocumentController::CmdEnregistrerSous},
        {Commande::Revenir, "Revenir à la version enregistrée", QKeySequence::UnknownKey,
         &QuilDocumentController::CmdRevenir},
        {Commande::Dupliquer, "Dupliquer", QKeySequence::UnknownKey, &QuilDocumentController::CmdDupliquer},
        {Commande::Fermer, "Fermer", QKeySequence::Close, &QuilDocumentController::CmdFermer},
    };
    for (const auto& c : commandes) {
        auto* action = new QAction(VersQString(_Tr(c.titre)), this);
        if (c.touche != QKeySequence::UnknownKey)
            action->setShortcuts(c.touche);
        connect(action, &QAction::triggered, this, c.slot);
        mesActions.push_back(action);
    }
    // The current document depends on the active window, so the actions are worked out again when
    // the focus moves.
    connect(qApp, &QApplication::focusChanged, this, [this] { MetsAJourActions(); });
    MetsAJourActions();
}

QuilDocumentController::~QuilDocumentController() {
    // Documents still open keep their recovery copies: they are offered back at the next launch.
    monMinuteur->stop();
    for (QuilDocument* document : mesDocuments)
        disconnect(document, nullptr, this, nullptr);
    // The list is emptied before the deletions, so that nothing reading mesDocuments meanwhile
    // finds a deleted document. A plain delete does not pass through FermeSansDemander, which is
    // what would erase the recovery copies.
    std::vector<QuilDocument*> documents;
    documents.swap(mesDocuments);
    for (QuilDocument* document : documents)
        delete document;
    if (gInstance == this)
        gInstance = nullptr;
}

QuilDocumentController* QuilDocumentController::instance() {
    return gInstance;
}

bool QuilDocumentController::EstEnFermeture() {
    return gEnFermeture;
}

QAction* QuilDocumentController::DonneAction(Commande commande) const {
    return mesActions[static_cast<std::size_t>(commande)];
}

QuilDocument* QuilDocumentController::DonneDocumentCourant() const {
    if (QWidget* active = QApplication::activeWindow())
        for (QuilDocument* document : mesDocuments)
            if (document->DonneFenetre() == active)
                return document;
    // When the active window belongs to no document, the one added last stands in, so the result
    // is null only when none is open.
    return mesDocuments.empty() ? nullptr : mesDocuments.back();
}

bool QuilDocumentController::SontCommandesPermises() {
    // A modal window blocks only its own window, even when modal to one window: the commands reach
    // every window's menus and keys.
    return PrefsLingPub::Commun()->EstUneLangueDisponible() && !QGuiApplication::modalWindow();
}

void QuilDocumentController::MetsAJourActions() {
    if (!SontCommandesPermises()) {
        for (QAction* action : mesActions)
            action->setEnabled(false);
        return;
    }
    // All actions are switched on first, then those that need a document are narrowed down;
    // Nouveau and Ouvrir stay on. Revenir also needs a file and unsaved changes.
    for (QAction* action : mesActions)
        action->setEnabled(true);
    const bool aDocument = DonneDocumentCourant() != nullptr;
    for (Commande c :
         {Commande::Enregistrer, Commande::EnregistrerSous, Commande::Dupliquer, Commande::Fermer})
        DonneAction(c)->setEnabled(aDocument);
    QuilDocument* courant = DonneDocumentCourant();
    DonneAction(Commande::Revenir)->setEnabled(courant && !courant->EstSansTitre() && courant->EstModifie());
}

// ---- Documents

int QuilDocumentController::DonneNumeroSansTitreLibre(const QuilDocument* document) const {
    // Finds the lowest number not held by another untitled document of the same class: with 1 and
    // 3 open, the next one gets 2. A number is free again once its document is saved to a file or
    // closed.
    std::vector<int> pris;
    for (const QuilDocument* autre : mesDocuments)
        if (autre != document && autre->EstSansTitre() && autre->metaObject() == document->metaObject())
            pris.push_back(autre->DonneNumeroSansTitre());
    int numero = 1;
    while (std::find(pris.begin(), pris.end(), numero) != pris.end())
        ++numero;
    return numero;
}

void QuilDocumentController::Ajoute(QuilDocument* document) {
    // Untitled documents are told apart by a number, as a new one joins the others.
    document->monNumeroSansTitre = DonneNumeroSansTitreLibre(document);
    // The constructor wrote the title before the number was known.
    document->MetsAJourTitre();
    mesDocuments.push_back(document);
    connect(document->DonneDocumentTexte(), &QTextDocument::modificationChanged, this,
            [this](bool) { MetsAJourActions(); });
    emit documentAjoute(document);
    MetsAJourActions();
}

// Takes the document off the list but does not delete it; FermeSansDemander sees to that. For a
// document not in the list, nothing happens and no signal is sent.
void QuilDocumentController::Retire(QuilDocument* document) {
    const auto it = std::find(mesDocuments.begin(), mesDocuments.end(), document);
    if (it == mesDocuments.end())
        return;
    mesDocuments.erase(it);
    emit documentRetire(document);
    MetsAJourActions();
}

QuilDocument* QuilDocumentController::NouveauDocument(bool afficher) {
    auto* document = new QuilDocument(*this);
    Ajoute(document);
    if (afficher)
        document->Affiche();
    return document;
}

QuilDocument* QuilDocumentController::DonneDocumentPourChemin(const QString& chemin) const {
    // Made absolute so that a relative and a full path to the same file match; links are not
    // resolved.
    const QString canonique = QFileInfo(chemin).absoluteFilePath();
    for (QuilDocument* document : mesDocuments)
        if (!document->EstSansTitre() && QFileInfo(document->DonneChemin()).absoluteFilePath() == canonique)
            return document;
    return nullptr;
}

// A file already open is returned as it stands, without being read again. On failure the result is
// null, and the message goes to `erreur` when given, otherwise to the user.
QuilDocument* QuilDocumentController::OuvreDocument(const QString& chemin, bool afficher, QString* erreur) {
    if (QuilDocument* ouvert = DonneDocumentPourChemin(chemin)) {
        if (afficher)
            ouvert->Affiche();
        return ouvert;
    }
    // The file is read before any document is made, so a failed read leaves no empty window and no
    // documentAjoute signal.
    ContenuDocument contenu;
    try {
        contenu = FichierDocument::Lis(DepuisQStringChemin(chemin));
    } catch (const sdd::exceptions::Exception& e) {
        const QString titre = VersQString(UniChaine::Format(_Tr("Le document « %s » n'a pas pu être ouvert."),
                                                  DepuisQString(QFileInfo(chemin).fileName())));
        // A file error's explanation is only its path: its message says what went wrong.
        const QString explication =
            VersQString(dynamic_cast<const sdd::exceptions::ErreurFichier*>(&e) ? e.MessageComplet()
                                                                      : e.DonneExplication());
        if (erreur)
            *erreur = titre + "\n" + explication;
        else
            mesQuestions->SignaleErreur(nullptr, titre, explication);
        return nullptr;
    }
    auto* document = new QuilDocument(*this);
    // Filled before Ajoute, so that receivers of documentAjoute find the text and the path in
    // place. The absolute path keeps its meaning if the working directory changes.
    document->PrendsContenu(contenu, QFileInfo(chemin).absoluteFilePath());
    Ajoute(document);
    if (afficher)
        document->Affiche();
    SignaleAvertissementOuverture(document, chemin, contenu);
    return document;
}

void QuilDocumentController::SignaleAvertissementOuverture(QuilDocument* document, const QString& chemin,
                                                           const ContenuDocument& contenu) {
    // The document is already open at this point: this is a warning, although it is shown through
    // SignaleErreur.
    if (const auto a = FichierDocument::DonneAvertissementOuverture(DepuisQStringChemin(chemin), contenu))
        mesQuestions->SignaleErreur(document, VersQString(a->titre), VersQString(a->explication));
}

// ---- Restoration

void QuilDocumentController::reopenDocumentForURL(const QString& chemin, const QString& cheminContenu,
                                                  bool afficher, FinReouverture fin) {
    // The request is queued in every case, and restaurerDocuments calls `fin` when it handles it.
    // If the delegate reports that restoration is complete, monRestaure is called at once so that
    // a late request does not wait for a pass already over. Without a delegate, it stays queued
    // until the next restaurerDocuments.
    DemandesEnAttente().push_back(DemandeReouverture{chemin, cheminContenu, afficher, std::move(fin)});
    if (monEstRestaurationCompletee && monEstRestaurationCompletee() && monRestaure)
        monRestaure();
}

void QuilDocumentController::MetsDelegueRestauration(std::function<bool()> estRestaurationCompletee,
                                                     std::function<void()> restaure) {
    monEstRestaurationCompletee = std::move(estRestaurationCompletee);
    monRestaure = std::move(restaure);
}

bool QuilDocumentController::restaurerDocuments() {
    std::vector<DemandeReouverture> demandes;
    // Swapped out so that a request added by a `fin` callback waits for the next pass and does not
    // alter the vector being walked.
    demandes.swap(DemandesEnAttente());
    bool restaure = !demandes.empty();
    for (auto& demande : demandes) {
        QString erreur;
        QuilDocument* document = nullptr;
        // By (chemin, cheminContenu): ("a.rtf", "") opens a.rtf; ("a.rtf", "b.rtf") reads b.rtf
        // into a document that belongs to a.rtf; ("", "b.rtf") puts that text in an untitled
        // document; ("", "") makes an empty one.
        const QString source = demande.cheminContenu.isEmpty() ? demande.chemin : demande.cheminContenu;
        if (!source.isEmpty()) {
            document = OuvreDocument(source, demande.afficher, &erreur);
            // Contents read from elsewhere (an autosaved copy) belong to the document's own file.
            if (document && !demande.chemin.isEmpty() && source != demande.chemin) {
                ContenuDocument contenu = document->DonneContenu();
                document->PrendsContenu(contenu, QFileInfo(demande.chemin).absoluteFilePath());
                // PrendsContenu has just cleared the modified state. It is set again because the
                // document's own file was not the source of this text, so closing must ask about
                // it.
                document->DonneDocumentTexte()->setModified(true);
            } else if (document && demande.chemin.isEmpty()) {
                document->PrendsContenu(document->DonneContenu(), QString());
                document->DonneDocumentTexte()->setModified(true);
            }
        } else {
            document = NouveauDocument(demande.afficher);
        }
        // After a failed open, `document` is null and `erreur` holds the message, which has not
        // been shown to the user.
        if (demande.fin)
            demande.fin(document, erreur);
    }
    // Copies left by a run that did not end normally come back as changed documents.
    std::vector<UniChaine> erreurs;
    for (CopieRecuperation& copie : mesCopies.LisToutes(&erreurs)) {
        // An open document may itself have written this copy, for instance when restoration runs a
        // second time; the shared identifier tells.
        bool dejaOuvert = false;
        for (QuilDocument* d : mesDocuments)
            dejaOuvert |= d->DonneIdentifiantRecuperation() == copie.identifiant;
        if (dejaOuvert)
            continue;
        ContenuDocument contenu;
        contenu.type = copie.type;
        contenu.encodage = copie.encodage;
        contenu.texte = std::move(copie.texte);
        const QString chemin = copie.chemin.EstVide() ? QString() : VersQString(copie.chemin);
        // A document already open on the same file, perhaps from the requests above, gives way to
        // the recovered text, so that the file does not end up with two documents.
        if (!chemin.isEmpty())
            if (QuilDocument* ouvert = DonneDocumentPourChemin(chemin))
                ouvert->FermeSansDemander();
        auto* document = new QuilDocument(*this);
        // Keeping the copy's identifier makes later autosaves, and the erasing on save or close,
        // act on this same copy.
        document->MetsIdentifiantRecuperation(copie.identifiant);
        document->PrendsContenu(contenu, chemin);
        // Must follow PrendsContenu, which clears the flag.
        document->DonneDocumentTexte()->setModified(true);
        Ajoute(document);
        document->Affiche();
        restaure = true;
    }
    for (const UniChaine& e : erreurs)
        mesQuestions->SignaleErreur(nullptr, VersQString(_Tr("Une copie de secours n'a pas pu être relue.")), VersQString(e));
    return restaure;
}

void QuilDocumentController::EnregistreDocumentsOuverts() {
    if (!mesDefauts)
        return;
    // Untitled documents have no path to keep and are left out. The list is stored even when
    // empty, so that files closed since the last time are not reopened.
    sdd::Valeur chemins = sdd::Valeur::NouveauTableau();
    for (const QuilDocument* document : mesDocuments)
        if (!document->EstSansTitre())
            chemins.DonneTableau().emplace_back(DepuisQString(document->DonneChemin()));
    mesDefauts->MetsObjet(UniChaine(kCleDocumentsOuverts), chemins);
}

int QuilDocumentController::ReouvreDocumentsEnregistres() {
    if (!mesDefauts)
        return 0;
    const sdd::Valeur chemins = mesDefauts->DonneObjet(UniChaine(kCleDocumentsOuverts));
    if (!chemins.EstTableau())
        return 0;
    // Counts the requests made, not the documents opened: three stored paths with one file missing
    // give 2. Stored entries that are not strings are skipped.
    int enAttente = 0;
    for (const sdd::Valeur& element : chemins.DonneTableau()) {
        if (!element.EstChaine())
            continue;
        const QString chemin = VersQString(element.DonneChaine());
        // A file removed or renamed since the last run is simply not reopened.
        if (chemin.isEmpty() || !QFileInfo::exists(chemin))
            continue;
        // A file that exists but cannot be read is reported on stderr, without a dialog.
        reopenDocumentForURL(chemin, QString(), true, [](QuilDocument*, const QString& erreur) {
            if (!erreur.isEmpty())
                std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
        });
        ++enAttente;
    }
    return enAttente;
}

// ---- Quit

bool QuilDocumentController::ReviseDocumentsNonEnregistres(bool annulable) {
    gEnFermeture = true;
    bool tous = true;
    // A copy, because Ferme leads to Retire, which erases from mesDocuments.
    const std::vector<QuilDocument*> documents = mesDocuments;
    for (QuilDocument* document : documents) {
        if (!document->EstModifie())
            continue;
        // The first refusal ends the review. With three changed documents and the second one
        // cancelled, the first is already closed, the third is not asked about, and the result is
        // false. Unchanged documents are passed over and stay open.
        if (!document->Ferme(annulable)) {
            tous = false;
            break;
        }
    }
    gEnFermeture = false;
    return tous;
}

void QuilDocumentController::reviewUnsavedDocuments(
    bool annulable, const std::function<void(QuilDocumentController*, bool)>& fin) {
    const bool tous = ReviseDocumentsNonEnregistres(annulable);
    if (fin)
        fin(this, tous);
}

// ---- Autosave

int QuilDocumentController::AutoEnregistreDocuments() {
    // A failure does not stop the loop, so one document cannot keep the others from being saved;
    // the result is the number that failed.
    int echecs = 0;
    const std::vector<QuilDocument*> documents = mesDocuments;
    for (QuilDocument* document : documents)
        echecs += document->AutoEnregistre() ? 0 : 1;
    return echecs;
}

// Zero or less turns the timed autosave off and drops a pending one. A new positive delay does not
// alter a timer already running; it applies from the next start.
void QuilDocumentController::MetsDelaiAutoEnregistrement(int millisecondes) {
    monDelai = millisecondes;
    if (monDelai <= 0)
        monMinuteur->stop();
}

void QuilDocumentController::DocumentChange() {
    // A running timer is left alone, so steady typing cannot put the autosave off: with a delay of
    // 30000 ms and changes at 0 and 10 seconds, it comes at 30 seconds, not 40. The timer is
    // single-shot, so the next change after that starts it again.
    if (monDelai > 0 && !monMinuteur->isActive())
        monMinuteur->start(monDelai);
}

// ---- Commands

void QuilDocumentController::CmdNouveau() {
    NouveauDocument(true);
}

void QuilDocumentController::CmdOuvrir() {
    // No `erreur` is passed, so each file that cannot be read is reported to the user, and the
    // remaining ones are still opened.
    for (const QString& chemin : mesQuestions->DemandeCheminsOuverture())
        OuvreDocument(chemin, true);
}

void QuilDocumentController::CmdEnregistrer() {
    // With no document window active, this is the document added last; the commands below choose
    // in the same way and do nothing when none is open.
    if (QuilDocument* d = DonneDocumentCourant())
        d->Enregistre();
}

void QuilDocumentController::CmdEnregistrerSous() {
    if (QuilDocument* d = DonneDocumentCourant())
        d->EnregistreSous();
}

void QuilDocumentController::CmdRevenir() {
    if (QuilDocument* d = DonneDocumentCourant())
        d->Revient();
}

void QuilDocumentController::CmdDupliquer() {
    if (QuilDocument* d = DonneDocumentCourant())
        d->Duplique();
}

void QuilDocumentController::CmdFermer() {
    // Called with its default argument, so the user may still cancel and keep the document open.
    if (QuilDocument* d = DonneDocumentCourant())
        d->Ferme();
}
