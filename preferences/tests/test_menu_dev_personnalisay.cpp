#include "preferences/MenuDevPersonnalisay.h"

#include <gtest/gtest.h>

#include <QMenu>

// One holder for the whole process, empty at first, keeping what is added to it.
TEST(MenuDevPersonnalisay, UnSeulDepotPartageQuiGardeSesMenus) {
    MenuDevPersonnalisay& depot = MenuDevPersonnalisay::partagee();
    EXPECT_EQ(&depot, &MenuDevPersonnalisay::partagee());
    EXPECT_TRUE(depot.menus().isEmpty());
    QMenu menu;
    depot.menus().append(&menu);
    EXPECT_EQ(MenuDevPersonnalisay::partagee().menus().size(), 1);
    EXPECT_EQ(MenuDevPersonnalisay::partagee().menus().front(), &menu);
    depot.menus().clear();
}
