/*
 * Sets a web page's background to its view's palette colour or to white, doing nothing without
 * view or page.
 */
#include "fondation/qt/ArrierePlanWeb.h"

#include <QPalette>
#include <QWebEnginePage>
#include <QWebEngineView>

void ConfigureArrierePlan(QWebEngineView* vue) {
    if (vue && vue->page())
        vue->page()->setBackgroundColor(vue->palette().color(QPalette::Window));
}

void ReinitialiseArrierePlan(QWebEngineView* vue) {
    if (vue && vue->page())
        vue->page()->setBackgroundColor(Qt::white);
}
