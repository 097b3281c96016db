#pragma once

// What the tests of the works' pages share: the program's own display folder as the data folder, a
// window that notes what the pages send it, page XML of a few words, and waits on a page's scripts.

#include "PagesEssai.h"

#include "application/impression/UtilitairesImpressionWeb.h"
#include "dictionnaires/fenetre/FenDictionnairesCocoa.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"
#include "lexivor/LiensPages.h"
#include "lexivor/Lexivor.h"

#include "fondation/qt/tests/web/EvaluationPageEssai.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

namespace essai_pages_ouvrages {

// The window: the elements looked up from the pages, and the highlights asked.
class FenetreElements : public FenDictionnairesCocoa {
public:
    void motCliquePourDef(const ElementRecherche& element) override { elements.push_back(element); }
    void rafraichisSurlignage() override { ++surlignages; }
    std::vector<ElementRecherche> elements;
    int surlignages = 0;
};

// The display folder of the sources: the pages' real sheets and scripts.
inline void UtiliseAffichageDuProgramme() {
    static const bool schemas = [] {
        EnregistreSchemasInternes();
        return true;
    }();
    (void)schemas;
    lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(QUILLANE_DONNEES_SOURCES)});
}

// The page views' module as the program loads it: the factory of its views, and its printer of web
// views with the program's page decorations. OublieModulePagesWeb undoes both.
inline void UtiliseModulePagesWeb() {
    OuvrageViewController::MetsImprimeurWeb([](std::shared_ptr<QPrinter> imprimante, QuilWebView& vue,
                                               const QString& titre, const DecorationsImpressionWeb& decorations,
                                               std::function<void(bool)> fin) {
        UtilitairesImpressionWeb::ImprimeWebView(std::move(imprimante), vue, std::move(fin), titre, decorations);
    });
    MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
}

inline void OublieModulePagesWeb() {
    MetsChargeurFabriqueVuesPages({});
    OuvrageViewController::MetsImprimeurWeb({});
}

// The address of a link text, as the generators write it.
inline std::string Adresse(const UniChaine& lien) { return lexivor::liens::DonneURL(lien).EnUTF8(); }

inline UniChaine PageXML(const std::string& feuille, int type, const std::string& corps) {
    return UniChaine::DepuisUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"" +
                                 feuille + "\"?>\n<ouvrage type=\"" + std::to_string(type) +
                                 "\" langue=\"1\" taille=\"100\"><titre>Essai</titre>" + corps + "</ouvrage>");
}

inline QVariant Evalue(QuilWebView& vue, const QString& script) { return EvalueDansLaPage(vue, script); }

// Loads the XML in the view and waits for the end of the load.
inline bool AttendsChargement(QuilWebView& vue, const std::function<void()>& lance) {
    QSignalSpy fin(&vue, &QuilWebView::chargementTermine);
    lance();
    return fin.wait(30000) && fin.first().first().toBool();
}

} // namespace essai_pages_ouvrages
