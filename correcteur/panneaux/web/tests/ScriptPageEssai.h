#pragma once

// Runs a script in a page shown offscreen and waits for its value (at most ten seconds, then an
// invalid value).

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

inline QVariant EvalueDansLaPage(QWebEngineView& vue, const QString& script) {
    QVariant resultat;
    QEventLoop boucle;
    vue.page()->runJavaScript(script, [&](const QVariant& v) {
        resultat = v;
        boucle.quit();
    });
    QTimer::singleShot(10000, &boucle, &QEventLoop::quit);
    boucle.exec();
    return resultat;
}

// The same value as text (empty when the script gave none).
inline QString EvalueTexteDansLaPage(QWebEngineView& vue, const QString& script) {
    return EvalueDansLaPage(vue, script).toString();
}
