#pragma once

// FenListeOuvrages: the table of works beside the stack of pages in the dictionaries window. Each row is
// a work the works controller lists, in its order (icon, name, summary for the current word, count);
// choosing a row makes that work current, and a word or a dragged request dropped on a row is looked up
// in that work. It also relays the page controllers' callbacks (which the window module receives as
// IFenOuvrages) to the page view the stack shows for the controller's type.
//
// The window wires it once: prendsPileOuvrages, then prendsCtrlBibliotheque; it forwards the next and
// previous work commands (cmdChangeOuvrage) and calls rafraichisToi when it refreshes. A selection the
// user makes is followed by the signal rafraichirFenetre and by "QuilDicoRafraichirFenetreNotification".
//
// Main thread only.

#include "fondation/IFenOuvrages.h"
#include "fondation/qt/QuilTableView.h"
#include "fondrel/UniChaine.h"

#include <QObject>
#include <QPointer>

#include <vector>

class CelluleListeDicosEtGuides;
class CtrlBibliothequeImpl;
class CtrlDictionnaires;
class CtrlOuvragesDictionnaires;
class EtatAbstrait;
class FenPileOuvrages;
class IOuvrageView;
class ModeleListeOuvrages;
class QItemSelection;
class QMimeData;
class QWidget;

class FenListeOuvrages : public QObject {
    Q_OBJECT
public:
    // The table's one column.
    static constexpr const char* kIdentifiantColonne = "Ouvrages";

    explicit FenListeOuvrages(QWidget* parent = nullptr);
    ~FenListeOuvrages() override;

    // ---- The window's wiring
    void prendsPileOuvrages(FenPileOuvrages* pile);
    // Keeps the library (not owned) and its works; gives each ordinary page its secondary definitions;
    // then a full refresh.
    void prendsCtrlBibliotheque(CtrlBibliothequeImpl* bibliotheque);
    // Summaries brought up to date, rows reloaded, the current work's page shown and its row selected
    // (none when it has no row), without switching work.
    void rafraichisToi();
    // Shows the page of one controller and has it refresh itself.
    void rafraichisOuvrage(CtrlDictionnaires* ctrl);
    // Tag 0: the next work, any other the previous, wrapping at both ends; with no row selected, next
    // is the first and previous the last; an empty list does nothing.
    void cmdChangeOuvrage(int tag);
    // The table.
    QuilTableView* view() const { return listeOuvragesView; }

    // ---- The page controllers' callbacks, relayed to the page of their type
    void ouvrageInitialiseOptions(CtrlDictionnaires* ctrl);
    // A secondary controller redraws the page of the current work.
    void ouvrageDemandeReaffichage(CtrlDictionnaires* ctrl);
    void ouvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat);
    void ouvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat);
    // Whatever the controller, the visible page runs it.
    void ouvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script);

    // ---- The table's source
    // The dictionary type of each row (0: no work).
    const std::vector<int>& DonneOuvragesVisibles() const { return mesOuvragesVisibles; }
    int DonneTypeRangee(int rangee) const;
    // A drop on a row (between rows is refused before this): the private drag type holds a request's
    // text form, run in the row's work; other data is looked up as plain text in that work. False for
    // a row without work, a malformed request or nothing to look up.
    bool accepteDepot(int rangee, const QMimeData& donnees);
    // The counts' and summaries' right margins follow the scroll bars (none over transient ones).
    void scrollerStyleAChangay();
    // A page finished a background operation: the rows reload, the selection stays, nothing switches.
    void notifDicoPret();

signals:
    // The user chose a work: the window refreshes.
    void rafraichirFenetre();

private:
    friend class ModeleListeOuvrages;
    void rechargeTable();
    void tableViewSelectionDidChange();
    void selectionneRangeeSansNotification(int rangee);
    // Selects the row and scrolls the list to it: the work chosen is always in sight.
    void choisisEtMontreRangee(int rangee);
    IOuvrageView* pagePourType(int type);

    QPointer<QuilTableView> listeOuvragesView;
    ModeleListeOuvrages* monModele;
    CelluleListeDicosEtGuides* maCellule;
    CelluleListeDicosEtGuides* maCelluleCitations;
    // The rows drawn with the quotations' cell at the last reload.
    std::vector<int> mesRangeesCitations;
    FenPileOuvrages* maPile = nullptr;
    CtrlBibliothequeImpl* monCtrlBibliotheque = nullptr;
    CtrlOuvragesDictionnaires* monCtrlOuvrages = nullptr;
    std::vector<int> mesOuvragesVisibles;
    bool notificationDesactivee = false;
};

// The works' calls, relayed to the list of works, which passes them to their pages (the window's relay,
// which a test of the pages' road uses as it stands).
class RelaisListeOuvrages final : public IFenOuvrages {
public:
    explicit RelaisListeOuvrages(FenListeOuvrages& liste) : maListe(liste) {}
    void OuvrageInitialiseOptions(CtrlDictionnaires* ctrl) override { maListe.ouvrageInitialiseOptions(ctrl); }
    void OuvrageTermineCalculCardinalitay(CtrlDictionnaires* ctrl) override { maListe.rafraichisOuvrage(ctrl); }
    void OuvrageDebuteReaffichage(CtrlDictionnaires*) override {}
    void OuvrageDemandeReaffichage(CtrlDictionnaires* ctrl) override { maListe.ouvrageDemandeReaffichage(ctrl); }
    void OuvrageRetablitEtat(CtrlDictionnaires* ctrl, const EtatAbstrait* etat) override {
        maListe.ouvrageRetablitEtat(ctrl, etat);
    }
    void OuvrageProduitEtat(CtrlDictionnaires* ctrl, EtatAbstrait* etat) override {
        maListe.ouvrageProduitEtat(ctrl, etat);
    }
    void OuvrageExecuteJavaScript(CtrlDictionnaires* ctrl, const UniChaine& script) override {
        maListe.ouvrageExecuteJavaScript(ctrl, script);
    }

private:
    FenListeOuvrages& maListe;
};
