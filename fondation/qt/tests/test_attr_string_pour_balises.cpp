// The summaries' markup as attributed text, checked on runs (text, family, size, italic, baseline
// shift): every case of the markup in one table, the author part with and without its out-parameter,
// and texts that are not well formed (a lone "<", unknown tags, stray closing tags), which give runs
// and never fail.

#include "fondation/qt/AttrStringPourBalises.h"
#include "fondation/qt/TexteAttribueQt.h"
#include "fondation/qt/tests/OutilsEssaiVues.h"

#include <NomsCasEssai.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One run in a form that can be compared, filled by Runs() from a real text and by hand in the
// table. A run without a font reads back with an empty family and size 0, which matches no row of
// the table, so a lost font shows as a failure.
struct RunAttendu {
    std::u16string texte;
    std::string famille;
    double taille; // < 0: that many times the mini size
    bool italique = false;
    double decalage = 0;
};

struct Cas {
    const char* nom;
    std::u16string texte;
    std::vector<RunAttendu> principal;
    // Absent: asked without the out-parameter. Present and empty: asked, nothing expected.
    std::optional<std::vector<RunAttendu>> auteur;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Cas.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Cas& c, std::ostream* flux) {
    *flux << c.nom;
}

constexpr double kTaille = 11;
// The tests ask for "HelveticaNeue" and expect this spelling, with its space, on the runs.
const std::string kHN = "Helvetica Neue";
const std::string kZapf = "Zapf Dingbats";
constexpr double kMini = -1;
// The factor is a float widened to double, about 1.20000005 and not 1.2. EXPECT_DOUBLE_EQ accepts
// only a few units in the last place, so writing plain 1.2 here would make the comparison fail.
constexpr double kPetitesCapitales = -static_cast<double>(1.2f);

// Flattens a text into comparable runs. Each run's text is cut out of the whole string by its
// start and length, counted in UTF-16 units.
std::vector<RunAttendu> Runs(const TexteAttribue& texte) {
    std::vector<RunAttendu> runs;
    for (const TexteAttribue::Run& run : texte.DonneRuns()) {
        const AttributsTexte& a = run.attributs;
        RunAttendu r;
        r.texte = texte.DonneTexte().u16().substr(run.debut, run.longueur);
        r.famille = a.police ? a.police->famille.EnUTF8() : "";
        r.taille = a.police ? a.police->taille : 0;
        r.italique = a.police && a.police->italique;
        // A missing baseline shift reads as 0, so the table cannot tell "no shift" from "a shift
        // of 0".
        r.decalage = a.decalageLigneBase.value_or(0);
        runs.push_back(r);
        // Every run in the summaries' grey.
        EXPECT_EQ(a.couleur, (CouleurRVBA{0, 0, 0, 128}));
    }
    return runs;
}

// Takes the runs pairwise, in order. The size check is an ASSERT because the loop indexes both
// lists. It leaves only this function, and the calling test goes on.
void Compare(const std::vector<RunAttendu>& obtenus, const std::vector<RunAttendu>& attendus, const char* quoi) {
    const double mini = DonneTailleMiniBalises();
    ASSERT_EQ(obtenus.size(), attendus.size()) << quoi;
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        const RunAttendu& o = obtenus[i];
        const RunAttendu& a = attendus[i];
        // A negative size is a factor of the mini size, which is known only at run time: kMini
        // gives 1 x mini, kPetitesCapitales about 1.2 x mini, while kTaille stays 11.
        const double taille = a.taille < 0 ? -a.taille * mini : a.taille;
        EXPECT_EQ(UniChaine(o.texte).EnUTF8(), UniChaine(a.texte).EnUTF8()) << quoi << " run " << i;
        EXPECT_EQ(o.famille, a.famille) << quoi << " run " << i;
        EXPECT_DOUBLE_EQ(o.taille, taille) << quoi << " run " << i;
        EXPECT_EQ(o.italique, a.italique) << quoi << " run " << i;
        EXPECT_DOUBLE_EQ(o.decalage, a.decalage) << quoi << " run " << i;
    }
}

// A space, an em dash and a no-break space. It opens each author as an upright run of its own,
// before the italic name.
const std::u16string kSep = u" \u2014\u00A0";

// The rows use kHN, kZapf and kSep, which are built at start-up in order of definition and so must
// stay above. A closing {} is an absent author list. In RemarqueDansOrnement the remark inside the
// ornament goes back to the text's family without turning italic, and only the diamond added at
// the closing tag stays in the ornament family.
const Cas kCas[] = {
    {"Italique", u"a<i>b</i>c", {{u"a", kHN, kTaille}, {u"b", kHN, kTaille, true}, {u"c", kHN, kTaille}}, {}},
    {"PetitesCapitales", u"<s>nom</s> commun", {{u"NOM", kHN, kPetitesCapitales}, {u" commun", kHN, kTaille}}, {}},
    {"Entites", u"x&#60;y&#62;z&#60;", {{u"x<y>z<", kHN, kTaille}}, {}},
    {"EntiteCassee", u"a&#60b&#6", {{u"a&#60b&#6", kHN, kTaille}}, {}},
    {"ChevronSeul", u"a < b<", {{u"a < b<", kHN, kTaille}}, {}},
    {"ChevronAvantBalise", u"<<i>x", {{u"<", kHN, kTaille}, {u"x", kHN, kTaille, true}}, {}},
    {"ChevronFermantSeul", u"a > b", {{u"a > b", kHN, kTaille}}, {}},
    {"Ornement", u"<pn>z</pn>", {{u"z \u25C6", kZapf, kMini}}, {}},
    {"OrnementSansOuverture", u"a</pn>", {{u"a", kHN, kTaille}}, {}},
    {"RemarqueDansOrnement", u"<pn><m>r</m></pn>", {{u"r", kHN, kMini}, {u" \u25C6", kZapf, kMini}}, {}},
    {"Remarque", u"<m>remarque</m>", {{u"remarque", kHN, kMini, true}}, {}},
    {"Indice", u"H<sub>2</sub>O", {{u"H", kHN, kTaille}, {u"2", kHN, kMini}, {u"O", kHN, kTaille}}, {}},
    {"Exposant", u"m<sup>2</sup>", {{u"m", kHN, kTaille}, {u"2", kHN, kMini, false, 5}}, {}},
    {"Auteur",
     u"<tf>Texte</tf><au>Auteur</au>",
     {{u"Texte", kHN, kTaille}},
     std::vector<RunAttendu>{{kSep, kHN, kTaille}, {u"Auteur", kHN, kTaille, true}}},
    {"AuteurSansParametre", u"<tf>Texte</tf><au>Auteur</au>", {{u"Texte", kHN, kTaille}}, std::nullopt},
    {"DeuxAuteursEtSuite",
     u"<tf>A</tf><au>X</au> suite<au>Y</au>",
     {{u"A suite", kHN, kTaille}},
     std::vector<RunAttendu>{
         {kSep, kHN, kTaille}, {u"X", kHN, kTaille, true}, {kSep, kHN, kTaille}, {u"Y", kHN, kTaille, true}}},
    {"TexteVide", u"", {}, std::vector<RunAttendu>{}},
    {"BaliseInconnue", u"<b>gras</b> fin", {{u"gras fin", kHN, kTaille}}, {}},
    {"FermeturesOrphelines", u"</i></s></au>a</x>", {{u"a", kHN, kTaille}}, {}},
    {"NonFermee", u"a<i>b", {{u"a", kHN, kTaille}, {u"b", kHN, kTaille, true}}, {}},
    {"RemarqueFormulaireIgnoree", u"<formul_remarque>a</formul_remarque>", {{u"a", kHN, kTaille}}, {}},
};

class Balises : public testing::TestWithParam<Cas> {};

} // namespace

TEST_P(Balises, Runs) {
    const Cas& c = GetParam();
    // Stays empty unless the call fills it, which lets the test tell "no author found" from an
    // author text.
    std::optional<TexteAttribue> auteur;
    // "Asked" is the case's wish; an empty expectation asks too.
    const bool demande = c.auteur.has_value() || std::string(c.nom) != "AuteurSansParametre";
    // The case's name decides here, since an absent list alone still asks: "Italique" has no list,
    // yet demande is true and the address is passed. Only AuteurSansParametre passes nullptr, and
    // its author must then vanish without leaking into the main text.
    const TexteAttribue principal =
        AttrStringPourBalises(UniChaine(c.texte), UniChaine("HelveticaNeue"), demande ? &auteur : nullptr, kTaille);
    Compare(Runs(principal), c.principal, "principal");
    const std::vector<RunAttendu> auteurAttendu = c.auteur.value_or(std::vector<RunAttendu>{});
    // An absent list and an empty one end alike: the out-parameter must be left unset, not set to
    // an empty text.
    if (auteurAttendu.empty()) {
        EXPECT_FALSE(auteur.has_value());
        return;
    }
    ASSERT_TRUE(auteur.has_value());
    Compare(Runs(*auteur), auteurAttendu, "auteur");
    // The author's line is cut at its tail.
    ASSERT_TRUE(auteur->DonneAttributsA(0).paragraphe.has_value());
    // Position 0 falls on the separator, the first run of every author part in the table.
    EXPECT_EQ(auteur->DonneAttributsA(0).paragraphe->coupure, StyleParagraphe::kTronqueFin);
}

// The case's name becomes the test's suffix, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(AttrStringPourBalises, Balises, testing::ValuesIn(kCas),
                         [](const testing::TestParamInfo<Cas>& info) { return std::string(info.param.nom); });

// A size of 0 is not kept as it stands: the runs get some positive size. A family other than the
// summaries' usual one goes through unchanged.
TEST(AttrStringPourBalises, TailleZeroEtAutreFamille) {
    const TexteAttribue t = AttrStringPourBalises(UniChaine(u"a"), UniChaine("DejaVu Sans"), nullptr, 0);
    ASSERT_TRUE(t.DonneAttributsA(0).police.has_value());
    EXPECT_EQ(t.DonneAttributsA(0).police->famille, UniChaine("DejaVu Sans"));
    EXPECT_GT(t.DonneAttributsA(0).police->taille, 0);
    EXPECT_GT(DonneTailleMiniBalises(), 0);
}

TEST(AttrStringPourBalises, Image) {
    std::optional<TexteAttribue> auteur;
    TexteAttribue resume = AttrStringPourBalises(
        UniChaine(u"<s>avocat</s>, <i>n. m.</i> <m>(du latin)</m> <pn>fruit</pn> m<sup>2</sup> "
                  u"&#60;x&#62; <tf>Il plaida avec chaleur.</tf><au>Balzac</au>"),
        UniChaine("HelveticaNeue"), &auteur, 11);
    ASSERT_TRUE(auteur.has_value());
    resume.AjouteFin(UniChaine(u"\n"));
    // The newline was added first so that the author starts on a line of its own.
    resume += *auteur;
    const QImage image = ImageDepuisTexte(resume);
    ASSERT_FALSE(image.isNull());
    // 16 pixels more each way, with the text drawn at (8, 8), leave a margin of 8 on every side.
    QImage fond(image.size() + QSize(16, 16), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the text is half-transparent black, so it needs an
    // opaque ground.
    fond.fill(Qt::white);
    QPainter peintre(&fond);
    peintre.drawImage(8, 8, image);
    peintre.end();
    EXPECT_TRUE(EcrisImageEssai(fond, QStringLiteral("resume_balises.png")));
}
