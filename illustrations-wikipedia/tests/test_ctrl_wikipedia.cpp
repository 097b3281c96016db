// The encyclopaedia page over the real parser plug-in (Lectorel, from the build's plug-in folder) and
// over the tests' broken plug-ins: the address forms, the refresh mark, the short titles, the
// apostrophe, the language constants, and what the page does without a parser.

#include "dictionnaires/controle/EtatWikipedia.h"
#include "dictionnaires/controle/HotesWikipedia.h"
#include "illustrations-wikipedia/CtrlWikipedia.h"
#include "fondrel/Traduction.h"
#include "lexivor/InterfaceAnalex.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

using R = InterfaceAnalex_MotResultat;

UniChaine U(const char16_t* s) { return UniChaine(s); }

// Path of one of the tests' own plug-ins, whose folder the build supplies as a macro: "compteur"
// gives <folder>/greffon_essai_compteur.so.
std::string GreffonEssai(const char* nom) {
    return std::string(QUILLANE_DOSSIER_GREFFONS_ESSAI) + "/greffon_essai_" + nom + ".so";
}

// Asks a test plug-in how many of its instances are still alive. Opening a library that the
// process already holds yields the same module, so the function reads the counter that the page's
// own instance changes. A module that cannot be opened, or that lacks the symbol, gives -1, so a
// test that expects 0 or 1 cannot pass by accident.
int ReferencesVivantes(const char* nom) {
    void* module = ::dlopen(GreffonEssai(nom).c_str(), RTLD_NOW | RTLD_LOCAL);
    auto fonction = module ? reinterpret_cast<int (*)()>(::dlsym(module, "ReferencesVivantes")) : nullptr;
    const int n = fonction ? fonction() : -1;
    // This matches the dlopen above and must come after the call, because the function lives
    // inside the module. If it were left out, the module would stay loaded because of the helper
    // itself.
    if (module)
        ::dlclose(module);
    return n;
}

// The current hosts are shared by the whole process and some tests replace them. Default hosts are
// put back on both sides of each test, so neither an earlier test nor a later one depends on the
// order of the run.
class PageWikipedia : public ::testing::Test {
protected:
    void SetUp() override { HotesWikipedia::MetsCourants(HotesWikipedia()); }
    void TearDown() override { HotesWikipedia::MetsCourants(HotesWikipedia()); }
};

} // namespace

TEST_F(PageWikipedia, LeGreffonDuProgrammeEstCharge) {
    CtrlWikipedia page(nullptr, nullptr);
    // Fatal on purpose: without a parser EstAdresseArticle answers false, and the next check would
    // only repeat the same failure less clearly.
    ASSERT_TRUE(page.AParser()) << "Lectorel.so absent du dossier des greffons de la construction";
    EXPECT_TRUE(page.EstAdresseArticle(U(u"https://fr.wikipedia.org/wiki/Maison")));
}

TEST_F(PageWikipedia, FormesDesAdresses) {
    struct Cas {
        const char* nom;
        const char16_t* hotes; // null: the real sites
        const char16_t* donnee;
        const char16_t* attendue;
    };
    const Cas cas[] = {
        {"wikipedia devient https", nullptr, u"wikipedia://fr.wikipedia.org/wiki/Maison", u"https://fr.wikipedia.org/wiki/Maison"},
        {"http devient https", nullptr, u"http://en.wikipedia.org/wiki/House", u"https://en.wikipedia.org/wiki/House"},
        {"https inchangée", nullptr, u"https://fr.wikipedia.org/wiki/Maison", u"https://fr.wikipedia.org/wiki/Maison"},
        {"apostrophe normalisée", nullptr, u"https://fr.wikipedia.org/wiki/L’Île", u"https://fr.wikipedia.org/wiki/L'Île"},
        {"hôte local des essais en http", u"127.0.0.1:8080,127.0.0.1:8081", u"wikipedia://127.0.0.1:8080/wiki/Maison",
         u"http://127.0.0.1:8080/wiki/Maison"},
        {"hôte local non configuré en https", nullptr, u"wikipedia://127.0.0.1:8080/wiki/Maison",
         u"https://127.0.0.1:8080/wiki/Maison"},
        {"http d'un hôte local configuré reste http", u"localhost:9,localhost:9", u"http://localhost:9/wiki/A",
         u"http://localhost:9/wiki/A"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        HotesWikipedia hotes;
        if (c.hotes)
            ASSERT_TRUE(HotesWikipedia::Lis(U(c.hotes), hotes));
        // Done for rows without hosts too: it puts the defaults back after a row that configured
        // local ones.
        HotesWikipedia::MetsCourants(hotes);
        CtrlWikipedia page(nullptr, nullptr);
        // The page starts without an address, so the first one given counts as a change and
        // returns true.
        EXPECT_TRUE(page.MetsAdresse(U(c.donnee)));
        EXPECT_EQ(page.DonneAdresse(), U(c.attendue));
    }
}

TEST_F(PageWikipedia, LaMemeAdresseDeuxFoisNeRafraichitPas) {
    CtrlWikipedia page(nullptr, nullptr);
    page.MetsLangue(kFrancais);
    EXPECT_TRUE(page.MetsAdresse(U(u"wikipedia://fr.wikipedia.org/wiki/Maison")));
    // The comparison is made on the normalised address: the "wikipedia" form given before is
    // already stored as https, so this one is equal to it and false is returned.
    EXPECT_FALSE(page.MetsAdresse(U(u"https://fr.wikipedia.org/wiki/Maison")));
    EXPECT_EQ(page.DonneResume(), U(u"Maison"));

    // The word as typed is "maisons" and its base form "maison"; the address below is built from
    // the base form. It differs from the previous address only by the case of its first letter,
    // and that is enough to count as a new page.
    const R maisons(kFrancais, U(u"maisons"), U(u"maison"), U(u"nom"), 1, R::kMotCorrect);
    page.MetsMotResultat(&maisons, U(u"maisons"));
    EXPECT_EQ(page.DonneAdresse(), U(u"https://fr.wikipedia.org/wiki/maison"));
    EXPECT_TRUE(page.EstARafraichir());
    // Rafraichis reports the pending mark and clears it in the same call. Giving the same word
    // again then produces the same address, so the mark stays down and the second call returns
    // false.
    EXPECT_TRUE(page.Rafraichis());
    page.MetsMotResultat(&maisons, U(u"maisons"));
    EXPECT_FALSE(page.EstARafraichir());
    EXPECT_FALSE(page.Rafraichis());
}

// A short title keeps at most 20 UTF-16 units of the image's name and adds an ellipsis only when
// something was cut. With 19 letters, an emoji and "Z" there are 22 units, and a cut at 20 would
// split the emoji, so the title stops at 19. With 18 letters, an emoji and "YZ" the pair ends
// exactly at 20 and is kept.
TEST_F(PageWikipedia, TitreCourtDesImages) {
    struct Cas {
        const char* nom;
        std::u16string nomImage;
        std::u16string montre;
    };
    const std::u16string vingt = u"ABCDEFGHIJKLMNOPQRST";
    // Lies outside the basic plane, so it takes two char16_t units, a surrogate pair.
    const std::u16string emoji = u"\U0001F600";
    const Cas cas[] = {
        {"20 caractères entiers", vingt, vingt},
        {"21 caractères coupés", vingt + u"U", vingt + u"…"},
        {"paire de substitution jamais coupée", vingt.substr(0, 19) + emoji + u"Z", vingt.substr(0, 19) + u"…"},
        {"paire entière avant la coupe", vingt.substr(0, 18) + emoji + u"YZ", vingt.substr(0, 18) + emoji + u"…"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlWikipedia page(nullptr, nullptr);
        // The name is percent-escaped to form a valid address, while the expected title holds the
        // plain characters, so the check also covers the decoding.
        const UniChaine adresse = U(u"https://fr.wikipedia.org/wiki/Fichier:") +
                                  UniChaine(c.nomImage.c_str()).DonneChaineEchappayPourcent();
        page.MetsAdresse(adresse);
        // The image's name appears in the short title of file pages only; an article's short title
        // is fixed. The address must therefore be recognised as an image first.
        ASSERT_TRUE(page.EstAdresseImage(adresse));
        EXPECT_EQ(page.DonneTitreCourt(), U(u"Image Wikipédia : ") + UniChaine(c.montre.c_str()));
    }
}

TEST_F(PageWikipedia, TitresEtDescriptions) {
    struct Cas {
        const char16_t* adresse;
        const char16_t* titre;
        const char16_t* description;
        const char16_t* titreCourt;
    };
    // The order of the rows matters, since one page goes through them all. The image's title,
    // "Tour Eiffel : Tour.jpg", takes its first part from the article visited just before, so the
    // file's row must follow the article's. The last row, a site the page does not know, gives
    // three empty texts.
    const Cas cas[] = {
        {u"https://fr.wikipedia.org/wiki/Tour_Eiffel", u"Encyclopédie Wikipédia - Tour Eiffel", u"Tour Eiffel",
         u"Encyclopédie Wikipédia"},
        {u"https://fr.wikipedia.org/wiki/Fichier:Tour.jpg", u"Image Wikipédia - Tour Eiffel : Tour.jpg",
         u"Tour Eiffel : Tour.jpg", u"Image Wikipédia : Tour.jpg"},
        {u"https://fr.wikipedia.org/wiki/Cat%C3%A9gorie:Monument", u"Encyclopédie Wikipédia - Catégorie:Monument",
         u"Catégorie:Monument", u"Encyclopédie Wikipédia"},
        {u"wikipedia://interne.quillane/legal.html", u"legal.html", u"Avis de non-responsabilité", u""},
        {u"https://www.example.org/", u"", u"", u""},
    };
    CtrlWikipedia page(nullptr, nullptr);
    page.MetsAdresse(U(u"https://fr.wikipedia.org/wiki/Tour_Eiffel"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.adresse).EnUTF8());
        page.MetsAdresse(U(c.adresse));
        EXPECT_EQ(page.DonneTitre(UniChaine(), 0), U(c.titre));
        EXPECT_EQ(page.DonneResume(), U(c.description));
        EXPECT_EQ(page.DonneTitreCourt(), U(c.titreCourt));
    }
}

// The typographic apostrophe becomes the plain one and is then escaped as %27. French is the only
// value that leads to the French site: the undefined language and 7, a value forced in by a cast,
// both fall back to English.
TEST_F(PageWikipedia, ApostropheEtConstantesDeLangue) {
    struct Cas {
        eLangue langue;
        const char16_t* article;
        const char16_t* recherche;
    };
    const Cas cas[] = {
        {kFrancais, u"https://fr.wikipedia.org/wiki/aujourd%27hui",
         u"wikipedia://fr.wikipedia.org/wiki/Sp%C3%A9cial%3ARecherche/aujourd%27hui"},
        {kAnglais, u"https://en.wikipedia.org/wiki/aujourd%27hui",
         u"wikipedia://en.wikipedia.org/wiki/Special%3ASearch/aujourd%27hui"},
        {kLangueIndefinie, u"https://en.wikipedia.org/wiki/aujourd%27hui",
         u"wikipedia://en.wikipedia.org/wiki/Special%3ASearch/aujourd%27hui"},
        {static_cast<eLangue>(7), u"https://en.wikipedia.org/wiki/aujourd%27hui",
         u"wikipedia://en.wikipedia.org/wiki/Special%3ASearch/aujourd%27hui"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.langue));
        EXPECT_EQ(DonneURLArticleWikipedia(U(u"aujourd’hui"), c.langue), U(c.article));
        CtrlWikipedia page(nullptr, nullptr);
        page.MetsLangue(c.langue);
        // The word's own language stays French in every row while the page's language changes, so
        // the expected addresses show that the page's language chooses the site.
        const R mot(kFrancais, U(u"aujourd’hui"), U(u"aujourd’hui"), U(u"adverbe"), 1, R::kMotCorrect);
        page.MetsMotResultat(&mot, U(u"aujourd’hui"));
        EXPECT_EQ(page.DonneAdresse(), U(c.article));
        // The search address keeps the "wikipedia" scheme, unlike the article's, and its colon is
        // escaped as %3A.
        EXPECT_EQ(page.DonneURLRecherche(), U(c.recherche));
    }
}

// Takes a state from an image page, then restores an empty state, the saved one and a null one in
// turn. The word must be set before the image's address, because restoring a state without an
// address goes back to that word's article.
TEST_F(PageWikipedia, EtatsDeLaPage) {
    CtrlWikipedia page(nullptr, nullptr);
    page.MetsLangue(kFrancais);
    const R maison(kFrancais, U(u"maison"), U(u"maison"), U(u"nom"), 1, R::kMotCorrect);
    page.MetsMotResultat(&maison, U(u"maison"));
    page.MetsAdresse(U(u"https://fr.wikipedia.org/wiki/Fichier:Maison.jpg"));
    EtatAbstrait* etat = page.CreeEtat();
    ASSERT_NE(dynamic_cast<EtatWikipedia*>(etat), nullptr);
    EXPECT_EQ(etat->DonneMot(), U(u"maison")); // the article's name for an image
    EXPECT_EQ(etat->DonneOuvrage(), U(u"Image Wikipédia : Maison.jpg"));
    // The saved text is the address alone; the scroll position is not part of it.
    EXPECT_EQ(page.SerialiseOptionsEtat(etat), U(u"https://fr.wikipedia.org/wiki/Fichier:Maison.jpg"));

    // Another state, or an empty address, restores the current word's article.
    EtatWikipedia vide;
    page.RetablisEtat(&vide);
    EXPECT_EQ(page.DonneAdresse(), U(u"https://fr.wikipedia.org/wiki/maison"));
    EXPECT_TRUE(page.EstARafraichir());
    // Set on the state and not on the page, so the position read after the restoration can only
    // come from the state.
    etat->MetsDefilement(120);
    page.RetablisEtat(etat);
    EXPECT_EQ(page.DonneAdresse(), U(u"https://fr.wikipedia.org/wiki/Fichier:Maison.jpg"));
    EXPECT_EQ(page.DonnePositionDefilement(), 120.0f);
    // A null state is accepted and puts the scroll position back to 0.
    page.RetablisEtat(nullptr);
    EXPECT_EQ(page.DonnePositionDefilement(), 0.0f);

    EtatWikipedia lu;
    page.DeserialiseOptionsEtat(&lu, U(u"https://en.wikipedia.org/wiki/House"));
    EXPECT_EQ(lu.DonneAdresse(), U(u"https://en.wikipedia.org/wiki/House"));
    // CreeEtat hands over a reference that the caller must give back; it comes last because the
    // state is used again by the restorations above.
    etat->Relache();
}

// Five ways of having no parser: a missing file, a file that is no library, a library without a
// factory, a factory that gives no interface, and an empty path. In each case the page still
// normalises and stores addresses, but whatever needs the parser answers false or empty.
TEST_F(PageWikipedia, GreffonsDefaillants) {
    struct Cas {
        const char* nom;
        std::string chemin;
    };
    const Cas cas[] = {
        {"greffon absent", std::string(QUILLANE_DOSSIER_GREFFONS_ESSAI) + "/absent.so"},
        {"pas un greffon", std::string(QUILLANE_DOSSIER_FIXTURES_WIKIPEDIA) + "/article-maison.html"},
        {"sans fabrique", GreffonEssai("sans_fabrique")},
        {"sans interface", GreffonEssai("sans_interface")},
        {"aucun chemin", std::string()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlWikipedia page(nullptr, nullptr, c.chemin);
        EXPECT_FALSE(page.AParser());
        EXPECT_TRUE(page.MetsAdresse(U(u"wikipedia://fr.wikipedia.org/wiki/Maison")));
        EXPECT_EQ(page.DonneAdresse(), U(u"https://fr.wikipedia.org/wiki/Maison"));
        EXPECT_FALSE(page.EstAdresseArticle(page.DonneAdresse()));
        EXPECT_TRUE(page.DonneNomPage(page.DonneAdresse()).EstVide());
        EXPECT_TRUE(page.DonneTitre(UniChaine(), 0).EstVide());
        EXPECT_TRUE(page.DonneTitreCourt().EstVide());
        // A page with a content element, so that the refusals below do not come from an empty
        // input.
        UniChaine html = U(u"<html><body><div id=\"mw-content-text\">x</div></body></html>");
        EXPECT_FALSE(page.TraitePageArticle(html));
        EXPECT_FALSE(page.TraitePageImage(html));
        EXPECT_FALSE(page.EstPageAdulte(html));
    }
    // The instance that gave no interface was released.
    EXPECT_EQ(ReferencesVivantes("sans_interface"), 0);
}

// The inner block sets the page's lifetime. Loading the plug-in a second time must release the
// first instance as it takes the new one, so the count stays at 1 and not 2; leaving the block
// destroys the page and brings it to 0.
TEST_F(PageWikipedia, UneSecondeInterfaceRelacheLaPremiere) {
    {
        CtrlWikipedia page(nullptr, nullptr, GreffonEssai("compteur"));
        ASSERT_TRUE(page.AParser());
        EXPECT_EQ(ReferencesVivantes("compteur"), 1);
        page.ChargeParser(GreffonEssai("compteur"));
        EXPECT_EQ(ReferencesVivantes("compteur"), 1);
        // This text is no address at all, so a true answer shows that the call reaches the test
        // plug-in and that the interface still works after the reload.
        EXPECT_TRUE(page.EstAdresseArticle(U(u"n'importe quoi")));
    }
    EXPECT_EQ(ReferencesVivantes("compteur"), 0);
}

TEST_F(PageWikipedia, NomsDesPagesLocales) {
    // The suffix is computed from the application's current language, so the test holds whatever
    // that language is.
    const UniChaine code = NomLangue::CodeISOMaj(Traductions::DonneLanguePourApplicationCourante());
    EXPECT_EQ(CtrlWikipedia::DonneNomPageLocale(0), U(u"PageAdulteWiki") + code);
    EXPECT_EQ(CtrlWikipedia::DonneNomPageLocale(1), U(u"PageAttenteWiki") + code);
    EXPECT_EQ(CtrlWikipedia::DonneNomPageLocale(2), U(u"PageErreurWiki") + code);
}

// The hosts' parameter as the environment gives it: two plain hosts, each with an optional port.
TEST(HotesWikipedia, LectureDuParametre) {
    struct Cas {
        const char16_t* texte;
        bool lu;
    };
    const Cas cas[] = {
        {u"fr.wikipedia.org,en.wikipedia.org", true}, {u"127.0.0.1:8080,127.0.0.1:8081", true},
        {u"[::1]:80,localhost", true},                 {u"fr.wikipedia.org", false},
        {u"a.org,b/c", false},                         {u"a.org,b.org:99999x", false},
        {u"a.org,b.org,c.org", false},                 {u",", false},
        {u"évil.org,b.org", false},                    {u"a.org,user@b.org", false},
        {u"a.org,b.org:", false},                      {u"[zz]:1,b.org", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(UniChaine(c.texte).EnUTF8());
        HotesWikipedia hotes;
        EXPECT_EQ(HotesWikipedia::Lis(UniChaine(c.texte), hotes), c.lu);
        // A refused text leaves the defaults in place, even when its first host was valid, as in
        // "a.org,b/c".
        if (!c.lu)
            EXPECT_EQ(hotes.francais, UniChaine(u"fr.wikipedia.org"));
    }
    HotesWikipedia hotes;
    ASSERT_TRUE(HotesWikipedia::Lis(UniChaine(u"127.0.0.1:8080,en.wikipedia.org"), hotes));
    // The scheme depends on the host together with its port: 8080 is configured and local, so
    // http; 9090 is not configured, so https. The English site is configured but not local and
    // keeps https.
    EXPECT_EQ(hotes.DonneSchemaWeb(UniChaine(u"127.0.0.1:8080")), UniChaine(u"http"));
    EXPECT_EQ(hotes.DonneSchemaWeb(UniChaine(u"127.0.0.1:9090")), UniChaine(u"https"));
    EXPECT_EQ(hotes.DonneSchemaWeb(UniChaine(u"en.wikipedia.org")), UniChaine(u"https"));
    EXPECT_TRUE(hotes.EstHoteConnu(UniChaine(u"INTERNE.quillane")));
    EXPECT_FALSE(hotes.EstHoteConnu(UniChaine(u"fr.wikipedia.org")));
}
