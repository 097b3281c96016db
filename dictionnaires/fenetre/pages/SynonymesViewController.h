#pragma once

// SynonymesViewController: the page of the synonyms (type 2) and of the antonyms (type 3), one view for
// both. The list of words of its controller (CtrlSynonymesAntonymes) in the main web view; beside it, in
// a split view, the definitions panel, a second web view that the controller's secondary definitions
// controller fills with the word picked in the list.
//
// The page's script (Synonymes.js) does what needs the page at once: a word clicked, or reached with
// the left and right arrows (next visible word, wrapping around), is selected and reported as a link,
// which lands in webViewLienCliquay; the word clicked last is selected again after a reload; a drag of
// the selected word adds its request (pushed by this view whenever it changes) under the private type
// of dragged words. The disclosure arrows' state is asked after every click, so that filling a state
// stays synchronous.
//
// Main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"
#include "dictionnaires/fenetre/pages/PageOuvrageWeb.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CtrlSynonymesAntonymes;
class QSplitter;

class SynonymesViewController : public PageOuvrageWeb {
    Q_OBJECT
public:
    // The definitions panel shows text at eleven twelfths of the page's zoom.
    static constexpr double kRapportZoomDefinitions = kRapportZoomPanneauSecondaire;

    explicit SynonymesViewController(QWidget* parent = nullptr);
    ~SynonymesViewController() override;
    // The factory's maker (class "SynonymesViewController").
    static std::unique_ptr<IVuePage> Cree(QWidget* parent);

    QuilWebView* monWebView() const { return maVueMots; }
    QuilWebView* monWVDef() const { return maVueDefinitions; }
    QSplitter* monSplitView() const { return monSplit; }
    CtrlSynonymesAntonymes* ouvrage() const { return monCtrl; }
    CtrlDictionnaires* monCtrlDefSecondaire() const { return monCtrlDefinitions; }

    // ---- Hooks
    std::optional<CtrlDictionnaires*> monOuvrage() override;
    // Null: true. The controller held already: false. Another: the one held before is marked for
    // refresh, and the page holds the new one (null when it is no synonyms or antonyms controller).
    bool prendsOuvrage(CtrlDictionnaires* ctrl) override;
    void prendsCtrlDefSecondaire(CtrlDictionnaires* ctrl) override { monCtrlDefinitions = ctrl; }
    // A secondary controller fills the panel; any other (or null: the held one) the list.
    void afficheToi(CtrlDictionnaires* ctrl) override;
    void remplisEtat(EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    void retablisEtat(const EtatAbstrait* etat, CtrlDictionnaires* ctrl) override;
    // The web view that holds the focus: the panel, else the list, else none.
    IClientBarreRecherche* clientRecherche() override;
    // Synonyms, then definitions and phrases.
    std::vector<int> ouvragesPourMenuContextuel() override { return {2, 17}; }
    // Asks the page for the selection's context and looks it up (doubleCliqueAvecContexte); true.
    std::optional<bool> webViewDoubleCliquay(QWidget* webView) override;
    // The list at `facteur`, the panel at eleven twelfths of it; no script.
    void MetsFacteurTexte(double facteur) override;

    // From the list: its controller handles the link (a link text of no kind of these pages nor of the
    // common ones does nothing); a handled link announces the words for replacement and clears
    // simpleClicDejaTraite, another sets it. From the panel, or without a web view: the panel's
    // controller handles it. Answers whether the list's controller handled it.
    bool webViewLienCliquay(QuilWebView* webView, const std::optional<UniChaine>& lien) override;
    void ChargementTermine(QuilWebView& vue, bool reussi) override;
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

    void afficheDocument(const UniChaine& xml);
    void afficheDocumentDef(const UniChaine& xml);
    // The focus goes to the list.
    void initialiseFirstResponder();
    // The window's commands this page takes part in.
    bool ExecuteCommandePage(eCommandePage commande) override;
    // The list's vertical scroll.
    double positionDefilement() const;
    // The arrows' state as the page last told it.
    const QString& positionsFleches() const { return mesPositionsFleches; }
    // Applied at the end of the next load of the list.
    void metsPositionsFleches(const QString& positions) { mesPositionsFlechesAAppliquer = positions; }
    QPointF maPosAvantRafraichissement() const { return maPosition; }

    // ---- Keyboard: the next visible word in a direction, selected and then handled as a click on it;
    // `fin` (may be empty) learns whether a word was selected. A page without its container answers no.
    void selectionneMotDansView(QuilWebView* vue, bool aDroite, std::function<void(bool)> fin = {});

    // ---- Double click with the selection's context (none: nothing): tag 17 with Alt, else 2; the
    // selected word's own result when it is the list's selected word, else the context; sent to the
    // window for the list, looked up inside the panel for the panel.
    void doubleCliqueAvecContexte(QuilWebView* vue, const std::optional<ContexteSelection>& contexte, bool alt);
    // The element of a lookup item for a context and a dictionary type.
    ElementRecherche elementPourContexte(const ContexteSelection& contexte, int type) const;
    // The page's own lookup of an element (the panel's double click): as a link without web view.
    void motCliquePourDef(const ElementRecherche& element);

    // The selected word and its request as the drag of the list carries them (empty: none).
    struct RequeteGlisse {
        QString mot;
        QString requete;
        bool operator==(const RequeteGlisse&) const = default;
    };
    RequeteGlisse requeteGlisse() const;

signals:
    // The arrows' state read from the page (after a load or a click).
    void positionsFlechesLues();

private:
    void AfficheDocument(const UniChaine& xml, QuilWebView* vue);
    // Sends the page the request of the selected word when it changed since the last one it got.
    void PousseRequeteGlisse(bool forcee);
    void LisPositionsFleches();

    QSplitter* monSplit;
    QuilWebView* maVueMots;
    QuilWebView* maVueDefinitions;
    CtrlSynonymesAntonymes* monCtrl = nullptr;
    CtrlDictionnaires* monCtrlDefinitions = nullptr;
    QString mesPositionsFleches;
    QString mesPositionsFlechesAAppliquer;
    QPointF maPosition;
    std::optional<RequeteGlisse> maRequeteGlissePoussee;
};
