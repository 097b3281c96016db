/*
 * Builds a fresh guides tree on disk for each test, opens a guides module over it and drives the
 * page through scripts and simulated page messages. SetUpTestSuite installs process-wide hooks,
 * then SetUp writes the files, puts a recording opener first in PATH and creates the preferences;
 * a test must then call OuvreModule before it uses the window helpers. Requests go through the
 * module or the view, and the waiting helpers run the event loop until the page answers. TearDown
 * drops the module before the preferences it points to, then restores the global state.
 */
#pragma once

// What the tests of the guides window share: a guides folder of their own (French and English, its
// path with a space and an accent), the window's module over real article views and settings of its
// own, and the helpers that wait for an article, read the page and photograph the window.

#include "EssaiFenetreGuides.h"
#include "FixtureAppli.h"

#include "application/PrefsMacCocoa.h"
#include "application/impression/UtilitairesImpressionWeb.h"
#include "dictionnaires/fenetre/pages/FabriqueVuesPagesWeb.h"
#include "dictionnaires/fenetre/pages/OuvrageViewController.h"
#include "fondation/qt/QuilWebView.h"
#include "fondation/qt/SchemasInternes.h"
#include "fondation/qt/impression/tests/OutilsPdf.h"
#include "fondrel/Traduction.h"
#include "guides/CtrlGuidesImpl.h"
#include "guides/qt/FenGuidesCocoa.h"
#include "guides/qt/FenGuidesImpl.h"
#include "guides/web/VueArticleGuide.h"
#include "lexivor/Lexivor.h"
#include "recherche/DropTargetSearchField.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QTableView>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fenetre_guides_essai {

namespace fs = std::filesystem;

// The language is part of the identity because both languages reuse numbers: Id(1, 1001) is the
// French "Les majuscules" and Id(2, 1001) the English "Capital letters".
inline IdArticle Id(int langue, int numero) {
    return IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(numero));
}

// Lines enough for a page much taller than the window.
inline std::string Remplissage(int lignes) {
    std::string texte;
    for (int i = 1; i <= lignes; ++i)
        texte += "<p>Ligne " + std::to_string(i) + " de l’article.</p>";
    return texte;
}

// Callers pass the file name as the title, since AttendsArticle compares document.title with it.
// Both arguments go in as raw HTML, without escaping, and the charset line keeps accented text
// such as "zébu" readable.
inline std::string Page(const std::string& titre, const std::string& corps) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + titre + "</title></head><body>" + corps +
           "</body></html>";
}

// The user defaults of the module windows, counting what is written under the guides' key.
class DefautsComptes : public DefautsEnMemoire {
public:
    // Counts the write even when the value is unchanged, then stores it as usual, so a test can
    // tell "nothing written" from "same value written again".
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        if (cle == UniChaine(FenGuidesCocoa::kCleReglages))
            ++ecrituresGuides;
        DefautsEnMemoire::MetsObjet(cle, valeur);
    }
    int ecrituresGuides = 0;
};

inline constexpr const char* kArticleAccord = "accord-participe.html";

class FenetreGuidesEssai : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // What the program does once the application exists, and its page views' module as it loads.
        ASSERT_TRUE(QCoreApplication::instance());
        EnregistreSchemasInternes();
        VueArticleGuide::Enregistre();
        // The print hook takes the completion callback before the title and decorations, in an
        // order that differs from ImprimeWebView's; the printer is shared so that it can outlive
        // the caller during an asynchronous print.
        OuvrageViewController::MetsImprimeurWeb([](std::shared_ptr<QPrinter> imprimante, QuilWebView& vue,
                                                   const QString& titre, const DecorationsImpressionWeb& decorations,
                                                   std::function<void(bool)> fin) {
            UtilitairesImpressionWeb::ImprimeWebView(std::move(imprimante), vue, std::move(fin), titre, decorations);
        });
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    }
    // Takes away the two hooks, so that suites run later in the same process do not inherit them.
    static void TearDownTestSuite() {
        MetsChargeurFabriqueVuesPages({});
        OuvrageViewController::MetsImprimeurWeb({});
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nom = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterised tests contain slashes, which would nest folders:
        // "Liens/LiensArticle" becomes "Liens-LiensArticle".
        std::replace(nom.begin(), nom.end(), '/', '-');
        // A space and an accent in the path of every article.
        monDossier = fs::current_path() / "essais fenêtre guides" / nom;
        // Leftovers of an earlier run must go: the opener's journal is only appended to, and link
        // tests expect it to be empty when nothing was launched.
        fs::remove_all(monDossier);
        EcrisGuides();
        EcrisXdgOpen();
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(monDossier.string())});
        prefs = PrefsFenetreGuides(monDossier, defauts);
    }
    void TearDown() override {
        // The module was given a raw pointer to the preferences, so it has to be destroyed first.
        module.reset();
        prefs.reset();
        QuilZoomWindowController::InstalleServices({});
        lexivor::MetsDossiersDonnees({});
        qputenv("PATH", monPath);
    }

    // The module over both languages, French first, its window shown (`Module`: the module or a
    // double that observes it).
    template <class Module = FenGuidesImpl> Module& OuvreModule() {
        auto nouveau = std::make_unique<Module>(
            prefs.get(), true,
            CtrlGuidesImpl::Langues{[] { return 6u; },
                                    [] { return static_cast<int>(Traductions::DonneLanguePourApplicationCourante()); }});
        // The reference is taken before ownership moves to the base-class pointer, which lets the
        // caller keep the derived type. It is valid until module is reset or replaced by another
        // call.
        Module& ouvert = *nouveau;
        module = std::move(nouveau);
        module->Affiche();
        return ouvert;
    }
    FenGuidesCocoa& Fenetre() { return *module->DonneFenGuidesCocoa(); }
    CtrlGuidesImpl& Ctrl() { return *module->DonneCtrlGuidesImpl(); }
    // Null when the content view is not a VueArticleGuide.
    QuilWebView* Vue() {
        auto* vue = dynamic_cast<VueArticleGuide*>(Fenetre().contentView());
        return vue ? vue->webView() : nullptr;
    }

    // The result of a script in the article shown.
    QVariant Evalue(const QString& script) {
        // The optional separates "no answer yet" from an answer that is itself an invalid
        // QVariant. After 20 seconds without one, the caller gets an invalid QVariant, which reads
        // as an empty string or false.
        std::optional<QVariant> resultat;
        Fenetre().contentView()->ExecuteJavaScript(script, [&](const QVariant& r) { resultat = r; });
        if (!QTest::qWaitFor([&] { return resultat.has_value(); }, 20000))
            return {};
        return *resultat;
    }
    // Waits until the article shown is the file of that title (each article's title is its file name).
    bool AttendsArticle(const std::string& fichier) {
        const QString attendu = QString::fromStdString(fichier);
        return QTest::qWaitFor([&] {
            // The cheap checks come first, so the script runs only once loading has ended and the
            // view names the right file. The title then proves that the document itself is the
            // expected one.
            return !Vue()->EstEnTrainDeCharger() && Fenetre().contentView()->DonneFichierAffiche() == attendu &&
                   Evalue(QStringLiteral("document.title")).toString() == attendu;
        }, 30000);
    }
    double Defilement() { return Fenetre().contentView()->DonneDefilementVertical(); }
    bool AttendsDefilement() {
        return QTest::qWaitFor([&] { return Defilement() > 100; }, 10000);
    }
    // The page reports a link click (its script posts the same).
    void CliqueLien(const char* id) {
        // The href property gives the address resolved against the page, not the text of the
        // attribute. A missing element yields an empty string and fails the assertion, which
        // leaves only this helper, not the calling test.
        const QString href = Evalue(QStringLiteral("document.getElementById('%1').href").arg(QLatin1String(id))).toString();
        ASSERT_FALSE(href.isEmpty()) << id;
        // Each click carries a new sequence number, starting at 1, so that it is not taken for a
        // repeat.
        Vue()->RecoisMessage({{QStringLiteral("genre"), QStringLiteral("lien")},
                              {QStringLiteral("href"), href},
                              {QStringLiteral("sequence"), ++monSequence}});
    }
    // The page reports a double click after selecting the word of the element `id`.
    void DoubleClique(const char* id, bool alt, int sequence) {
        // Evalue waits for the script's answer, so the selection exists in the page before the
        // click is reported. The sequence is left to the caller, who can send the same number
        // twice to imitate one double click reported twice.
        Evalue(QStringLiteral("(function(){var r=document.createRange();r.selectNodeContents(document.getElementById('%1'));"
                              "var s=window.getSelection();s.removeAllRanges();s.addRange(r);return s.toString();})()")
                   .arg(QLatin1String(id)));
        Vue()->RecoisMessage({{QStringLiteral("genre"), QStringLiteral("clic")},
                              {QStringLiteral("x"), 10.0},
                              {QStringLiteral("y"), 10.0},
                              {QStringLiteral("nombre"), 2},
                              {QStringLiteral("alt"), alt},
                              {QStringLiteral("bouton"), 0},
                              {QStringLiteral("sequence"), sequence}});
    }
    // A journal that does not exist yet reads as an empty string, meaning that nothing was
    // launched.
    std::string JournalXdgOpen() const {
        std::ifstream f(monDossier / "xdg-open.journal");
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    void Photographie(const char* nom) {
        // Runs the event loop for a moment so that pending painting is done before the grab.
        QTest::qWait(300);
        const QImage image = Fenetre().fenetre()->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/%1").arg(QLatin1String(nom))));
    }

    // Declared before the preferences built over it, and so destroyed after them.
    DefautsComptes defauts;
    std::unique_ptr<PrefsMacCocoa> prefs;
    std::unique_ptr<FenGuidesImpl> module;

private:
    void Ecris(const char* langue, const std::string& nom, const std::string& texte) {
        EcrisFichierGuides(monDossier, langue, nom, texte);
    }
    void EcrisGuides() {
        // The raw string stops just after the opening quote of fichier and resumes with the
        // closing one, giving fichier="accord-participe.html". The std::string around the first
        // piece is what makes the + possible.
        Ecris("fr", "guides.xml", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<guides langue="fr" version="1" defaut="1001" depart="1001">
  <guide no="1000" code="1" titre="Orthographe">
    <article no="1001" fichier="majuscules.html" titre="Les majuscules"/>
    <article no="1002" fichier=")") + kArticleAccord + R"(" titre="Accord du participe"/>
  </guide>
  <guide no="3000" code="3" titre="Grammaire">
    <article no="3001" fichier="pluriel.html" titre="Pluriel des noms"/>
    <article no="3002" fichier="zebu.html" titre="Le zébu"/>
  </guide>
</guides>)");
        // One link for each case of the link tests; absent.html is neither written nor listed. The
        // filler pushes the anchor far below the first screen, so reaching it needs a real scroll.
        Ecris("fr", "majuscules.html",
              Page("majuscules.html",
                   "<h1>Les majuscules</h1><p><a id=\"lienAutre\" href=\"pluriel.html#exceptions\">pluriel</a> "
                   "<a id=\"lienAncre\" href=\"#Ancr_bas\">bas</a> "
                   "<a id=\"lienWeb\" href=\"https://www.debian.org/doc/\">Debian</a> "
                   "<a id=\"lienAbsent\" href=\"absent.html#x\">absent</a> "
                   "<span id=\"mot\">capitale</span></p>" +
                       Remplissage(200) + "<h2 id=\"Ancr_bas\">Bas de page</h2>"));
        Ecris("fr", kArticleAccord, Page(kArticleAccord, "<h1>Accord du participe</h1><p>Avec avoir.</p>"));
        Ecris("fr", "pluriel.html",
              Page("pluriel.html", "<h1>Pluriel des noms</h1>" + Remplissage(200) +
                                       "<h2 id=\"exceptions\">Exceptions</h2><p>Des bijoux.</p>"));
        // The heading says "bovin" so that the searched word first appears after 200 lines:
        // showing its highlight has to scroll the page.
        Ecris("fr", "zebu.html",
              Page("zebu.html", "<h1>Le bovin</h1>" + Remplissage(200) + "<p>Un zébu paisible.</p>" + Remplissage(20)));
        // There is no guide of code 3 here, unlike in French, so asking for it in English falls
        // back to the default article 1001.
        Ecris("en", "guides.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<guides langue="en" version="1" defaut="1001" depart="1001">
  <guide no="1000" code="1" titre="Spelling">
    <article no="1001" fichier="capitals.html" titre="Capital letters"/>
    <article no="1002" fichier="nouns.html" titre="Plural nouns"/>
  </guide>
</guides>)");
        Ecris("en", "capitals.html", Page("capitals.html", "<h1>Capital letters</h1><p>At the start.</p>"));
        Ecris("en", "nouns.html", Page("nouns.html", "<h1>Plural nouns</h1><p>Boxes and foxes.</p>"));
    }
    // A desktop opener that writes down each address it is given.
    void EcrisXdgOpen() {
        const fs::path bin = monDossier / "bin";
        fs::create_directories(bin);
        const fs::path script = bin / "xdg-open";
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it can be run. The quotes around the journal's path are needed because of its
        // spaces.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (monDossier / "xdg-open.journal").string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        // Saved before the change, for TearDown to put back. The test's folder goes first in PATH
        // so that its opener is found before the system's.
        monPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + monPath);
    }

    fs::path monDossier;
    QByteArray monPath;
    int monSequence = 0;
};

} // namespace fenetre_guides_essai
