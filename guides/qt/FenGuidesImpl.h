#pragma once

// FenGuidesImpl: the guides module as the application sees it (FenGuides, module type 3). It embeds
// the guides controller, whose history asks this module for the current state, and owns the window
// (through which it reaches the window controller FenGuidesCocoa). The close button only hides the
// window; the module goes when the application deletes it (at quit, or a close by program), and its
// destructor unregisters it from Appli.
//
// CtrlGuidesObserverImpl carries the controller's notices to the window controller: each is a call of
// a method the window declares invokable, and nothing when it does not declare it.
//
// Main thread only.

#include "application/modules/FenGuides.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/ICtrlGuidesObserver.h"

#include <QPointer>

#include <memory>
#include <optional>

class FenGuidesCocoa;
class FenetreGuides;
class Prefs;
class QObject;

class CtrlGuidesObserverImpl : public ICtrlGuidesObserver {
public:
    explicit CtrlGuidesObserverImpl(QObject* cible) : maCible(cible) {}
    // "regleCouranteAChangay()".
    void RegleCouranteAChangay() override;
    // "metsVedette(QString)" with the empty text.
    void VideVedette() override;
    // "videRecherchesRecentes()".
    void VideRecherchesRecentes() override;

private:
    QPointer<QObject> maCible;
};

class FenGuidesImpl : public FenGuides {
public:
    // Builds the controller over `prefs` (null: the running application's settings) for the languages
    // the program serves, then the window (throws 0 when it cannot be made). `multilingue`: the
    // language switch is shown (empty: as the shared linguistic preferences say).
    explicit FenGuidesImpl(Prefs* prefs = nullptr, std::optional<bool> multilingue = {},
                           CtrlGuidesImpl::Langues langues = CtrlGuidesImpl::Langues::DuProgramme());
    ~FenGuidesImpl() override;

    // ---- FenModule
    void Affiche() override;
    void Ferme() override;
    bool EstFenetrePrincipale() const override;
    bool EstDisponible() const override;
    void AjustePolice() override;
    void Rafraichis() override {}
    void OublieAgentTexteur() override {}
    void MetsAgentTexteur(DocumentAppli*) override {}

    // ---- SourceEtats: the window keeps the article's scroll offset first.
    EtatAbstrait* DonneEtatCourant() override;
    void EtatVisiteRetire(EtatAbstrait*) override {}

    // ---- FenGuides
    void AfficheVedette(const UniChaine& vedette, int langue) override;
    void AfficheVedetteDansGuide(const UniChaine& vedette, int guide) override;
    void AfficheArticle(std::uint64_t article, const UniChaine& surlignage) override;
    void AfficheGuide(int guide) override;
    void BasculeLangue(int langue) override;
    CtrlGuides* DonneCtrlGuides() const override;

    CtrlGuidesImpl* DonneCtrlGuidesImpl() const { return monCtrlGuides.get(); }
    FenGuidesCocoa* DonneFenGuidesCocoa() const { return maFenetre; }
    // The settings the guides keep their data in (null: none).
    Prefs* DonnePrefs() const { return monPrefs; }

private:
    Prefs* monPrefs;
    std::unique_ptr<CtrlGuidesImpl> monCtrlGuides;
    // The window owns its controller.
    std::unique_ptr<FenetreGuides> maFenetreQt;
    FenGuidesCocoa* maFenetre = nullptr;
};
