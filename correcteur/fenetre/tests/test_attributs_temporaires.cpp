// The temporary attributes of the corrector text: an interval map beside the document, whose ranges
// follow the edits.

#include "correcteur/fenetre/qt/AttributsTemporaires.h"
#include "correcteur/fenetre/qt/QuilLayoutManager.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <climits>

namespace {

using Plage = GeometrieMarques::Plage;

// `presents` tells which fields count, so both underline bits are set along with their values; a
// value without its bit would not be seen as set.
AttributsTemporaires AttributsSoulignes(int style) {
    AttributsTemporaires a;
    a.presents = AttributsTemporaires::kStyleSoulignement | AttributsTemporaires::kStyleSouligne;
    a.styleSoulignement = 1;
    a.styleSouligne = style;
    return a;
}

AttributsTemporaires Fond(QColor couleur) {
    AttributsTemporaires a;
    a.presents = AttributsTemporaires::kFond;
    a.fond = couleur;
    return a;
}

// The marked ranges of the map (runs with attributes), in order.
std::vector<Plage> Marquees(const CarteAttributs& carte) {
    std::vector<Plage> plages;
    const auto& runs = carte.DonneRuns();
    // A run is stored by its start alone and lasts until the next one begins. Runs without
    // attributes are gaps and are left out; a marked run with no successor is given INT_MAX as its
    // end.
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if (it->second.EstVide())
            continue;
        const auto suivant = std::next(it);
        plages.push_back({it->first, suivant == runs.end() ? INT_MAX : suivant->first});
    }
    return plages;
}

// One edit: at `position`, `retires` characters go and `ajoutes` come in. `nom` becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct CasEdition {
    const char* nom;
    int position, retires, ajoutes;
    std::vector<Plage> attendu;
};

class EditionsCarte : public ::testing::TestWithParam<CasEdition> {};

// One mark over [10, 20).
TEST_P(EditionsCarte, LaPlageSuitLEdition) {
    const CasEdition& c = GetParam();
    CarteAttributs carte;
    carte.Ajoute(10, 20, AttributsSoulignes(0x10000));
    carte.TexteAChange(c.position, c.retires, c.ajoutes);
    EXPECT_EQ(Marquees(carte), c.attendu);
    // Checks that the mark kept its value as well as its place; with no expected range the loop
    // does nothing.
    for (const Plage& p : c.attendu)
        EXPECT_EQ(carte.DonneA(p.debut).styleSouligne, 0x10000);
}

// Text inserted at either edge stays unmarked: at 10 the mark moves to [12, 22), at 20 it does not
// grow. Removing 4 characters at 8 takes 10 and 11 from the mark, and the remaining eight slide
// back to [8, 16). Replacing 2 characters by 6 inside stretches the end to 20 - 2 + 6 = 24, while
// replacing the whole mark leaves the new text bare.
INSTANTIATE_TEST_SUITE_P(
    Cas, EditionsCarte,
    ::testing::Values(CasEdition{"InsertionAvant", 2, 0, 5, {{15, 25}}},
                      CasEdition{"SuppressionAvant", 2, 3, 0, {{7, 17}}},
                      CasEdition{"InsertionDedans", 12, 0, 4, {{10, 24}}},
                      CasEdition{"SuppressionDedans", 12, 5, 0, {{10, 15}}},
                      CasEdition{"RemplacementDedans", 12, 2, 6, {{10, 24}}},
                      CasEdition{"InsertionApres", 25, 0, 3, {{10, 20}}},
                      CasEdition{"InsertionAuDebutHorsDeLaMarque", 10, 0, 2, {{12, 22}}},
                      CasEdition{"InsertionALaFinHorsDeLaMarque", 20, 0, 2, {{10, 20}}},
                      CasEdition{"SuppressionAChevalDuDebut", 8, 4, 0, {{8, 16}}},
                      CasEdition{"SuppressionAChevalDeLaFin", 18, 4, 0, {{10, 18}}},
                      CasEdition{"SuppressionDeTouteLaMarque", 5, 20, 0, {}},
                      CasEdition{"RemplacementDeTouteLaMarque", 10, 10, 3, {}}),
    [](const ::testing::TestParamInfo<CasEdition>& info) { return std::string(info.param.nom); });

// The two additions overlap and give three runs: [0, 5) underlined, [5, 10) with both attributes,
// [10, 15) with the background alone.
TEST(CarteAttributs, AjouterFusionneLesClesEtRetirerLesEnleve) {
    CarteAttributs carte;
    carte.Ajoute(0, 10, AttributsSoulignes(2));
    carte.Ajoute(5, 15, Fond(Qt::yellow));
    Plage effective;
    const AttributsTemporaires& milieu = carte.DonneA(7, &effective);
    EXPECT_EQ(effective, (Plage{5, 10}));
    EXPECT_TRUE(milieu.A(AttributsTemporaires::kFond));
    EXPECT_EQ(milieu.styleSouligne, 2);
    // The underline's longest range crosses the background's edge.
    EXPECT_EQ(carte.DonnePlageLaPlusLongue(7, AttributsTemporaires::kStyleSouligne, {0, 100}), (Plage{0, 10}));
    // The last argument bounds the search: the underline covers [0, 10), but the answer is cut to
    // [6, 8).
    EXPECT_EQ(carte.DonnePlageLaPlusLongue(7, AttributsTemporaires::kStyleSouligne, {6, 8}), (Plage{6, 8}));
    // Where no underline is set, the range without one (the background alone counts as none).
    EXPECT_EQ(carte.DonnePlageLaPlusLongue(20, AttributsTemporaires::kStyleSouligne, {0, 100}), (Plage{10, 100}));

    // Once the background is gone, [0, 5) and [5, 10) hold the same attributes and are expected as
    // a single run.
    carte.Retire(0, 100, AttributsTemporaires::kFond);
    EXPECT_EQ(Marquees(carte), (std::vector<Plage>{{0, 10}}));
    // Setting replaces everything.
    carte.Mets(0, 4, Fond(Qt::red));
    EXPECT_FALSE(carte.DonneA(2).A(AttributsTemporaires::kStyleSouligne));
    // Only [0, 4) was replaced, so position 5 keeps its underline.
    EXPECT_EQ(carte.DonneA(5).styleSouligne, 2);
    carte.Retire(0, 100, AttributsTemporaires::kToutes);
    EXPECT_TRUE(carte.DonneRuns().empty());
}

// The map holds a handle, not the object itself. After the deletion the handle reads null while
// the presence bit stays set, so a reader must test the pointer and not rely on the bit.
TEST(CarteAttributs, LeSouligneSupprimeSeLitAbsent) {
    auto* souligne = new SouligneCocoa(nullptr, 0, 1);
    AttributsTemporaires a;
    a.presents = AttributsTemporaires::kObjetSouligne;
    a.souligne = souligne->DonnePoignee();
    CarteAttributs carte;
    carte.Ajoute(3, 8, a);
    EXPECT_EQ(carte.DonneA(4).souligne.Donne(), souligne);
    delete souligne;
    EXPECT_EQ(carte.DonneA(4).souligne.Donne(), nullptr);
    EXPECT_TRUE(carte.DonneA(4).A(AttributsTemporaires::kObjetSouligne));
}

// Through the layout manager, the document's own edits move the marks; a change of format does not.
TEST(CarteAttributs, LesEditionsDuDocumentDeplacentLesMarques) {
    QTextDocument document(QStringLiteral("Le chat dort sur le tapis."));
    QuilLayoutManager gestionnaire;
    gestionnaire.MetsDocument(&document);
    gestionnaire.addTemporaryAttributes(AttributsSoulignes(0x10000), {3, 7}); // "chat"
    // A new cursor stands at position 0, so the five characters of "Oui. " push the mark from [3,
    // 7) to [8, 12).
    QTextCursor curseur(&document);
    curseur.insertText(QStringLiteral("Oui. "));
    EXPECT_EQ(Marquees(gestionnaire.DonneCarte()), (std::vector<Plage>{{8, 12}}));
    // Selects "ha" inside "chat". Making it bold changes no text and must leave the mark alone;
    // removing it then shortens the mark by two, to [8, 10).
    curseur.setPosition(9);
    curseur.setPosition(11, QTextCursor::KeepAnchor);
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    curseur.mergeCharFormat(gras);
    EXPECT_EQ(Marquees(gestionnaire.DonneCarte()), (std::vector<Plage>{{8, 12}}));
    curseur.removeSelectedText();
    EXPECT_EQ(Marquees(gestionnaire.DonneCarte()), (std::vector<Plage>{{8, 10}}));
}

} // namespace
