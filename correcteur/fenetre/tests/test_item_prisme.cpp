// The items of the prism outline: their children, the way to the previous and next usable prism of
// the whole tree (inactive prisms skipped, a group without a usable leaf ending the search, a removed
// favourite finding its old neighbours), the roots per outline and the selection they make, the
// images and the archive by unique identifier.

#include "ControleurEssai.h"

#include "correcteur/fenetre/qt/ItemPrisme.h"
#include "lexivor/Prisme.h"
#include "PrismesEssai.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An outline that notes what the items ask of it.
class OutlineEnregistreur : public IOutlinePrismes {
public:
    void expandItem(ItemPrisme& item) override { journal.push_back("ouvre " + item.archive().EnUTF8()); }
    void selectionneSeul(ItemPrisme& item) override {
        journal.push_back("choisit " + item.archive().EnUTF8());
    }
    std::vector<std::string> journal;
};

// A controller whose text is English only: the French-only prisms (203, 405, 406) are inactive.
class ItemsPrisme : public Controleur {
protected:
    void SetUp() override {
        Controleur::SetUp();
        Scripte("langue | en\n");
        ctrl = &Cree();
        ctrl->MetsRepartitionLangues(kMasqueAnglais, {0.0, 0.0, 100.0}, false);
    }
    CtrlCorrecteurImpl* ctrl = nullptr;
};

} // namespace

TEST(ItemPrisme, EnfantsInsertionEtRetrait) {
    auto parent = ItemPrisme::Cree(P(200), nullptr, nullptr);
    EXPECT_EQ(parent->numberOfChildren(), 0);
    EXPECT_EQ(parent->childAtIndex(0), nullptr);
    auto a = ItemPrisme::Cree(P(201), parent.get(), nullptr);
    auto b = ItemPrisme::Cree(P(202), parent.get(), nullptr, 7);  // past the end: appended
    auto c = ItemPrisme::Cree(P(204), parent.get(), nullptr, 0);  // at the front
    auto d = ItemPrisme::Cree(P(203), parent.get(), nullptr, -1); // appended
    parent->insertChild(nullptr, 0);                              // nothing
    ASSERT_EQ(parent->numberOfChildren(), 4);
    EXPECT_EQ(parent->childAtIndex(0), c.get());
    EXPECT_EQ(parent->childAtIndex(1), a.get());
    EXPECT_EQ(parent->childAtIndex(3), d.get());
    EXPECT_EQ(parent->childAtIndex(4), nullptr);
    EXPECT_EQ(parent->indexOfChild(b.get()), 2);
    EXPECT_EQ(parent->indexOfChild(parent.get()), ItemPrisme::kIntrouvable);
    EXPECT_EQ(a->parent(), parent.get());
    parent->removeChildAtIndex(9); // nothing
    parent->removeChildAtIndex(0);
    EXPECT_EQ(parent->numberOfChildren(), 3);
    EXPECT_EQ(parent->trouveFiltre(P(203)), d.get());
    EXPECT_EQ(parent->trouveFiltre(P(200)), parent.get());
    EXPECT_EQ(parent->trouveFiltre(P(204)), nullptr); // removed
    EXPECT_NE(parent->description().find("Révision"), std::string::npos);
}

TEST(ItemPrisme, ImagesEtArchive) {
    const struct {
        const Prisme* filtre;
        const char* petite;
        const char* grande;
    } cas[] = {{Prisme::FiltreCorrLing(), "Orthographe16", "Orthographe16"},
               {Prisme::FiltreCorrLangueEtTypographie(), "Orthographe16", "Orthographe16"},
               {Prisme::FiltreCorrTypo(), "Typographie16", "Typographie16"},
               {Prisme::FiltreCorrStyle(), "Style16", "Style16"},
               {P(202), "Revision16", "Revision18"},
               {P(401), "Inspection16", "Inspection18"},
               {P(301), "Statistiques16", "Statistiques18"},
               {P(101), "", ""}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.filtre->DonneClef().EnUTF8());
        auto item = ItemPrisme::Cree(k.filtre, nullptr, nullptr);
        EXPECT_EQ(item->iconePrismeGrand(false), k.petite);
        EXPECT_EQ(item->iconePrismeGrand(true), k.grande);
        // Archived by its unique identifier; the archive finds the same prism again.
        auto copie = ItemPrisme::DepuisArchive(item->archive());
        ASSERT_NE(copie, nullptr);
        EXPECT_EQ(copie->filtre(), k.filtre);
        EXPECT_EQ(copie->parent(), nullptr);
        EXPECT_EQ(copie->numberOfChildren(), 0);
    }
    EXPECT_EQ(ItemPrisme::DepuisArchive(UniChaine("Inconnu_Prisme")), nullptr);
    EXPECT_EQ(ItemPrisme::DepuisArchive(UniChaine()), nullptr);
    EXPECT_EQ(ItemPrisme::Cree(P(401), nullptr, nullptr)->iconeDetails(), "FlechesDroite");
    EXPECT_EQ(ItemPrisme::Cree(P(101), nullptr, nullptr)->iconeDetails(), "");
    // What may be a favourite: a prism below the first level, never a group.
    EXPECT_TRUE(ItemPrisme::Cree(Prisme::FiltreCorrLing(), nullptr, nullptr)->peutEtreFavori());
    EXPECT_FALSE(ItemPrisme::Cree(Prisme::FiltreCorrection(), nullptr, nullptr)->peutEtreFavori());
    EXPECT_FALSE(ItemPrisme::Cree(Prisme::FiltreFavoris(), nullptr, nullptr)->peutEtreFavori());
}

// The way to the neighbours, as a table of starting rows and expected answers.
TEST_F(ItemsPrisme, PrismesPrecedentEtSuivant) {
    // Racine ─ Révision (201, 202, 203 inactive, 204) ─ Favoris (empty) ─ Inspection (405 inactive).
    auto racine = ItemPrisme::Cree(Prisme::DonneRacinePrismes(), nullptr, ctrl);
    auto revision = ItemPrisme::Cree(P(200), racine.get(), ctrl);
    auto r1 = ItemPrisme::Cree(P(201), revision.get(), ctrl);
    auto r2 = ItemPrisme::Cree(P(202), revision.get(), ctrl);
    auto r3 = ItemPrisme::Cree(P(203), revision.get(), ctrl);
    auto r4 = ItemPrisme::Cree(P(204), revision.get(), ctrl);
    auto favoris = ItemPrismeFavoris::Cree(Prisme::FiltreFavoris(), racine.get(), ctrl);
    auto inspection = ItemPrisme::Cree(P(400), racine.get(), ctrl);
    auto genres = ItemPrisme::Cree(P(405), inspection.get(), ctrl);
    ASSERT_FALSE(r3->estActif());
    ASSERT_TRUE(r4->estActif());

    const struct {
        const char* nom;
        ItemPrisme* depart;
        ItemPrisme* precedent;
        ItemPrisme* suivant;
    } cas[] = {
        {"premier", r1.get(), nullptr, r2.get()},
        {"avant un inactif", r2.get(), r1.get(), r4.get()},
        // The last active leaf before a group without usable leaf: the search ends there.
        {"dernier actif", r4.get(), r2.get(), nullptr},
        {"inactif", r3.get(), r2.get(), r4.get()},
        {"racine", racine.get(), nullptr, nullptr},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(k.depart->prismePrecedent(), k.precedent);
        EXPECT_EQ(k.depart->prismeSuivant(), k.suivant);
    }
    // The empty favourites' group and a group of inactive prisms give no leaf.
    EXPECT_EQ(favoris->premierEnfant(), nullptr);
    EXPECT_EQ(favoris->dernierEnfant(), nullptr);
    EXPECT_EQ(inspection->premierEnfant(), nullptr);
    EXPECT_EQ(revision->dernierEnfant(), r4.get());
    EXPECT_EQ(revision->enfantSuivant(1), 3);
    EXPECT_EQ(revision->enfantPrecedent(3), 1);
    EXPECT_EQ(revision->enfantSuivant(-1), 0);
    EXPECT_EQ(revision->enfantSuivant(ItemPrisme::kIntrouvable), ItemPrisme::kIntrouvable);
    EXPECT_EQ(revision->enfantPrecedent(0), ItemPrisme::kIntrouvable);
    (void)genres;
}

// A removed favourite keeps its place: its neighbours are those of that place.
TEST_F(ItemsPrisme, UnFavoriRetireRetrouveSesVoisins) {
    auto racine = ItemPrisme::Cree(Prisme::DonneRacinePrismes(), nullptr, ctrl);
    auto revision = ItemPrisme::Cree(P(200), racine.get(), ctrl);
    auto r1 = ItemPrisme::Cree(P(201), revision.get(), ctrl);
    auto groupe = ItemPrismeFavoris::Cree(Prisme::FiltreFavoris(), racine.get(), ctrl);
    std::vector<std::shared_ptr<ItemPrismeFavoris>> f;
    for (std::uint32_t id : {101u, 102u, 104u, 202u})
        f.push_back(ItemPrismeFavoris::Cree(P(id), groupe.get(), ctrl));
    const auto retire = [&](long index) {
        auto item = std::static_pointer_cast<ItemPrismeFavoris>(groupe->partageEnfant(index));
        item->setOrdreAvantSuppression(static_cast<int>(index));
        groupe->removeChildAtIndex(index);
        return item;
    };
    EXPECT_EQ(f[0]->ordreAvantSuppression(), -1);
    EXPECT_EQ(f[1]->prismeSuivant(), f[2].get()); // not removed: the tree's way

    // The middle one: the favourite before it, and the one that took its place.
    auto milieu = retire(1);
    EXPECT_EQ(milieu->prismePrecedent(), f[0].get());
    EXPECT_EQ(milieu->prismeSuivant(), f[2].get());
    // The first: back to the last usable leaf under the group's parent.
    auto premier = retire(0);
    EXPECT_EQ(premier->prismePrecedent(), racine->dernierEnfant());
    EXPECT_EQ(premier->prismeSuivant(), f[2].get());
    // The last (its order equals the count left): no next one.
    auto dernier = retire(1);
    EXPECT_EQ(dernier->ordreAvantSuppression(), groupe->numberOfChildren());
    EXPECT_EQ(dernier->prismeSuivant(), nullptr);
    EXPECT_EQ(dernier->prismePrecedent(), f[2].get());
    (void)r1;
}

// One root per outline; a selection opens the ancestors then selects the item alone; an item whose
// root has no outline selects nothing.
TEST(ItemPrisme, RacinesEtSelection) {
    OutlineEnregistreur outline;
    auto racine = ItemPrisme::rootItemForObject(&outline, nullptr);
    EXPECT_EQ(racine->filtre(), Prisme::DonneRacinePrismes());
    EXPECT_EQ(ItemPrisme::rootItemForObject(&outline, nullptr), racine);
    EXPECT_EQ(ItemPrisme::objectForRootItem(racine.get()), &outline);
    auto revision = ItemPrisme::Cree(P(200), racine.get(), nullptr);
    auto style = ItemPrisme::Cree(P(210), revision.get(), nullptr);
    auto longues = ItemPrisme::Cree(P(211), style.get(), nullptr);
    longues->selectionne();
    EXPECT_EQ(outline.journal,
              (std::vector<std::string>{"ouvre Prismes", "ouvre Révision", "ouvre Révision_Style",
                                        "choisit Révision_Style_Phrases longues"}));
    EXPECT_EQ(ItemPrisme::outlineDerniereSelection(), &outline);

    ItemPrisme::removeDataForObject(&outline);
    EXPECT_EQ(ItemPrisme::objectForRootItem(racine.get()), nullptr);
    outline.journal.clear();
    longues->selectionne();
    EXPECT_TRUE(outline.journal.empty());
    auto seul = ItemPrisme::Cree(P(211), nullptr, nullptr);
    seul->selectionne();
    EXPECT_TRUE(outline.journal.empty());
}
