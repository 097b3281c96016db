#pragma once

// PageOuvrageWeb: what the pages of a work over their own controller share above the page base: a
// print that does nothing while the controller has no result, the double click known by the page's
// number for it (one event reported twice is handled once; a double click whose first click was a
// link is not a lookup), and the selection's context asked of the page's script for it.
//
// Main thread only.

#include "dictionnaires/fenetre/ElementRecherche.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"

#include <functional>
#include <optional>

class PageOuvrageWeb : public OuvrageViewController {
    Q_OBJECT
public:
    explicit PageOuvrageWeb(QWidget* parent = nullptr) : OuvrageViewController(parent) {}

    // Nothing while the page's controller has no result.
    void Imprime(std::shared_ptr<QPrinter> imprimante, const QString& titre, std::function<void(bool)> fin) override;
    // A double click of the left button, once, not completing a link click: webViewDoubleCliquay.
    void MessagePage(QuilWebView& vue, const MessagePageWeb& message) override;

protected:
    // A new page counts its clicks from 0 again: its pages call this at the end of each load.
    void OublieDoubleClic() { monDernierDoubleClic = -1; }
    // The selection's context in that view, as its page's script gives it (checked), and whether Alt
    // was down at the last click.
    using ReponseContexte = std::function<void(QuilWebView* vue, const std::optional<ContexteSelection>& contexte, bool alt)>;
    void DemandeContexteSelection(QuilWebView* vue, ReponseContexte reponse);

private:
    // The page's number of the last double click handled (the page counts from 0 at each load).
    qint64 monDernierDoubleClic = -1;
};
