/*
 * Ties Qt documents to the IQuilDocument interface used by the rest of the program. A
 * QuilDocDeTravail implements that interface itself; any other document gets one HoteQuilDocument,
 * created by Attache as its QObject child and found again by DonneIQuilDocument. The
 * LienHoteDocument inside it builds the text view and turns the document's signals into module
 * requests until the document closes. Documents reach Attache either from the controller, through
 * AttacheHotesDocuments, or from FabriqueDocumentsQt, which registers itself as the program's
 * document factory.
 */
#include "application/hote/DocumentsHotes.h"

#include "application/Appli.h"
#include "application/CodesModules.h"
#include "application/documents/qt/QuilDocument.h"
#include "application/documents/qt/QuilDocumentController.h"
#include "application/hote/QuilDocDeTravail.h"
#include "application/hote/VueTexteQt.h"
#include "fondrel/qt/ConversionsQt.h"
#include "processus/UtilitairesProcessus.h"
#include "vitrane/DTextView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Holds the one printing function shared by all documents. Being local to the function, it is
// built on first use, whatever the order in which files are initialised, and stays empty until
// MetsImpressionDocuments fills it.
std::function<void(QuilDocument*)>& Impression() {
    static std::function<void(QuilDocument*)> impression;
    return impression;
}

} // namespace

// ---- LienHoteDocument

LienHoteDocument::LienHoteDocument(QuilDocument* document, IQuilDocument* cote) : monHote(cote) {
    // The view receives the address of monHote, so it is created once monHote exists and must be
    // gone before it.
    maVue = std::make_unique<VueTexteQt>(document->DonneTextView(), &monHote);
    document->MetsConnID(VersQString(monHote.DonneNomConnexion()));
    // The interface is looked up when the signal arrives, from the document it carries, and is not
    // captured here. The later lambdas copy this one because they outlive the constructor.
    auto Envoie = [](QuilDocument* cible, int module, int panneau) {
        LanceRequeteDocument(DonneIQuilDocument(cible), module, panneau);
    };
    mesConnexions.push_back(QObject::connect(
        document, &QuilDocument::commandeCorrecteur, document,
        [Envoie](QuilDocument* cible, int panneau) { Envoie(cible, kTypeModuleCorrecteur, panneau); }));
    mesConnexions.push_back(QObject::connect(
        document, &QuilDocument::commandeDictionnaire, document,
        [Envoie](QuilDocument* cible, int panneau) { Envoie(cible, kTypeModuleDictionnaires, panneau); }));
    mesConnexions.push_back(QObject::connect(
        document, &QuilDocument::commandeGuides, document,
        [Envoie](QuilDocument* cible, int panneau) { Envoie(cible, kTypeModuleGuides, panneau); }));
    mesConnexions.push_back(QObject::connect(document, &QuilDocument::commandeDicoPersonnel, document,
                                             [](QuilDocument*, const QString& selection) {
                                                 // Without an Appli instance the command does
                                                 // nothing.
                                                 if (Appli* appli = Appli::DonneAppli())
                                                     appli->OuvreDicoPerso(DepuisQString(selection));
                                             }));
    mesConnexions.push_back(
        QObject::connect(document, &QuilDocument::documentFerme, document, [this, cote](QuilDocument* ferme) {
            // The closing is announced first, while monHote is still open; only then is it shut
            // and the document's identifier cleared.
            PrevientFermetureDocument(cote);
            // A document that is closed and then destroyed brings a second call to Ferme from the
            // destructor, so Ferme must bear being repeated.
            monHote.Ferme();
            ferme->MetsConnID(QString());
        }));
}

// The connections are tied to the document and not to this object, and the closing one captures
// `this`, so they have to be cut by hand. The view goes before monHote is closed because it was
// given its address.
LienHoteDocument::~LienHoteDocument() {
    for (const QMetaObject::Connection& connexion : mesConnexions)
        QObject::disconnect(connexion);
    maVue.reset();
    monHote.Ferme();
}

// ---- HoteQuilDocument

HoteQuilDocument::HoteQuilDocument(QuilDocument* document)
    : QObject(document), monDocument(document), monLien(document, this) {}

HoteQuilDocument::~HoteQuilDocument() = default;

// Can be called again for the same document: the existing interface comes back and no second host
// is made. Null gives null, which lets callers pass on a failed opening directly. A new host needs
// no delete, since the document is its parent.
IQuilDocument* HoteQuilDocument::Attache(QuilDocument* document) {
    if (!document)
        return nullptr;
    if (IQuilDocument* cote = DonneIQuilDocument(document))
        return cote;
    return new HoteQuilDocument(document);
}

UniChaine HoteQuilDocument::DonneNomAffiche() const {
    // Without a document the answer is an empty text.
    return monDocument ? DepuisQString(monDocument->DonneTitre()) : UniChaine();
}

UniChaine HoteQuilDocument::DonneCheminDocument() const {
    return monDocument ? DepuisQString(monDocument->DonneChemin()) : UniChaine();
}

void HoteQuilDocument::Imprime() {
    ImprimeQuilDocument(monDocument);
}

IQuilDocument* DonneIQuilDocument(QuilDocument* document) {
    if (!document)
        return nullptr;
    if (auto* travail = qobject_cast<QuilDocDeTravail*>(document))
        return travail;
    // Only direct children are searched, so a host belonging to some object nested deeper is not
    // taken for this document's.
    return document->findChild<HoteQuilDocument*>(QString(), Qt::FindDirectChildrenOnly);
}

// An empty function turns printing off: ImprimeQuilDocument then does nothing.
void MetsImpressionDocuments(std::function<void(QuilDocument*)> impression) {
    Impression() = std::move(impression);
}

void ImprimeQuilDocument(QuilDocument* document) {
    if (document && Impression())
        Impression()(document);
}

void AttacheHotesDocuments(QuilDocumentController& controleur) {
    // Documents already open are attached first, then the signal takes care of later ones. A
    // document that also passes through the factory is not attached twice, as Attache reuses the
    // host it finds.
    for (QuilDocument* document : controleur.DonneDocuments())
        HoteQuilDocument::Attache(document);
    QObject::connect(&controleur, &QuilDocumentController::documentAjoute, &controleur,
                     [](QuilDocument* document) { HoteQuilDocument::Attache(document); });
}

// ---- FabriqueDocumentsQt

namespace {

// The data belong to the clipboard: read them at once and do not keep or delete the pointer. The
// mouse selection is used only when asked for by name and supported by the platform; otherwise the
// ordinary clipboard answers.
const QMimeData* DonneeesPressePapier(const UniChaine& nom) {
    QClipboard* pressePapier = QGuiApplication::clipboard();
    if (!pressePapier)
        return nullptr;
    const bool selection = nom == UniChaine(kPressePapierSelection) && pressePapier->supportsSelection();
    return pressePapier->mimeData(selection ? QClipboard::Selection : QClipboard::Clipboard);
}

} // namespace

FabriqueDocumentsQt::FabriqueDocumentsQt(QuilDocumentController& controleur) : monControleur(controleur) {
    MetsFabriqueDocuments(this);
}

// The registration is cleared without checking which factory holds it, so two of them must not
// overlap in time.
FabriqueDocumentsQt::~FabriqueDocumentsQt() {
    MetsFabriqueDocuments(nullptr);
}

IQuilDocument* FabriqueDocumentsQt::CreeDocumentSansTitre() {
    return HoteQuilDocument::Attache(monControleur.NouveauDocument(true));
}

// `ouvert` is written only when an opening is attempted. It keeps its value when the path is empty
// or the document is already open, so the caller must set it beforehand.
IQuilDocument* FabriqueDocumentsQt::OuvreDocumentPourURL(const UniChaine& url, bool* ouvert) {
    // A plain path is taken as it is.
    const UniChaine chemin = url.CommencePar(UniChaine("file:")) ? DonneCheminDepuisURL(url) : url;
    if (chemin.EstVide())
        return nullptr;
    const QString cheminQt = VersQString(chemin);
    // A file already open gives back its existing document, so one path does not end up with two.
    if (QuilDocument* deja = monControleur.DonneDocumentPourChemin(cheminQt))
        return HoteQuilDocument::Attache(deja);
    QuilDocument* document = monControleur.OuvreDocument(cheminQt, true);
    if (ouvert)
        *ouvert = document != nullptr;
    return HoteQuilDocument::Attache(document);
}

IQuilDocument* FabriqueDocumentsQt::CreeDocumentDepuisPressePapier(const UniChaine& nomPressePapier) {
    QuilDocument* document = monControleur.NouveauDocument(true);
    if (!document)
        return nullptr;
    // The document exists before the clipboard is read, so without clipboard data the caller still
    // receives an empty document.
    if (const QMimeData* donnees = DonneeesPressePapier(nomPressePapier))
        document->LisPressePapiers(*donnees);
    return HoteQuilDocument::Attache(document);
}

IDocDeTravail* FabriqueDocumentsQt::CreeDocDeTravailDepuisPressePapier(int provenance,
                                                                       const UniChaine& nomPressePapier) {
    QuilDocDeTravail* document = QuilDocDeTravail::Cree(monControleur, provenance);
    if (const QMimeData* donnees = DonneeesPressePapier(nomPressePapier))
        document->prendsPasteboard(*donnees);
    // Returned without Attache, since a working document is its own interface.
    return document;
}

IDocDeTravail* FabriqueDocumentsQt::CreeDocDeTravailAvecTexte(int provenance, const UniChaine& texte) {
    QuilDocDeTravail* document = QuilDocDeTravail::Cree(monControleur, provenance);
    document->MetsTexte(texte);
    return document;
}

IDocDeTravail* FabriqueDocumentsQt::CreeDocDeTravailExterne(int provenance, void* documentExterne) {
    QuilDocDeTravail* document = QuilDocDeTravail::Cree(monControleur, provenance);
    // The pointer is passed on as received and is not examined here.
    document->setDocExterne(documentExterne);
    document->saisieNotificationTextChange();
    return document;
}
