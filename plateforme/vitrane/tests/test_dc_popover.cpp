// Popovers kept by key: a second click on the same link finds its popover and closes it, which runs
// its close callback and takes it out of the manager; the popover sits on its preferred edge, or on
// the opposite allowed one when the screen has no room; semitransient, a click elsewhere in its
// window closes it.

#include "vitrane/DCPopoverWrapper.h"
#include "vitrane/tests/EcritureImagesEssai.h"

#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a page view does with a click on a popover link.
void CliqueLien(QWidget& page, const QString& cle, const QRect& lien, int& fermetures) {
    DCPopoverManager& manager = DCPopoverManager::manager();
    if (DCPopoverWrapper* ouvert = manager.popoverAvecCle(cle)) {
        ouvert->performClose();
        manager.enlevePopoverAvecCle(cle);
        return;
    }
    DCPopoverWrapper* popover = DCPopoverWrapper::nouveauPopoverMaison();
    popover->setBehavior(DCPopoverWrapper::kSemiTransitoire);
    popover->setContentView(new QLabel(QStringLiteral("avocat : auxiliaire de justice")));
    popover->setMasqueEdgeAutorisay(1u << DCPopoverWrapper::kBordMaxY);
    popover->setUserInfo({{QStringLiteral("ClePhylactere"), cle}});
    popover->setRappelFermeture([&fermetures] { ++fermetures; });
    manager.associePopover(popover, cle);
    popover->showRelativeToRect(lien, &page, DCPopoverWrapper::kBordMaxY);
}

} // namespace

TEST(DCPopover, DeuxClicsSurLeMemeLienFermentLePopover) {
    QWidget page;
    page.resize(500, 400);
    page.show();
    int fermetures = 0;
    const QString cle = QStringLiteral("lien-12");
    CliqueLien(page, cle, QRect(40, 60, 50, 14), fermetures);
    DCPopoverManager& manager = DCPopoverManager::manager();
    QPointer<DCPopoverWrapper> popover = manager.popoverAvecCle(cle);
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->userInfo().value(QStringLiteral("ClePhylactere")).toString(), cle);
    EXPECT_EQ(popover->bordAffiche(), DCPopoverWrapper::kBordMaxY);
    // Under the link, on the screen.
    EXPECT_GE(popover->geometry().top(), page.mapToGlobal(QPoint(0, 74)).y());
    EXPECT_TRUE(EcrisImageEssai(*popover, QStringLiteral("popover.png")));

    QSignalSpy fermeture(popover.data(), &DCPopoverWrapper::popoverDidClose);
    CliqueLien(page, cle, QRect(40, 60, 50, 14), fermetures);
    EXPECT_EQ(fermetures, 1);
    EXPECT_EQ(fermeture.count(), 1);
    EXPECT_EQ(manager.popoverAvecCle(cle), nullptr);
    // Closed once: asked again, nothing more.
    if (popover)
        popover->performClose();
    EXPECT_EQ(fermetures, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popover.isNull());
    // A third click opens it again.
    CliqueLien(page, cle, QRect(40, 60, 50, 14), fermetures);
    EXPECT_NE(manager.popoverAvecCle(cle), nullptr);
    manager.fermeTousLesPopovers();
    EXPECT_EQ(fermetures, 2);
    EXPECT_EQ(manager.nombrePopovers(), 0);
}

TEST(DCPopover, BordOpposeFauteDePlaceEtFermetureParUnClicDansLaFenetre) {
    QWidget page;
    const QRect ecran = page.screen()->availableGeometry();
    page.setGeometry(ecran.left(), ecran.top(), 400, 300);
    page.show();
    auto* popover = DCPopoverWrapper::nouveauPopoverMaison();
    popover->setContentView(new QLabel(QStringLiteral("Une définition")));
    int fermetures = 0;
    popover->setRappelFermeture([&] { ++fermetures; });
    // Above a link at the very top of the screen: no room, the bottom edge is allowed: below.
    popover->setMasqueEdgeAutorisay((1u << DCPopoverWrapper::kBordMinY) | (1u << DCPopoverWrapper::kBordMaxY));
    popover->showRelativeToRect(QRect(10, 2, 40, 12), &page, DCPopoverWrapper::kBordMinY);
    EXPECT_EQ(popover->bordAffiche(), DCPopoverWrapper::kBordMaxY);
    // Slid along the edge into the screen.
    EXPECT_GE(popover->geometry().left(), ecran.left());
    // A click in its window, outside it, closes it.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(fermetures, 1);
}
