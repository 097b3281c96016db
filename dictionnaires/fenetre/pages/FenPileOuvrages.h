#pragma once

// FenPileOuvrages: the right-hand side of the dictionaries window, which shows the page of one work at
// a time. It holds one page view per kind of page, made the first time it is asked for through the page
// views' factory (IFabriqueVuesPages, by class name), maps a dictionary type to its page view, shows the
// selected page in its page area and passes the window's text zoom to the visible page.
//
// The dictionaries' own pages fall back on the base page (OuvrageViewController) while their class is
// not registered; the encyclopaedia, the illustrated dictionary and the advanced search (with the
// unknown word) have no page until the modules that hold them register their classes. A class the factory did not know is asked again next
// time, so a late registration is picked up; a page once made is kept for the life of the stack.
//
// Needs no web engine itself: the pages come from the module. Main thread only.

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class FenDictionnairesCocoa;
class IOuvrageView;
class IVuePage;
class QVBoxLayout;

class FenPileOuvrages {
public:
    // The kinds of page, one field each.
    enum ePage : int {
        kChampsLexicaux,
        kCitationsHistorique,
        kConjugaisons,
        kCooccurrences,
        kDefinitionsLocutions,
        kFamilles,
        kIllustrations,
        kRecherche,
        kSynonymes,
        kWikipedia,
        kNbPages
    };
    // The class the factory is asked for, and whether the base page stands in for it while unregistered.
    static const char* DonneClasse(ePage page);
    static bool ARepliSurPageDeBase(ePage page);
    // The kind of page of a dictionary type; kNbPages for a type without page.
    static ePage DonnePagePourType(int type);

    // `ctrlFen`: the window controller given to every page view (not owned, may be null). The page area
    // is a child of `parent`.
    explicit FenPileOuvrages(FenDictionnairesCocoa* ctrlFen, QWidget* parent = nullptr);
    ~FenPileOuvrages();
    FenPileOuvrages(const FenPileOuvrages&) = delete;
    FenPileOuvrages& operator=(const FenPileOuvrages&) = delete;

    // The page area.
    QWidget* view() const { return pileOuvragesView; }
    // The table of works: the focus goes from it to the visible page.
    void prendsListeOuvrages(QWidget* table) { listeOuvrages = table; }

    IOuvrageView* selectedViewController() const { return mySelectedViewController; }
    // Shows the page (its view alone in the page area) with the current zoom; then, in every case,
    // the window puts the focus on the page.
    void selectViewController(IOuvrageView* page);

    // Above 0: the new zoom; 0 or less keeps it. The visible page gets it either way.
    void setTextSizeMultiplier(double facteur);
    double textSizeMultiplier() const { return myTextSizeMultiplier; }

    // The page of a dictionary type, made on demand; null for a type without page.
    IOuvrageView* afficheurPourTypeDico(int type);

    IOuvrageView* champsLexicaux() { return DonnePage(kChampsLexicaux); }
    IOuvrageView* citationsHistorique() { return DonnePage(kCitationsHistorique); }
    IOuvrageView* conjugaisons() { return DonnePage(kConjugaisons); }
    IOuvrageView* cooccurrences() { return DonnePage(kCooccurrences); }
    IOuvrageView* definitionsLocutions() { return DonnePage(kDefinitionsLocutions); }
    IOuvrageView* familles() { return DonnePage(kFamilles); }
    IOuvrageView* illustrations() { return DonnePage(kIllustrations); }
    IOuvrageView* recherche() { return DonnePage(kRecherche); }
    IOuvrageView* synonymes() { return DonnePage(kSynonymes); }
    IOuvrageView* wikipedia() { return DonnePage(kWikipedia); }
    // The page of that kind, made on first use; null when there is none (no factory, class unknown).
    IOuvrageView* DonnePage(ePage page);

private:
    struct Page {
        std::unique_ptr<IVuePage> vue;
        IOuvrageView* ouvrage = nullptr;
    };

    FenDictionnairesCocoa* ctrlFen;
    // Owned by the window's widgets, which may go first.
    QPointer<QWidget> pileOuvragesView;
    QVBoxLayout* maDisposition;
    QPointer<QWidget> listeOuvrages;
    IOuvrageView* mySelectedViewController = nullptr;
    double myTextSizeMultiplier = 1.0;
    std::array<Page, kNbPages> mesPages;
};
