// Qt's own texts (standard buttons, print and file dialogs) follow the interface language once the
// program has started.

#include "FixtureCtrlApp.h"

#include "application/qt/TraductionsQt.h"
#include "fondrel/Traduction.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>

namespace {

// Looks in Qt's own translations directory for the French catalogue. Where it is not installed,
// isFile answers false and both language cases skip instead of failing on English texts.
bool CatalogueQtFrancaisInstalle() {
    return QFileInfo(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_fr.qm")))
        .isFile();
}

struct CasLangueQt {
    const char* langue; // LANGUAGE at start
    const char* annuler;
    const char* enregistrer;
};

class TraductionsQt : public essai::FixtureCtrlApp, public ::testing::WithParamInterface<CasLangueQt> {
protected:
    // Sets Qt's texts and the program's locale back to the undefined language, so that one case
    // does not leave its language to the next test of the process. It also runs after a skip in
    // the test body.
    void TearDown() override {
        InstalleTraductionsQt(kLangueIndefinie);
        _InitLocale(kLangueIndefinie);
    }
};

TEST_P(TraductionsQt, LesBoutonsStandardParlentLaLangueDeLInterface) {
    if (!CatalogueQtFrancaisInstalle())
        GTEST_SKIP() << "les traductions de Qt (qt6-translations-l10n) ne sont pas installées";
    // LANGUAGE has to be set before AvantDemarrage, and the button box built after it, because the
    // standard buttons take their texts when they are created.
    monEnvironnement.Mets("LANGUAGE", GetParam().langue);
    MetsLangues(3);
    CreeCtrl();
    ctrl->AvantDemarrage();
    QDialogButtonBox boutons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    // The mnemonic's marker is the platform theme's choice.
    const auto texte = [&boutons](QDialogButtonBox::StandardButton bouton) {
        // text() returns a copy, so removing the marker leaves the button itself alone: "&Save" is
        // compared as "Save".
        return boutons.button(bouton)->text().remove(QLatin1Char('&'));
    };
    EXPECT_EQ(texte(QDialogButtonBox::Cancel), QString::fromUtf8(GetParam().annuler));
    EXPECT_EQ(texte(QDialogButtonBox::Save), QString::fromUtf8(GetParam().enregistrer));
}

INSTANTIATE_TEST_SUITE_P(Langues, TraductionsQt,
                         ::testing::Values(CasLangueQt{"fr", "Annuler", "Enregistrer"},
                                           CasLangueQt{"en", "Cancel", "Save"}),
                         [](const ::testing::TestParamInfo<CasLangueQt>& info) {
                             return std::string(info.param.langue);
                         });

// Qt's source texts are already English, so an empty name means that there is no catalogue to
// load.
TEST(CatalogueQt, SeulLeFrancaisEnDemandeUn) {
    EXPECT_EQ(DonneCatalogueQt(kFrancais), QStringLiteral("qt_fr"));
    EXPECT_TRUE(DonneCatalogueQt(kAnglais).isEmpty());
    EXPECT_TRUE(DonneCatalogueQt(kLangueIndefinie).isEmpty());
}

} // namespace
