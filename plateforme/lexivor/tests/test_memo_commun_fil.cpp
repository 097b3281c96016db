// A thread's memo of a shared object answers only under the folders' version it was taken under, never
// keeps alive an object its accessor let go (the next call goes back to the accessor), and remembers
// that there was none.

#include "lexivor/MemoCommunFil.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lexivor::MemoCommunFil;

TEST(MemoCommunFil, AnswersUnderItsVersionForAsLongAsTheObjectLives) {
    MemoCommunFil<int> memo;
    std::shared_ptr<const int> sortie = std::make_shared<const int>(0);
    EXPECT_FALSE(memo.Donne(0, sortie)) << "an empty memo answers nothing";

    auto objet = std::make_shared<const int>(7);
    memo.Retiens(3, objet);
    ASSERT_TRUE(memo.Donne(3, sortie));
    EXPECT_EQ(sortie, objet);
    EXPECT_FALSE(memo.Donne(4, sortie)) << "the folders were set again";

    sortie.reset();
    const std::weak_ptr<const int> temoin = objet;
    objet.reset(); // the accessor replaced it
    EXPECT_TRUE(temoin.expired()) << "the memo kept the object alive";
    EXPECT_FALSE(memo.Donne(3, sortie));
}

TEST(MemoCommunFil, RemembersThatThereWasNone) {
    MemoCommunFil<int> memo;
    memo.Retiens(5, nullptr);
    std::shared_ptr<const int> sortie = std::make_shared<const int>(1);
    ASSERT_TRUE(memo.Donne(5, sortie));
    EXPECT_FALSE(sortie);
    EXPECT_FALSE(memo.Donne(6, sortie));
}

} // namespace
