// A personal dictionary in the real program: the user's settings name a dictionary that holds
// « zorglub »; the corrector opened on a text whose only finding would be that word shows no red mark.
// The same dictionary switched off: the word is flagged again.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace bout_en_bout;

const QString kTexte = QStringLiteral("Le zorglub dort sur le canapé.");

// One field of a piece of the setting string: its length in UTF-16 units (ASCII here), ":", its text.
std::string Champ(const std::string& texte) {
    return std::to_string(texte.size()) + ":" + texte;
}

class DicoPersoAEcran : public UtilisateurAEcran {
protected:
    // The dictionary's two files, written as the program writes them, and the settings naming it.
    void PrepareDico(bool actif) {
        const std::filesystem::path dossier = utilisateur->Dossier() / "dicos";
        std::filesystem::create_directories(dossier);
        const std::filesystem::path mots = dossier / "essai.qlf";
        std::ofstream(mots, std::ios::binary | std::ios::trunc)
            << "QUILLANE-DICOPERSO\t1\nM\t1\t2\tnom\t0\t0\tzorglub\nFIN\t1\n";
        std::ofstream(dossier / "essai.xml", std::ios::binary | std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dicoPerso format=\"1\"><identifiant>ESSAI-ZORGLUB"
               "</identifiant><titre>Essai</titre><attributs actif=\""
            << (actif ? "1" : "0") << "\" afficherListe=\"0\" statutsChanges=\"0\"/></dicoPerso>\n";
        const std::string corps = Champ("1") + Champ(mots.string()) + Champ("ESSAI-ZORGLUB") +
                                  Champ(actif ? "1000" : "0000") + Champ("Essai");
        const std::string reglage = "[dicoPerso:" + std::to_string(corps.size()) + "]" + corps;
        utilisateur->EcrisReglages(std::string("{") + kSansFenetreAuDemarrage + R"(, "lexivor": {"dicoPerso": ")" +
                                   reglage + "\"}}");
    }

    // The red of the corrector's findings on the text once its analysis has had time to show.
    int Rouge(const char* capture) {
        programme.emplace(*utilisateur, QStringList{QStringLiteral("-correcteur"), kTexte}, QByteArray(), &*ecran);
        EXPECT_TRUE(ecran->AttendsUneFenetre()) << programme->Journal();
        QImage vue = AttendsMarquesRouges(*ecran);
        if (!ADesMarquesRouges(vue)) {
            // Nothing red yet: the analysis is given the time it takes when there is a mark to draw.
            QThread::msleep(3000);
            vue = AttendsEcranStable(*ecran, [](const QImage&) { return true; });
        }
        vue.save(QStringLiteral(QUILLANE_DOSSIER_CAPTURES "/") + QString::fromUtf8(capture));
        EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
        TermineNormalement(*programme);
        programme.reset();
        return CompteCouleur(vue, QColor(0xDE, 0, 0), 40);
    }
};

} // namespace

TEST_F(DicoPersoAEcran, UnMotDuDictionnaireNEstPasSouligneEtLeRedevientDictionnaireInactif) {
    PrepareDico(false);
    EXPECT_GT(Rouge("dico-perso-inactif.png"), 0) << "« zorglub » est signalé, son dictionnaire inactif";
    PrepareDico(true);
    EXPECT_EQ(Rouge("dico-perso-actif.png"), 0) << "« zorglub » est dans le dictionnaire consulté";
    // The program read the files; it had nothing to write in them.
    std::ifstream mots(utilisateur->Dossier() / "dicos" / "essai.qlf");
    std::string premiere;
    std::getline(mots, premiere);
    EXPECT_EQ(premiere, "QUILLANE-DICOPERSO\t1");
}
