// The document cache as the real program meets it: the states written when the program quits with a
// corrector open, temporaries left by killed saves removed by the next corrector, and a cache folder
// that is not the user's own left alone while the corrector works as usual.

#include "NomsCasEssai.h"
#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace bout_en_bout;
namespace fs = std::filesystem;

fs::path DossierDesEtats(const UtilisateurEssai& utilisateur) {
    return utilisateur.Dossier() / "cache" / "tolvane" / "Quillane" / "Documents";
}

std::vector<fs::path> EntreesDesEtats(const UtilisateurEssai& utilisateur) {
    std::vector<fs::path> entrees;
    std::error_code erreur;
    for (const auto& e : fs::directory_iterator(DossierDesEtats(utilisateur), erreur))
        entrees.push_back(e.path());
    std::sort(entrees.begin(), entrees.end());
    return entrees;
}

void Vieillis(const fs::path& chemin) {
    fs::last_write_time(chemin, fs::file_time_type::clock::now() - std::chrono::minutes(5));
}

// A user with a document to correct on a virtual screen.
class CorrecteurEtCache : public UtilisateurAEcran {
protected:
    void SetUp() override {
        UtilisateurAEcran::SetUp();
        if (IsSkipped())
            return;
        monDocument = utilisateur->EcrisFichier("devoir.txt", "Les enfant joue dans le jardin.\n");
    }

    // One run as a user makes it: the document opened on the screen and corrected (true once the
    // engine's findings show, within 30 s), then the program quit, which saves the document's state.
    bool CorrigeEtQuitte(const char* capture) {
        programme.emplace(*utilisateur, QStringList{QString::fromStdString(monDocument.string())}, QByteArray(),
                          &*ecran);
        bool corrige = ecran->AttendsUneFenetre();
        if (corrige) {
            const QImage image = CorrigeLeDocument(*ecran);
            image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QLatin1String(capture));
            corrige = ADesMarquesRouges(image);
        }
        EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
        DemandeQuitter(*utilisateur);
        EXPECT_TRUE(programme->AttendsFin()) << programme->Journal();
        EXPECT_EQ(programme->CodeSortie(), 0) << programme->Journal();
        monJournal = programme->Journal();
        programme.reset();
        return corrige;
    }

    fs::path monDocument;
    std::string monJournal;
};

// Quitting with the corrector open writes what the user decided about the document to the cache (the
// correctors were left to the end of the process, and their states were lost).
TEST_F(CorrecteurEtCache, QuitterAvecLeCorrecteurOuvertEnregistreLEtatDuDocument) {
    ASSERT_TRUE(CorrigeEtQuitte("cache-etats-quitter.png")) << monJournal;
    const std::vector<fs::path> etats = EntreesDesEtats(*utilisateur);
    ASSERT_EQ(etats.size(), 1u) << monJournal;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(etats.front())));
    EXPECT_GT(fs::file_size(etats.front()), 0u);
    EXPECT_EQ(fs::status(DossierDesEtats(*utilisateur)).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Saves killed before their end, long ago, left their temporaries, one beside a state, one whose state
// was never written: the next corrector removes them as it opens the cache, and leaves the rest.
TEST_F(CorrecteurEtCache, LesTemporairesAbandonnesSontRetiresALaCorrectionSuivante) {
    ASSERT_TRUE(CorrigeEtQuitte("cache-etats-temporaires.png")) << monJournal;
    const std::vector<fs::path> etats = EntreesDesEtats(*utilisateur);
    ASSERT_EQ(etats.size(), 1u) << monJournal;
    const fs::path dossier = DossierDesEtats(*utilisateur);
    const std::vector<fs::path> abandonnes = {dossier / ("." + etats.front().filename().string() + ".quillane-Ab12Cd"),
                                              dossier / ".QQ==.quillane-Cd34Ef"};
    const fs::path autre = dossier / ".notes.txt.quillane-Ab12Cd";
    for (const fs::path& chemin : {abandonnes[0], abandonnes[1], autre}) {
        std::ofstream(chemin) << "moitié d’état";
        Vieillis(chemin);
    }
    ASSERT_TRUE(CorrigeEtQuitte("cache-etats-temporaires-apres.png")) << monJournal;
    for (const fs::path& chemin : abandonnes)
        EXPECT_FALSE(fs::exists(chemin)) << chemin;
    EXPECT_TRUE(fs::exists(autre));
    EXPECT_TRUE(fs::exists(etats.front()));
}

// A cache folder that is not the user's own: its state stays as it was.
struct CasDossierEtats {
    const char* nom;
    // Makes the folder so; false when this user cannot.
    std::function<bool(const fs::path& dossier)> prepare;
};

void PrintTo(const CasDossierEtats& cas, std::ostream* flux) {
    *flux << cas.nom;
}

// One corrector for every document, as in the settings of a user who wants no more than one.
class DossierEtats : public CorrecteurEtCache, public ::testing::WithParamInterface<CasDossierEtats> {
protected:
    void SetUp() override {
        CorrecteurEtCache::SetUp();
        if (IsSkipped())
            return;
        utilisateur->EcrisReglages(R"({"preferences": {"fenetres": {"demarrage": 6, "multiCorr": false}}})");
    }
};

// The document corrected, then another handed to the running copy (the first one's state is written
// then), then the program quit: nothing is written in a folder others may plant things in, and what
// was there stays.
TEST_P(DossierEtats, UnDossierQuiNEstPasALUtilisateurNeRecoitRien) {
    const fs::path dossier = DossierDesEtats(*utilisateur);
    fs::create_directories(dossier);
    std::ofstream(dossier / "QQ==") << "posé par un autre";
    if (!GetParam().prepare(dossier))
        GTEST_SKIP() << "impossible pour cet utilisateur";
    programme.emplace(*utilisateur, QStringList{QString::fromStdString(monDocument.string())}, QByteArray(),
                      &*ecran);
    ASSERT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
    ASSERT_TRUE(ADesMarquesRouges(CorrigeLeDocument(*ecran))) << programme->Journal();
    const auto autre = utilisateur->EcrisFichier("autre.txt", "Les enfant joue dans la cour.\n");
    ProgrammeEssai lanceur(*utilisateur, {QString::fromStdString(autre.string())});
    ASSERT_TRUE(lanceur.AttendsFin()) << lanceur.Journal();
    QThread::msleep(1000);
    const QImage image = CorrigeLeDocument(*ecran);
    image.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/cache-etats-dossier.png"));
    EXPECT_TRUE(ADesMarquesRouges(image)) << "le second document est corrigé\n" << programme->Journal();
    ASSERT_TRUE(programme->EstEnCours()) << programme->Journal();
    DemandeQuitter(*utilisateur);
    ASSERT_TRUE(programme->AttendsFin()) << programme->Journal();
    EXPECT_EQ(EntreesDesEtats(*utilisateur), std::vector<fs::path>{dossier / "QQ=="}) << programme->Journal();
    EXPECT_EQ(LisFichierTexte(dossier / "QQ=="), "posé par un autre");
    ::chown(dossier.c_str(), ::geteuid(), ::getegid());
    ::chmod(dossier.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Dossiers, DossierEtats,
    ::testing::Values(CasDossierEtats{"ouvertATous", [](const fs::path& d) { return ::chmod(d.c_str(), 0777) == 0; }},
                      CasDossierEtats{"aUnAutreUtilisateur",
                                      [](const fs::path& d) {
                                          return ::geteuid() == 0 && ::chown(d.c_str(), 65534, 65534) == 0;
                                      }}),
    NomsDesCas());

} // namespace
