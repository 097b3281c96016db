#include "fondrel/Permanent.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

int gFinsObjetPermanent = 0;
void CompteFinObjetPermanent() {
    ++gFinsObjetPermanent;
}

}  // namespace

TEST(Permanent, LeProgrammeSeReconnait) {
    EXPECT_TRUE(sdd::EstDansLeProgramme());
}

// A plug-in's permanent object goes when the plug-in is unloaded: each load would otherwise leave
// one behind (the sanitizers' leak check saw the translation registry and the main loop's state).
TEST(Permanent, UnObjetDExtensionPartAvecElle) {
    void* poignee = ::dlopen(CHEMIN_MODULE_PERMANENT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(poignee, nullptr) << ::dlerror();
    auto cree = reinterpret_cast<void (*)(void (*)())>(::dlsym(poignee, "CreeObjetPermanent"));
    auto estLeProgramme = reinterpret_cast<bool (*)()>(::dlsym(poignee, "ModuleEstLeProgramme"));
    ASSERT_NE(cree, nullptr);
    ASSERT_NE(estLeProgramme, nullptr);
    EXPECT_FALSE(estLeProgramme());
    cree(&CompteFinObjetPermanent);
    cree(&CompteFinObjetPermanent);
    EXPECT_EQ(gFinsObjetPermanent, 0);
    ::dlclose(poignee);
    EXPECT_EQ(gFinsObjetPermanent, 1);
}

// In the program, a permanent object stays: a static object torn down at exit may still use it.
TEST(Permanent, UnObjetDuProgrammeReste) {
    static int* valeur = sdd::Permanent(new int(7));
    EXPECT_EQ(*valeur, 7);
}
