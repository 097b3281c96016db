// Interface texts: catalogue lookups, plural forms, contexts, language switches, parameters.

#include "fondrel/Traduction.h"

#include "ArbreConstructionEssai.h"
#include "VersionQuillane.h"
#include "ChainesEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// A literal with its inner NULs.
template <std::size_t N> std::string Octets(const char (&s)[N]) {
    // N counts the final terminator, which is left out. Building the string from a plain pointer
    // would stop at the first inner NUL and lose the plural forms behind it.
    return std::string(s, N - 1);
}

// Writes a gettext catalogue (.mo, without hash table) from key → translation pairs.
// Keys carry their context as "contexte\x04texte"; plural keys and translations are NUL-separated.
void EcrisCatalogue(const std::filesystem::path& chemin,
                    std::vector<std::pair<std::string, std::string>> entrees) {
    // Without a hash table gettext finds a key by binary search, so the keys must be in ascending
    // byte order.
    std::sort(entrees.begin(), entrees.end());
    const auto n = static_cast<std::uint32_t>(entrees.size());
    // The header takes 7 words of 4 bytes, 28 in all, and each string has an 8-byte entry in each
    // table. With 4 entries the tables start at 28 and 60, and the strings at 92.
    const std::uint32_t tableOriginaux = 28, tableTraductions = tableOriginaux + 8 * n;
    std::uint32_t position = tableTraductions + 8 * n;
    // The words are gettext's magic number, the format revision, the count, the offsets of the two
    // tables, then a hash table of size 0. They are written in the machine's own byte order, which
    // readers recognise from the magic number.
    std::vector<std::uint32_t> tete{0x950412de, 0, n, tableOriginaux, tableTraductions, 0, 0};
    std::vector<std::uint32_t> originaux, traductions;
    std::string chaines;
    // All keys are laid out first, then all translations, and position runs on from one pass to
    // the next.
    for (auto* cote : {&originaux, &traductions}) {
        for (const auto& [cle, valeur] : entrees) {
            const std::string& s = cote == &originaux ? cle : valeur;
            cote->push_back(static_cast<std::uint32_t>(s.size()));
            cote->push_back(position);
            chaines += s;
            chaines += '\0';
            // The stored length leaves out the terminator but the position includes it: "Open" is
            // recorded as 4 and moves the next string by 5.
            position += static_cast<std::uint32_t>(s.size() + 1);
        }
    }
    // Opening an ofstream does not create missing folders.
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream f(chemin, std::ios::binary);
    // The order of writing must match the offsets computed above: header, keys, translations, then
    // the strings.
    for (const auto* table : {&tete, &originaux, &traductions})
        f.write(reinterpret_cast<const char*>(table->data()),
                static_cast<std::streamsize>(table->size() * 4));
    f << chaines;
}

// French interface, catalogues from the build tree, plus a test domain in a temporary folder whose
// English catalogue has contexts and a three-form plural rule.
class TextesInterface : public ::testing::Test {
protected:
    // gettext looks for a domain in a file of the same name, so this must stay equal to the base
    // name of the .mo written in SetUp.
    static constexpr const char* kDomaineEssai = "quillane_essai";

    void SetUp() override {
        std::string modele = (std::filesystem::temp_directory_path() / "fondrel-traduction-XXXXXX").string();
        ASSERT_NE(::mkdtemp(modele.data()), nullptr) << std::strerror(errno);
        monDossier = modele;
        // The entry with the empty key is the catalogue's header and holds the plural rule: 0
        // picks the first form, 1 the second, any other count the third. There is no French
        // catalogue here, since the keys are themselves the French texts.
        EcrisCatalogue(monDossier / "en/LC_MESSAGES/quillane_essai.mo",
                       {
                           {"", "Content-Type: text/plain; charset=UTF-8\n"
                                "Plural-Forms: nplurals=3; plural=(n==0 ? 0 : n==1 ? 1 : 2);\n"},
                           {"Bouton\x04Ouvrir", "Open"},
                           {"Menu\x04Ouvrir", "Open…"},
                           {Octets("{1} pomme\0{1} pommes"), Octets("no apple\0one apple\0{1} apples")},
                       });
        InitialiseLesDomainesDeTraduction(UniChemin::DepuisNatif(monDossier.string()));
        AjouterAuxDomainesDeTraduction(kDomaineEssai);
        // The interface language is shared by the whole process, so each test starts from French
        // whatever ran before it.
        _InitLocale(kFrancais);
    }
    void TearDown() override {
        // Goes back to French before the folder holding the English catalogue is deleted.
        _InitLocale(kFrancais);
        std::error_code ignoree;
        std::filesystem::remove_all(monDossier, ignoree);
    }

    std::filesystem::path monDossier;
};

TEST_F(TextesInterface, PlurielEtParametreSelonLaLangue) {
    struct Cas {
        eLangue langue;
        long n;
        const char* attendu;
    };
    // French uses the singular for 0 and 1, English for 1 only, hence "0 mot" beside "0 words".
    const Cas cas[] = {
        {kFrancais, 0, "0 mot"},  {kFrancais, 1, "1 mot"},
        {kFrancais, 2, "2 mots"}, {kFrancais, 1500, "1\u202F500 mots"},
        {kAnglais, 0, "0 words"}, {kAnglais, 1, "1 word"},
        {kAnglais, 2, "2 words"}, {kAnglais, 1500, "1,500 words"},
    };
    for (const auto& c : cas) {
        _InitLocale(c.langue);
        // The count serves twice: as a number to choose the plural form, then as formatted text to
        // fill {1}. Both follow the language just set, so 1500 gives "1,500 words" in English.
        UniChaine texte =
            sdd::Remplis(_TrP("{1} mot", "{1} mots", c.n), {UniChaine::DonneNombreFormatay(c.n)});
        EXPECT_EQ(texte, U(c.attendu)) << "langue " << c.langue << ", n = " << c.n;
    }
}

TEST_F(TextesInterface, UnTexteSansTraductionResteFrancais) {
    _InitLocale(kAnglais);
    EXPECT_EQ(_Tr("Texte que personne n’a traduit"), U("Texte que personne n’a traduit"));
    // The French rule, not the English one, picks the form of an untranslated plural: 0 is singular.
    EXPECT_EQ(_TrP("{1} chat", "{1} chats", 0), U("{1} chat"));
    EXPECT_EQ(_TrP("{1} chat", "{1} chats", 1), U("{1} chat"));
    EXPECT_EQ(_TrP("{1} chat", "{1} chats", 2), U("{1} chats"));
    EXPECT_EQ(_TrP("{1} chat", "{1} chats", -3), U("{1} chats"));
    // A domain never added, and the empty text (gettext would answer its header).
    EXPECT_EQ(_TrD("domaine_inconnu", "Anglais"), U("Anglais"));
    EXPECT_TRUE(_Tr("").EstVide());
    // A null pointer is accepted and treated like the empty text.
    EXPECT_TRUE(_Tr(nullptr).EstVide());
}

TEST_F(TextesInterface, LeContexteDistingueDeuxTextesIdentiques) {
    _InitLocale(kAnglais);
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir", "Bouton"), U("Open"));
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir", "Menu"), U("Open…"));
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir"), U("Ouvrir")); // no entry without context
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir", "Autre"), U("Ouvrir"));
    // The program's own catalogue: the in-sentence language name is found under its context only.
    EXPECT_EQ(_Tr("français", "Nom de langue au fil d’une phrase"), U("French"));
    // An unknown context falls back to the source text and does not borrow the translation stored
    // under another context.
    EXPECT_EQ(_Tr("français", "Contexte sans entrée"), U("français"));

    _InitLocale(kFrancais);
    // Under the French interface the English catalogue is not consulted, so the key's own text
    // comes back without its context.
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir", "Menu"), U("Ouvrir"));
}

TEST_F(TextesInterface, LaRegleDuCatalogueChoisitLaForme) {
    _InitLocale(kAnglais);
    EXPECT_EQ(_TrDP(kDomaineEssai, "{1} pomme", "{1} pommes", 0), U("no apple"));
    // A form may leave out the parameter: the catalogue's singular has no {1}.
    EXPECT_EQ(_TrDP(kDomaineEssai, "{1} pomme", "{1} pommes", 1), U("one apple"));
    EXPECT_EQ(_TrDP(kDomaineEssai, "{1} pomme", "{1} pommes", 7), U("{1} apples"));
    // The count goes beyond 32 bits and still selects the last form.
    EXPECT_EQ(_TrDP(kDomaineEssai, "{1} pomme", "{1} pommes", 5'000'000'000L), U("{1} apples"));
}

TEST_F(TextesInterface, UnCatalogueAbimeNeGeneQueSonDomaine) {
    {
        // The block closes the file, and so writes its contents out, before the domain is added.
        std::ofstream f(monDossier / "en/LC_MESSAGES/quillane_abime.mo", std::ios::binary);
        f << "pas un catalogue";
    }
    AjouterAuxDomainesDeTraduction("quillane_abime");
    _InitLocale(kAnglais);
    // The file has the right name and place but no valid header, so the lookup gives the source
    // text back, as if the catalogue did not exist. The two checks that follow show that the other
    // domains still answer.
    EXPECT_EQ(_TrD("quillane_abime", "Ouvrir"), U("Ouvrir"));
    EXPECT_EQ(_TrD(kDomaineEssai, "Ouvrir", "Bouton"), U("Open"));
    EXPECT_EQ(_Tr("Anglais"), U("English"));
}

TEST_F(TextesInterface, NomsDesLangues) {
    struct Cas {
        eLangue interface;
        eLangue langue;
        const char* longue;
        const char* longueMaj;
        const char* iso;
        const char* isoMaj;
    };
    // French writes language names in lower case within a sentence, so its two long forms differ,
    // whereas the English ones are the same. A value that is no known language gives empty texts
    // everywhere, without falling back to the interface language.
    const Cas cas[] = {
        {kFrancais, kFrancais, "français", "Français", "fr", "FR"},
        {kFrancais, kAnglais, "anglais", "Anglais", "en", "EN"},
        {kAnglais, kFrancais, "French", "French", "fr", "FR"},
        {kAnglais, kAnglais, "English", "English", "en", "EN"},
        // Language 0 names nothing, but its ISO code is the interface's.
        {kFrancais, kLangueIndefinie, "", "", "fr", "FR"},
        {kAnglais, kLangueIndefinie, "", "", "en", "EN"},
        {kFrancais, static_cast<eLangue>(3), "", "", "", ""},
    };
    for (const auto& c : cas) {
        _InitLocale(c.interface);
        SCOPED_TRACE(testing::Message() << "interface " << c.interface << ", langue " << c.langue);
        EXPECT_EQ(NomLangue::ChaineLongue(c.langue), U(c.longue));
        EXPECT_EQ(NomLangue::ChaineLongueMaj(c.langue), U(c.longueMaj));
        EXPECT_EQ(DonneLangueEnFormatISO(c.langue), U(c.iso));
        EXPECT_EQ(NomLangue::CodeISOMaj(c.langue), U(c.isoMaj));
        EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), c.interface);
    }
}

// Sets environment variables for the test's duration and puts the old values back.
class Environnement {
public:
    // A null value removes the variable. The old value is saved only at the first call for a name,
    // so setting it twice cannot replace the original by a test value.
    void Mets(const char* nom, const char* valeur) {
        if (std::none_of(mesAnciens.begin(), mesAnciens.end(),
                         [nom](const auto& a) { return a.first == nom; })) {
            const char* ancien = std::getenv(nom);
            // An empty optional records a variable that did not exist, which is not the same as
            // one set to an empty string.
            mesAnciens.emplace_back(nom, ancien ? std::optional<std::string>(ancien) : std::nullopt);
        }
        if (valeur)
            ::setenv(nom, valeur, 1);
        else
            ::unsetenv(nom);
    }
    ~Environnement() {
        // Each name was saved once, so the order of restoring does not matter.
        for (const auto& [nom, valeur] : mesAnciens) {
            if (valeur)
                ::setenv(nom.c_str(), valeur->c_str(), 1);
            else
                ::unsetenv(nom.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> mesAnciens;
};

TEST_F(TextesInterface, LangueDuSysteme) {
    // The fields are in order of priority: LANGUAGE wins over LC_ALL, then LC_MESSAGES, then LANG.
    struct Cas {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        eLangue attendue;
    };
    // LANGUAGE is a list separated by colons and its first language decides in these cases. When
    // empty it is passed over, so LC_ALL answers. German, "C" or no setting at all lead to French.
    const Cas cas[] = {
        {nullptr, nullptr, nullptr, "en_US.UTF-8", kAnglais},
        {nullptr, nullptr, nullptr, "fr_CA.UTF-8", kFrancais},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", kFrancais},
        {nullptr, nullptr, nullptr, "C", kFrancais},
        {nullptr, nullptr, nullptr, nullptr, kFrancais},
        {"en:fr", nullptr, nullptr, "fr_FR.UTF-8", kAnglais},
        {"fr:en", nullptr, nullptr, "en_GB.UTF-8", kFrancais},
        {"", "en_GB.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", kAnglais},
        {nullptr, nullptr, "en_AU.UTF-8", "fr_FR.UTF-8", kAnglais},
    };
    for (const auto& c : cas) {
        // Built anew on each turn, so the real environment is back before the next case.
        Environnement env;
        // All four are set or removed for each case. Otherwise the locale of the machine running
        // the tests could decide the answer.
        env.Mets("LANGUAGE", c.language);
        env.Mets("LC_ALL", c.lcAll);
        env.Mets("LC_MESSAGES", c.lcMessages);
        env.Mets("LANG", c.lang);
        // The undefined language asks for the one of the system, read from these variables.
        _InitLocale(kLangueIndefinie);
        EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), c.attendue)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(TextesInterface, DossiersDeRechercheDansLOrdre) {
    Environnement env;
    env.Mets("QUILLANE_DOSSIER_LOCALE", "/dossier/de/l/environnement");
    // SetUp has already set the folders up without the variable, so this is done again now that it
    // is in place.
    InitialiseLesDomainesDeTraduction(UniChemin::DepuisNatif(monDossier.string()));
    auto dossiers = Traductions::DonneDossiersCatalogues();
    // Guards the indexing below, which would otherwise read past the end of a short list.
    ASSERT_GE(dossiers.size(), 3u);
    EXPECT_EQ(dossiers[0], "/dossier/de/l/environnement");
    EXPECT_EQ(dossiers[1], monDossier.string());
    // Other folders may stand in between, so the build tree's is checked as the last one and not
    // at a fixed index.
    EXPECT_EQ(dossiers.back(), QUILLANE_DOSSIER_LOCALE_BUILD);
}

TEST(Remplis, RemplaceLesParametresConnus) {
    struct Cas {
        const char* modele;
        std::vector<UniChaine> valeurs;
        const char* attendu;
    };
    // Only a number in braces that has a value is replaced: with two values, {0} and {3} stay as
    // written, and so does an unclosed brace. {10} is read as ten, not as {1} followed by a zero.
    // In "{{1}}" only the inner pair is consumed, which leaves "{a}".
    const Cas cas[] = {
        {"{1} sur {2}", {U("3"), U("10")}, "3 sur 10"},
        {"{2} avant {1}", {U("a"), U("b")}, "b avant a"},
        {"{1}{1}", {U("x")}, "xx"},
        {"{0} {3} {x} {} {1", {U("a"), U("b")}, "{0} {3} {x} {} {1"},
        {"{1} puis {2}", {U("{2}"), U("fin")}, "{2} puis fin"}, // a value is not expanded again
        {"{{1}}", {U("a")}, "{a}"},
        {"Aucun paramètre", {}, "Aucun paramètre"},
        {"{10}", {U("1"), U("2"), U("3"), U("4"), U("5"), U("6"), U("7"), U("8"), U("9"), U("dix")}, "dix"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(sdd::Remplis(U(c.modele), c.valeurs), U(c.attendu)) << c.modele;
    EXPECT_EQ(sdd::Remplis(U("{1} %"), {U("12")}), U("12 %"));
}

// Lookups from several threads while the language changes: each answer is one of the two languages.
TEST_F(TextesInterface, LecturesConcurrentesPendantUnChangementDeLangue) {
    std::atomic<bool> fini{false};
    // The readers only count mismatches, and the single check comes after they have all ended.
    std::atomic<int> erreurs{0};
    const UniChaine francais = U("Français"), anglais = U("French");
    std::vector<std::thread> lecteurs;
    for (int i = 0; i < 4; ++i) {
        // The threads use these locals by reference, so they must be joined before the test
        // returns.
        lecteurs.emplace_back([&] {
            while (!fini.load()) {
                UniChaine t = _Tr("Français");
                if (t != francais && t != anglais)
                    ++erreurs;
            }
        });
    }
    // Even turns set English and odd ones French, so the 40th, with i at 39, leaves the interface
    // in French.
    for (int i = 0; i < 40; ++i)
        _InitLocale(i % 2 ? kFrancais : kAnglais);
    // Must come before the joins, since the readers loop until they see it.
    fini = true;
    for (auto& t : lecteurs)
        t.join();
    EXPECT_EQ(erreurs.load(), 0);
}

} // namespace
