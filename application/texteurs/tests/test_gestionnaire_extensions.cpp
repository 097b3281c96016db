/*
 * Checks the plug-in manager G against small test plug-ins, loaded as shared libraries from
 * folders that a test names in order. A typical test picks folders with Utilise, asks G for an
 * object by name and parameter, then looks at what came back, at the exception, or at the text on
 * standard error. The manager's folder list and cache are static and outlast a test, so TearDown
 * empties both. Lifetimes are followed through a counter inside the plug-in, read by
 * ObjetsVivants, which tells a destroyed object from one that the cache still holds.
 */
#include "application/texteurs/AgentTexteur.h"
#include "application/texteurs/GestionnaireExtensionsTexteurs.h"
#include "application/texteurs/tests/AgentEssai.h"
#include "connecteur-cocoa/interfaces/InterfaceAgentTexteur.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

using sdd::exceptions::ExtensionTexteurFactoryIntrouvable;
using sdd::exceptions::ExtensionTexteurIntrouvable;
using G = GestionnaireExtensionsTexteurs;

namespace {

const std::string kDossiers = DOSSIER_EXTENSIONS_ESSAI;

// The folder name is also part of the file name: "nul" gives kDossiers/nul/ExtensionEssai_nul.so.
// A new test plug-in has to follow this pattern, or ObjetsVivants answers −1 for it.
std::string CheminExtension(const std::string& nom) {
    return kDossiers + "/" + nom + "/ExtensionEssai_" + nom + ".so";
}

// Live objects of a test plug-in, as the plug-in counts them (−1 when it is not loaded).
int ObjetsVivants(const std::string& nom) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking for the
    // count never loads a plug-in by itself. A handle obtained this way still adds a reference,
    // which the dlclose below gives back.
    void* poignee = ::dlopen(CheminExtension(nom).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!poignee)
        return -1;
    // dlsym looks the name up as written, so the plug-in must export it without C++ mangling. A
    // library that lacks it gives −1 too, whereas 0 means a loaded plug-in with no objects left.
    auto compte = reinterpret_cast<int (*)()>(::dlsym(poignee, "ObjetsEssaiVivants"));
    // The call comes before dlclose, because the function's code could be unmapped once the handle
    // is given back.
    const int n = compte ? compte() : -1;
    ::dlclose(poignee);
    return n;
}

// There is no SetUp: a test relies on the empty cache and folder list left by program start or by
// the previous TearDown. A test that touches the manager belongs in this fixture, or its objects
// leak into the counts of the next one.
class GestionnaireExtensions : public ::testing::Test {
protected:
    // The plug-in folders the program sees, in order (complet, nul, lance, vide, intrus).
    static void Utilise(std::initializer_list<const char*> noms) {
        std::vector<UniChemin> dossiers;
        for (const char* nom : noms)
            dossiers.push_back(UniChemin::DepuisNatif(kDossiers + "/" + nom));
        // This replaces the previous list and adds nothing to it, so a test can call Utilise again
        // halfway to change what the manager sees.
        G::MetsDossiersExtensions(std::move(dossiers));
    }
    // The name is the one field that varies. The plug-in "complet" says yes to "servi" and no to
    // "autre", which is how the tests below choose between the two answers.
    static InfosInterfaceTexteur Infos(const char* nomTexteur) {
        return InfosInterfaceTexteur(UniChaine("titre"), UniChaine(nomTexteur), 1, 0, UniChaine("1"),
                                     UniChaine("essai"), 0);
    }
    void TearDown() override {
        G::LibereLesTexteurs();
        G::MetsDossiersExtensions({});
    }
};

TEST_F(GestionnaireExtensions, UnTexteurEstCreeUneFoisPuisRendu) {
    Utilise({"complet"});
    // The second of two declared names, asked in another case.
    boost::intrusive_ptr<InterfaceTexteur> premier = G::DonneTexteur(UniChaine("TEXTEURB"), UniChaine());
    // The same name and parameter again must give the same object, so the live count below is 1
    // and not 2. The object's own name is the requested spelling, a bar and the parameter, here
    // empty: "TEXTEURB|".
    boost::intrusive_ptr<InterfaceTexteur> second = G::DonneTexteur(UniChaine("TEXTEURB"), UniChaine());
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier.get(), second.get());
    EXPECT_EQ(premier->nom, UniChaine("TEXTEURB|"));
    EXPECT_EQ(ObjetsVivants("complet"), 1);

    // The cache keeps it after the callers let it go, until it is emptied.
    premier.reset();
    second.reset();
    // Both callers have let go, so the one object still counted is held by the cache alone.
    EXPECT_EQ(ObjetsVivants("complet"), 1);
    G::LibereLesTexteurs();
    // 0 and not −1: emptying the cache destroys the object but leaves the plug-in loaded.
    EXPECT_EQ(ObjetsVivants("complet"), 0);
}

// Two parameters under one name give two cache entries, and the parameter reaches the object:
// "TexteurA" with "y" is named "TexteurA|y".
TEST_F(GestionnaireExtensions, LeParametreFaitPartieDeLaCle) {
    Utilise({"complet"});
    auto x = G::DonneTexteur(UniChaine("TexteurA"), UniChaine("x"));
    auto y = G::DonneTexteur(UniChaine("TexteurA"), UniChaine("y"));
    EXPECT_NE(x.get(), y.get());
    EXPECT_EQ(y->nom, UniChaine("TexteurA|y"));
}

TEST_F(GestionnaireExtensions, UnNomQueNulNeDeclareEstIntrouvableMemeEnCache) {
    Utilise({"complet"});
    // This keeps an object alive for the very key asked again below. Once the folders in use no
    // longer declare the name, the request fails all the same: a plug-in must declare the name
    // before a cached object can answer.
    auto garde = G::DonneTexteur(UniChaine("TexteurA"), UniChaine());
    Utilise({"vide"});
    try {
        G::DonneTexteur(UniChaine("TexteurA"), UniChaine());
        FAIL() << "ExtensionTexteurIntrouvable attendue";
    } catch (const ExtensionTexteurIntrouvable& e) {
        EXPECT_EQ(e.DonneMessage(),
                  UniChaine("Impossible de trouver une extension pour le texteur TexteurA qui "
                            "implémente l'interface InterfaceTexteur."));
        // No factory was found to try, so there is nothing to explain. When factories exist but
        // yield no object, another exception type is thrown, with an explanation and the list of
        // those factories.
        EXPECT_TRUE(e.DonneExplication().EstVide());
    }
}

TEST_F(GestionnaireExtensions, LaFactorySuivantePrendLeRelaisDUneFactoryNulleOuQuiLance) {
    for (const char* premiere : {"nul", "lance"}) {
        SCOPED_TRACE(premiere);
        // The failing plug-in has to come first, since the folders are tried in order; after
        // "complet" it would not be reached.
        Utilise({premiere, "complet"});
        testing::internal::CaptureStderr();
        auto texteur = G::DonneTexteur(UniChaine("TexteurA"), UniChaine());
        // The text is dropped here, but the capture must still be closed: GoogleTest allows one
        // stderr capture at a time. Closing it before the ASSERT keeps an early return from
        // leaving it open.
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(texteur);
        EXPECT_EQ(texteur->nom, UniChaine("TexteurA|"));
        texteur.reset();
        // Without this the second turn would find the object of the first in the cache, and the
        // factory of "lance" would go untested.
        G::LibereLesTexteurs();
    }
}

TEST_F(GestionnaireExtensions, ToutesLesFactoriesNullesSontRapportees) {
    // One factory returns null and the other throws. Both count as tried and are reported in
    // folder order, "nul" at the front and "lance" at the back.
    Utilise({"nul", "lance"});
    testing::internal::CaptureStderr();
    try {
        G::DonneTexteur(UniChaine("texteura"), UniChaine());
        FAIL() << "ExtensionTexteurFactoryIntrouvable attendue";
    } catch (const ExtensionTexteurFactoryIntrouvable& e) {
        EXPECT_EQ(e.DonneMessage(), UniChaine("Impossible de trouver un factory satisfaisant"));
        EXPECT_TRUE(e.DonneExplication().Contient(UniChaine("InterfaceTexteur pour texteura")));
        ASSERT_EQ(e.DonneFactories().size(), 2u);
        EXPECT_TRUE(e.DonneFactories().front().chemin.TerminePar(UniChaine("ExtensionEssai_nul.so")));
        EXPECT_TRUE(e.DonneFactories().back().chemin.TerminePar(UniChaine("ExtensionEssai_lance.so")));
        // The factory itself was found; it is the object it should have made that was missing.
        EXPECT_NE(e.DonneFactories().front().factory, nullptr);
    }
    // The plug-in that threw says so on the standard error stream.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("panne voulue dans CreeTexteur"),
              std::string::npos);
}

TEST_F(GestionnaireExtensions, SeulUnAgentQuitteLeCacheParSonNom) {
    Utilise({"complet"});
    // The temporary pointer lets go at the end of the statement, so the cache is the sole owner
    // and agent is a bare address. It must not be dereferenced once the entry has been released
    // below.
    InterfaceTexteur* agent = G::DonneTexteur(UniChaine("texteuragent"), UniChaine()).get();
    InterfaceTexteur* simple = G::DonneTexteur(UniChaine("TexteurA"), UniChaine()).get();
    EXPECT_EQ(ObjetsVivants("complet"), 2);

    G::LibereLeTexteur(UniChaine("texteuragent"), UniChaine());
    G::LibereLeTexteur(UniChaine("TexteurA"), UniChaine());
    // Two releases by name were asked, yet the count goes from 2 to 1: the entry for
    // "texteuragent" left, while "TexteurA" stayed and is handed out again at the same address.
    EXPECT_EQ(ObjetsVivants("complet"), 1);
    EXPECT_EQ(G::DonneTexteur(UniChaine("TexteurA"), UniChaine()).get(), simple);
    EXPECT_NE(agent, nullptr);
}

TEST_F(GestionnaireExtensions, UnePaletteRemplaceLEntreeSansPaletteEtSeCompteSurSaBase) {
    Utilise({"complet"});
    boost::intrusive_ptr<InterfaceTexteur> simple = G::DonneTexteur(UniChaine("texteurb"), UniChaine());
    // The cached object under this key was made without a palette, so it cannot serve here: a
    // second object is created and takes over the entry. Both are alive until simple lets go,
    // hence the count of 2.
    boost::intrusive_ptr<InterfaceTexteurPalette> palette =
        G::DonneTexteurPalette(UniChaine("texteurb"), UniChaine());
    ASSERT_TRUE(palette);
    EXPECT_EQ(ObjetsVivants("complet"), 2);
    simple.reset(); // the cache no longer holds it
    EXPECT_EQ(ObjetsVivants("complet"), 1);

    // The cache now holds the palette, under its InterfaceTexteur part.
    EXPECT_EQ(G::DonneTexteurPalette(UniChaine("texteurb"), UniChaine()).get(), palette.get());
    // A plain request now gets the palette object too. The cast compares like with like, as the
    // InterfaceTexteur part may sit at another address than the whole object.
    EXPECT_EQ(G::DonneTexteur(UniChaine("texteurb"), UniChaine()).get(),
              static_cast<InterfaceTexteur*>(palette.get()));
    palette.reset();
    G::LibereLesTexteurs();
    // The caller counted through the palette type and the cache through its base. Reaching 0 shows
    // that both used one and the same count.
    EXPECT_EQ(ObjetsVivants("complet"), 0);
}

TEST(CompteTexteurs, LeDernierRelachementDetruitEtUneAdresseInconnueNeFaitRien) {
    // The counter is global to this program, so the checks are made relative to its value at the
    // start.
    const int avant = essai::gObjetsVivants;
    auto* objet = new essai::TexteurEssai(UniChaine("compte"));
    // A new object starts with no reference at all; the two taken here need two releases, and the
    // second destroys it. objet dangles from then on.
    intrusive_ptr_add_ref(objet);
    intrusive_ptr_add_ref(objet);
    intrusive_ptr_release(objet);
    EXPECT_EQ(essai::gObjetsVivants, avant + 1);
    intrusive_ptr_release(objet);
    EXPECT_EQ(essai::gObjetsVivants, avant);

    // This object lives on the stack and was never counted. Releasing it must do nothing, since
    // deleting it would free memory that does not come from new; it is the extra one in avant + 1.
    essai::TexteurEssai jamaisCompte(UniChaine("pile"));
    intrusive_ptr_release(&jamaisCompte);
    EXPECT_EQ(essai::gObjetsVivants, avant + 1);
}

TEST_F(GestionnaireExtensions, SansLePointDEntreeChaqueParcoursLeveIntrouvable) {
    // The folders are set before the capture starts, so the message looked for at the end has to
    // come from one of the operations and not from setting the list.
    Utilise({"vide", "intrus"});
    const InfosInterfaceTexteur infos = Infos("servi");
    testing::internal::CaptureStderr();
    for (const auto& appel :
         std::vector<std::function<void()>>{[&] { G::AppelAvecAgentQuillaneEstSupportay(&infos); },
                                            [&] { G::DonneIdentificateurDocumentCourant(&infos); },
                                            [&] {
                                                std::list<InfoTexteurPourAgentQuillane> liste;
                                                G::DonneListeLogicielsSupportesParAgentQuillane(&liste);
                                            }}) {
        try {
            appel();
            // ADD_FAILURE lets the loop and the rest of the test go on, where FAIL would return
            // with the capture still open.
            ADD_FAILURE() << "ExtensionTexteurIntrouvable attendue";
        } catch (const ExtensionTexteurIntrouvable& e) {
            EXPECT_EQ(e.DonneMessage(), UniChaine("Impossible de trouver une extension"));
            EXPECT_TRUE(e.DonneExplication().EstVide());
        }
    }
    try {
        G::DonneAgentTexteur(&infos, UniChaine("id"));
        ADD_FAILURE() << "ExtensionTexteurIntrouvable attendue";
    } catch (const ExtensionTexteurIntrouvable& e) {
        EXPECT_EQ(e.DonneMessage(), UniChaine("Le symbole «CreeAgentTexteur» est introuvable"));
    }
    // The file that is no plug-in is reported once, not at every operation.
    const std::string erreurs = testing::internal::GetCapturedStderr();
    // Four operations ran over the same folders. The second search starts one character after the
    // first hit, so finding nothing more proves a single report.
    const std::string signalement = "PasUneExtension.so' non chargée";
    const auto premier = erreurs.find(signalement);
    ASSERT_NE(premier, std::string::npos);
    EXPECT_EQ(erreurs.find(signalement, premier + 1), std::string::npos);
}

TEST_F(GestionnaireExtensions, UnAppelQuiLanceCompteCommeNon) {
    const InfosInterfaceTexteur servi = Infos("servi");
    const InfosInterfaceTexteur autre = Infos("autre");
    struct Cas {
        std::initializer_list<const char*> dossiers;
        const InfosInterfaceTexteur* infos;
        bool attendu;
    };
    testing::internal::CaptureStderr();
    // "lance" throws, which counts as a no: with "complet" behind it the answer is still yes, and
    // alone it gives false instead of letting the exception out. The other two rows are a plain
    // refusal and a null pointer.
    for (const Cas& cas : {Cas{{"lance", "complet"}, &servi, true}, Cas{{"lance"}, &servi, false},
                           Cas{{"complet"}, &autre, false}, Cas{{"complet"}, nullptr, false}}) {
        Utilise(cas.dossiers);
        EXPECT_EQ(G::AppelAvecAgentQuillaneEstSupportay(cas.infos), cas.attendu);
    }
    // This shows that the exception really was thrown, since false alone could also be an ordinary
    // no.
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("panne voulue dans AppelAvecAgentQuillaneEstSupportay"),
        std::string::npos);
}

TEST_F(GestionnaireExtensions, LIdentificateurEstLePremierNonVideDonneAvecOui) {
    const InfosInterfaceTexteur infos = Infos("servi");
    struct Cas {
        std::initializer_list<const char*> dossiers;
        const char* attendu;
    };
    testing::internal::CaptureStderr();
    // A plug-in without a usable answer is passed over, and "complet" then builds "document de "
    // plus the name, here "servi". When nothing usable is left the result is an empty string, not
    // the exception thrown when no entry point exists.
    for (const Cas& cas :
         {Cas{{"nul", "complet"}, "document de servi"}, Cas{{"lance", "complet"}, "document de servi"},
          Cas{{"nul"}, ""}, Cas{{"lance"}, ""}}) {
        Utilise(cas.dossiers);
        EXPECT_EQ(G::DonneIdentificateurDocumentCourant(&infos), UniChaine(cas.attendu));
    }
    testing::internal::GetCapturedStderr();
}

TEST_F(GestionnaireExtensions, ChaqueExtensionAjouteASaListe) {
    Utilise({"complet", "lance", "nul"});
    // The list starts with one element to show that plug-ins append and do not clear it: 1 already
    // there, 1 from "complet", none from "lance" and 1 from "nul" make 3.
    std::list<InfoTexteurPourAgentQuillane> liste(1);
    testing::internal::CaptureStderr();
    G::DonneListeLogicielsSupportesParAgentQuillane(&liste);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(std::next(liste.begin())->identifiant, UniChaine("essai.complet"));
    EXPECT_EQ(liste.back().identifiant, UniChaine("essai.nul"));
}

TEST_F(GestionnaireExtensions, LePremierAgentNonNulEstRendu) {
    const InfosInterfaceTexteur infos = Infos("servi");
    Utilise({"nul"});
    // An entry point exists but gives no agent, so the result is null. The exception is kept for
    // the case where no plug-in has the entry point.
    EXPECT_EQ(G::DonneAgentTexteur(&infos, UniChaine("id")), nullptr);

    Utilise({"nul", "lance", "complet"});
    testing::internal::CaptureStderr();
    // The caller owns the returned agent. Unlike the texteurs, it is not kept by the cache: the
    // count falls to 0 as soon as this pointer is reset.
    std::unique_ptr<InterfaceAgentTexteur> agent(G::DonneAgentTexteur(&infos, UniChaine("id")));
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->nom, UniChaine("id"));
    EXPECT_EQ(ObjetsVivants("complet"), 1);
    agent.reset();
    EXPECT_EQ(ObjetsVivants("complet"), 0);
}

TEST_F(GestionnaireExtensions, LesExceptionsDUnAgentDExtensionSArretentAuDocument) {
    Utilise({"complet"});
    const InfosInterfaceTexteur infos = Infos("servi");
    testing::internal::CaptureStderr();
    // The document owns the plug-in's agent. The calls below come back with a plain value where
    // the agent throws, and resetting the document destroys the agent, which brings the count to
    // 0.
    std::unique_ptr<AgentTexteur> document(AgentTexteur::Cree(&infos, UniChaine("agent en panne")));
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->DonneNomDocument().EstVide());
    EXPECT_FALSE(document->AccepteRequete(UniChaine("1"), UniChaine("essai"), 0));
    EXPECT_FALSE(document->TexteurEstMort());
    EXPECT_EQ(document->DonneFinDeParagraphe(), UniChaine("\r"));
    document.reset();
    EXPECT_EQ(ObjetsVivants("complet"), 0);
    // The plug-in's exception is recognised as the program's own and written whole.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Hôte injoignable\nessai\n"), std::string::npos);
}

TEST_F(GestionnaireExtensions, LaListeDesExtensionsDitCeQuiAEteCree) {
    Utilise({"complet", "vide"});
    const std::list<InfoExtensionTexteur> infos = G::DonneInfoExtensions();
    // The three rows come from "complet"; "vide" adds none. The flags show that listing really
    // creates the objects, with and without a palette, and does not just read the declared names.
    ASSERT_EQ(infos.size(), 3u);
    for (const InfoExtensionTexteur& info : infos) {
        EXPECT_TRUE(info.chemin.TerminePar(UniChaine("ExtensionEssai_complet.so")));
        EXPECT_TRUE(info.texteurCree);
        EXPECT_TRUE(info.paletteCreee);
    }
    EXPECT_EQ(infos.front().nomTexteur, UniChaine("TexteurA"));

    // Declared names without objects are reported and left out (the cache emptied first: it would
    // answer for a name that a factory is found for).
    G::LibereLesTexteurs();
    Utilise({"nul"});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(G::DonneInfoExtensions().empty());
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("dit implémenter le texteur 'TexteurA', mais ne retourne "
                                                    "pas de factory valide."),
        std::string::npos);
}

TEST_F(GestionnaireExtensions, UneExtensionModifiableParTousNEstPasChargee) {
    namespace fs = std::filesystem;
    // The process number keeps two simultaneous runs apart. The test works on a copy so that
    // changing permissions leaves the built plug-in alone.
    const fs::path dossier = fs::temp_directory_path() / ("extensions-h17-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    const fs::path copie = dossier / "Copie.so";
    fs::copy_file(CheminExtension("complet"), copie, fs::copy_options::overwrite_existing);
    G::MetsDossiersExtensions({UniChemin::DepuisNatif(dossier.string())});
    // This is the control: the same file and folder work before the permissions change, so the
    // exceptions below can be put down to the write bit.
    EXPECT_NO_THROW(G::DonneTexteur(UniChaine("TexteurA"), UniChaine("copie")));
    G::LibereLesTexteurs();

    fs::permissions(copie, fs::perms::others_write, fs::perm_options::add);
    testing::internal::CaptureStderr();
    // The file was already loaded once and the folder list has not changed, so the permissions
    // must be looked at again for this request.
    EXPECT_THROW(G::DonneTexteur(UniChaine("TexteurA"), UniChaine("copie")), ExtensionTexteurIntrouvable);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("modifiable par tous"), std::string::npos);

    fs::permissions(copie, fs::perms::others_write, fs::perm_options::remove);
    // The file is back to normal and the folder alone is writable by others. That is enough to
    // refuse, since such a folder lets others swap the file.
    fs::permissions(dossier, fs::perms::others_write, fs::perm_options::add);
    testing::internal::CaptureStderr();
    EXPECT_THROW(G::DonneTexteur(UniChaine("TexteurA"), UniChaine("copie")), ExtensionTexteurIntrouvable);
    testing::internal::GetCapturedStderr();
    fs::remove_all(dossier);
}

TEST_F(GestionnaireExtensions, LesDossiersSontCeuxDuProgrammeSeulement) {
    namespace fs = std::filesystem;
    // Run from the build tree: the build's plug-in folder alone (an installed program has its own).
    const std::vector<UniChemin> dossiers = G::DonneDossiersExtensions();
    ASSERT_EQ(dossiers.size(), 1u);
    // Both sides are compared as text, so the expected path is normalised first; a "." or ".."
    // left in it would make equal folders look different.
    EXPECT_EQ(dossiers[0].Natif(), fs::path(DOSSIER_MISSIVEL).lexically_normal().string());
}

} // namespace
