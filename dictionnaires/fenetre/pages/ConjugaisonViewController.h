#pragma once

// ConjugaisonViewController: the conjugation page (type 13). The page XML of its controller
// (CtrlConjugaison) in one web view. The text the user selects goes to the controller with the
// abbreviated pronouns of the tables written out ("ns" → "nous"); a double-clicked form is looked up
// through the window (in the definitions and phrases with Alt, or for an abbreviated pronoun); the text
// zoom reaches the page's layout through its script dispatch_zoom(f). Links go to the controller, and
// one kind (101) archives the current state before it and asks the window to refresh after it.
//
// Scripts for the page wait for the end of a load in the web view's queue: one given during a load
// (a zoom change, the phonetics' script) runs once the page is there.
//
// Main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"
#include "dictionnaires/fenetre/pages/PageOuvrageWeb.h"

#include <memory>
#include <optional>

class CtrlConjugaison;

class ConjugaisonViewController : public PageOuvrageWeb {
    Q_OBJECT
public:
    explicit ConjugaisonViewController(QWidget* parent = nullptr);
    ~ConjugaisonViewController() override;
    // The factory's maker (class "ConjugaisonViewController").
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    QuilWebView* webView() const { return maVue; }
    CtrlConjugaison* ouvrage() const { return monCtrl; }

    // ---- Hooks
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    // Null: true. The controller held already: false. Another: held (null when it is no conjugation
    // controller), the one before left as it is.
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    // The controller's page (null: the held one's); nothing without one or for a secondary one.
    void afficheToi(CtrlDictionnaires* ctrl) override;
    // Into the web view's queue: run now, or at the end of the load under way.
    void executeJavaScript(const UniChaine& script) override;
    IClientBarreRecherche* clientRecherche() override;
    // Asks the page for the selection's context and looks it up (doubleCliqueAvecContexte); true.
    std::optional<bool> webViewDoubleCliquay(QWidget* webView) override;
    // setTextSizeMultiplier.
    void MetsFacteurTexte(double facteur) override { setTextSizeMultiplier(facteur); }
    // With a link text and a controller: kind 101 posts the archive notification, the controller
    // handles the link, kind 101 then posts the refresh notification. Always false.
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

    // A non-zero multiplier is kept; 0 takes the kept one. While it is 0 nothing happens; otherwise the
    // web view takes it and the page gets dispatch_zoom with it.
    void setTextSizeMultiplier(double multiplicateur);
    // The multiplier kept for the page (0 until one is given); the web view's is textSizeMultiplier().
    double multiplicateurGarde() const { return monMultiplicateur; }

    // The page's selection changed to `texte`: kept with its pronouns written out when it holds a
    // letter or a digit (else none), and handed to the controller.
    void webViewAChangeSelection(const QString& texte);
    const std::optional<UniChaine>& selection() const { return maSelection; }
    void resetSelection() { maSelection.reset(); }

    // A double click with the selection's context (none: nothing): "ns" and "vs" looked up as "nous"
    // and "vous" in the definitions; any other form, written out, as a context of its own, in the
    // definitions with Alt and in the window's choice without.
    void doubleCliqueAvecContexte(const std::optional<ContexteSelection>& contexte, bool alt);

private:
    QuilWebView* maVue;
    CtrlConjugaison* monCtrl = nullptr;
    std::optional<UniChaine> maSelection;
    double monMultiplicateur = 0;
};
