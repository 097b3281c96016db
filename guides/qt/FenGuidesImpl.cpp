/*
 * Forwards the application's requests to two objects: the controller, which shows articles, and
 * the window, which holds the headword field and the language switch. The two paths meet in the
 * headword: setting a non-empty one starts a search that can open an article, while showing an
 * article directly blanks the field. The controller is built before the window and destroyed after
 * it. Most methods test the window pointer first, since it is null until the window is made and
 * again during destruction.
 */
#include "guides/qt/FenGuidesImpl.h"

#include "application/Appli.h"
#include "application/Prefs.h"
#include "lexivor/ArborescenceGuide.h"
#include "guides/CtrlGuidesImpl.h"
#include "fondation/qt/PontsFenetres.h"
#include "fondrel/qt/ConversionsQt.h"
#include "guides/qt/FenGuidesCocoa.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

// RepondA is asked with the full signature, parameter list included, whereas invokeMethod takes
// the bare name. The direct connection runs the method before this call returns.
void CtrlGuidesObserverImpl::RegleCouranteAChangay() {
    if (RepondA(maCible, "regleCouranteAChangay()"))
        QMetaObject::invokeMethod(maCible, "regleCouranteAChangay", Qt::DirectConnection);
}

// The empty string blanks the field without starting a search, because vedetteChangee ignores
// empty text.
void CtrlGuidesObserverImpl::VideVedette() {
    if (RepondA(maCible, "metsVedette(QString)"))
        QMetaObject::invokeMethod(maCible, "metsVedette", Qt::DirectConnection, Q_ARG(QString, QString()));
}

void CtrlGuidesObserverImpl::VideRecherchesRecentes() {
    if (RepondA(maCible, "videRecherchesRecentes()"))
        QMetaObject::invokeMethod(maCible, "videRecherchesRecentes", Qt::DirectConnection);
}

// ---------------------------------------------------------------------------------------------------

FenGuidesImpl::FenGuidesImpl(Prefs* prefs, std::optional<bool> multilingue, CtrlGuidesImpl::Langues langues)
    : monPrefs(prefs) {
    // Without a running application the settings stay null, and the controller receives that null.
    if (!monPrefs)
        if (Appli* appli = Appli::DonneAppli())
            monPrefs = appli->DonnePrefs();
    // The history asks this module for states (the window first keeps the article's offset).
    monCtrlGuides = std::make_unique<CtrlGuidesImpl>(this, monPrefs, std::move(langues));
    // The window is handed this module, whose DonneCtrlGuides would still return null if the
    // controller had not been created first.
    maFenetre = FenGuidesCocoa::initAvecFen(*this, multilingue);
    if (!maFenetre)
        throw 0;
    maFenetreQt.reset(maFenetre->fenetre());
}

FenGuidesImpl::~FenGuidesImpl() {
    if (Appli* appli = Appli::DonneAppli())
        appli->RetireFenModule(this);
    // The window goes first: the controller's observers only watch it.
    maFenetre = nullptr;
    // The window owns the object maFenetre pointed to, so the pointer is nulled before this reset;
    // a method of this module called back meanwhile finds null and skips the window.
    maFenetreQt.reset();
    monCtrlGuides.reset();
}

void FenGuidesImpl::Affiche() {
    if (!maFenetre)
        return;
    // Automatic termination has no counterpart here: the flag only records that it was asked for.
    if (!maFenetre->terminaisonDesactivee())
        maFenetre->setTerminaisonDesactivee(true);
    QWidget* fenetre = maFenetreQt.get();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

// A full-screen window is left open.
void FenGuidesImpl::Ferme() {
    if (!maFenetreQt || maFenetreQt->isFullScreen())
        return;
    maFenetreQt->close();
}

bool FenGuidesImpl::EstFenetrePrincipale() const {
    return maFenetreQt && maFenetreQt->isVisible() && maFenetreQt->isActiveWindow();
}

bool FenGuidesImpl::EstDisponible() const {
    return maFenetre && maFenetre->guidesDisponibles();
}

void FenGuidesImpl::AjustePolice() {
    if (maFenetre)
        maFenetre->ajustePoliceCaracteresGuide();
}

EtatAbstrait* FenGuidesImpl::DonneEtatCourant() {
    if (maFenetre)
        maFenetre->enregistreEtatPourHistorique();
    return monCtrlGuides->DonneEtatCourant();
}

// The language goes first because metsVedette searches at once in the window's current language. A
// `langue` of 0 keeps that language.
void FenGuidesImpl::AfficheVedette(const UniChaine& vedette, int langue) {
    if (!maFenetre)
        return;
    if (langue != 0)
        maFenetre->MetsLangue(langue);
    maFenetre->metsVedette(VersQString(vedette));
}

// The guide is turned into an article number and brought up first; the headword search then runs
// in the current language and may open a hit over it.
void FenGuidesImpl::AfficheVedetteDansGuide(const UniChaine& vedette, int guide) {
    if (maFenetre)
        maFenetre->montreOuvragePourNoRegle(
            static_cast<int>(IdArticle(CtrlGuides::DonneIdArticlePourGuide(guide, 0, monPrefs)).DonneNumero()));
    AfficheVedette(vedette, 0);
}

// Blanking the headword afterwards starts no search, so the article just shown stays.
void FenGuidesImpl::AfficheArticle(std::uint64_t article, const UniChaine& surlignage) {
    monCtrlGuides->AfficheArticle(IdArticle(article), UniChaine(surlignage));
    if (maFenetre)
        maFenetre->metsVedette(QString());
}

// Article number 0 triggers the fallback. Its language is langueDernierArticle when that is not 0,
// otherwise the controller's: a stored 2 gives the tree of language 2, a stored 0 the tree of the
// current language.
void FenGuidesImpl::AfficheGuide(int guide) {
    IdArticle article = CtrlGuides::DonneIdArticlePourGuide(guide, 0, monPrefs);
    if (article.DonneNumero() == 0) {
        // A guide the language lacks: its default article, as long as the language has guides.
        const int langue = monPrefs && monPrefs->DonneGuides().langueDernierArticle != 0
                               ? static_cast<int>(monPrefs->DonneGuides().langueDernierArticle)
                               : monCtrlGuides->DonneLangue();
        const ArborescenceGuide* arbre = monCtrlGuides->DonneArborescence(langue);
        if (const NoeudGuide* defaut = arbre ? arbre->DonneNoeudDefaut() : nullptr)
            article = IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(defaut->DonneNoArticle()));
    }
    AfficheArticle(article, UniChaine());
}

// The argument is ignored: the call flips from whichever language is current.
void FenGuidesImpl::BasculeLangue(int) {
    if (maFenetre)
        maFenetre->toggleLangue(maFenetre);
}

CtrlGuides* FenGuidesImpl::DonneCtrlGuides() const {
    return monCtrlGuides.get();
}
