// The page-view factory is loaded once, on first use; without a loader there is none.

#include "fondation/qt/FabriqueVuesPages.h"

#include <gtest/gtest.h>

namespace {

class FabriqueVide : public IFabriqueVuesPages {
public:
    std::unique_ptr<IVuePage> CreeVuePage(std::string_view, QWidget*) override { return nullptr; }
};

TEST(FabriqueVuesPages, ChargeeUneFoisAuPremierUsage) {
    MetsChargeurFabriqueVuesPages({});
    EXPECT_EQ(DonneFabriqueVuesPages(), nullptr);

    FabriqueVide fabrique;
    int chargements = 0;
    MetsChargeurFabriqueVuesPages([&]() -> IFabriqueVuesPages* {
        ++chargements;
        return &fabrique;
    });
    EXPECT_EQ(chargements, 0);
    EXPECT_EQ(DonneFabriqueVuesPages(), &fabrique);
    EXPECT_EQ(DonneFabriqueVuesPages(), &fabrique);
    EXPECT_EQ(chargements, 1);

    // A module that cannot be loaded is not tried again at each request.
    int echecs = 0;
    MetsChargeurFabriqueVuesPages([&]() -> IFabriqueVuesPages* {
        ++echecs;
        return nullptr;
    });
    EXPECT_EQ(DonneFabriqueVuesPages(), nullptr);
    EXPECT_EQ(DonneFabriqueVuesPages(), nullptr);
    EXPECT_EQ(echecs, 1);
    MetsChargeurFabriqueVuesPages({});
}

} // namespace
