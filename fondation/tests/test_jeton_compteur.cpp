/*
 * Tests a token that raises a shared counter while it lives and, when its destruction brings the
 * counter back to zero, calls its target if it has one. Vue stands for an object that delays its
 * reload while tokens exist. The order in which tokens die decides the outcome, so the tests
 * destroy them explicitly with reset.
 */
#include "fondation/StJetonCompteur.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A view with a reload counter, counting its reloads.
struct Vue {
    // Tokens keep the address of this counter, so the view must stay in place and outlive them.
    std::uint64_t compteurRecharge = 0;
    int recharges = 0;
    void Recharge() { ++recharges; }
    std::unique_ptr<StJetonCompteur> CreeJetonRecharge() {
        return std::make_unique<StJetonCompteur>(&compteurRecharge, this, &Vue::Recharge);
    }
    std::unique_ptr<StJetonCompteur> CreeJetonEmpecheRecharge() {
        return std::make_unique<StJetonCompteur>(&compteurRecharge);
    }
};

TEST(StJetonCompteur, UnJetonRechargeEnPartant) {
    Vue vue;
    auto jeton = vue.CreeJetonRecharge();
    EXPECT_EQ(vue.compteurRecharge, 1u);
    EXPECT_EQ(vue.recharges, 0);
    jeton.reset();
    EXPECT_EQ(vue.compteurRecharge, 0u);
    EXPECT_EQ(vue.recharges, 1);
}

TEST(StJetonCompteur, DeuxJetonsDonnentUneRechargeAuDernier) {
    Vue vue;
    auto premier = vue.CreeJetonRecharge();
    auto second = vue.CreeJetonRecharge();
    premier.reset();
    EXPECT_EQ(vue.recharges, 0);
    second.reset();
    EXPECT_EQ(vue.recharges, 1);
    EXPECT_EQ(vue.compteurRecharge, 0u);
}

TEST(StJetonCompteur, JetonSansCibleRetientPuisAbandonne) {
    Vue vue;
    auto retenue = vue.CreeJetonEmpecheRecharge();
    // This token is destroyed at once, taking the counter from 2 to 1. It is not the last one, so
    // its reload does not run.
    vue.CreeJetonRecharge().reset();
    EXPECT_EQ(vue.recharges, 0);
    retenue.reset(); // the last token has no target: the reload is dropped
    EXPECT_EQ(vue.recharges, 0);
    EXPECT_EQ(vue.compteurRecharge, 0u);
}

// The target is released whether or not the call happens.
TEST(StJetonCompteur, CibleLibereeDansTousLesCas) {
    std::uint64_t compteur = 0;
    auto cible = std::make_shared<int>(0);
    // An optional builds the token in place and lets reset end its life at a chosen point.
    std::optional<StJetonCompteur> retenue(std::in_place, &compteur);
    std::optional<StJetonCompteur> jeton(std::in_place, &compteur, [cible] { ++*cible; });
    // One owner is the test, the other is the copy captured by the lambda inside the token.
    EXPECT_EQ(cible.use_count(), 2);
    jeton.reset();
    EXPECT_EQ(cible.use_count(), 1);
    retenue.reset();
    EXPECT_EQ(*cible, 0);
    EXPECT_THROW(StJetonCompteur(nullptr), sdd::exceptions::PointeurInvalide);
}

} // namespace
