// The one rule of every service of ours on the session bus: only callers of the same user.

#include "fondrel/AppelantAutorise.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ControleAppelant, SeulLeMemeUtilisateurEstServi) {
    const uid_t moi = getuid();
    EXPECT_TRUE(EstAppelantAutorise(static_cast<long long>(moi), moi));
    EXPECT_TRUE(EstAppelantAutorise(static_cast<long long>(moi)));
    EXPECT_FALSE(EstAppelantAutorise(static_cast<long long>(moi) + 1, moi));
    EXPECT_FALSE(EstAppelantAutorise(0, 1000)) << "not even root";
    EXPECT_FALSE(EstAppelantAutorise(-1, moi)) << "unknown caller";
}

} // namespace
