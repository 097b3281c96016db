// The guides window over its real article views: the module opens articles and hits through the
// controller, the article view loads them from a guides folder whose path holds a space and an accent,
// follows or refuses the links of the articles, looks up double-clicked words, keeps the text size,
// prints, and is photographed in French and in English (pictures in the build folder).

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

IdArticle Id(int langue, int numero) {
    return IdArticle(static_cast<std::uint32_t>(langue), static_cast<std::uint32_t>(numero));
}

// Lines enough for a page much taller than the window.
std::string Remplissage(int lignes) {
    std::string texte;
    for (int i = 1; i <= lignes; ++i)
        texte += "<p>Ligne " + std::to_string(i) + " de l’article.</p>";
    return texte;
}

std::string Page(const std::string& titre, const std::string& corps) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + titre + "</title></head><body>" + corps +
           "</body></html>";
}

// The user defaults of the module windows, counting what is written under the guides' key.
class DefautsComptes : public DefautsEnMemoire {
public:
    void MetsObjet(const UniChaine& cle, const sdd::Valeur& valeur) override {
        if (cle == UniChaine(FenGuidesCocoa::kCleReglages))
            ++ecrituresGuides;
        DefautsEnMemoire::MetsObjet(cle, valeur);
    }
    int ecrituresGuides = 0;
};

constexpr const char* kArticleAccord = "accord-participe.html";

class FenetreGuidesEssai : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // What the program does once the application exists, and its page views' module as it loads.
        ASSERT_TRUE(QCoreApplication::instance());
        EnregistreSchemasInternes();
        VueArticleGuide::Enregistre();
        OuvrageViewController::MetsImprimeurWeb([](std::shared_ptr<QPrinter> imprimante, QuilWebView& vue,
                                                   const QString& titre, const DecorationsImpressionWeb& decorations,
                                                   std::function<void(bool)> fin) {
            UtilitairesImpressionWeb::ImprimeWebView(std::move(imprimante), vue, std::move(fin), titre, decorations);
        });
        MetsChargeurFabriqueVuesPages([] { return &FabriqueVuesPagesWeb::Instance(); });
    }
    static void TearDownTestSuite() {
        MetsChargeurFabriqueVuesPages({});
        OuvrageViewController::MetsImprimeurWeb({});
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nom = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(nom.begin(), nom.end(), '/', '-');
        // A space and an accent in the path of every article.
        monDossier = fs::current_path() / "essais fenêtre guides" / nom;
        fs::remove_all(monDossier);
        EcrisGuides();
        EcrisXdgOpen();
        lexivor::MetsDossiersDonnees({UniChemin::DepuisNatif(monDossier.string())});
        prefs = PrefsFenetreGuides(monDossier, defauts);
    }
    void TearDown() override {
        module.reset();
        prefs.reset();
        QuilZoomWindowController::InstalleServices({});
        lexivor::MetsDossiersDonnees({});
        qputenv("PATH", monPath);
    }

    // The module over both languages, French first, its window shown.
    FenGuidesImpl& OuvreModule() {
        module = std::make_unique<FenGuidesImpl>(
            prefs.get(), true,
            CtrlGuidesImpl::Langues{[] { return 6u; },
                                    [] { return static_cast<int>(Traductions::DonneLanguePourApplicationCourante()); }});
        module->Affiche();
        return *module;
    }
    FenGuidesCocoa& Fenetre() { return *module->DonneFenGuidesCocoa(); }
    CtrlGuidesImpl& Ctrl() { return *module->DonneCtrlGuidesImpl(); }
    QuilWebView* Vue() {
        auto* vue = dynamic_cast<VueArticleGuide*>(Fenetre().contentView());
        return vue ? vue->webView() : nullptr;
    }

    // The result of a script in the article shown.
    QVariant Evalue(const QString& script) {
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
        const QString href = Evalue(QStringLiteral("document.getElementById('%1').href").arg(QLatin1String(id))).toString();
        ASSERT_FALSE(href.isEmpty()) << id;
        Vue()->RecoisMessage({{QStringLiteral("genre"), QStringLiteral("lien")},
                              {QStringLiteral("href"), href},
                              {QStringLiteral("sequence"), ++monSequence}});
    }
    // The page reports a double click after selecting the word of the element `id`.
    void DoubleClique(const char* id, bool alt, int sequence) {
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
    std::string JournalXdgOpen() const {
        std::ifstream f(monDossier / "xdg-open.journal");
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    void Photographie(const char* nom) {
        QTest::qWait(300);
        const QImage image = Fenetre().fenetre()->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/%1").arg(QLatin1String(nom))));
    }

    DefautsComptes defauts;
    std::unique_ptr<PrefsMacCocoa> prefs;
    std::unique_ptr<FenGuidesImpl> module;

private:
    void Ecris(const char* langue, const std::string& nom, const std::string& texte) {
        EcrisFichierGuides(monDossier, langue, nom, texte);
    }
    void EcrisGuides() {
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
        Ecris("fr", "zebu.html",
              Page("zebu.html", "<h1>Le bovin</h1>" + Remplissage(200) + "<p>Un zébu paisible.</p>" + Remplissage(20)));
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
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (monDossier / "xdg-open.journal").string()
                              << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        monPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(bin.string()) + ":" + monPath);
    }

    fs::path monDossier;
    QByteArray monPath;
    int monSequence = 0;
};

// ---- Loading

// Articles are read by their plain names from a guides folder whose path holds a space and an accent,
// and each page names its file.
TEST_F(FenetreGuidesEssai, UnArticleOuvertParLeControleurChargeSonFichier) {
    OuvreModule();
    for (const auto& [numero, fichier] : {std::pair{1001, "majuscules.html"}, std::pair{1002, kArticleAccord}}) {
        module->AfficheArticle(Id(1, numero), UniChaine());
        ASSERT_TRUE(AttendsArticle(fichier)) << Fenetre().contentView()->DonneFichierAffiche().toStdString();
        EXPECT_EQ(Ctrl().DonneNoArticleCourant(), numero);
    }
    EXPECT_EQ(Fenetre().fenetre()->windowTitle(), QStringLiteral("Quillane - Guides"));
}

// ---- Highlights

// A hit opens its highlighted article scrolled to the first highlight; the same article opened by
// number with the text to highlight shows the highlight but stays at the top.
TEST_F(FenetreGuidesEssai, UnResultatDefileAuSurlignementUnArticleParNumeroResteEnHaut) {
    OuvreModule();
    module->AfficheVedette(UniChaine("zébu"), 0);
    ASSERT_TRUE(AttendsArticle("zebu.html"));
    ASSERT_TRUE(Ctrl().DonneResultatCourant());
    EXPECT_TRUE(Evalue(QStringLiteral("!!document.getElementsByName('PremierSurlignement').length || "
                                      "!!document.getElementById('PremierSurlignement')"))
                    .toBool());
    EXPECT_TRUE(AttendsDefilement()) << Defilement();

    module->AfficheArticle(Id(1, 1001), UniChaine());
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    module->AfficheArticle(Id(1, 3002), UniChaine("zébu"));
    ASSERT_TRUE(AttendsArticle("zebu.html"));
    EXPECT_FALSE(Ctrl().DonneResultatCourant());
    EXPECT_TRUE(Evalue(QStringLiteral("document.body.innerHTML.indexOf('PremierSurlignement') >= 0")).toBool());
    QTest::qWait(500);
    EXPECT_EQ(Defilement(), 0);
}

// ---- Links

struct CasLien {
    const char* nom;
    const char* lien;
    int articleAttendu;
    const char* fichierAttendu;
    bool defile;
    const char* adresseLancee; // what the desktop is asked to open, or null
};

class LiensArticle : public FenetreGuidesEssai, public ::testing::WithParamInterface<CasLien> {};

TEST_P(LiensArticle, UnLienDeLArticleVaOuIlDoit) {
    const CasLien& cas = GetParam();
    OuvreModule();
    module->AfficheArticle(Id(1, 1001), UniChaine());
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    CliqueLien(cas.lien);
    ASSERT_TRUE(AttendsArticle(cas.fichierAttendu));
    EXPECT_EQ(Ctrl().DonneNoArticleCourant(), cas.articleAttendu);
    if (cas.defile)
        EXPECT_TRUE(AttendsDefilement()) << Defilement();
    // The anchor of another article is no longer waited for once it was reached (or refused).
    EXPECT_TRUE(QTest::qWaitFor([&] { return Fenetre().lienAncreEnAttente().isEmpty(); }, 10000));
    if (cas.adresseLancee)
        EXPECT_TRUE(QTest::qWaitFor([&] { return JournalXdgOpen().find(cas.adresseLancee) != std::string::npos; }, 10000))
            << JournalXdgOpen();
    else
        EXPECT_EQ(JournalXdgOpen(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Liens, LiensArticle,
    ::testing::Values(
        // Another article with a fragment: that article opens, then its anchor comes into view.
        CasLien{"autreArticleAvecAncre", "lienAutre", 3001, "pluriel.html", true, nullptr},
        // An "Ancr_" anchor is followed in place.
        CasLien{"ancreSurPlace", "lienAncre", 1001, "majuscules.html", true, nullptr},
        // A web address opens outside; the article stays.
        CasLien{"adresseWeb", "lienWeb", 1001, "majuscules.html", false, "https://www.debian.org/doc/"},
        // An article the guides do not have: the article stays.
        CasLien{"articleAbsent", "lienAbsent", 1001, "majuscules.html", false, nullptr}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- History

// Back to an article left half-way down: it comes back at the same place.
TEST_F(FenetreGuidesEssai, RevenirAUnArticleDefileRetablitSaPosition) {
    OuvreModule();
    module->AfficheArticle(Id(1, 1001), UniChaine());
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    Evalue(QStringLiteral("window.scrollTo(0, 1500); window.scrollY"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Defilement() > 1000; }, 10000));
    const double laisse = Defilement();
    module->AfficheArticle(Id(1, 3001), UniChaine());
    ASSERT_TRUE(AttendsArticle("pluriel.html"));
    QAction retour;
    retour.setData(FenGuidesCocoa::kTagArticlePrecedent);
    ASSERT_TRUE(Fenetre().validateMenuItem(&retour));
    Fenetre().cmdNaviguer(&retour);
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(Defilement() - laisse) < 2; }, 10000))
        << Defilement() << " au lieu de " << laisse;
}

// ---- Double click

class DoubleClicGuides : public FenetreGuidesEssai, public FixtureAppli {};

// With Alt, the dictionaries open on the definitions of the word, once for a double click reported
// twice; without, the word is searched in the guides and its first hit opens.
TEST_F(DoubleClicGuides, AltOuvreLesDictionnairesSinonLesGuidesCherchent) {
    CreeAppliDemarree();
    OuvreModule();
    module->AfficheArticle(Id(1, 1001), UniChaine());
    ASSERT_TRUE(AttendsArticle("majuscules.html"));
    DoubleClique("mot", true, 7);
    DoubleClique("mot", true, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fabrique.dictionnaires && !fabrique.dictionnaires->recherches.empty(); }, 10000));
    QTest::qWait(300);
    ASSERT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
    EXPECT_EQ(fabrique.dictionnaires->recherches.front().mot, "capitale");
    EXPECT_EQ(fabrique.dictionnaires->recherches.front().ouvrage, 17);

    // A word of the page that a guide holds.
    Evalue(QStringLiteral("document.getElementById('mot').textContent = 'zébu'"));
    DoubleClique("mot", false, 8);
    ASSERT_TRUE(AttendsArticle("zebu.html"));
    EXPECT_EQ(Fenetre().vedette()->text(), QStringLiteral("zébu"));
    EXPECT_EQ(fabrique.dictionnaires->recherches.size(), 1u);
}

// ---- Text size

// A change of size within 0.01 writes nothing; a real one is applied and kept once.
TEST_F(FenetreGuidesEssai, UneTailleInchangeeNEcritRien) {
    OuvreModule();
    emit Fenetre().changerTaille();
    EXPECT_EQ(defauts.ecrituresGuides, 0);
    Fenetre().CmdZoom(1);
    EXPECT_EQ(defauts.ecrituresGuides, 1);
    EXPECT_NEAR(Fenetre().contentView()->DonneFacteurTexte(), Fenetre().DonneMultiplicateurTaille(), 0.01);
    emit Fenetre().changerTaille();
    EXPECT_EQ(defauts.ecrituresGuides, 1);
}

// ---- Guides by code

// A guide the English guides lack opens their default article.
TEST_F(FenetreGuidesEssai, UnGuideQueLAnglaisNAPasOuvreLArticleParDefaut) {
    OuvreModule();
    module->AfficheArticle(Id(2, 1002), UniChaine());
    ASSERT_TRUE(AttendsArticle("nouns.html"));
    module->AfficheGuide(3);
    ASSERT_TRUE(AttendsArticle("capitals.html"));
    EXPECT_EQ(Ctrl().DonneIdArticleCourant(), Id(2, 1001));
}

// ---- Printing

// The article prints with the window's header and footer, all of it text.
TEST_F(FenetreGuidesEssai, UnArticleSImprimeAvecEnTeteEtPiedDePage) {
    if (!OutilsPdfPresents() || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "poppler-utils ou qpdf absent";
    OuvreModule();
    module->AfficheArticle(Id(1, 3001), UniChaine());
    ASSERT_TRUE(AttendsArticle("pluriel.html"));
    const QString chemin = QStringLiteral(QUILLANE_DOSSIER_IMAGES_TESTS "/article-guide.pdf");
    QFile::remove(chemin);
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    imprimante->setOutputFormat(QPrinter::PdfFormat);
    imprimante->setOutputFileName(chemin);
    std::optional<bool> succes;
    Fenetre().imprimeArticle(imprimante, [&](bool s) { succes = s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return succes.has_value(); }, 60000));
    ASSERT_TRUE(*succes);
    const QString texte = DonneTextePdf(chemin, 1);
    for (const QString& attendu : {QStringLiteral("Quillane - Guides"), QStringLiteral("Page 1"),
                                   QStringLiteral("Pluriel des noms"), QStringLiteral("Imprimé le")})
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
}

// ---- Pictures

TEST_F(FenetreGuidesEssai, PhotographiesEnFrancaisEtEnAnglais) {
    OuvreModule();
    module->AfficheArticle(Id(1, 3001), UniChaine());
    ASSERT_TRUE(AttendsArticle("pluriel.html"));
    EXPECT_EQ(Fenetre().listeGuidesView()->model()->rowCount(), 2);
    Photographie("fenetre-guides-fr.png");
    module.reset();

    InitialiseLesDomainesDeTraduction();
    _InitLocale(kAnglais);
    OuvreModule();
    module->AfficheArticle(Id(2, 1001), UniChaine());
    ASSERT_TRUE(AttendsArticle("capitals.html"));
    EXPECT_EQ(Fenetre().listeGuidesView()->model()->rowCount(), 1);
    EXPECT_EQ(Fenetre().fenetre()->windowTitle(), QStringLiteral("Quillane - Guides"));
    Photographie("fenetre-guides-en.png");
    _InitLocale(kFrancais);
}

} // namespace fenetre_guides_essai
