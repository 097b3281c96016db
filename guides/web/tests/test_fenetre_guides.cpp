// The guides window over its real article views: the module opens articles and hits through the
// controller, the article view loads them from a guides folder whose path holds a space and an accent,
// follows or refuses the links of the articles, looks up double-clicked words, keeps the text size,
// prints, and is photographed in French and in English (pictures in the build folder).

#include "FenetreGuidesEssai.h"

namespace fenetre_guides_essai {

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
