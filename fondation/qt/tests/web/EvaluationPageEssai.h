#pragma once

// A script's result in a page view, waited for (the tests of the web views and of the page views).

#include "fondation/qt/QuilWebView.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVariant>

inline QVariant EvalueDansLaPage(QuilWebView& vue, const QString& script) {
    QVariant resultat;
    bool fini = false;
    vue.ExecuteJavaScript(script, [&](const QVariant& r) {
        resultat = r;
        fini = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini; }, 30000)) << script.toStdString();
    return resultat;
}
