#include "fondation/qt/SchemasInternes.h"

#include <QWebEngineUrlScheme>

void EnregistreSchemasInternes() {
    static const bool fait = [] {
        // Served pages: a host per folder so that relative addresses resolve as on any web site; local
        // and secure so that they may load each other's files and nothing from outside may load them.
        QWebEngineUrlScheme pages(kSchemaPages);
        pages.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        pages.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
        pages.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                       QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(pages);
        // Links only: known to the engine so that a navigation to them reaches the page's policy.
        for (const char* nom : {kSchemaLiens, kSchemaWikipedia}) {
            QWebEngineUrlScheme lien(nom);
            lien.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            lien.setFlags(QWebEngineUrlScheme::LocalScheme);
            QWebEngineUrlScheme::registerScheme(lien);
        }
        return true;
    }();
    (void)fait;
}
