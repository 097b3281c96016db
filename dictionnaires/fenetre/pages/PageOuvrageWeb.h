#pragma once

// PageOuvrageWeb: what the pages of a work over their own controller share above the page base: a
// print that does nothing while the controller has no result, and the selection's context asked of
// the page's script for it.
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

protected:
    // The selection's context in that view, as its page's script gives it (checked), and whether Alt
    // was down at the last click.
    using ReponseContexte = std::function<void(QuilWebView* vue, const std::optional<ContexteSelection>& contexte, bool alt)>;
    void DemandeContexteSelection(QuilWebView* vue, ReponseContexte reponse);
};
