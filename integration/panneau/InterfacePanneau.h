#pragma once

// The pane plug-ins of the installation assistant: a shared library in the program's private library
// folder exports kSymboleCreePanneau; the assistant makes one pane from each and shows it as a page.
// The assistant tells the pane when it is entered and asks it before leaving; the pane may move on by
// itself (gotoNextPane), for example when it has nothing to show.

#include <string>

class QString;
class QWidget;

// The direction in which a pane is entered or left.
enum DirectionPanneau : long { kDirectionAvant = 0, kDirectionArriere = 1 };

// What the assistant offers its panes.
class HotePanneau {
public:
    virtual ~HotePanneau() = default;
    // Moves on to the next page (the pane skips itself when it is the current one).
    virtual void gotoNextPane() = 0;
    // The installation the assistant follows put its files in place.
    virtual bool installationReussie() const = 0;
    // The prefix the program is installed under (a build tree's root when run from one).
    virtual std::string prefixeCible() const = 0;
    // The root of the machine the panes install onto: empty for this one; a made-up one is given by an
    // in-process caller only (tests), never by the environment.
    virtual std::string racineMachine() const = 0;
};

class PanneauInstallateur {
public:
    virtual ~PanneauInstallateur() = default;
    virtual QString title() const = 0;
    // The pane's widget, owned by the pane; the assistant puts it into its page.
    virtual QWidget* contenu() = 0;
    virtual void willEnterPane(DirectionPanneau direction) = 0;
    virtual void didEnterPane(DirectionPanneau direction) = 0;
    // False keeps the pane shown (it may move on later through gotoNextPane).
    virtual bool shouldExitPane(DirectionPanneau direction) = 0;
};

// The plug-in's entry point: a pane for that assistant (not owned by the pane), owned by the caller.
inline constexpr const char* kSymboleCreePanneau = "CreePanneauInstallateur";
using CreePanneau = PanneauInstallateur* (*)(HotePanneau* hote);
