#pragma once

// PanneauxDetails: the registry of the details panels of a corrector window. It says which prism gets
// which panel class and lends the panel of a prism, made the first time it is asked for and kept for
// the life of the window (LazyPanneau).
//
// Panel classes are known by name: each class registers a factory under its class name. The registry
// names a few statistics and search panels for fixed prisms, and the standard prism panel for every
// second-level prism that has a panel; a class nobody registered makes no panel (a log line, asked
// again at each request).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CtrlCorrecteurImpl;
class IFenCorrecteurCocoa;
class PanneauDetails;
class Prisme;

// One panel, made on first request.
class LazyPanneau {
public:
    explicit LazyPanneau(std::string classePanneau);
    ~LazyPanneau();
    LazyPanneau(const LazyPanneau&) = delete;
    LazyPanneau& operator=(const LazyPanneau&) = delete;

    const std::string& classePanneau() const { return maClassePanneau; }
    // The panel, made with the window, the controller and the prism (given in that order, the prism
    // last: the panel builds its content then) the first time; later calls ignore their arguments.
    // Null when the class has no factory.
    PanneauDetails* preteInstancePanneau(CtrlCorrecteurImpl* controleur, IFenCorrecteurCocoa* fenetre,
                                         const Prisme* filtre);
    // The panel follows the new language when it exists.
    void langueAChange();
    PanneauDetails* instance() const { return monInstancePanneau.get(); }

private:
    std::string maClassePanneau;
    std::unique_ptr<PanneauDetails> monInstancePanneau;
};

class PanneauxDetails {
public:
    using Fabrique = std::function<std::unique_ptr<PanneauDetails>()>;

    // A panel class becomes known under its name (a later registration of the same name replaces it).
    static void EnregistreClasse(const std::string& nomClasse, Fabrique fabrique);
    static bool ClasseEnregistree(const std::string& nomClasse);
    // A new panel of a registered class; null (with the log line) for an unknown class.
    static std::unique_ptr<PanneauDetails> CreePanneau(const std::string& nomClasse);

    explicit PanneauxDetails(IFenCorrecteurCocoa* fenetre = nullptr);
    PanneauxDetails(const PanneauxDetails&) = delete;
    PanneauxDetails& operator=(const PanneauxDetails&) = delete;
    virtual ~PanneauxDetails();

    // The window the panels are made for (its controller is asked at each request).
    void setFenCorrecteur(IFenCorrecteurCocoa* fenetre) { maFenCorrecteur = fenetre; }
    // Builds the registry: the fixed entries, then the standard panel for every second-level prism
    // that has a panel and no entry yet. Made by the constructor; again replaces it.
    void construisRegistre();

    // Whether a details panel goes with that prism (null: none).
    virtual bool existePanneauDetailsAvecFiltre(const Prisme* filtre) const;
    // The panel of that prism, made on first use; null when the prism has none or its class is unknown.
    virtual PanneauDetails* pretePanneauDetailsAvecFiltre(const Prisme* filtre);
    // Every panel made so far follows the new language; the others stay unmade.
    virtual void langueAChange();

    // The class an entry makes (empty: no entry).
    std::string classePourFiltre(const Prisme* filtre) const;

    // The window's text size factor (0.82 to 1.5): every panel made so far takes it, and every panel
    // made later starts with it.
    void setTextSizeMultiplier(double facteur);
    double textSizeMultiplier() const { return monFacteurTaille; }

private:
    LazyPanneau* trouve(const Prisme* filtre) const;

    IFenCorrecteurCocoa* maFenCorrecteur;
    double monFacteurTaille = 1.0;
    // In the order the entries were made, which is the order the language change walks.
    std::vector<std::pair<const Prisme*, std::unique_ptr<LazyPanneau>>> monAssociationPrismePanneau;
};

// Registers the panel classes of the panels' library (the list's own panels and the prism panels).
void EnregistrePanneaux();
