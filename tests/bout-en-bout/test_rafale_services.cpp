// A program calling the corrector service in a loop: the real program, on a screen, gets ten bursts of
// 64 correction calls, each burst in flight at once. It used to open a window and a corrector with eight
// threads of its own for each accepted call (hundreds of windows, thousands of threads, gigabytes).
// Now the correctors share the engine's threads, and the calls beyond the corrector windows the program
// opens at most are refused at once as busy, which the caller may try again later.

#include "EcranEssai.h"
#include "ProgrammeEssai.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QThread>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace bout_en_bout;

// The program's bound of corrector windows open at once (Appli::kMaxCorrecteurs). Each correction of a
// text alone shows two windows, the text's own and its corrector; the corrector in front shows its
// contextual bar beside them.
constexpr int kBorneCorrecteurs = 16;
constexpr int kFenetresParCorrection = 2;
constexpr int kBarreContextuelle = 1;
// The threads the program may add beyond those it had with one corrector open: none per corrector,
// a few that start on first need (the engine's proposals, the bus, the painting of more windows).
constexpr int kFilsEnPlus = 8;

constexpr int kRafales = 10;
constexpr int kAppelsParRafale = 64;

QDBusMessage AppelCorrecteur(const QString& texte) {
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QStringLiteral("com.tolvane.Quillane"), QStringLiteral("/com/tolvane/Quillane/Services"),
        QStringLiteral("com.tolvane.Quillane.Services"), QStringLiteral("correcteur"));
    appel.setArguments({texte, QVariantMap()});
    return appel;
}

// Waits until the program shows at least `auMoins` windows and they stop changing (for two seconds in a
// row, a minute at most); their number then. A slow build (the sanitizers') shows a corrector's window
// seconds after its text's: a count still short is not yet stable.
int FenetresStables(const EcranVirtuel& ecran, const ProgrammeEssai& programme, int auMoins = 1) {
    QElapsedTimer horloge;
    horloge.start();
    int derniere = ecran.CompteFenetres(programme.DonnePid());
    qint64 depuis = horloge.elapsed();
    while (horloge.elapsed() < 60000) {
        QThread::msleep(250);
        const int n = ecran.CompteFenetres(programme.DonnePid());
        if (n != derniere) {
            derniere = n;
            depuis = horloge.elapsed();
        } else if (n >= auMoins && horloge.elapsed() - depuis >= 2000) {
            break;
        }
    }
    return derniere;
}

class RafaleServices : public UtilisateurAEcran {};

TEST_F(RafaleServices, SixCentQuaranteCorrectionsRestentDansLaBorneDeFenetresEtDeFils) {
    programme.emplace(*utilisateur, QStringList(), QByteArray(), &*ecran);
    ASSERT_TRUE(utilisateur->AttendsNomQuillane(true)) << programme->Journal();

    // One correction first: the program as it is with a corrector open.
    const QDBusMessage premier = utilisateur->Bus().call(AppelCorrecteur(QStringLiteral("Les enfant joue.")),
                                                          QDBus::Block, kDelaiMs);
    ASSERT_EQ(premier.type(), QDBusMessage::ReplyMessage) << premier.errorMessage().toStdString();
    ASSERT_EQ(FenetresStables(*ecran, *programme, kFenetresParCorrection + kBarreContextuelle),
              kFenetresParCorrection + kBarreContextuelle)
        << programme->Journal();
    const int filsAvecUnCorrecteur = programme->DonneNombreFils();
    ASSERT_GT(filsAvecUnCorrecteur, 0);

    int acceptes = 0;
    int refuses = 0;
    int filsMax = 0;
    for (int rafale = 0; rafale < kRafales; ++rafale) {
        std::vector<QDBusPendingCall> appels;
        for (int i = 0; i < kAppelsParRafale; ++i)
            appels.push_back(utilisateur->Bus().asyncCall(
                AppelCorrecteur(QStringLiteral("Le chat %1 dort dans le jardin %2.").arg(rafale).arg(i)),
                kDelaiMs));
        for (QDBusPendingCall& appel : appels) {
            appel.waitForFinished();
            const QDBusMessage reponse = appel.reply();
            if (reponse.type() == QDBusMessage::ReplyMessage) {
                ++acceptes;
            } else {
                ++refuses;
                EXPECT_EQ(reponse.errorName(), QStringLiteral("com.tolvane.Quillane.Erreur.Occupe"))
                    << reponse.errorMessage().toStdString();
            }
        }
        filsMax = std::max(filsMax, programme->DonneNombreFils());
    }
    EXPECT_EQ(acceptes + refuses, kRafales * kAppelsParRafale);

    const int fenetres =
        FenetresStables(*ecran, *programme, kBorneCorrecteurs * kFenetresParCorrection + kBarreContextuelle);
    filsMax = std::max(filsMax, programme->DonneNombreFils());
    // The bound is reached, not merely every call refused.
    EXPECT_EQ(fenetres, kBorneCorrecteurs * kFenetresParCorrection + kBarreContextuelle) << programme->Journal();
    EXPECT_EQ(acceptes, kBorneCorrecteurs - 1) << "the first call holds one place";
    EXPECT_LE(filsMax, filsAvecUnCorrecteur + kFilsEnPlus)
        << "threads with one corrector: " << filsAvecUnCorrecteur;

    // Still answering: another service is rendered, and a correction is told to try again later.
    const QDBusMessage guides = Appelle(*utilisateur, "com.tolvane.Quillane.Services", "guides",
                                        {QStringLiteral("accord"), QVariantMap()}, "/com/tolvane/Quillane/Services");
    EXPECT_EQ(guides.type(), QDBusMessage::ReplyMessage) << guides.errorMessage().toStdString();
    const QDBusMessage encore =
        utilisateur->Bus().call(AppelCorrecteur(QStringLiteral("Encore un texte.")), QDBus::Block, kDelaiMs);
    EXPECT_EQ(encore.errorName(), QStringLiteral("com.tolvane.Quillane.Erreur.Occupe"));
    EXPECT_TRUE(encore.errorMessage().contains(QStringLiteral("fenêtres du correcteur")))
        << encore.errorMessage().toStdString();
    EXPECT_TRUE(programme->EstEnCours()) << programme->Journal();
    TermineNormalement(*programme);
}

} // namespace
