#pragma once

// AppelsPageWeb: the scripts a program sends to one of its pages, kept in order until the page has
// loaded and run then; a call with arguments writes each of them as a literal (EnLitteralJS), never
// pasted as text. Shared by the panels' pages and the page views (QuilWebView). Main thread only.

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QWebEnginePage;

namespace sdd {
class Valeur;
}

class AppelsPageWeb {
public:
    using Rappel = std::function<void(const QVariant& resultat)>;

    // The script text of a call: `fonction(argument, …);`.
    static QString ScriptAppel(const QString& fonction, const std::vector<sdd::Valeur>& arguments);

    // Runs the script in the page's own scripts' world now when the page has loaded, else once it has.
    void Execute(QWebEnginePage& page, const QString& script, Rappel rappel = {});
    // A new page is coming: later scripts wait for it.
    void ChargementCommence() { maPageChargee = false; }
    // The load ended: on success the waiting scripts run, in order; on failure they keep waiting.
    void ChargementTermine(QWebEnginePage& page, bool reussi);
    bool EstChargee() const { return maPageChargee; }

private:
    bool maPageChargee = false;
    std::vector<std::pair<QString, Rappel>> mesEnAttente;
};
