// The notification centre: a notification reaches the observers of its name and sender with its
// object and information, in the order they registered; none after removal, even from inside a
// delivery.

#include "fondation/CentreNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CentreNotifications, DeuxObservateursPuisPlusAucunApresRetrait) {
    CentreNotifications centre;
    int page = 0;
    const int autre = 0;
    std::vector<std::string> journal;
    const auto observe = [&](const char* qui) {
        return [&, qui](const Notification& n) {
            ASSERT_EQ(n.objet, &page);
            const auto* chaine = n.DonneInfo<std::string>(kCleChaine);
            ASSERT_NE(chaine, nullptr);
            EXPECT_EQ(n.DonneInfo<int>(kCleChaine), nullptr); // another type: nothing
            journal.push_back(std::string(qui) + ":" + n.nom + ":" + *chaine);
        };
    };
    int fenetre = 0, liste = 0;
    centre.AjouteObservateur(&fenetre, kQuilDicoChangementVedetteNotification, nullptr, observe("fenetre"));
    centre.AjouteObservateur(&liste, kQuilDicoChangementVedetteNotification, &page, observe("liste"));
    // Another name, another sender: not theirs.
    centre.AjouteObservateur(&liste, kQuilDicoRafraichirFenetreNotification, &autre, observe("jamais"));

    centre.PosteNotification(kQuilDicoChangementVedetteNotification, &page,
                             {{kCleChaine, std::string("vedette")}, {kCleMot, std::any(&autre)}});
    centre.PosteNotification(kQuilDicoRafraichirFenetreNotification, &page);
    EXPECT_EQ(journal, (std::vector<std::string>{"fenetre:QuilDicoChangementVedetteNotification:vedette",
                                                 "liste:QuilDicoChangementVedetteNotification:vedette"}));

    centre.RetireObservateur(&fenetre);
    centre.RetireObservateur(&liste, kQuilDicoChangementVedetteNotification);
    journal.clear();
    centre.PosteNotification(kQuilDicoChangementVedetteNotification, &page, {{kCleChaine, std::string("x")}});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(centre.NombreObservateurs(), 1u);
}

TEST(CentreNotifications, RetraitPendantUneDistributionEtAbonnementQuiSeTermine) {
    CentreNotifications centre;
    int appels = 0;
    CentreNotifications::Jeton second = 0;
    // The first observer removes the second during the delivery: the second is not called.
    centre.AjouteObservateur(nullptr, "N", nullptr, [&](const Notification&) {
        ++appels;
        centre.RetireObservateur(second);
    });
    second = centre.AjouteObservateur(nullptr, "N", nullptr, [&](const Notification&) { appels += 100; });
    centre.PosteNotification("N");
    EXPECT_EQ(appels, 1);

    int recues = 0;
    {
        AbonnementNotification abonnement("", nullptr, [&](const Notification&) { ++recues; }, centre);
        centre.PosteNotification("quelconque"); // an empty name hears every name
        AbonnementNotification deplace = std::move(abonnement);
        EXPECT_FALSE(abonnement.EstActif());
        centre.PosteNotification("autre");
    }
    centre.PosteNotification("apres");
    EXPECT_EQ(recues, 2);
}
