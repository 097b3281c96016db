/*
 * Builds JavaScript calls and runs them in a page, or queues them with their callbacks until a
 * load succeeds.
 */
#include "fondation/qt/AppelsPageWeb.h"

#include "fondrel/LitteralJS.h"
#include "fondrel/Valeur.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

QString AppelsPageWeb::ScriptAppel(const QString& fonction, const std::vector<sdd::Valeur>& arguments) {
    QString script = fonction + QLatin1Char('(');
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Two arguments 1 and 2 for f give "f(1,2);", and none gives "f();".
        if (i)
            script += QLatin1Char(',');
        script += QString::fromStdString(EnLitteralJS(arguments[i]));
    }
    return script + QStringLiteral(");");
}

void AppelsPageWeb::Execute(QWebEnginePage& page, const QString& script, Rappel rappel) {
    if (!maPageChargee) {
        mesEnAttente.emplace_back(script, std::move(rappel));
        return;
    }
    if (rappel)
        page.runJavaScript(script, QWebEngineScript::MainWorld,
                           [rappel = std::move(rappel)](const QVariant& resultat) { rappel(resultat); });
    else
        page.runJavaScript(script, QWebEngineScript::MainWorld);
}

void AppelsPageWeb::ChargementTermine(QWebEnginePage& page, bool reussi) {
    maPageChargee = reussi;
    if (!reussi)
        return;
    // The queue is emptied before the walk: should Execute have to queue a script again, it goes
    // into a fresh list, not the one being iterated.
    auto scripts = std::exchange(mesEnAttente, {});
    for (auto& [script, rappel] : scripts)
        Execute(page, script, std::move(rappel));
}
