#pragma once

// QuilDocumentController: the one controller of the application's documents. It makes, opens and
// keeps the documents, holds the File commands (New, Open, Save, Save As, Revert, Duplicate, Close)
// as actions for the menus, autosaves, reviews the unsaved documents at quit, and restores documents
// at launch: the reopen requests queued while the windows were being restored (among them the
// documents open at the last quit, EnregistreDocumentsOuverts / ReouvreDocumentsEnregistres), then the
// recovery copies left by a run that did not end normally.
//
// The first controller made is the process's shared one (instance()). Main thread only.

#include "application/documents/CopiesRecuperation.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IDefautsUtilisateur;
class IQuestionsDocuments;
class QAction;
class QTimer;
class QuilDocument;

class QuilDocumentController : public QObject {
    Q_OBJECT
public:
    enum class Commande { Nouveau, Ouvrir, Enregistrer, EnregistrerSous, Revenir, Dupliquer, Fermer };
    using FinReouverture = std::function<void(QuilDocument* document, const QString& erreur)>;

    // The user default that lists the files of the documents open at quit.
    static constexpr const char* kCleDocumentsOuverts = "documentsOuverts";

    // `questions` null: dialogs. `dossierRecuperation` empty: the user's state folder. `defauts`
    // (may be null) keeps the documents' zoom factor and the documents open at quit.
    explicit QuilDocumentController(IQuestionsDocuments* questions = nullptr,
                                    UniChemin dossierRecuperation = {},
                                    IDefautsUtilisateur* defauts = nullptr, QObject* parent = nullptr);
    ~QuilDocumentController() override;

    // The shared controller (the first one made); null before.
    static QuilDocumentController* instance();
    // Set while the unsaved documents are reviewed at quit, so that others skip their warnings.
    static bool EstEnFermeture();

    IQuestionsDocuments& DonneQuestions() const { return *mesQuestions; }
    IDefautsUtilisateur* DonneDefauts() const { return mesDefauts; }
    // The user defaults exist once the settings are read, after the controller (not owned).
    void MetsDefauts(IDefautsUtilisateur* defauts) { mesDefauts = defauts; }
    const CopiesRecuperation& DonneCopies() const { return mesCopies; }
    const std::vector<QuilDocument*>& DonneDocuments() const { return mesDocuments; }
    // The document of the active window, else the last one made.
    QuilDocument* DonneDocumentCourant() const;
    QAction* DonneAction(Commande commande) const;
    // The commands need a language of the engine and no modal window up: otherwise every command is
    // disabled.
    static bool SontCommandesPermises();

    // ---- Documents
    QuilDocument* NouveauDocument(bool afficher = true);
    // The document already open on that file, or a new one; null on failure (reported unless
    // `erreur` is given, which then receives the reason).
    QuilDocument* OuvreDocument(const QString& chemin, bool afficher = true, QString* erreur = nullptr);
    QuilDocument* DonneDocumentPourChemin(const QString& chemin) const;
    // Tells the user what the reading of `chemin` left out (attachments not read), if anything.
    void SignaleAvertissementOuverture(QuilDocument* document, const QString& chemin,
                                       const ContenuDocument& contenu);

    // ---- Restoration at launch
    // Queues the request (never opens at once); an empty path is a document without a file. When
    // the window restoration is over (estRestaurationCompletee), asks for it again (restaure).
    void reopenDocumentForURL(const QString& chemin, const QString& cheminContenu, bool afficher,
                              FinReouverture fin);
    void MetsDelegueRestauration(std::function<bool()> estRestaurationCompletee,
                                 std::function<void()> restaure);
    // Replays the queued requests in order, empties the queue, then reopens the recovery copies;
    // true when anything was queued or recovered.
    bool restaurerDocuments();
    // At quit: records the files of the documents still open, in order. An untitled document is not
    // recorded: it comes back through its recovery copy when it has one.
    void EnregistreDocumentsOuverts();
    // At the next start: queues the recorded files that still exist (reopenDocumentForURL) for
    // restaurerDocuments; the number queued.
    int ReouvreDocumentsEnregistres();

    // ---- Quit
    // Asks about each unsaved document in turn (save, don't save, cancel); true when every one was
    // dealt with, false when the user cancelled or a save failed.
    bool ReviseDocumentsNonEnregistres(bool annulable = true);
    // The same, the answer handed to `fin`.
    void reviewUnsavedDocuments(bool annulable,
                                const std::function<void(QuilDocumentController*, bool)>& fin);

    // ---- Autosave
    // Autosaves every document now; the number of documents that could not be.
    int AutoEnregistreDocuments();
    // Delay between a change and its autosave; 0 stops autosaving on a timer.
    void MetsDelaiAutoEnregistrement(int millisecondes);

public slots:
    // Enables the commands for the current document (called on focus changes; call it once the
    // engine has loaded its languages).
    void MetsAJourActions();
    void CmdNouveau();
    void CmdOuvrir();
    void CmdEnregistrer();
    void CmdEnregistrerSous();
    void CmdRevenir();
    void CmdDupliquer();
    void CmdFermer();

signals:
    void documentAjoute(QuilDocument* document);
    void documentRetire(QuilDocument* document);

private:
    friend class QuilDocument;
    // Working documents join the controller's list as the documents it makes do.
    friend class QuilDocDeTravail;
    void Ajoute(QuilDocument* document);
    void Retire(QuilDocument* document);
    void DocumentChange();
    // The lowest number that no other untitled document of the same kind holds.
    int DonneNumeroSansTitreLibre(const QuilDocument* document) const;

    std::unique_ptr<IQuestionsDocuments> mesQuestionsParDefaut;
    IQuestionsDocuments* mesQuestions;
    IDefautsUtilisateur* mesDefauts;
    CopiesRecuperation mesCopies;
    std::vector<QuilDocument*> mesDocuments;
    std::vector<QAction*> mesActions;
    QTimer* monMinuteur;
    int monDelai = 30000;
    std::function<bool()> monEstRestaurationCompletee;
    std::function<void()> monRestaure;
};
